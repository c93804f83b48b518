/*
 * Picks the difficulty modifier for a restaurant's level and remembers, in saved state, whether
 * the player was a payer when the restaurant was opened. The member lookup adds the cached
 * configuration and the prestige flag of ProgressController, then hands over to a static lookup
 * that works on its arguments alone. A refresh replaces the cached configuration, and returned
 * modifiers point into that configuration, so they should not be kept across one. The payer flag
 * plays no part in the choice of modifier.
 */
#include "progress/controller/DifficultyController.h"

#include "config/access/VevovivOrididOdariv.h"
#include "values/DarividIvuDov.h"
#include "core/controller/StateJson.h"
#include "core/state/GameState.h"
#include "foundation/logging/Log.h"
#include "progress/controller/ProgressController.h"

namespace Dozered::Core::Controller {

void to_json(nlohmann::ordered_json& json, const DifficultyState& state) {
    // The base part goes into the same JSON object, so the flag sits beside the base fields.
    to_json(json, static_cast<const State::BaseState&>(state));
    json["UsePayingBalance"] = state.UsePayingBalance;
}

void from_json(const nlohmann::ordered_json& json, DifficultyState& state) {
    from_json(json, static_cast<State::BaseState&>(state));
    // When no value can be read the flag becomes false, and the player counts as non-paying.
    state.UsePayingBalance = StateJson::ReadBool(json, "UsePayingBalance").value_or(false);
}

DifficultyController::DifficultyController(Core::State::GameState& owner) : BaseStateController(owner) {}

void DifficultyController::Init() {
    BaseStateController::Init();
    TryRefreshConfig();
}

void DifficultyController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    Configs::VevovivOrididOdariv* configs = Configs::VevovivOrididOdariv::Current();
    // Without a loader the configuration becomes null, and lookups return nullptr until a later
    // refresh finds one.
    _config = configs ? configs->GetLatest<Config::DifficultyConfig>() : nullptr;
}

const Config::DifficultyModifierInfo* DifficultyController::GetInfo(const std::string& restaurantName,
                                                                    int32_t difficulty, int32_t prestigeRound) const {
    // A missing progress controller counts as no prestige round, so the ordinary restaurant list
    // is searched.
    const auto* progress = Owner().Get<ProgressController>();
    return GetInfo(_config.get(), restaurantName, difficulty, prestigeRound, progress && progress->IsPrestigeRunning());
}

void DifficultyController::RegisterEpisodeStart(bool isPayerOnStart) { _localState->UsePayingBalance = isPayerOnStart; }

const Config::DifficultyModifierInfo* DifficultyController::GetInfo(const Config::DifficultyConfig* config,
                                                                    const std::string& restaurantName,
                                                                    int32_t difficulty, int32_t prestigeRound,
                                                                    bool isPrestigeRunning) {
    if (!config) return nullptr;
    const std::vector<Config::DifficultyRestaurantInfo>* restaurants = &config->RestaurantInfos;
    if (isPrestigeRunning) {
        // A round without a prestige entry ends the lookup; there is no fallback to the ordinary
        // list.
        restaurants = GetPrestigeRestaurantInfos(prestigeRound, config->PrestigeRoundDifficultyInfos);
        if (!restaurants) return nullptr;
    }
    for (const Config::DifficultyRestaurantInfo& restaurant : *restaurants) {
        if (restaurant.RestaurantName != restaurantName) continue;
        for (const Config::DifficultyModifierInfo& modifier : restaurant.Modifiers)
            if (modifier.Difficulty == difficulty) return &modifier;
        // The first restaurant with the name decides, even when it has no modifiers. With keys 1
        // and 3 in that order, asking for 2 gives the modifier of key 1.
        return restaurant.Modifiers.empty() ? nullptr : &restaurant.Modifiers.front();
    }
    return nullptr;
}

const std::vector<Config::DifficultyRestaurantInfo>* DifficultyController::GetPrestigeRestaurantInfos(
    int32_t prestigeRound, const std::vector<Config::PrestigeRoundDifficultyInfo>& prestigeRoundDifficultyInfos) {
    // The configuration reads an absent list of prestige rounds as an empty one.
    if (prestigeRoundDifficultyInfos.empty()) {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Gameplay, "Something went wrong. PrestigeRoundDifficultyInfos is null.");
        return nullptr;
    }
    const Config::PrestigeRoundDifficultyInfo* chosen = nullptr;
    // There is no early exit, so list order decides and not the highest round. For round 6,
    // entries 1, 5, 3 give the entry of 3; for round 4, entries 5, 10 give none.
    for (const Config::PrestigeRoundDifficultyInfo& info : prestigeRoundDifficultyInfos)
        if (info.Round <= prestigeRound) chosen = &info;
    return chosen ? &chosen->RestaurantInfos : nullptr;
}

}  // namespace Dozered::Core::Controller
