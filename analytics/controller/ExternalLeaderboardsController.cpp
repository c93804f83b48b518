/*
 * Keeps a saved running total of the money earned and posts it, like the level reached, to a
 * leaderboard service. The service is made in PostLoad and dropped in Reset; while there is none,
 * the total still grows but nothing is posted.
 */
#include "analytics/controller/ExternalLeaderboardsController.h"

#include <limits>

#include "core/controller/StateJson.h"

namespace Dozered::Core::Controller::ExternalLeaderboards {

namespace {

// A function-local static is made on first use, so a factory can be set without regard to the
// order of static initialisation.
ExternalLeaderboardsController::ServiceFactory& Factory() {
    static ExternalLeaderboardsController::ServiceFactory factory;
    return factory;
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const ExternalLeaderboardsControllerState& state) {
    to_json(json, static_cast<const State::BaseState&>(state));
    json["TotalEarnedMoneyOnLevels"] = state.TotalEarnedMoneyOnLevels;
}

void from_json(const nlohmann::ordered_json& json, ExternalLeaderboardsControllerState& state) {
    from_json(json, static_cast<State::BaseState&>(state));
    // A save without the field starts at 0.
    state.TotalEarnedMoneyOnLevels = StateJson::ReadInt(json, "TotalEarnedMoneyOnLevels").value_or(0);
}

ExternalLeaderboardsController::ExternalLeaderboardsController(Core::State::GameState& owner)
    : BaseStateController(owner) {}

void ExternalLeaderboardsController::SetServiceFactoryForTests(ServiceFactory factory) { Factory() = std::move(factory); }

void ExternalLeaderboardsController::PostLoad() {
    BaseStateController::PostLoad();
    // Drops the service of the previous load before the next is made, so the controller does not
    // keep two alive at once.
    _service.reset();
    _service = Factory() ? Factory()() : std::make_unique<Platform::GameServices::SimulatedLeaderboardService>();
}

void ExternalLeaderboardsController::Reset() {
    BaseStateController::Reset();
    _service.reset();
}

// The total only grows; at the top of its range it stays there instead of
// wrapping round to a negative score.
void ExternalLeaderboardsController::AddEarnedMoneyToLeaderboardScore(int32_t amount) {
    if (amount < 0) return;
    auto& total = _state->TotalEarnedMoneyOnLevels;
    // Compares with the room left, because total + amount could itself overflow: at 2147483000
    // there is room for 647, so adding 1000 gives 2147483647.
    total = amount > std::numeric_limits<int32_t>::max() - total ? std::numeric_limits<int32_t>::max() : total + amount;
    if (_service) _service->SetLeaderboardScore(std::string(LeaderboardNames::MoneyLeaderboard), total);
}

void ExternalLeaderboardsController::SetLevelProgress(int32_t level) {
    if (level < 0) return;
    if (_service) _service->SetLeaderboardScore(std::string(LeaderboardNames::ProgressLeaderboard), level);
}

void ExternalLeaderboardsController::ShowNativeLeaderboardWindow() {
    if (_service) _service->ShowNativeLeaderboardWindow();
}

}  // namespace Dozered::Core::Controller::ExternalLeaderboards
