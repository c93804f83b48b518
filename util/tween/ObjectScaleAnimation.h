#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Dozered::Utils {

// A three-step bounce of its object's scale, played frame by frame after the
// frame's updates: up to ScaleFactor_1 of the rest scale, down to
// ScaleFactor_2, back to the rest scale. Runs on the engine's frame time (the
// game pause does not stop it).
class ObjectScaleAnimation : public engine::Component {
public:
    float Keyframe_1 = 0.1f;
    float Keyframe_2 = 0.2f;
    float Keyframe_3 = 0.3f;
    float ScaleFactor_1 = 1.04f;
    float ScaleFactor_2 = 0.98f;
    // Activate the object when the animation starts, deactivate it at its end.
    bool DisableAfterAnimation = false;
    // An animation ran to its end; cleared when one starts.
    bool AnimationEnded = false;

    // Starts, or restarts keeping the rest scale captured by the running one.
    void StartBounce();
    // Activates the object at scale one; a running animation goes on.
    void ResetSpriteHeart();

    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<ObjectScaleAnimation>(*this);
    }

protected:
    void LateUpdate() override;

private:
    bool _animationStarted = false;
    float _time = 0;
    engine::Vector3 _defaultObjectScale{1, 1, 1};
};

}  // namespace Dozered::Utils
