#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class CurrencyControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.CurrencyControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "currency". Currency balances.
class CurrencyController : public Core::State::BaseStateController<Core::Controller::State::CurrencyControllerState,
                                                                   Core::Controller::State::BaseState> {
public:
    explicit CurrencyController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
