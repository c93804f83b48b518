#include "kitchen/windows/win/WinWindowTweens.h"

#include <chrono>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/async/PromiseConversions.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAny.h"

namespace Dozered::Kitchen::Windows {

namespace {

engine::Task<> UntilKilled(std::shared_ptr<engine::tween::Tween> tween, engine::CancellationToken token) {
    auto killed = [tween] { return !tween->IsActive(); };
    auto wait = engine::WaitUntil(killed, token);
    co_await wait;
}

}  // namespace

// Resumed by the tween's completion itself, so that the next step starts in
// the same frame; a tween killed before its end (its target gone) ends the wait too.
engine::Task<> WinWindowTweens::Await(std::shared_ptr<engine::tween::Tween> tween, engine::CancellationToken token) {
    if (!tween || !tween->IsActive() || tween->IsComplete()) co_return;
    engine::Promise<> completed;
    tween->OnComplete([completed]() mutable {
        if (!completed.IsResolved()) completed.Resolve();
    });
    std::vector<engine::Task<>> ends;
    ends.push_back(engine::ToTask(completed));
    ends.push_back(UntilKilled(tween, token));
    auto any = engine::WhenAny(std::move(ends));
    co_await any;
}

engine::Task<> WinWindowTweens::Wait(float seconds, engine::CancellationToken token) {
    if (!(seconds > 0)) co_return;
    auto wait = engine::Delay(std::chrono::duration<double>(seconds), engine::DelayType::GameTime, token);
    co_await wait;
}

}  // namespace Dozered::Kitchen::Windows
