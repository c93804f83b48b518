#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/model/DifficultyConfig.h"
#include "core/state/BaseStateController.h"
#include <nlohmann/json_fwd.hpp>

namespace Dozered::Core::Controller {

class DifficultyState : public Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.DifficultyState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    // The player was a paying player when the current restaurant was opened.
    bool UsePayingBalance = false;
};

void to_json(nlohmann::ordered_json& json, const DifficultyState& state);
void from_json(const nlohmann::ordered_json& json, DifficultyState& state);

}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller {

// Key "difficulty". The difficulty modifiers.
class DifficultyController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, DifficultyState> {
public:
    explicit DifficultyController(Core::State::GameState& owner);

    void Init() override;
    void TryRefreshConfig() override;

    // The modifier for a level of the restaurant with that difficulty key, in
    // the running progress kind (prestige rounds by round); the same for
    // paying and non-paying players.
    const Config::DifficultyModifierInfo* GetInfo(const std::string& restaurantName, int32_t difficulty,
                                                  int32_t prestigeRound) const;
    // Called whenever a restaurant is opened, with the payer flag of that moment.
    void RegisterEpisodeStart(bool isPayerOnStart);
    bool UsePayingBalance() const { return _localState->UsePayingBalance; }

    // The modifier of a restaurant's levels of one difficulty key: the
    // restaurant's first modifier with that key, else its first modifier.
    // While a prestige round runs the restaurants of the round's prestige
    // entry are searched instead. The configuration's own record, or nullptr.
    static const Config::DifficultyModifierInfo* GetInfo(const Config::DifficultyConfig* config,
                                                         const std::string& restaurantName, int32_t difficulty,
                                                         int32_t prestigeRound, bool isPrestigeRunning);
    // The restaurants of the last entry, in list order, whose round is not above the given one.
    static const std::vector<Config::DifficultyRestaurantInfo>* GetPrestigeRestaurantInfos(
        int32_t prestigeRound, const std::vector<Config::PrestigeRoundDifficultyInfo>& prestigeRoundDifficultyInfos);

private:
    std::shared_ptr<Config::DifficultyConfig> _config;
};

}  // namespace Dozered::Core::Controller
