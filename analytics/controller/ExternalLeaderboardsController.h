#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "analytics/platform/GameServices.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::ExternalLeaderboards {

class ExternalLeaderboardsControllerState : public Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName =
        "Dozered.Core.Controller.ExternalLeaderboards.ExternalLeaderboardsControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    int32_t TotalEarnedMoneyOnLevels = 0;
};

void to_json(nlohmann::ordered_json& json, const ExternalLeaderboardsControllerState& state);
void from_json(const nlohmann::ordered_json& json, ExternalLeaderboardsControllerState& state);

struct LeaderboardNames {
    static constexpr std::string_view MoneyLeaderboard = "soft_score";
    static constexpr std::string_view ProgressLeaderboard = "level_score";
};

// Key "external_leaderboards". The money earned in levels and the level
// reached, posted as scores of the platform's leaderboards.
class ExternalLeaderboardsController
    : public Core::State::BaseStateController<ExternalLeaderboardsControllerState, Core::Controller::State::BaseState> {
public:
    using ILeaderboardService = Platform::GameServices::ILeaderboardService;
    using ServiceFactory = std::function<std::unique_ptr<ILeaderboardService>()>;

    explicit ExternalLeaderboardsController(Core::State::GameState& owner);

    void PostLoad() override;
    void Reset() override;

    // A negative amount is ignored; otherwise the new total is posted as "soft_score".
    void AddEarnedMoneyToLeaderboardScore(int32_t amount);
    // A negative level is ignored; otherwise it is posted as "level_score".
    void SetLevelProgress(int32_t level);
    void ShowNativeLeaderboardWindow();

    int32_t TotalEarnedMoneyOnLevels() const { return _state->TotalEarnedMoneyOnLevels; }

    // The service made on every load; the simulated platform's by default (tests).
    static void SetServiceFactoryForTests(ServiceFactory factory);

private:
    std::unique_ptr<ILeaderboardService> _service;
};

}  // namespace Dozered::Core::Controller::ExternalLeaderboards
