#pragma once

#include <memory>

#include "config/model/liveevents/ArcheologyRecords.h"
#include "foundation/events/EventBus.h"

namespace QF::Archeology::Core {

// The configured events the core runs on; none until the host's first update.
class ArcheologyConfigManager {
public:
    using RootInfo = Configs::ArcheologyEventRootInfo;

    const std::shared_ptr<const RootInfo>& Config() const { return _config; }
    // Takes a configuration (the caller refuses a null one) and fires OnConfigUpdated.
    void UpdateConfig(std::shared_ptr<const RootInfo> config) {
        _config = std::move(config);
        OnConfigUpdated.Fire();
    }
    void Reset() { _config.reset(); }

    Events::EventBus<> OnConfigUpdated;

private:
    std::shared_ptr<const RootInfo> _config;
};

}  // namespace QF::Archeology::Core
