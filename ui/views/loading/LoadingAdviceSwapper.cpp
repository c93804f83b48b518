/*
 * Loads the numbered advice texts and shows them in a loop of timed coroutines. Awake fills the
 * list, blanks the label and starts Run with a shared Loop state and a cancellation token; Run
 * picks a text, starts Fade beside itself and waits out the timings. OnDestroy cancels the token,
 * which ends the waits in both coroutines by an exception they swallow.
 */
#include "ui/views/loading/LoadingAdviceSwapper.h"

#include <algorithm>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "util/localization/LocalizationSystem.h"

namespace Dozered::Windows::Common::Loading {

namespace {

using Seconds = std::chrono::duration<double>;

}  // namespace

// What the loop needs once the component may be gone: copies and a handle.
struct LoadingAdviceSwapper::Loop {
    engine::Handle<engine::ui::Text> text;
    float delayBeforeFirstAdvice;
    float adviceDuration;
    float adviceSwapDuration;
    std::vector<std::string> all;
    // Advice still to be shown in this round; refilled from all when it runs empty.
    std::vector<std::string> cycle;
    std::mt19937 random;
};

void LoadingAdviceSwapper::Awake() {
    _allAdvices.clear();
    const auto& translations = QF::Localization::LocalizationSystem::Instance();
    // Ids must run from 0 without gaps: with 0, 1 and 3 translated, the search stops at 2 and only
    // two texts are loaded.
    for (int n = 0;; ++n) {
        const std::string id = "Windows.LoadingWindow.Advices.Advice_" + std::to_string(n);
        if (!translations.CanTranslate(id)) break;
        _allAdvices.push_back(translations.Translate(id));
    }
    if (auto* text = AdviceText.Get()) {
        text->SetText({});
        text->SetAlpha(0);
    }
    _loop = std::make_shared<engine::CancellationTokenSource>();
    auto loop = std::make_shared<Loop>(
        Loop{AdviceText, DelayBeforeFirstAdvice, AdviceDuration, AdviceSwapDuration, _allAdvices, {},
             std::mt19937(RandomSeed ? *RandomSeed : std::random_device{}())});
    Run(std::move(loop), _loop->Token()).Forget();
}

void LoadingAdviceSwapper::OnDestroy() {
    if (_loop) _loop->Cancel();
}

engine::Task<> LoadingAdviceSwapper::Run(std::shared_ptr<Loop> loop, engine::CancellationToken token) {
    try {
        co_await engine::Delay(Seconds(loop->delayBeforeFirstAdvice), engine::DelayType::GameTime, token);
        // An empty list has to stop here, since the refill would leave the cycle empty and size()
        // - 1 would wrap to the largest size_t.
        if (loop->all.empty()) co_return;
        while (true) {
            if (loop->cycle.empty()) loop->cycle = loop->all;
            std::uniform_int_distribution<size_t> pick(0, loop->cycle.size() - 1);
            const size_t index = pick(loop->random);
            if (auto* text = loop->text.Get()) text->SetText(loop->cycle[index]);
            // A shown text leaves the round, so it cannot return before the refill; the last of
            // one round may still open the next.
            loop->cycle.erase(loop->cycle.begin() + static_cast<std::ptrdiff_t>(index));

            Fade(loop->text, 1, loop->adviceSwapDuration * 0.25f, token).Forget();
            co_await engine::NextFrame(token);
            co_await engine::Delay(Seconds(loop->adviceDuration), engine::DelayType::GameTime, token);
            Fade(loop->text, 0, loop->adviceSwapDuration * 0.25f, token).Forget();
            co_await engine::NextFrame(token);
            // With a swap duration of 2 the fade takes 0.5 s and this wait 1 s, so the text
            // changes only after the label has faded out.
            co_await engine::Delay(Seconds(loop->adviceSwapDuration * 0.5f), engine::DelayType::GameTime, token);
        }
    } catch (const engine::OperationCanceledException&) {
    }
}

engine::Task<> LoadingAdviceSwapper::Fade(engine::Handle<engine::ui::Text> text, float target, float duration,
                                          engine::CancellationToken token) {
    try {
        auto* label = text.Get();
        if (!label) co_return;
        const float from = label->Alpha();
        float elapsed = 0;
        while (elapsed < duration) {
            co_await engine::NextFrame(token);
            elapsed += engine::Engine::Current().Time().deltaTime;
            // The label may be destroyed during the wait, so the handle is resolved again after
            // each frame.
            label = text.Get();
            if (!label) co_return;
            label->SetAlpha(from + (target - from) * std::min(1.0f, elapsed / duration));
        }
        // Also covers a duration of zero, which skips the loop and jumps straight to the target.
        label->SetAlpha(target);
    } catch (const engine::OperationCanceledException&) {
    }
}

}  // namespace Dozered::Windows::Common::Loading
