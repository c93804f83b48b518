#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"
#include "economy/controller/BoostersController.h"
#include "kitchen/level/controller/ProgressController.h"

namespace Dozered::Core::Controller {

class RandomBoosterState : public Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.RandomBoosterState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller {

// Key "random_booster". Pre-level boosters granted by ads.
class RandomBoosterController
    : public Core::State::BaseStateController<RandomBoosterState, Core::Controller::State::BaseState> {
public:
    RandomBoosterController(Core::State::GameState& owner, ProgressController& progress, BoostersController& boosters);

private:
    ProgressController* _progress;
    BoostersController* _boosters;
};

}  // namespace Dozered::Core::Controller
