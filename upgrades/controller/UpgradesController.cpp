/*
 * Keeps bought upgrade levels, watched ads and shown flags in two parallel tracks, linear and
 * prestige, and turns that state into saved data and back. The free functions write it as a JSON
 * tree or directly as text, and read the tree. In the controller the per-restaurant operations go
 * through Restaurant, which asks CurrentState for the running track, so callers never name a
 * track. Setters then request a save. After a load, PostLoad settles a pending track migration
 * first and then aligns grouped upgrades; a config refresh repeats only the alignment.
 */
#include "upgrades/controller/UpgradesController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "config/model/UpgradesInfo.h"
#include "core/controller/StateJson.h"
#include "core/state/GameState.h"
#include "core/state/RecordText.h"
#include "progress/controller/KitchenController.h"
#include "progress/controller/ProgressController.h"

namespace Dozered::Core::Controller {

namespace State {
namespace {

using Json = StateJson::Json;

// Builds the record from the inside out. An ordered_json keeps insertion order, so the order of
// the assignments here is the order of the saved members, and WriteTrackText has to follow it.
void WriteTrack(Json& json, const char* name, const UpgradeAllRestaurantsState& track) {
    Json record = Json::object();
    // The base members go in before the restaurants, the place BaseMembers gives them in the text
    // form.
    to_json(record, static_cast<const BaseState&>(track));
    Json restaurants = Json::object();
    for (const auto& [restaurant, upgrades] : track.RestaurantStatesByName) {
        Json levels = Json::object();
        for (const auto& [upgrade, level] : upgrades.UpgradeLevels) levels[upgrade] = level;
        Json states = Json::object();
        // A braced list of pairs that each start with a string becomes a JSON object, not an
        // array.
        for (const auto& [upgrade, state] : upgrades.UpgradeStates)
            states[upgrade] = Json{{"IsShownUpgradeInRestaurant", state.IsShownUpgradeInRestaurant},
                                   {"WatchedAdsForNextUpgrade", state.WatchedAdsForNextUpgrade}};
        restaurants[restaurant] = Json{{"UpgradeLevels", std::move(levels)}, {"UpgradeStates", std::move(states)}};
    }
    record["RestaurantStatesByName"] = std::move(restaurants);
    json[name] = std::move(record);
}

// Streams the layout of WriteTrack without building a tree. A member added, renamed or moved in
// one of the two must change in the other as well, or the two forms stop matching. Each
// BeginObject needs its own EndObject.
void WriteTrackText(Core::State::RecordText::Writer& out, const char* name, const UpgradeAllRestaurantsState& track) {
    out.BeginObject(name);
    Core::State::RecordText::BaseMembers(out, track);
    out.BeginObject("RestaurantStatesByName");
    for (const auto& [restaurant, upgrades] : track.RestaurantStatesByName) {
        out.BeginObject(restaurant);
        out.BeginObject("UpgradeLevels");
        for (const auto& [upgrade, level] : upgrades.UpgradeLevels) out.Member(upgrade, level);
        out.EndObject();
        out.BeginObject("UpgradeStates");
        for (const auto& [upgrade, state] : upgrades.UpgradeStates) {
            out.BeginObject(upgrade);
            out.Member("IsShownUpgradeInRestaurant", state.IsShownUpgradeInRestaurant);
            out.Member("WatchedAdsForNextUpgrade", state.WatchedAdsForNextUpgrade);
            out.EndObject();
        }
        // Closes "UpgradeStates" and then the restaurant itself.
        out.EndObject();
        out.EndObject();
    }
    out.EndObject();
    out.EndObject();
}

// Members of an object, in document order; a member of another type fails the document.
template <class Each>
void ReadObject(const Json& json, std::string_view name, Each each) {
    // A missing member ends the call without a visit, so the target keeps what it held before.
    const Json* found = StateJson::Find(json, name);
    if (!found) return;
    if (!found->is_object()) StateJson::WrongType(name, *found, "object");
    for (const auto& [key, value] : found->items()) each(key, value);
}

// Replaces the track's restaurants with those of the document. The clearing comes first, so a
// document without this member leaves no restaurants of an earlier state behind.
void ReadTrack(const Json& json, const char* name, UpgradeAllRestaurantsState& track) {
    track.RestaurantStatesByName.clear();
    const Json* found = StateJson::Find(json, name);
    if (!found) return;
    if (!found->is_object()) StateJson::WrongType(name, *found, "object");
    from_json(*found, static_cast<BaseState&>(track));
    ReadObject(*found, "RestaurantStatesByName", [&](const std::string& restaurant, const Json& value) {
        if (!value.is_object()) StateJson::WrongType(restaurant, value, "object");
        // The entry is made before its members are read, so a restaurant saved with neither levels
        // nor states still gets an empty record.
        auto& upgrades = track.RestaurantStatesByName[restaurant];
        ReadObject(value, "UpgradeLevels", [&](const std::string& upgrade, const Json& level) {
            upgrades.UpgradeLevels[upgrade] = StateJson::Int32("UpgradeLevels", level);
        });
        ReadObject(value, "UpgradeStates", [&](const std::string& upgrade, const Json& state) {
            if (!state.is_object()) StateJson::WrongType(upgrade, state, "object");
            auto& entry = upgrades.UpgradeStates[upgrade];
            // A missing flag or count falls back to the same values a new UpgradeState has.
            entry.IsShownUpgradeInRestaurant = StateJson::ReadBool(state, "IsShownUpgradeInRestaurant").value_or(false);
            entry.WatchedAdsForNextUpgrade = StateJson::ReadInt(state, "WatchedAdsForNextUpgrade").value_or(0);
        });
    });
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const UpgradesControllerState& state) {
    // The cast picks the BaseState overload; without it this function would call itself without
    // end.
    to_json(json, static_cast<const BaseState&>(state));
    WriteTrack(json, "LinearUpgrades", state.LinearUpgrades);
    WriteTrack(json, "PrestigeUpgrades", state.PrestigeUpgrades);
    json["NeedToRefreshUpgradesAfterMigration"] = state.NeedToRefreshUpgradesAfterMigration;
}

void WriteJsonText(QF::Utils::Serializers::JsonTextWriter& out, const UpgradesControllerState& state) {
    Core::State::RecordText::BaseMembers(out, state);
    WriteTrackText(out, "LinearUpgrades", state.LinearUpgrades);
    WriteTrackText(out, "PrestigeUpgrades", state.PrestigeUpgrades);
    out.Member("NeedToRefreshUpgradesAfterMigration", state.NeedToRefreshUpgradesAfterMigration);
}

void from_json(const nlohmann::ordered_json& json, UpgradesControllerState& state) {
    // As in to_json, the cast selects the base overload and prevents endless recursion.
    from_json(json, static_cast<BaseState&>(state));
    ReadTrack(json, "LinearUpgrades", state.LinearUpgrades);
    ReadTrack(json, "PrestigeUpgrades", state.PrestigeUpgrades);
    state.NeedToRefreshUpgradesAfterMigration =
        StateJson::ReadBool(json, "NeedToRefreshUpgradesAfterMigration").value_or(false);
}

}  // namespace State

UpgradesController::UpgradesController(Core::State::GameState& owner) : BaseStateController(owner) {
    Core::State::RecordText::Register<State::UpgradesControllerState>();
    // The progress is registered before this controller and lives as long.
    if (auto* progress = Owner().Get<ProgressController>())
        progress->PrestigeRoundReset = [this] { ResetAllCurrentRestaurantStates(); };
}

// The track is chosen anew on every call, and without a ProgressController it is the linear one.
// Don't keep the reference across the start or end of a prestige run: it would still point at the
// former track.
State::UpgradeAllRestaurantsState& UpgradesController::CurrentState() {
    auto* progress = Owner().Get<ProgressController>();
    return progress && progress->IsPrestigeRunning() ? _state->PrestigeUpgrades : _state->LinearUpgrades;
}

State::UpgradesRestaurantState* UpgradesController::Restaurant(const std::string& restaurantName) {
    return CurrentState().GetOrCreateState(restaurantName);
}

void UpgradesController::SaveSoon() { Owner().Save(false); }

void UpgradesController::PostLoad() {
    BaseStateController::PostLoad();
    // This runs before the group migration, which collects restaurant names from both tracks, so
    // the copied records dropped here are no longer visited there.
    if (_state->NeedToRefreshUpgradesAfterMigration) {
        // The migration copied the old levels into both tracks: they stay with the track the player is on.
        auto* progress = Owner().Get<ProgressController>();
        auto& other = progress && progress->IsPrestigeRunning() ? _state->LinearUpgrades : _state->PrestigeUpgrades;
        other.RestaurantStatesByName.clear();
        _state->NeedToRefreshUpgradesAfterMigration = false;
    }
    GroupUpgradesMigration();
}

void UpgradesController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    GroupUpgradesMigration();
}

// Brings each group's own upgrade and its members to one common level in the running track.
// Example: own level 1 of a top of 4, members at 3 and 2, gives m = 3, and all three are set to 3.
// Running it again changes nothing, because then m equals g.
void UpgradesController::GroupUpgradesMigration() {
    auto* kitchen = Owner().Get<KitchenController>();
    if (!kitchen) return;
    // The names are copied first because GetUpgradeLevel can add records to a track while the loop
    // runs. A restaurant found in both tracks is listed twice, which is harmless: the second pass
    // finds its groups already level.
    std::vector<std::string> restaurants;
    for (const auto* track : {&_state->LinearUpgrades, &_state->PrestigeUpgrades})
        for (const auto& [name, record] : track->RestaurantStatesByName) restaurants.push_back(name);
    for (const std::string& restaurant : restaurants) {
        const ::Dozered::Common::LevelId level(restaurant, 0, ::Dozered::Common::LevelHandlerType::Normal);
        const auto upgrades = kitchen->GetUpgradesInfo(level);
        if (!upgrades || upgrades->Groups.empty()) continue;
        for (const auto& group : upgrades->Groups) {
            if (!group.UpgradeInfo) continue;
            const std::string& own = group.UpgradeInfo->Name;
            const int32_t g = GetUpgradeLevel(own, level);
            // The highest level is the entry count less one. A group whose upgrade has no entries
            // gives -1 and is skipped here too.
            if (g >= static_cast<int32_t>(group.UpgradeInfo->Levels.size()) - 1) continue;
            int32_t m = 0;
            for (const auto& member : group.GroupedUpgrades) m = std::max(m, GetUpgradeLevel(member, level));
            if (m <= g) continue;
            SetUpgradeLevel(own, restaurant, m);
            for (const auto& member : group.GroupedUpgrades) SetUpgradeLevel(member, restaurant, m);
        }
    }
}

int32_t UpgradesController::GetUpgradeLevel(const std::string& upgradeName, const ::Dozered::Common::LevelId& levelId) {
    // Bad input returns before Restaurant is called, so it leaves no record behind.
    if (upgradeName.empty() || !levelId.IsValid()) return 0;
    // A restaurant asked for gets its (empty) record in the running track, as every other operation does.
    const auto* restaurant = Restaurant(levelId.RestaurantName());
    if (!restaurant) return 0;
    // A lookup with find leaves the map as it was, where operator[] would store a 0 for every name
    // asked about.
    const auto level = restaurant->UpgradeLevels.find(upgradeName);
    return level == restaurant->UpgradeLevels.end() ? 0 : level->second;
}

// Stores the level as given, without a range check, and leaves the upgrade's ad count and shown
// flag alone, unlike LevelUpUpgrade.
void UpgradesController::SetUpgradeLevel(const std::string& upgradeName, const std::string& restaurantName,
                                         int32_t level) {
    auto* restaurant = Restaurant(restaurantName);
    if (!restaurant) return;
    restaurant->UpgradeLevels[upgradeName] = level;
    SaveSoon();
}

void UpgradesController::LevelUpUpgrade(const std::string& upgradeName, const std::string& restaurantName) {
    auto* restaurant = Restaurant(restaurantName);
    if (!restaurant) return;
    // A name not yet in the map starts at 0, so the first purchase stores 1.
    ++restaurant->UpgradeLevels[upgradeName];
    // Ads count toward one level only. Going from level 2 to 3 with 4 ads watched leaves 0 ads for
    // level 4, and the new level counts as not yet shown.
    restaurant->UpgradeStates[upgradeName] = UpgradeState{};
    SaveSoon();
}

State::UpgradeState* UpgradesController::GetUpgradeState(const std::string& upgradeName,
                                                         const std::string& restaurantName) {
    auto* restaurant = Restaurant(restaurantName);
    // The pointer leads into a map node: adding other upgrades doesn't move it, but clearing the
    // restaurant's states or the whole track makes it dangle. The getters below come through here
    // as well, so a mere question can create an entry, though it requests no save.
    return restaurant ? &restaurant->UpgradeStates[upgradeName] : nullptr;
}

int32_t UpgradesController::GetWatchedAdCount(const std::string& upgradeName, const std::string& restaurantName) {
    const auto* state = GetUpgradeState(upgradeName, restaurantName);
    return state ? state->WatchedAdsForNextUpgrade : 0;
}

void UpgradesController::SetWatchedAdCount(const std::string& upgradeName, const std::string& restaurantName,
                                           int32_t count) {
    auto* state = GetUpgradeState(upgradeName, restaurantName);
    if (!state) return;
    state->WatchedAdsForNextUpgrade = count;
    SaveSoon();
}

bool UpgradesController::IsShownUpgradeInRestaurant(const std::string& upgradeName, const std::string& restaurantName) {
    const auto* state = GetUpgradeState(upgradeName, restaurantName);
    return state && state->IsShownUpgradeInRestaurant;
}

void UpgradesController::AddShownUpgradeInRestaurant(const std::string& upgradeName,
                                                     const std::string& restaurantName) {
    auto* state = GetUpgradeState(upgradeName, restaurantName);
    if (!state) return;
    state->IsShownUpgradeInRestaurant = true;
    SaveSoon();
}

// An emptied level map reads as level 0 for every upgrade. Unlike the setters, this passes true to
// Save.
void UpgradesController::ResetAllUpgrades(const std::string& restaurantName) {
    auto* restaurant = Restaurant(restaurantName);
    if (!restaurant) return;
    restaurant->UpgradeLevels.clear();
    Owner().Save(true);
}

// Called through the PrestigeRoundReset hook set in the constructor. Which track is emptied
// depends on IsPrestigeRunning at that moment. Pointers from Restaurant or GetUpgradeState into
// that track are invalid afterwards.
void UpgradesController::ResetAllCurrentRestaurantStates() { CurrentState().RestaurantStatesByName.clear(); }

}  // namespace Dozered::Core::Controller
