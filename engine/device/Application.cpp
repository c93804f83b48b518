/*
 * Collects notices under a lock and raises them as signals when Deliver runs.
 */
#include "engine/device/Application.h"

namespace engine {

void Application::Post(Notice notice) {
    std::lock_guard lock(_mutex);
    _posted.push_back(notice);
}

void Application::Deliver() {
    std::vector<Notice> notices;
    {
        // Locked only for the swap, so subscribers can post again without deadlock; their notices
        // wait for the next call.
        std::lock_guard lock(_mutex);
        notices.swap(_posted);
    }
    if (_signalQuit.exchange(false)) notices.push_back({Kind::Quit, false});
    for (const Notice& n : notices) {
        switch (n.kind) {
            case Kind::Pause: Paused.Emit(n.value); break;
            case Kind::Focus: FocusChanged.Emit(n.value); break;
            case Kind::LowMemory: LowMemory.Emit(); break;
            case Kind::Quit: DeliverQuitOnce(); break;
        }
        // Notices behind a quit in the batch are dropped.
        if (_quitDelivered) break;
    }
}

void Application::DeliverQuitOnce() {
    if (_quitDelivered) return;
    _quitDelivered = true;
    Quitting.Emit();
}

}  // namespace engine
