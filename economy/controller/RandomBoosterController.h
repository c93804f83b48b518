#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "config/model/RandomBoosterConfig.h"
#include "core/state/BaseStateController.h"
#include "economy/controller/BoostersController.h"
#include "economy/boosters/BoosterLevelPorts.h"

namespace Dozered::Core::Configs {
class VevovivOrididOdariv;
}

namespace Dozered::Economy {
class RandomSource;
}

namespace Dozered::Core::Controller {

class RandomBoosterState : public Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.RandomBoosterState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    // Drawn by ads for the coming level, in drawing order.
    std::vector<::Dozered::Common::Enum::BoosterType> SelectedAdPreLevelBoosts;
};

void to_json(nlohmann::ordered_json& json, const RandomBoosterState& state);
void from_json(const nlohmann::ordered_json& json, RandomBoosterState& state);

// Key "random_booster". On configured levels, on their first try, a watched ad
// draws a random pre-level booster for the coming level; the drawn boosters are
// kept until the level starts.
class RandomBoosterController
    : public Core::State::BaseStateController<RandomBoosterState, Core::Controller::State::BaseState> {
public:
    using BoosterType = ::Dozered::Common::Enum::BoosterType;

    // Reads its configuration through the given facade, by default the application's one.
    RandomBoosterController(Core::State::GameState& owner, IBoosterProgress& progress, BoostersController& boosters,
                            Configs::VevovivOrididOdariv* configsLoader = nullptr);

    void Init() override;
    void TryRefreshConfig() override;

    const std::vector<BoosterType>& SelectedPreLevelAdBoosters() const { return _state->SelectedAdPreLevelBoosts; }
    // The selection the last level start took over; not saved.
    const std::vector<BoosterType>& PreviousAdBoosters() const { return _previousAdBoosters; }

    int32_t CurrentLevelGlobalIndex() const;
    const Config::RandomBooster::RandomBoosterLevelInfo* GetRandomBoosterLevelInfo(int32_t globalIndex) const;
    int32_t MaxRandomBoostersOnCurrentLevel() const;
    bool IsEnabledRandomBoosterOnCurrentLevel() const;
    bool HasNotForceSelectedUnlockedBoosters() const;
    bool SelectedMaxAdBoosters() const;
    bool HasAdBoosterForLevel(BoosterType type) const;

    // Prefers the candidates the player owns none of; None when nothing can be drawn.
    BoosterType GetRandomUnlockedPreLevelBooster(const std::vector<BoosterType>& notSelectedManuallyBoosters);
    void SelectRandomPreLeveLBooster(const std::vector<BoosterType>& notSelectedManuallyBoosters);
    // A None pick is not recorded: it would stand in the selection like a booster.
    void SelectPreLevelBoosterByAd(BoosterType type);
    void ClearAdBoostersSelection();

    void SetRandomSource(std::shared_ptr<Economy::RandomSource> random) { _random = std::move(random); }

private:
    void LoadConfig();
    bool IsSelected(BoosterType type) const;

    IBoosterProgress* _progress;
    BoostersController* _boosters;
    Configs::VevovivOrididOdariv* _configsLoader;
    std::shared_ptr<Config::RandomBooster::RandomBoosterConfig> _config;
    std::vector<BoosterType> _previousAdBoosters;
    std::shared_ptr<Economy::RandomSource> _random;
};

}  // namespace Dozered::Core::Controller
