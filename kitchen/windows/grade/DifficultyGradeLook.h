#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"

namespace engine {
class GameObject;
}

namespace Dozered::Kitchen::Windows {

class DifficultyGradeViewsGroup;

// The drawn looks a kitchen window shows for a graded level, as grade views of
// the window's group: the caption in the player's language with its colour and
// outline, the grade's badge (a second one for a super-hard level) and the glow
// behind the caption. Nothing shows for a normal level. The caption lies in a
// holder of its own, so that a window can hide the words and keep the badge and glow.
struct DifficultyGradeLook {
    static constexpr const char* HardCaptionId = "Windows.StartLevelWindow.Difficulty.Hard";
    static constexpr const char* SuperHardCaptionId = "Windows.StartLevelWindow.Difficulty.SuperHard";
    // The grades' badges and glows in the common windows' bundle.
    static constexpr const char* HardBadgePicture = "Grade_Hard";
    static constexpr const char* SuperHardBadgePicture = "Grade_SuperHard";
    static constexpr const char* HardGlowPicture = "Grade_GlowHard";
    static constexpr const char* SuperHardGlowPicture = "Grade_GlowSuperHard";
    static constexpr const char* HardGlowAnimation = "hard_glow";
    static constexpr const char* SuperHardGlowAnimation = "superhard_glow";
    static constexpr engine::Color HardCaptionColour{0.93f, 0.42f, 0.16f, 1};
    static constexpr engine::Color SuperHardCaptionColour{0.62f, 0.3f, 0.86f, 1};

    using Glow = Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper;

    struct Built {
        engine::Handle<Glow> GlowAnimation;
        // The caption's holder: shown by the grade views unless the window hides it.
        engine::Handle<engine::GameObject> Caption;
    };
    // Builds the looks in the row (a stretched rectangle of the window) and adds their views to the group.
    static Built Build(engine::GameObject& row, DifficultyGradeViewsGroup& group);
    // The badges' and glow's pictures come with the common windows' bundle: a window
    // built before it answered takes them here, at its next set-up.
    static void Dress(DifficultyGradeViewsGroup& group, Glow* glow);
};

}  // namespace Dozered::Kitchen::Windows
