/*
 * Defines what the selection controller and its providers share: the reasons for a selection, the
 * player facts that are saved, and the struct joining both to callbacks and the current
 * configuration. Providers hold the struct through a shared pointer, so a change to one of its
 * members is seen by all of them.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "config/abtests/AbTestConfigSelectorConfig.h"
#include "core/controller/BaseState.h"

namespace Dozered::Core::Controller {

// Why a variant selection runs.
enum class TriggerType : int32_t {
    FirstPayer = 0,
    NextRestaurantAfterPayment = 1,
    UaCampaignNameUpdated = 2,
    AnrInfoUpdated = 3,
    CountryChanged = 4,
    ConfigUpdated = 5,
};

// What the variant-selection controller has learned about the player.
class AfCampaignControllerState : public Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.AfCampaignControllerState";
    static constexpr std::string_view UaCampaignKey = "campaign";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    int32_t AfCampaignSetLevelIndex = 0;
    // No value means that no restaurant has been recorded, which differs from a recorded empty
    // name.
    std::optional<std::string> PayerSetRestaurantName;
    bool PayerMovedFromStartRestaurant = false;
    std::optional<std::string> AbTestConfigVariant;
    std::optional<std::map<std::string, std::string>> UaInfo;
};

// The JSON library finds this pair by argument-dependent lookup, so both must stay in the
// namespace of the state class.
void to_json(nlohmann::ordered_json& json, const AfCampaignControllerState& state);
void from_json(const nlohmann::ordered_json& json, AfCampaignControllerState& state);

// Shared by the selection controller and its providers.
struct ConfigSelectorExternalInfo {
    // Calling an empty std::function throws std::bad_function_call, so the callbacks must be set
    // before use.
    std::function<void(bool force)> SaveCallback;
    std::function<void(TriggerType trigger)> TriggerAbTestConfigUpdateCallback;
    std::shared_ptr<AfCampaignControllerState> GlobalState;
    std::string CurrentUserCountryCode;
    std::shared_ptr<BrindlecourtConfigs::Config::Main::AbTestConfigSelectorConfig> Config;
    // The shop's answer whether the player ever paid real money.
    std::function<bool()> IsPayer;
};

}  // namespace Dozered::Core::Controller
