#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/client/CustomAnalyticsPersistentState.h"
#include "analytics/controller/IAnalyticsSubController.h"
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
// with the loaded record, so the client's stored state travels with the save,
// then lets every sub-controller set its first values.
class AnalyticsController : public Core::State::BaseStateController<Core::Controller::State::AnalyticsControllerState,
                                                                    Core::Controller::State::BaseState> {
public:
    static constexpr const char* CountryTierKey = "country_tier";
    // Adds the sub-controllers, in their one order; the composition knows them.
    using SubControllerBuilder = std::function<void(AnalyticsController&)>;

    AnalyticsController(Core::State::GameState& owner, ::Dozered::Analytics::GameAnalytics& gameAnalytics,
                        const SubControllerBuilder& addSubControllers = {});

    void Init() override;
    void PostLoad() override;
    void Reset() override;

    std::optional<std::string> GetStateKey(const std::string& key) const;
    // Requests an unforced save of the game state only when the value changed.
    void SetStateKey(const std::string& key, const std::string& value);
    bool IsFirstTier() const;
    // In a production build only players in the US; elsewhere everyone.
    bool IsAvailableInCurrentCountry() const;
    // Where the player's country code comes from (the geo information of the game state).
    void SetCountryCodeSource(std::function<std::string()> source) { _countryCode = std::move(source); }

    template <typename T>
    T* AddController(std::unique_ptr<T> controller) {
        T* raw = controller.get();
        _controllers.push_back(std::move(controller));
        return raw;
    }
    template <typename T>
    T* GetController() const {
        for (const auto& controller : _controllers)
            if (auto* found = dynamic_cast<T*>(controller.get())) return found;
        return nullptr;
    }

    ::Dozered::Analytics::GameAnalytics& GameAnalytics() const { return _gameAnalytics; }
    const std::shared_ptr<State::AnalyticsControllerState>& StateRecord() const { return _state; }

private:
    ::Dozered::Analytics::GameAnalytics& _gameAnalytics;
    std::vector<std::unique_ptr<Analytics::IAnalyticsSubController>> _controllers;
    std::function<std::string()> _countryCode;
};

}  // namespace Dozered::Core::Controller
