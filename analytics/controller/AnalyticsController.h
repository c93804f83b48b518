#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "analytics/client/CustomAnalyticsPersistentState.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

// The analytics controller's saved record: the saved analytics keys and the
// analytics client's stored state as the client last saved it.
class AnalyticsControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.AnalyticsControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    std::map<std::string, std::string> SavedKeys;
    // None until the client first loads or saves.
    std::shared_ptr<QF::Analytics::CustomAnalyticsPersistentState> CustomAnalyticsPersistentState;
};

void to_json(nlohmann::ordered_json& json, const AnalyticsControllerState& state);
void from_json(const nlohmann::ordered_json& json, AnalyticsControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Analytics {
class GameAnalytics;
}

namespace Dozered::Core::Controller {

// Key "analytics". The analytics sub-controllers and saved analytics keys.
// After every load of the game state it starts the application's analytics
// with the loaded record, so the client's stored state travels with the save.
class AnalyticsController : public Core::State::BaseStateController<Core::Controller::State::AnalyticsControllerState,
                                                                    Core::Controller::State::BaseState> {
public:
    AnalyticsController(Core::State::GameState& owner, ::Dozered::Analytics::GameAnalytics& gameAnalytics);

    void PostLoad() override;

    const std::shared_ptr<State::AnalyticsControllerState>& StateRecord() const { return _state; }

private:
    ::Dozered::Analytics::GameAnalytics& _gameAnalytics;
};

}  // namespace Dozered::Core::Controller
