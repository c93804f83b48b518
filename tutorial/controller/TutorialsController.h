#pragma once

#include <cstdint>
#include <string_view>

#include "core/controller/RestaurantDependentState.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

// A tutorial record of one restaurant.
class TutorialsRestaurantState : public BaseState {};

class TutorialsControllerState : public RestaurantDependentState<TutorialsRestaurantState> {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.TutorialsControllerState";
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "tutorials". Tutorial definitions and completed tutorials per restaurant.
class TutorialsController : public Core::State::BaseStateController<Core::Controller::State::TutorialsControllerState,
                                                                    Core::Controller::State::BaseState> {
public:
    explicit TutorialsController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
