/*
 * Owns the configuration, the finished list, the active event and the stage art, and is the host's
 * way in to load, save, configure and finish. A saved text is split between the finished and the
 * active manager, and GetState joins the two again. Finishing moves the event from the active
 * manager to the finished one. Faults go to the host's exception callback, after which the call
 * returns or goes on with an empty state.
 */
#include "events/archeology/core/ArcheologySystem.h"

#include "events/archeology/core/ArcheologyExceptions.h"

namespace QF::Archeology::Core {

using Utils::Logger::LogType;

// The dependencies live on the heap because the managers keep their address: it stays the same
// even if the owning pointer is moved. They must be built before the managers, whose constructors
// receive them by reference.
ArcheologySystem::ArcheologySystem(ArcheologySystemExternalDependencies dependencies)
    : _dependencies(std::make_unique<ArcheologySystemExternalDependencies>(std::move(dependencies))),
      _configManager(std::make_unique<ArcheologyConfigManager>()),
      _finishedEventsManager(std::make_unique<ArcheologyFinishedEventsManager>(*_dependencies)),
      _activeEventManager(
          std::make_unique<ArcheologyActiveEventManager>(*_dependencies, *_configManager, *_finishedEventsManager)),
      _resourcesManager(std::make_unique<ArcheologyResourcesManager>(*_dependencies)) {}

void ArcheologySystem::Log(LogType type, const std::string& message) const {
    if (_dependencies->LogCallback) _dependencies->LogCallback(type, message);
}

void ArcheologySystem::Fault(std::exception_ptr fault) const {
    if (_dependencies->LogExceptionCallback) _dependencies->LogExceptionCallback(std::move(fault));
}

void ArcheologySystem::LoadState(const std::string& stateStr) {
    // The text may be huge: the line quotes only its start.
    const std::string shown = stateStr.size() > 1024 ? stateStr.substr(0, 1024) + "..." : stateStr;
    Log(LogType::Log, "ArcheologySystem.LoadState: stateStr = '" + shown + "'");
    std::exception_ptr error;
    auto state = ArcheologyState::TryLoadStateFromString(stateStr, error);
    if (!state) {
        Fault(error);
        Log(LogType::Error, "ArcheologySystem.LoadState: failed to load state from string, using empty state instead");
        // After a failed read the host still gets a working core: an empty state, with no event
        // and no finished entries, replaces whatever was held before.
        state.emplace();
    }
    // The finished list goes in first, because loading the active manager starts its tick and that
    // manager holds a pointer to this list.
    _finishedEventsManager->Load(state->FinishedEventStates);
    _activeEventManager->Load(state->ActiveEventState);
}

std::string ArcheologySystem::GetState() const {
    Log(LogType::Log, "ArcheologySystem.GetState");
    ArcheologyState state;
    // Shares the live state instead of copying it, which is enough because the text is built
    // before this method returns.
    state.ActiveEventState = _activeEventManager->GetState();
    state.FinishedEventStates = _finishedEventsManager->GetState();
    return state.ToJson();
}

void ArcheologySystem::UpdateConfig(std::shared_ptr<const ArcheologyConfigManager::RootInfo> config) {
    Log(LogType::Log, "ArcheologySystem.UpdateConfig");
    // Refused here because the configuration manager stores what it gets and fires its event
    // without a test. The previous configuration stays in use.
    if (!config) {
        Fault(std::make_exception_ptr(
            Exceptions::ArgumentNullException("config", "ArcheologyConfigManager.UpdateConfig: config is null!")));
        return;
    }
    _configManager->UpdateConfig(std::move(config));
}

// Files first and resets second, since the finished entry is copied from the active state. If the
// id was already filed, the list reports it and stays unchanged, and the active event is reset all
// the same.
void ArcheologySystem::FileActiveEvent() {
    // A copy: the save callback inside may look at the state while it is filed.
    const auto state = _activeEventManager->GetState();
    _finishedEventsManager->AddFinishedEvent(state.get());
    _activeEventManager->ResetActiveEvent();
}

void ArcheologySystem::FinishActiveEvent() {
    Log(LogType::Log, "ArcheologySystem.FinishActiveEvent");
    auto& active = *_activeEventManager;
    if (!active.HasActiveEvent()) {
        Fault(std::make_exception_ptr(
            Exceptions::InvalidOperationException("ArcheologySystem.FinishActiveEvent: no active event to finish")));
        return;
    }
    // Only a warning: the event is filed anyway, and its entry then carries the reason None.
    if (!active.IsActiveEventConcluded())
        Log(LogType::Warning,
            "ArcheologySystem.FinishActiveEvent: active event is not concluded, no finish reason will be set");
    FileActiveEvent();
}

void ArcheologySystem::FinishActiveEvent(ArcheologyEventFinishReason finishReason) {
    Log(LogType::Log, "ArcheologySystem.FinishActiveEvent: finishReason = '" + FinishReasonText(finishReason) + "'");
    auto& active = *_activeEventManager;
    if (!active.HasActiveEvent()) {
        Fault(std::make_exception_ptr(
            Exceptions::InvalidOperationException("ArcheologySystem.FinishActiveEvent: no active event to finish")));
        return;
    }
    // None marks an event without a conclusion, so it is refused as a reason and the active event
    // stays untouched.
    if (finishReason == ArcheologyEventFinishReason::None) {
        Fault(std::make_exception_ptr(
            Exceptions::ArgumentOutOfRangeException("finishReason", "ArcheologySystem.FinishActiveEvent: finishReason is None")));
        return;
    }
    // Needs both conditions, so an event that is still running gives no warning here. The filing
    // goes ahead in either case.
    if (active.IsActiveEventConcluded() && active.ActiveEventFinishReason() != finishReason)
        Log(LogType::Warning, "ArcheologySystem.FinishActiveEvent: finishReason = '" + FinishReasonText(finishReason) +
                                  "' is different from ActiveEventFinishReason = '" +
                                  FinishReasonText(active.ActiveEventFinishReason()) + "'");
    FileActiveEvent();
}

void ArcheologySystem::Reset() {
    Log(LogType::Log, "ArcheologySystem.Reset");
    // Clearing the configuration fires no update event, so the active manager, which may still be
    // listening at this point, is not called back.
    _configManager->Reset();
    _activeEventManager->Reset();
    _finishedEventsManager->Reset();
    _resourcesManager->Reset();
}

}  // namespace QF::Archeology::Core
