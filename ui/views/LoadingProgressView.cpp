#include "ui/views/LoadingProgressView.h"

#include "foundation/events/EventManager.h"

namespace Dozered::Common::UI {

void LoadingProgressView::Init() {
    if (!_initialised) {
        _handler = QF::Events::Action<Events::LoadingProgressChanged>::Bind(this, &LoadingProgressView::OnProgress);
        QF::Events::EventManager::Subscribe<Events::LoadingProgressChanged>(this, _handler);
    }
    _progress = 0;
    _initialised = true;
}

void LoadingProgressView::Deinit() {
    if (!_initialised) return;
    QF::Events::EventManager::Unsubscribe<Events::LoadingProgressChanged>(_handler);
    _initialised = false;
}

}  // namespace Dozered::Common::UI
