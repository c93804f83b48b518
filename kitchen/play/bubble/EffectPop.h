#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace Dozered::Kitchen::Visitor::Order {

// Gives a bubble's skeletal effect drawn by one picture its motion over its
// animation: a burst springs up and shrinks away by the animation's end; a
// mark springs up and stays at its size. Nothing shows before it plays.
class EffectPop : public engine::Component {
public:
    enum class Shape { Burst, Mark };
    Shape Kind = Shape::Burst;

    // The scale at that part (0..1) of the animation.
    static float ScaleAt(Shape kind, float progress);

    void Update() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<EffectPop>(*this); }
};

}  // namespace Dozered::Kitchen::Visitor::Order
