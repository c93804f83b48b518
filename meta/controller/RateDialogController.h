#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <nlohmann/json_fwd.hpp>

#include "analytics/client/AnalyticsEvents.h"
#include "config/model/WindowsConfig.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class RateDialogControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.RateDialogControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    // The player rated or reported a problem: the automatic triggers never ask again.
    bool IsRated = false;
    // The trigger ids already used.
    std::set<std::string> ShownTriggers;
    // Finished linear levels at the last showing; read, never written.
    int32_t LastRateWindowShowLevelIndex = 0;
};

void to_json(nlohmann::ordered_json& json, const RateDialogControllerState& state);
void from_json(const nlohmann::ordered_json& json, RateDialogControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

class ProgressController;

// Key "ratedialog". Whether and by which configured trigger the rate-the-game
// dialog may ask now; each trigger id is used once.
class RateDialogController : public Core::State::BaseStateController<Core::Controller::State::RateDialogControllerState,
                                                                     Core::Controller::State::BaseState> {
public:
    using TriggerInfo = Config::RateDialogueTriggerInfo;
    using TriggerType = Config::RateDialogueTriggerType;
    using Answer = ::Dozered::Analytics::CanShowRateWindowResult;

    explicit RateDialogController(Core::State::GameState& owner);

    void TryRefreshConfig() override;

    bool IsRated() const { return _state->IsRated; }
    bool IsFeatureEnabled() const;
    // The store page for a review.
    std::string Link() const;
    // The current platform's triggers; none when the configuration has no list for it.
    const std::vector<TriggerInfo>* AllTriggers() const { return _allTriggersInfo ? &_allTriggersInfo->Triggers : nullptr; }
    // "ios", "android", "amazon", "ms", or empty for any other platform.
    static std::string CurrentPlatformName();

    Answer CanShowRateDialog(TriggerType triggerType, bool countCurrentLevelAsCompleted) const;
    std::optional<TriggerInfo> GetSuitableTriggerInfo(TriggerType triggerType, int32_t currentProgress) const;
    std::optional<TriggerInfo> GetSuitableTriggerInfo(TriggerType triggerType) const;
    std::optional<TriggerInfo> GetCurrentSettingsTriggerInfo() const;
    void RegisterRateWindowShowRequest(const std::string& id);
    bool NeedToIgnoreWindowShow() const;
    void MarkAsRated();
    void OpenStoreForRating() const;

private:
    int32_t FinishedLinearLevels() const;

    std::optional<Config::RateDialogInfo> _allTriggersInfo;
};

}  // namespace Dozered::Core::Controller
