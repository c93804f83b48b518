/*
 * Ties tweens to coroutines, so that a flow can wait until a tween has stopped running. A wait
 * that is cancelled takes its tween down with it and passes the cancellation on to the awaiting
 * flow.
 */
#include "economy/ui/rewards/RewardTweens.h"

#include <chrono>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/Waits.h"
#include "engine/ui/Image.h"

namespace Dozered::Economy::UI::Rewards {

engine::Task<void> RewardTweens::Await(std::shared_ptr<engine::tween::Tween> tween, engine::CancellationToken token) {
    if (!tween) co_return;
    const auto running = [tween] { return tween->IsActive() && !tween->IsComplete(); };
    if (!running()) co_return;
    try {
        co_await engine::WaitWhile(running, token);
    } catch (const engine::OperationCanceledException&) {
        tween->Kill();
        throw;
    }
}

engine::Task<void> RewardTweens::Wait(float seconds, engine::CancellationToken token) {
    if (seconds <= 0) co_return;
    co_await engine::Delay(std::chrono::duration<double>(seconds), engine::DelayType::GameTime, token);
}

std::shared_ptr<engine::tween::FloatTween> RewardTweens::FadeImage(engine::ui::Image& image, float end, float duration) {
    // A handle instead of the reference, because the tween can outlive the image: the getter then
    // reads 0 and the setter does nothing.
    auto handle = image.HandleAs<engine::ui::Image>();
    return engine::tween::To([handle] { return handle ? handle->GetColor().a : 0.0f; },
                             [handle](float a) {
                                 if (auto* i = handle.Get()) i->SetColor(i->GetColor().WithAlpha(a));
                             },
                             end, duration);
}

}  // namespace Dozered::Economy::UI::Rewards
