#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/bundles/Asset.h"

namespace engine::anim {

// A named moment of an animation (a foot step, a hit).
struct AnimationEvent {
    std::string name;
    float time = 0;  // seconds into the animation
};

struct Animation {
    std::string name;
    float duration = 0;  // seconds
    std::vector<AnimationEvent> events;
    // The drawing shown while it plays; without one the stand-in names it.
    std::shared_ptr<const Sprite> picture = nullptr;
    // The drawing under a skin of the skeleton, where the skin has one of its own.
    std::vector<std::pair<std::string, std::shared_ptr<const Sprite>>> skinPictures = {};

    const std::shared_ptr<const Sprite>& PictureFor(const std::string& skin) const {
        for (const auto& [name, drawing] : skinPictures)
            if (name == skin && drawing) return drawing;
        return picture;
    }
};

enum class BlendMode { Normal, Additive, Multiply, Screen };

// A drawing slot of the skeleton and how it blends with what is below.
struct SlotData {
    std::string name;
    BlendMode blendMode = BlendMode::Normal;
};

// What a skeletal animation can show: its animations (in the order the data
// lists them), skins and slots. No bones or meshes: the stand-in only keeps time.
struct SkeletonData {
    std::string name;
    std::vector<Animation> animations;
    std::vector<std::string> skins;
    std::vector<SlotData> slots;
    float defaultMix = 0;  // cross-fade seconds between animations

    const Animation* FindAnimation(const std::string& animationName) const {
        for (const auto& a : animations)
            if (a.name == animationName) return &a;
        return nullptr;
    }
};

}  // namespace engine::anim
