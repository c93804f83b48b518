#pragma once

#include <string>
#include <vector>

#include "events/archeology/core/ArcheologyState.h"
#include "events/archeology/core/ArcheologySystemExternalDependencies.h"

namespace QF::Archeology::Core {

// The events filed so far, in the order they finished; an id is in it at most once.
class ArcheologyFinishedEventsManager {
public:
    explicit ArcheologyFinishedEventsManager(const ArcheologySystemExternalDependencies& dependencies)
        : _dependencies(&dependencies) {}

    bool IsEventFinished(const std::string& eventId) const;
    // Files a copy of the event; an id already filed is reported and not added.
    void AddFinishedEvent(const ArcheologyActiveEventState* eventState);
    void Load(const std::vector<ArcheologyFinishedEventState>& finished);
    const std::vector<ArcheologyFinishedEventState>& GetState() const { return _finished; }
    const std::vector<ArcheologyFinishedEventState>& GetFinishedEventStates() const { return _finished; }
    const std::vector<ArcheologyFinishedEventState>& FinishedEventStates() const { return _finished; }
    std::vector<std::string> EnumerateFinishedEventIds() const;
    void Reset() { _finished.clear(); }
    // Forgets every finished event without saving.
    void CheatResetFinishedEvents() { _finished.clear(); }

private:
    void Log(const std::string& message) const;

    const ArcheologySystemExternalDependencies* _dependencies;
    std::vector<ArcheologyFinishedEventState> _finished;
};

}  // namespace QF::Archeology::Core
