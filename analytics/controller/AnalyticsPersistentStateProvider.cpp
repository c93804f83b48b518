/*
 * Keeps two copies of the analytics client's stored state in step: the one in the local file and
 * the one in the record held by _state. Load reads the file first and then lets the record decide;
 * Save writes to both. A differing user id is reported as a warning and as an event before Load
 * returns.
 */
#include "analytics/controller/AnalyticsPersistentStateProvider.h"

#include "analytics/client/GameAnalytics.h"

namespace Dozered::Analytics {

using QF::Analytics::CustomAnalyticsPersistentState;

namespace {

QF::Analytics::AnalyticsProperties PreviousIdProperties(const std::string& previousUserId) {
    // With no previous id the event goes out without the property instead of with an empty one.
    if (previousUserId.empty()) return {};
    return {{"previous_user_id", previousUserId}};
}

std::string IdText(const std::optional<QF::Analytics::Guid>& id) { return id ? id->ToString() : std::string(); }

}  // namespace

AnalyticsUserIdChanged::AnalyticsUserIdChanged(const std::string& previousUserId)
    : BasicAnalyticsEvent("analytics_user_id_changed", PreviousIdProperties(previousUserId)) {}

// A null state is replaced by a fresh record, so Load then has only the file to go by.
AnalyticsPersistentStateProvider::AnalyticsPersistentStateProvider(
    QF::Init::LogFormatCallback logFormat, QF::Init::LogExceptionCallback logException,
    std::shared_ptr<Core::Controller::State::AnalyticsControllerState> state, GameAnalytics& gameAnalytics)
    : _log(logFormat, logException),
      _defaultProvider(logFormat, logException),
      _state(state ? std::move(state) : std::make_shared<Core::Controller::State::AnalyticsControllerState>()),
      _gameAnalytics(gameAnalytics) {}

std::unique_ptr<CustomAnalyticsPersistentState> AnalyticsPersistentStateProvider::Load(const std::filesystem::path& path) {
    std::unique_ptr<CustomAnalyticsPersistentState> fileState = _defaultProvider.Load(path);
    const auto& saved = _state->CustomAnalyticsPersistentState;
    if (saved) {
        std::optional<QF::Analytics::Guid> fileId = fileState ? fileState->UserId : std::nullopt;
        // Two missing ids compare equal and log nothing; a missing file against a saved id counts
        // as a change.
        if (fileId != saved->UserId) {
            _log.Warning("AnalyticsPersistentStateProvider.Load: PersistentState is changed '{0}' -> '{1}'", IdText(fileId),
                         IdText(saved->UserId));
            _gameAnalytics.LogEvent(AnalyticsUserIdChanged(IdText(fileId)));
        }
        return std::make_unique<CustomAnalyticsPersistentState>(*saved);
    }
    // First load with this record: the file's state seeds it. A null file state is returned as
    // null and leaves the record empty.
    if (fileState) _state->CustomAnalyticsPersistentState = std::make_shared<CustomAnalyticsPersistentState>(*fileState);
    return fileState;
}

// The copy in the save document reaches the disk with the next save of the game.
bool AnalyticsPersistentStateProvider::Save(const std::filesystem::path& path, const CustomAnalyticsPersistentState& state) {
    _state->CustomAnalyticsPersistentState = std::make_shared<CustomAnalyticsPersistentState>(state);
    // The result speaks for the file only; the record is already updated if the write fails.
    return _defaultProvider.Save(path, state);
}

}  // namespace Dozered::Analytics
