/*
 * Counts down frame time once armed, then runs the callback and hides the object unless the
 * callback armed it again.
 */
#include "ui/common/widgets/LoadingAnim.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Dozered::Common::UI {

// Arming again restarts the full delay and replaces the earlier callback.
void LoadingAnim::StartDelayedClose(std::function<void()> onDelayCompletedCallback) {
    _remaining = DelayedCloseSec;
    _callback = std::move(onDelayCompletedCallback);
}

void LoadingAnim::Cancel() {
    _remaining.reset();
    _callback = nullptr;
}

void LoadingAnim::Close() {
    Cancel();
    if (Object()) Object()->SetActive(false);
}

void LoadingAnim::Update() {
    if (!_remaining) return;
    *_remaining -= engine::Engine::Current().Time().deltaTime;
    if (*_remaining > 0) return;
    // Taken first: the callback may arm a new close.
    auto callback = std::move(_callback);
    _callback = nullptr;
    _remaining.reset();
    if (callback) callback();
    // A value here means the callback started a new delay, so the animation stays up.
    if (!_remaining) Close();
}

}  // namespace Dozered::Common::UI
