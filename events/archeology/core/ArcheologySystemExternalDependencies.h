#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "content/services/CdnBundledResourcesProvider.h"
#include "foundation/logging/LogCallbacks.h"
#include "foundation/util/TimeSpan.h"

namespace QF::Utils {
class EngineContext;
}

namespace QF::Archeology::Core {

// Everything the archeology core needs from its host, fixed at construction.
struct ArcheologySystemExternalDependencies {
    using DateTime = std::chrono::system_clock::time_point;

    // Every log line of the core; must be set.
    Init::LogCallback LogCallback;
    // Kept for the host; the core does not call it.
    Init::LogFormatCallback LogFormatCallback;
    // Every fault of the core; must be set.
    Init::LogExceptionCallback LogExceptionCallback;
    // Kept for the host; the core does not call it.
    Utils::EngineContext* EngineContext = nullptr;
    // Now, for every time rule.
    std::function<DateTime()> TimeProvider;
    // The player's level for the events' level limits.
    std::function<int32_t()> LevelProvider;
    // Asked after every change of the state; may be empty (then nothing is saved).
    std::function<void()> SaveCallback;
    // Loads and serves the stage art bundles; may be missing (then no art loads).
    std::shared_ptr<Scripts::Bundles::CdnBundledResourcesProvider> CdnBundledResourcesProvider;
    // The timer's text of a time span.
    std::function<std::string(Utils::TimeSpan)> TimeFormatter;
    // Permission to start any event; empty: allowed.
    std::function<bool()> CanStartAnyEvent;
    // Permission to conclude the running event by time; empty: allowed.
    std::function<bool()> CanFinishEventByTime;
};

}  // namespace QF::Archeology::Core
