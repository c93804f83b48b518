#pragma once

#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/tween/Tween.h"

namespace Dozered::Kitchen::Windows {

// The awaits of the win window's animations: game time, tested each frame.
class WinWindowTweens {
public:
    // Ends when the tween has completed or was killed (at once without one).
    static engine::Task<> Await(std::shared_ptr<engine::tween::Tween> tween, engine::CancellationToken token = {});
    static engine::Task<> Wait(float seconds, engine::CancellationToken token = {});
};

}  // namespace Dozered::Kitchen::Windows
