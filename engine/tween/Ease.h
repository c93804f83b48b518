#pragma once

namespace engine::tween {

// Ease curves: map the share of a tween's time that has passed (0 to 1) to
// the share of the change that is applied. Out-quad is the default of every
// value tween.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    OutElastic,
    InBounce, OutBounce, InOutBounce,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
};

// The curve at t; 0 gives 0 and 1 gives 1 for every curve.
float Evaluate(Ease ease, float t);

}  // namespace engine::tween
