#include "analytics/controller/AnalyticsController.h"

#include "analytics/client/GameAnalytics.h"

#include "core/controller/StateJson.h"
#include "foundation/json/JsonExceptions.h"

namespace Dozered::Core::Controller {

namespace State {

void to_json(nlohmann::ordered_json& json, const AnalyticsControllerState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    StateJson::WriteTextMap(json, "SavedKeys", state.SavedKeys);
    json["CustomAnalyticsPersistentState"] = state.CustomAnalyticsPersistentState
                                                 ? nlohmann::ordered_json::parse(state.CustomAnalyticsPersistentState->ToJson())
                                                 : nlohmann::ordered_json(nullptr);
}

void from_json(const nlohmann::ordered_json& json, AnalyticsControllerState& state) {
    from_json(json, static_cast<BaseState&>(state));
    if (auto keys = StateJson::ReadTextMap(json, "SavedKeys")) state.SavedKeys = {keys->begin(), keys->end()};
    const auto* stored = StateJson::Find(json, "CustomAnalyticsPersistentState");
    if (!stored) return;
    try {
        state.CustomAnalyticsPersistentState = std::make_shared<QF::Analytics::CustomAnalyticsPersistentState>(
            QF::Analytics::CustomAnalyticsPersistentState::FromJson(stored->dump()));
    } catch (const std::exception& error) {
        throw QF::Utils::Serializers::JsonSerializationException(
            std::string("\"CustomAnalyticsPersistentState\" is no analytics state: ") + error.what());
    }
}

}  // namespace State

AnalyticsController::AnalyticsController(Core::State::GameState& owner, ::Dozered::Analytics::GameAnalytics& gameAnalytics)
    : BaseStateController(owner), _gameAnalytics(gameAnalytics) {}

void AnalyticsController::PostLoad() {
    BaseStateController::PostLoad();
    _gameAnalytics.Init(_state);
}

}  // namespace Dozered::Core::Controller
