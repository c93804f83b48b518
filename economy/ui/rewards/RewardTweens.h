#pragma once

#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/tween/Tweens.h"

namespace engine::ui {
class Image;
}

namespace Dozered::Economy::UI::Rewards {

// The reward animations await their tweens: a tween ends the wait when it has
// completed or was killed; a fired token kills it and ends the wait with a
// cancellation.
class RewardTweens {
public:
    static engine::Task<void> Await(std::shared_ptr<engine::tween::Tween> tween, engine::CancellationToken token);
    // Waits the seconds of game time (none for zero or less).
    static engine::Task<void> Wait(float seconds, engine::CancellationToken token);
    // The image's alpha to the end value (it ends with the image).
    static std::shared_ptr<engine::tween::FloatTween> FadeImage(engine::ui::Image& image, float end, float duration);
};

}  // namespace Dozered::Economy::UI::Rewards
