#pragma once

#include <cstdint>
#include <set>
#include <string>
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

    // Marks a platform achievement as achieved (once; later calls change nothing).
    void SetAsAchieved(const std::string& achievementId);
    bool IsAchieved(const std::string& achievementId) const { return _achieved.contains(achievementId); }
    // Advances every restaurant-finished achievement by one.
    void ReportRestaurantFinished() { ++_restaurantsFinished; }
    int32_t RestaurantsFinished() const { return _restaurantsFinished; }

private:
    // What was reported to the platform in this session.
    std::set<std::string> _achieved;
    int32_t _restaurantsFinished = 0;
};

}  // namespace Dozered::Core::Controller::Achievements
