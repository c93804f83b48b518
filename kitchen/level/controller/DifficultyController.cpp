/*
 * Finds the modifier for a restaurant and difficulty, using the normal list or, during prestige,
 * the list of the matching round. The returned pointers lead into the config, so it must outlive
 * them.
 */
#include "kitchen/level/controller/DifficultyController.h"

namespace Dozered::Core::Controller {

DifficultyController::DifficultyController(Core::State::GameState& owner) : BaseStateController(owner) {}

const Config::DifficultyModifierInfo* DifficultyController::GetInfo(const Config::DifficultyConfig* config,
                                                                    const std::string& restaurantName,
                                                                    int32_t difficulty, int32_t prestigeRound,
                                                                    bool isPrestigeRunning) {
    if (!config) return nullptr;
    const std::vector<Config::DifficultyRestaurantInfo>* restaurants = &config->RestaurantInfos;
    if (isPrestigeRunning) {
        restaurants = GetPrestigeRestaurantInfos(prestigeRound, config->PrestigeRoundDifficultyInfos);
        if (!restaurants) return nullptr;
    }
    for (const Config::DifficultyRestaurantInfo& restaurant : *restaurants) {
        if (restaurant.RestaurantName != restaurantName) continue;
        for (const Config::DifficultyModifierInfo& modifier : restaurant.Modifiers)
            if (modifier.Difficulty == difficulty) return &modifier;
        // Without an exact match the restaurant's first modifier is used: with modifiers for 1, 2
        // and 3, difficulty 5 gets the one for 1.
        return restaurant.Modifiers.empty() ? nullptr : &restaurant.Modifiers.front();
    }
    return nullptr;
}

const std::vector<Config::DifficultyRestaurantInfo>* DifficultyController::GetPrestigeRestaurantInfos(
    int32_t prestigeRound, const std::vector<Config::PrestigeRoundDifficultyInfo>& prestigeRoundDifficultyInfos) {
    const Config::PrestigeRoundDifficultyInfo* chosen = nullptr;
    // The last entry not above prestigeRound wins, so entries should ascend by Round. With rounds
    // 1, 3 and 6, round 4 picks 3 and round 0 picks none.
    for (const Config::PrestigeRoundDifficultyInfo& info : prestigeRoundDifficultyInfos)
        if (info.Round <= prestigeRound) chosen = &info;
    return chosen ? &chosen->RestaurantInfos : nullptr;
}

}  // namespace Dozered::Core::Controller
