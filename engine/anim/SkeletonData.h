#pragma once

#include <memory>
#include <string>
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
