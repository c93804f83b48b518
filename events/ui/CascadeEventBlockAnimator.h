#pragma once

#include <functional>
#include <memory>

#include "core/starter/GameComponent.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"

namespace engine::ui {
class CanvasGroup;
}

namespace Dozered::Events::UI {

// The bounce of one decorative block of a staged event's widget: up, down, a
// little up and back to rest. With the hide step the block fades out and in
// (when it fades at all) and the callback swaps its content while it is hidden.
class CascadeEventBlockAnimator : public Utils::GameComponent {
public:
    static constexpr const char* LevelUpSound = "CascadeEvent_LevelUp";
    static constexpr const char* LevelUpSoundGroup = "Common";

    // Seconds from the start at which each phase ends.
    float animationPhase_1 = 0.1f, animationPhase_2 = 0.2f, animationPhase_3 = 0.4f, animationPhase_4 = 0.5f;
    float scaleFactor_1 = 1.04f, scaleFactor_2 = 0.98f, scaleFactor_3 = 1.01f;
    engine::tween::Ease animationEase_1 = engine::tween::Ease::Linear, animationEase_2 = engine::tween::Ease::Linear,
                        animationEase_3 = engine::tween::Ease::Linear, animationEase_4 = engine::tween::Ease::Linear;
    bool AnimationWithTransparency = false;
    engine::Handle<engine::ui::CanvasGroup> CanvasGroup;
    // Played once from its start with the hide step; a block may have none.
    engine::Handle<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper> HidePhaseAnimation;

    void StartAnimation(bool withHideAnim, std::function<void()> onIconShownAfterHideAnimation);
    void TryInit();
    void ResetToDefaultState();
    bool IsPlaying() const;
    // How many bounces had their hide step (each plays the level-up sound).
    int LevelUpsPlayed() const { return _levelUps; }

protected:
    void Start() override { TryInit(); }
    void OnDestroy() override;

private:
    void SetAlpha(float alpha);
    engine::Vector3 _defaultObjectScale{1, 1, 1};
    bool _spriteChanged = false;
    bool _withHideAnim = false;
    bool _isInit = false;
    int _levelUps = 0;
    std::shared_ptr<engine::tween::Sequence> _animationSequence;
    std::function<void()> _onShowIconCallback;
};

}  // namespace Dozered::Events::UI
