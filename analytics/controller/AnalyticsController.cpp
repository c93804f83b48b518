/*
 * Ties the analytics library and a list of sub-controllers to the game's load cycle, and keeps
 * small text values in the save. The sub-controllers are added during construction, initialised in
 * Init, and get PostInit once the loaded state has been handed to the analytics object. Reset
 * drops them. The country checks at the end answer from a saved key and from a country-code
 * callback.
 */
#include "analytics/controller/AnalyticsController.h"

#include "analytics/client/GameAnalytics.h"

#include "core/context/Configs.h"
#include "core/controller/StateJson.h"
#include "core/state/GameState.h"
#include "foundation/json/JsonExceptions.h"
#include "foundation/util/ParsingExtensions.h"

namespace Dozered::Core::Controller {

namespace State {

void to_json(nlohmann::ordered_json& json, const AnalyticsControllerState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    StateJson::WriteTextMap(json, "SavedKeys", state.SavedKeys);
    // The analytics state writes its own JSON text, which is parsed again so that it nests as an
    // object and not as a quoted string; without a state, null is written.
    json["CustomAnalyticsPersistentState"] = state.CustomAnalyticsPersistentState
                                                 ? nlohmann::ordered_json::parse(state.CustomAnalyticsPersistentState->ToJson())
                                                 : nlohmann::ordered_json(nullptr);
}

void from_json(const nlohmann::ordered_json& json, AnalyticsControllerState& state) {
    from_json(json, static_cast<BaseState&>(state));
    // Replaces the whole map when the key is present; otherwise the current keys stay.
    if (auto keys = StateJson::ReadTextMap(json, "SavedKeys")) state.SavedKeys = {keys->begin(), keys->end()};
    const auto* stored = StateJson::Find(json, "CustomAnalyticsPersistentState");
    if (!stored) return;
    try {
        state.CustomAnalyticsPersistentState = std::make_shared<QF::Analytics::CustomAnalyticsPersistentState>(
            QF::Analytics::CustomAnalyticsPersistentState::FromJson(stored->dump()));
    } catch (const std::exception& error) {
        // Any standard exception from the inner parser is turned into the serialization exception,
        // so callers have one type to catch for a bad document.
        throw QF::Utils::Serializers::JsonSerializationException(
            std::string("\"CustomAnalyticsPersistentState\" is no analytics state: ") + error.what());
    }
}

}  // namespace State

AnalyticsController::AnalyticsController(Core::State::GameState& owner, ::Dozered::Analytics::GameAnalytics& gameAnalytics,
                                         const SubControllerBuilder& addSubControllers)
    : BaseStateController(owner), _gameAnalytics(gameAnalytics) {
    if (addSubControllers) addSubControllers(*this);
}

void AnalyticsController::Init() {
    BaseStateController::Init();
    for (const auto& controller : _controllers) controller->Init(*this);
}

void AnalyticsController::PostLoad() {
    BaseStateController::PostLoad();
    // Comes after the base PostLoad and before the loop, so PostInit finds the analytics object
    // already initialised with this state.
    _gameAnalytics.Init(_state);
    for (const auto& controller : _controllers) controller->PostInit();
}

void AnalyticsController::Reset() {
    BaseStateController::Reset();
    for (const auto& controller : _controllers) controller->Reset();
    // The builder runs in the constructor alone; Init and PostLoad do not fill this list again.
    _controllers.clear();
}

// nullopt means no such key, an empty key or no state; a key saved with empty text returns that
// empty text.
std::optional<std::string> AnalyticsController::GetStateKey(const std::string& key) const {
    if (key.empty() || !_state) return std::nullopt;
    const auto found = _state->SavedKeys.find(key);
    if (found == _state->SavedKeys.end()) return std::nullopt;
    return found->second;
}

void AnalyticsController::SetStateKey(const std::string& key, const std::string& value) {
    if (key.empty() || !_state) return;
    const auto found = _state->SavedKeys.find(key);
    // Setting the same value again asks for no save.
    if (found != _state->SavedKeys.end() && found->second == value) return;
    _state->SavedKeys[key] = value;
    Owner().Save(false);
}

bool AnalyticsController::IsFirstTier() const {
    const auto tier = GetStateKey(CountryTierKey);
    if (!tier || tier->empty()) return true;
    int32_t value = 0;
    // A missing, empty or unreadable tier counts as the first one, so "abc" gives true and "2"
    // gives false.
    if (!QF::Utils::Extensions::ParsingExtensions::TrySafeParseToInt(*tier, value)) return true;
    return value == 1;
}

bool AnalyticsController::IsAvailableInCurrentCountry() const {
    if (!::Dozered::Context::Configs::IsProd()) return true;
    // In production a callback that is not set means unavailable, and the code must be exactly
    // "US" in capitals.
    return _countryCode && _countryCode() == "US";
}

}  // namespace Dozered::Core::Controller
