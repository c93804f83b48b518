/*
 * Moves a loading bar between reports of the real progress. Init subscribes to the progress event,
 * whose handler only stores the value; Update then moves the shown progress each frame until
 * Deinit unsubscribes.
 */
#include "ui/views/LoadingProgressView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Common::UI {

std::shared_ptr<engine::Component> LoadingProgressView::Clone() const {
    // Built fresh rather than copied, since _handler is bound to this instance; the clone needs
    // its own Init.
    auto copy = std::make_shared<LoadingProgressView>();
    copy->ProgressBar = ProgressBar;
    return copy;
}

void LoadingProgressView::Init() {
    // A repeated Init restarts the progress without subscribing twice.
    if (!_initialised) {
        _handler = QF::Events::Action<Events::LoadingProgressChanged>::Bind(
            this, &LoadingProgressView::OnRealLoadingProgressChanged);
        QF::Events::EventManager::Subscribe<Events::LoadingProgressChanged>(this, _handler);
    }
    SetProgress(0);
    _realProgress = 0;
    _initialised = true;
}

void LoadingProgressView::Deinit() {
    if (!_initialised) return;
    QF::Events::EventManager::Unsubscribe<Events::LoadingProgressChanged>(_handler);
    _initialised = false;
}

void LoadingProgressView::SetProgress(float progress) {
    _progress = progress;
    if (engine::ui::Image* bar = ProgressBar.Get()) bar->SetFillAmount(progress);
}

void LoadingProgressView::Update() {
    if (!_initialised) return;
    if (std::fabs(_realProgress - 1.0f) < 1e-6f) {
        SetProgress(1);
        return;
    }
    const bool behind = _realProgress > _progress;
    const float speed = behind ? SpeedupProgressPercentIncreasePerSecond : DefaultProgressPercentIncreasePerSecond;
    float next = _progress + engine::Engine::Current().Time().deltaTime * speed;
    // Catching up stops at the real value: from 0.45 towards 0.5, a 0.1 second frame would reach
    // 0.55 and is cut to 0.5.
    if (behind && next > _realProgress) next = _realProgress;
    SetProgress(std::min(next, MaxFakeProgress));
}

}  // namespace Dozered::Common::UI
