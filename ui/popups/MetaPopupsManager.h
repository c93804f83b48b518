#pragma once

#include <vector>

#include "config/codecs/PopupTrigger.h"
#include "core/manager/BaseManager.h"
#include "engine/async/Task.h"
#include "foundation/events/EventBus.h"

namespace Dozered::Manager::Common {

// The meta scene's automatic popup queue. No popup is registered yet, so a
// queue starts, finds nothing to show and ends at once.
class MetaPopupsManager : public Core::Manager::BaseManager<MetaPopupsManager> {
public:
    void Init() { _initialised = true; }
    void DeInit() override { _initialised = false; }

    void BlockPopupTriggers() { _blocked = true; }
    void UnblockPopupTriggers() { _blocked = false; }
    bool IsBlocked() const { return _blocked; }

    bool WillShowAnyWindowOnRequest(PopupTrigger) const { return false; }
    engine::Task<void> TryStartQueue(PopupTrigger trigger);
    bool IsRunning() const { return _running; }

    // Every trigger a queue was started with, in order.
    const std::vector<PopupTrigger>& StartedTriggers() const { return _started; }
    QF::Events::EventBus<> QueueEnded;

private:
    std::vector<PopupTrigger> _started;
    bool _initialised = false;
    bool _blocked = false;
    bool _running = false;
};

}  // namespace Dozered::Manager::Common
