/*
 * Saves the session record and counts a play session after loading. Once from_json has filled the
 * record, PostLoad moves the current start time into the previous one and stamps the new session
 * with the time controller's clock, so the owner must hold that controller.
 */
#include "core/controller/SessionController.h"

#include "core/controller/StateJson.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"

namespace Dozered::Core::Controller {

void to_json(nlohmann::ordered_json& json, const SessionControllerState& state) {
    // The cast selects the BaseState overload; without it this function would call itself
    // endlessly.
    to_json(json, static_cast<const State::BaseState&>(state));
    json["CurrentSessionId"] = state.CurrentSessionId;
    json["CurrentSessionStartTime"] = StateJson::Date(state.CurrentSessionStartTime);
    json["PreviousSessionStartTime"] = StateJson::Date(state.PreviousSessionStartTime);
    json["InstallDate"] = StateJson::Date(state.InstallDate);
}

void from_json(const nlohmann::ordered_json& json, SessionControllerState& state) {
    from_json(json, static_cast<State::BaseState&>(state));
    state.CurrentSessionId = StateJson::ReadCount(json, "CurrentSessionId").value_or(0);
    state.CurrentSessionStartTime =
        StateJson::ReadDate(json, "CurrentSessionStartTime").value_or(SessionControllerState::MinDateTime);
    state.PreviousSessionStartTime =
        StateJson::ReadDate(json, "PreviousSessionStartTime").value_or(SessionControllerState::MinDateTime);
    state.InstallDate = StateJson::ReadDate(json, "InstallDate").value_or(SessionControllerState::MinDateTime);
}

SessionController::SessionController(Core::State::GameState& owner) : BaseStateController(owner) {}

SessionController::DateTime SessionController::Now() const {
    return Owner().Require<TimeController>().InterpolatedTime();
}

void SessionController::PostLoad() {
    BaseStateController::PostLoad();
    auto& state = *_state;
    // A repeated PostLoad on the same record must not count it twice.
    if (state.IsSessionStarted) return;
    const DateTime now = Now();
    if (Owner().IsFirstSession()) state.InstallDate = now;
    // This has to come before the current start is overwritten, or the last session's start is
    // lost.
    state.PreviousSessionStartTime = state.CurrentSessionStartTime;
    // Without an earlier session both starts become now, so the gap between them is zero.
    if (state.PreviousSessionStartTime == SessionControllerState::MinDateTime) state.PreviousSessionStartTime = now;
    state.CurrentSessionStartTime = now;
    state.IsSessionStarted = true;
    state.CurrentSessionId += 1;
}

}  // namespace Dozered::Core::Controller
