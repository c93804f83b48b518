/*
 * Keeps the list of finished events and guards it against filing the same id twice.
 * AddFinishedEvent copies the needed fields out of the active state, appends them and then asks
 * the host to save. Load replaces the list without a save, since its content has just come from
 * one.
 */
#include "events/archeology/core/ArcheologyFinishedEventsManager.h"

#include <algorithm>

#include "events/archeology/core/ArcheologyExceptions.h"

namespace QF::Archeology::Core {

void ArcheologyFinishedEventsManager::Log(const std::string& message) const {
    if (_dependencies->LogCallback) _dependencies->LogCallback(Utils::Logger::LogType::Log, message);
}

// A linear scan by id, which also writes a log line on each call, including the one made from
// AddFinishedEvent.
bool ArcheologyFinishedEventsManager::IsEventFinished(const std::string& eventId) const {
    Log("ArcheologyFinishedEventsManager.IsEventFinished: eventId = " + eventId);
    return std::any_of(_finished.begin(), _finished.end(), [&](const auto& e) { return e.Id == eventId; });
}

void ArcheologyFinishedEventsManager::AddFinishedEvent(const ArcheologyActiveEventState* eventState) {
    if (!eventState) {
        if (_dependencies->LogExceptionCallback)
            _dependencies->LogExceptionCallback(std::make_exception_ptr(
                Exceptions::ArgumentNullException("eventState", "ArcheologyFinishedEventsManager.AddFinishedEvent: eventState is null")));
        return;
    }
    Log("ArcheologyFinishedEventsManager.AddFinishedEvent: eventId = " + eventState->Id);
    // Checked before anything is changed: a duplicate leaves the list as it was and triggers no
    // save.
    if (IsEventFinished(eventState->Id)) {
        if (_dependencies->LogExceptionCallback)
            _dependencies->LogExceptionCallback(
                std::make_exception_ptr(Exceptions::ArcheologyEventAlreadyCompletedException(
                    "ArcheologyFinishedEventsManager.AddFinishedEvent: event '" + eventState->Id +
                    "' is already finished")));
        return;
    }
    // The strings and the per-stage list are copied, so the entry stays intact when the caller
    // resets the active event.
    _finished.emplace_back(eventState->Id, eventState->ViewId, eventState->FinishReason, eventState->SpentPickaxeCount,
                           eventState->SpentPickaxeCountPerStage);
    // Comes after the append, so that a callback which reads the list back finds the new entry in
    // it.
    if (_dependencies->SaveCallback) _dependencies->SaveCallback();
}

void ArcheologyFinishedEventsManager::Load(const std::vector<ArcheologyFinishedEventState>& finished) {
    Log("ArcheologyFinishedEventsManager.Load");
    _finished.clear();
    _finished.insert(_finished.end(), finished.begin(), finished.end());
}

std::vector<std::string> ArcheologyFinishedEventsManager::EnumerateFinishedEventIds() const {
    std::vector<std::string> ids;
    ids.reserve(_finished.size());
    for (const auto& e : _finished) ids.push_back(e.Id);
    return ids;
}

}  // namespace QF::Archeology::Core
