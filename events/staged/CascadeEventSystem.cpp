/*
 * Fronts the engine for its host: it logs the main calls, refuses bad arguments and passes the
 * work to the active-event manager, the config manager or the resources provider. Saved text is
 * parsed in LoadState and handed to the manager as two states; GetState collects the same two and
 * writes them out again. Configuration lookups are made here directly, on whatever configuration
 * is current. The callbacks and the provider are optional, and a call that lacks one does nothing
 * or returns an empty answer.
 */
#include "events/staged/CascadeEventSystem.h"

#include "engine/io/InputLimits.h"
#include "events/staged/CascadeEventExceptions.h"
#include "foundation/util/SaturatingTime.h"

namespace QF::CascadeEvent {

using Utils::Logger::LogType;
using Internal::State::CascadeEventState;

// The manager is built from _dependencies and _configManager, so the header must keep declaring it
// after both. It also points at _configManager inside this object, which a copy of the system
// would not redirect.
CascadeEventSystem::CascadeEventSystem(CascadeEventSystemExternalDependencies dependencies)
    : _dependencies(std::move(dependencies)),
      _activeEventManager(std::make_unique<CascadeEventActiveEventManager>(_dependencies, _configManager)) {}

void CascadeEventSystem::Log(LogType type, const std::string& message) const {
    if (_dependencies.LogCallback) _dependencies.LogCallback(type, message);
}

void CascadeEventSystem::Fault(std::exception_ptr fault) const {
    if (_dependencies.LogExceptionCallback) _dependencies.LogExceptionCallback(std::move(fault));
}

void CascadeEventSystem::Reset() {
    Log(LogType::Log, "CascadeEventSystem.Reset");
    _activeEventManager->Reset();
    if (ResourcesProvider()) ResourcesProvider()->Reset();
}

void CascadeEventSystem::LoadState(const std::string& stateStr) {
    // The text is quoted only once it is known to be within the state's bound.
    constexpr size_t Bound = engine::InputLimits::MaxStagedEventStateBytes;
    // The same bound as in TryLoadStateFromString: a text of exactly Bound bytes is quoted and
    // parsed, one byte more is neither.
    if (stateStr.size() <= Bound)
        Log(LogType::Log, "CascadeEventSystem.LoadState: stateStr = '" + stateStr + "'");
    else
        Log(LogType::Log, "CascadeEventSystem.LoadState: stateStr of " + std::to_string(stateStr.size()) +
                              " bytes, over the bound of " + std::to_string(Bound));
    std::exception_ptr error;
    auto state = CascadeEventState::TryLoadStateFromString(stateStr, error);
    if (!state) {
        Fault(error);
        Log(LogType::Error, "CascadeEventSystem.LoadState: failed to load state from string, using empty state instead");
        // Both states are null now, and Load still runs, so a damaged text does not keep the
        // manager from being loaded.
        state.emplace();
    }
    _activeEventManager->Load(state->ActiveEventState, state->BackupEventState);
}

std::string CascadeEventSystem::GetState() const {
    Log(LogType::Log, "CascadeEventSystem.GetState");
    CascadeEventState state;
    state.ActiveEventState = _activeEventManager->GetState();
    state.BackupEventState = _activeEventManager->GetBackupState();
    return state.ToJson();
}

void CascadeEventSystem::UpdateConfig(std::shared_ptr<const RootInfo> config) {
    Log(LogType::Log, "CascadeEventSystem.UpdateConfig");
    // A null is refused here, so the configuration in use stays and OnConfigUpdated does not fire.
    if (!config) {
        Fault(std::make_exception_ptr(
            Exceptions::ArgumentNullException("CascadeEventActiveEventManager.UpdateConfig: config is null!")));
        return;
    }
    _configManager.UpdateConfig(std::move(config));
}

// Returns a pointer into the current configuration, valid only while that configuration is held;
// do not keep it across UpdateConfig. If two infos share an id, the first one wins.
const Configs::CascadeEventInfo* CascadeEventSystem::GetEventInfo(const std::string& eventName) const {
    const auto& config = _configManager.Config();
    if (!config) return nullptr;
    for (const auto& info : config->EventInfos)
        if (info.Id == eventName) return &info;
    return nullptr;
}

std::optional<Scripts::Bundles::CdnBundleRequest> CascadeEventSystem::TriggerBundlesDownloadForEvent(
    const std::string& eventId) {
    const Configs::CascadeEventInfo* info = GetEventInfo(eventId);
    // An unknown event and a missing provider both give nullopt, so the caller cannot tell them
    // apart by the result.
    if (!info) return std::nullopt;
    return TriggerBundlesDownloadForView(info->ViewId);
}

std::optional<Scripts::Bundles::CdnBundleRequest> CascadeEventSystem::TriggerBundlesDownloadForView(
    const std::string& viewId) {
    if (!ResourcesProvider()) return std::nullopt;
    return ResourcesProvider()->TriggerDownload(viewId);
}

bool CascadeEventSystem::HasLoadedResources(const std::string& viewId) const {
    // No provider counts as not loaded, which makes GetResource return null.
    return ResourcesProvider() && ResourcesProvider()->HasLoadedResources(viewId);
}

bool CascadeEventSystem::HasValidResourcesInCache(const std::string& viewId) const {
    return ResourcesProvider() && ResourcesProvider()->HasValidResourcesInCache(viewId);
}

Utils::TimeDelta CascadeEventSystem::GetLeftEventTime(const std::string& eventName, DateTime currentTime) const {
    // FinishReason is not considered: an event concluded early still reports the time up to its
    // EndTime.
    const auto state = _activeEventManager->GetState();
    if (!state) {
        Log(LogType::Warning, "Event '" + eventName + "' not found in CascadeEventSystem.GetLeftEventTime");
        return Utils::TimeDelta::Zero;
    }
    // Leaves only an end after currentTime for the subtraction. With an end at 12:00:10, the time
    // 12:00:00 gives ten seconds and 12:00:10 gives zero.
    if (state->EndTime <= currentTime) return Utils::TimeDelta::Zero;
    return Utils::TimeDelta::FromSpan(std::chrono::duration_cast<Utils::TimeSpan>(Utils::SaturatingBetween(currentTime, state->EndTime)));
}

std::set<std::string> CascadeEventSystem::GetFutureEventViewIds(Utils::TimeDelta futurePeriod) const {
    std::set<std::string> ids;
    // Without a clock callback, now is the clock's epoch.
    const DateTime now = _dependencies.CurrentTimeGetter ? _dependencies.CurrentTimeGetter() : DateTime{};
    const DateTime cutoff = now + std::chrono::duration_cast<DateTime::duration>(futurePeriod.Span());
    // The start must lie before the cutoff, while an end exactly at now still counts. With now 100
    // and a period of 50 the cutoff is 150: an event from 149 to 200 is in, one starting at 150 is
    // out, and one that ended at 99 is out. Events already under way match too.
    if (const auto& config = _configManager.Config())
        for (const auto& info : config->EventInfos)
            if (info.StartTime < cutoff && info.EndTime >= now) ids.insert(info.ViewId);
    const auto& manager = *_activeEventManager;
    // Adds the running event even if its configured dates miss the window; the set absorbs a
    // repeat. The running check comes first because ActiveEventId is an optional that is
    // dereferenced here. An event no longer in the configuration is skipped.
    if (manager.IsActiveEventRunning())
        if (const auto* info = GetEventInfo(*manager.ActiveEventId())) ids.insert(info->ViewId);
    return ids;
}

void CascadeEventSystem::FinishActiveEvent(CascadeEventFinishReason finishReason) {
    Log(LogType::Log, "CascadeEventSystem.FinishActiveEvent: finishReason = '" +
                          std::string(FinishReasonName(finishReason)) + "'");
    // Tests only that a state is held, so an event that already has a finish reason passes and
    // goes on to the manager.
    if (!_activeEventManager->HasActiveEvent()) {
        Fault(std::make_exception_ptr(
            Exceptions::InvalidOperationException("CascadeEventSystem.FinishActiveEvent: no active event to finish")));
        return;
    }
    // None is what a state carries before it is finished, so it cannot serve as a reason for
    // finishing.
    if (finishReason == CascadeEventFinishReason::None) {
        Fault(std::make_exception_ptr(Exceptions::ArgumentOutOfRangeException(
            "CascadeEventSystem.FinishActiveEvent: finishReason is None")));
        return;
    }
    _activeEventManager->CheatConcludeActiveEvent(finishReason);
}

}  // namespace QF::CascadeEvent
