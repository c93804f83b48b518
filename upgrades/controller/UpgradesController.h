#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <nlohmann/json_fwd.hpp>

#include "core/controller/RestaurantDependentState.h"
#include "core/state/BaseStateController.h"
#include "values/LevelId.h"

namespace QF::Utils::Serializers {
class JsonTextWriter;
}

namespace Dozered::Core::Controller::State {

// One upgrade's progress toward its next level in one restaurant.
struct UpgradeState {
    bool IsShownUpgradeInRestaurant = false;
    int32_t WatchedAdsForNextUpgrade = 0;
};

// The upgrade record of one restaurant: bought levels (a missing name is level 0)
// and the per-upgrade states.
class UpgradesRestaurantState {
public:
    std::map<std::string, int32_t> UpgradeLevels;
    std::map<std::string, UpgradeState> UpgradeStates;
};

// Upgrade records per restaurant of one progress track.
class UpgradeAllRestaurantsState : public RestaurantDependentState<UpgradesRestaurantState> {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.UpgradeAllRestaurantsState";
    std::string_view TypeFullName() const override { return FullName; }
};

class UpgradesControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.UpgradesControllerState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 1; }
    std::string_view TypeFullName() const override { return FullName; }

    UpgradeAllRestaurantsState LinearUpgrades;
    UpgradeAllRestaurantsState PrestigeUpgrades;
    // Set by the format migration: both tracks hold a copy of the old levels until the next load.
    bool NeedToRefreshUpgradesAfterMigration = false;
};

void to_json(nlohmann::ordered_json& json, const UpgradesControllerState& state);
void from_json(const nlohmann::ordered_json& json, UpgradesControllerState& state);
// The record's text as its to_json tree gives it, written with no tree.
void WriteJsonText(QF::Utils::Serializers::JsonTextWriter& out, const UpgradesControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "upgrades". Bought upgrade levels, watched ads and shown flags per
// progress track and restaurant; every operation works on the running track.
class UpgradesController : public Core::State::BaseStateController<Core::Controller::State::UpgradesControllerState,
                                                                   Core::Controller::State::BaseState> {
public:
    using DateTime = std::chrono::system_clock::time_point;
    using UpgradeState = Core::Controller::State::UpgradeState;

    explicit UpgradesController(Core::State::GameState& owner);

    void PostLoad() override;
    void TryRefreshConfig() override;

    // The record of the running track.
    State::UpgradeAllRestaurantsState& CurrentState();

    int32_t GetUpgradeLevel(const std::string& upgradeName, const ::Dozered::Common::LevelId& levelId);
    void SetUpgradeLevel(const std::string& upgradeName, const std::string& restaurantName, int32_t level);
    void LevelUpUpgrade(const std::string& upgradeName, const std::string& restaurantName);
    // Created (false, 0) when missing; none for an empty restaurant name.
    UpgradeState* GetUpgradeState(const std::string& upgradeName, const std::string& restaurantName);
    int32_t GetWatchedAdCount(const std::string& upgradeName, const std::string& restaurantName);
    void SetWatchedAdCount(const std::string& upgradeName, const std::string& restaurantName, int32_t count);
    bool IsShownUpgradeInRestaurant(const std::string& upgradeName, const std::string& restaurantName);
    void AddShownUpgradeInRestaurant(const std::string& upgradeName, const std::string& restaurantName);
    // Bought levels only; ads and shown flags stay.
    void ResetAllUpgrades(const std::string& restaurantName);
    // A new prestige round drops every restaurant of the running track; no save of its own.
    void ResetAllCurrentRestaurantStates();

    // The last automatic opening of the upgrades window; never saved.
    DateTime LastUpgradeAutoshowTime() const { return _lastUpgradeAutoshowTime; }
    void SetLastUpgradeAutoshowTime(DateTime time) { _lastUpgradeAutoshowTime = time; }

private:
    // A group's own upgrade is raised to its most advanced member unless it is at its top.
    void GroupUpgradesMigration();
    State::UpgradesRestaurantState* Restaurant(const std::string& restaurantName);
    void SaveSoon();

    DateTime _lastUpgradeAutoshowTime = DateTime::min();
};

}  // namespace Dozered::Core::Controller
