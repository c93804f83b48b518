#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::Achievements {

class AchievementsControllerState : public Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.Achievements.AchievementsControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::Achievements

namespace Dozered::Core::Controller::Achievements {

// Key "achievements". Platform achievements.
class AchievementsController
    : public Core::State::BaseStateController<AchievementsControllerState, Core::Controller::State::BaseState> {
public:
    explicit AchievementsController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller::Achievements
