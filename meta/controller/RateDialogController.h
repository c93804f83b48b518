#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "config/model/WindowsConfig.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class RateDialogControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.RateDialogControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "ratedialog". The rate-the-game state.
class RateDialogController : public Core::State::BaseStateController<Core::Controller::State::RateDialogControllerState,
                                                                     Core::Controller::State::BaseState> {
public:
    explicit RateDialogController(Core::State::GameState& owner);

    // The configured moment of that kind the rate dialog would open for; none until the rate rules pick one.
    std::optional<Config::RateDialogueTriggerInfo> GetSuitableTriggerInfo(Config::RateDialogueTriggerType type) const {
        if (_suitable && _suitable->Type == type) return _suitable;
        return std::nullopt;
    }
    void SetSuitableTriggerInfo(std::optional<Config::RateDialogueTriggerInfo> info) { _suitable = std::move(info); }

private:
    std::optional<Config::RateDialogueTriggerInfo> _suitable;
};

}  // namespace Dozered::Core::Controller
