#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

class SessionControllerState : public Core::Controller::State::BaseState {
public:
    using DateTime = std::chrono::system_clock::time_point;
    static constexpr DateTime MinDateTime = DateTime::min();  // "no such session yet"
    static constexpr std::string_view FullName = "Dozered.Core.Controller.SessionControllerState";

    int32_t CurrentSessionId = 0;  // the number of counted sessions
    DateTime CurrentSessionStartTime = MinDateTime;
    DateTime PreviousSessionStartTime = MinDateTime;
    DateTime InstallDate = MinDateTime;
    // This record was counted already; never saved, so every loaded record counts once.
    bool IsSessionStarted = false;

    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

// The count and the times are kept from start to start; IsSessionStarted never is.
void to_json(nlohmann::ordered_json& json, const SessionControllerState& state);
void from_json(const nlohmann::ordered_json& json, SessionControllerState& state);

}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller {

// Key "sessions". Counts play sessions and keeps when the game was installed
// and when the current and the previous session began, on the game clock.
class SessionController
    : public Core::State::BaseStateController<SessionControllerState, Core::Controller::State::BaseState> {
public:
    using DateTime = SessionControllerState::DateTime;

    explicit SessionController(Core::State::GameState& owner);

    int32_t SessionId() const { return _state->CurrentSessionId; }
    bool HasPreviousSession() const { return _state->CurrentSessionId > 1; }
    DateTime SessionStartTime() const { return _state->CurrentSessionStartTime; }
    DateTime PrevSessionStartTime() const { return _state->PreviousSessionStartTime; }
    DateTime InstallDate() const { return _state->InstallDate; }
    DateTime Now() const;

    // Counts the session of the loaded record.
    void PostLoad() override;
};

}  // namespace Dozered::Core::Controller
