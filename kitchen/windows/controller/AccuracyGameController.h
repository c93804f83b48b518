#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <nlohmann/json_fwd.hpp>

#include "config/codecs/AccuracyGamePosition.h"
#include "config/codecs/AccuracyGameVisualType.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Config {
class AccuracyADGameConfig;
class MultiplicationInfo;
}  // namespace Dozered::Core::Config

namespace Dozered::Core::Controller::State {

// Which configuration row the visual rotation belongs to, and where it stands.
class AccuracyGameState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.AccuracyGameState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    int32_t LastAccuracyGameVisualInfoId = 0;
    int32_t CurrentAccuracyGameRewardVisual = 0;
};

void to_json(nlohmann::ordered_json& json, const AccuracyGameState& state);
void from_json(const nlohmann::ordered_json& json, AccuracyGameState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "accuracy_game". The accuracy mini-game of the win window: its
// configuration rows, the rotation of its looks and its reward arithmetic.
class AccuracyGameController : public Core::State::BaseStateController<Core::Controller::State::AccuracyGameState,
                                                                       Core::Controller::State::BaseState> {
public:
    using VisualType = ::Dozered::BrindlecourtConfigs::Config::Common::Enums::AccuracyGameVisualType;
    using Position = ::Dozered::Common::AccuracyGamePosition;

    explicit AccuracyGameController(Core::State::GameState& owner);

    void Init() override;
    void TryRefreshConfig() override;

    bool DoesMultipliersInfoExists(int32_t coins, int32_t level) const;
    // The row's multiplier for the position; 1 without a row or such a reward.
    float GetRewardsMultiplier(Position position, int32_t coins, int32_t level) const;
    // The look of this win; re-bases the saved rotation when the row changed.
    VisualType GetVisualType(float curCoins, int32_t curLevel);
    // Steps the saved rotation of the saved row to its next look.
    void UpdateCurrentVisualTypeState();

    // (multiplier - 1) x income in single precision, halves to even.
    static int32_t CalculateAccuracyGameReward(int32_t baseIncome, float multiplier);

    // Replaces the configuration (tests, and a refresh without a loader).
    void SetConfig(std::shared_ptr<const Config::AccuracyADGameConfig> config) { _config = std::move(config); }
    const Controller::State::AccuracyGameState& StateRecord() const { return *_state; }

private:
    // The row for the coins and level, with its position in the row list.
    std::optional<int32_t> FindRowId(int32_t coins, int32_t level) const;
    const Config::MultiplicationInfo* Row(int32_t id) const;
    void RequestSave();

    std::shared_ptr<const Config::AccuracyADGameConfig> _config;
};

}  // namespace Dozered::Core::Controller
