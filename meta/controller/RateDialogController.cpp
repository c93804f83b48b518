/*
 * Decides whether the rate-the-game dialog may ask now and keeps the used triggers in the saved
 * state. TryRefreshConfig picks the running platform's trigger list; until it has found one, the
 * trigger lookups come back empty. CanShowRateDialog checks that list against progress, connection
 * and earlier answers. Whoever shows the dialog reports the trigger through
 * RegisterRateWindowShowRequest and a rating through MarkAsRated, and both have the owner save.
 */
#include "meta/controller/RateDialogController.h"

#include "config/controller/DefsController.h"
#include "core/common/InternetWatcher.h"
#include "core/context/Configs.h"
#include "core/controller/StateJson.h"
#include "core/state/GameState.h"
#include "foundation/logging/Log.h"
#include "progress/controller/ProgressController.h"
#include "platform/device/UrlOpenerPlatform.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/SettingsWindowInfo.h"
#include "config/model/WindowsConfig.h"

namespace Dozered::Core::Controller::State {

namespace J = ::Dozered::Core::Controller::StateJson;

void to_json(nlohmann::ordered_json& json, const RateDialogControllerState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    json["IsRated"] = state.IsRated;
    // Created before the loop, so an empty set is written as an empty array and not as null.
    json["ShownTriggers"] = nlohmann::ordered_json::array();
    for (const auto& id : state.ShownTriggers) json["ShownTriggers"].push_back(id);
    json["LastRateWindowShowLevelIndex"] = state.LastRateWindowShowLevelIndex;
}

void from_json(const nlohmann::ordered_json& json, RateDialogControllerState& state) {
    // Starts from a fresh state, so keys missing in the json give defaults and no old trigger ids
    // survive a second load.
    state = RateDialogControllerState();
    from_json(json, static_cast<BaseState&>(state));
    state.IsRated = J::ReadBool(json, "IsRated").value_or(false);
    for (auto& id : J::ReadTextList(json, "ShownTriggers")) state.ShownTriggers.insert(std::move(id));
    state.LastRateWindowShowLevelIndex = J::ReadInt(json, "LastRateWindowShowLevelIndex").value_or(0);
}

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

using Core::State::GameState;
using QF::Utils::Logger::Log;

namespace {

// The rate dialog's log tag.
constexpr int RateDialogTag = 110;

DefsController* Defs() { return GameState::TryGet<DefsController>(); }

}  // namespace

RateDialogController::RateDialogController(Core::State::GameState& owner) : BaseStateController(owner) {}

std::string RateDialogController::CurrentPlatformName() {
    const auto& identity = Context::Configs::Identity();
    if (identity.platform == engine::RuntimePlatform::IPhonePlayer) return "ios";
    if (identity.store == engine::StoreFlavour::GooglePlay) return "android";
    if (identity.store == engine::StoreFlavour::Amazon) return "amazon";
    if (Context::Configs::IsUWP()) return "ms";
    return {};
}

void RateDialogController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    // Dropped first: if the definitions are missing or no entry fits the platform, the old list
    // must not stay in use. The first fitting entry wins and is copied, so pointers from
    // AllTriggers go stale on the next refresh.
    _allTriggersInfo.reset();
    auto* defs = Defs();
    if (!defs) return;
    const std::string platform = CurrentPlatformName();
    for (const auto& info : defs->RateInfos())
        if (info.Platform == platform) {
            _allTriggersInfo = info;
            return;
        }
}

bool RateDialogController::IsFeatureEnabled() const {
    auto* defs = Defs();
    const auto features = defs ? defs->FeaturesInfo() : nullptr;
    return features && features->RateDialog;
}

std::string RateDialogController::Link() const {
    auto* defs = Defs();
    return defs ? defs->GetAppStoreLink(true) : std::string();
}

int32_t RateDialogController::FinishedLinearLevels() const {
    auto* progress = GameState::TryGet<ProgressController>();
    return progress ? progress->FinishedLevelsCount() : 0;
}

// The order of the checks decides which reason is reported: a player who has rated and is offline
// gets SkipAlreadyRated. Without a progress controller the lost tries count as 0 and that check
// passes.
RateDialogController::Answer RateDialogController::CanShowRateDialog(TriggerType triggerType,
                                                                     bool countCurrentLevelAsCompleted) const {
    if (!IsFeatureEnabled()) return Answer::SkipFeatureDisabled;
    if (IsRated()) return Answer::SkipAlreadyRated;
    auto* progress = GameState::TryGet<ProgressController>();
    const int32_t lostTries =
        !progress ? 0 : (countCurrentLevelAsCompleted ? progress->LevelTryAttempts() : progress->LastLevelTryAttempts());
    if (lostTries != 0) return Answer::SkipNotFinishedLevelOnFirstTime;
    if (::Dozered::Common::InternetWatcher::CurrentReachability() == engine::NetworkReachability::NotReachable)
        return Answer::SkipNoInternet;
    // A level that is just ending is not among the finished ones yet: with 9 finished and the flag
    // set, reached is 10 and a trigger with StartLevel 10 fits.
    const int32_t reached = FinishedLinearLevels() + (countCurrentLevelAsCompleted ? 1 : 0);
    if (!GetSuitableTriggerInfo(triggerType, reached)) return Answer::NoAvailableTrigger;
    return Answer::CanShow;
}

std::optional<RateDialogController::TriggerInfo> RateDialogController::GetSuitableTriggerInfo(
    TriggerType triggerType, int32_t currentProgress) const {
    const auto* triggers = AllTriggers();
    if (!triggers) return std::nullopt;
    for (const auto& trigger : *triggers)
        if (trigger.Type == triggerType && !_state->ShownTriggers.contains(trigger.Id) &&
            trigger.StartLevel <= currentProgress)
            return trigger;
    return std::nullopt;
}

std::optional<RateDialogController::TriggerInfo> RateDialogController::GetSuitableTriggerInfo(TriggerType triggerType) const {
    return GetSuitableTriggerInfo(triggerType, FinishedLinearLevels());
}

// Unlike GetSuitableTriggerInfo, this ignores ShownTriggers and keeps the last fit in list order:
// with start levels 5, 20 and 40 and 25 finished levels it returns the one for 20.
std::optional<RateDialogController::TriggerInfo> RateDialogController::GetCurrentSettingsTriggerInfo() const {
    const auto* triggers = AllTriggers();
    if (!triggers) return std::nullopt;
    const int32_t reached = FinishedLinearLevels();
    std::optional<TriggerInfo> last;
    for (const auto& trigger : *triggers)
        if (trigger.Type == TriggerType::SettingsWindow && trigger.StartLevel <= reached) last = trigger;
    return last;
}

// An id is stored once; a repeated request is logged and neither changes nor saves the state.
void RateDialogController::RegisterRateWindowShowRequest(const std::string& id) {
    if (_state->ShownTriggers.contains(id)) {
        Log::TraceError(RateDialogTag, "Rate window with id " + id + " already shown!");
        return;
    }
    _state->ShownTriggers.insert(id);
    Owner().Save(false);
}

// True while no level was finished since the stored index: 12 - 12 = 0 ignores the window, 13 - 12
// = 1 lets it show.
bool RateDialogController::NeedToIgnoreWindowShow() const {
    return FinishedLinearLevels() - _state->LastRateWindowShowLevelIndex < 1;
}

void RateDialogController::MarkAsRated() {
    _state->IsRated = true;
    Owner().Save(false);
}

void RateDialogController::OpenStoreForRating() const {
    platform::device::UrlOpenerPlatform::Instance().OpenUrl(Link());
}

}  // namespace Dozered::Core::Controller
