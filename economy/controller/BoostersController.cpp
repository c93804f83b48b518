/*
 * Keeps the player's booster state and changes it through small methods that save the game and
 * fire events for the views. Counts go through SetBoosterPartsAmount, which stores, saves and then
 * announces a real change. Endless periods move from pending to running to erased. Configuration
 * rows come from the defs controller, while the recommendation tables are loaded on first use and
 * cached. PostLoad subscribes to finished levels so that a win refreshes the unlocks, and Reset
 * and the destructor end that subscription.
 */
#include "economy/controller/BoostersController.h"

#include <algorithm>
#include <array>
#include <utility>

#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/DefsController.h"
#include "core/controller/LevelProgress.h"
#include "core/controller/StateJson.h"
#include "core/events/BoosterEvents.h"
#include "core/events/LevelEvents.h"
#include "values/DarividIvuDov.h"
#include "core/state/GameState.h"
#include "economy/boosters/BoosterLevelPorts.h"
#include "economy/util/CountChange.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "foundation/util/SaturatingCount.h"
#include "foundation/util/TimeSpan.h"
#include "values/LevelFinishReason.h"
#include "tutorial/controller/TutorialsController.h"

namespace Dozered::Core::Controller {

namespace State {

using ::Dozered::Common::Enum::BoosterType;
namespace StateFields = StateJson;

void to_json(nlohmann::ordered_json& json, const BoostersControllerState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    json["PreLevelTutorialBoosters"] = StateFields::EnumList(state.PreLevelTutorialBoosters);
    json["BoostersPartsAmount"] = StateFields::EnumKeyedObject(state.BoostersPartsAmount);
    // Starts as an empty object, so the field is written as an object even when there are no
    // periods.
    nlohmann::ordered_json endless = nlohmann::ordered_json::object();
    for (const auto& [type, period] : state.EndlessBoostersState) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["EndTime"] = StateFields::Date(period.EndTime);
        entry["PendingDuration"] = QF::Utils::TimeSpanToString(period.PendingDuration);
        endless[StateFields::EnumText(type)] = std::move(entry);
    }
    json["EndlessBoostersState"] = std::move(endless);
    json["UnlockedBoosters"] = StateFields::EnumList(state.UnlockedBoosters);
    json["UsedPostLevelBoosters"] = state.UsedPostLevelBoosters;
    json["TotalSpentForBooster"] = state.TotalSpentForBooster;
}

void from_json(const nlohmann::ordered_json& json, BoostersControllerState& state) {
    // Starts from defaults so that nothing of the previous state survives: the sets and maps are
    // filled by adding entries, and old ones would otherwise remain.
    state = BoostersControllerState{};
    from_json(json, static_cast<BaseState&>(state));
    StateFields::ReadEnumList<BoosterType>(json, "PreLevelTutorialBoosters",
                                    [&](BoosterType type) { state.PreLevelTutorialBoosters.insert(type); });
    StateFields::ReadEnumKeyed<BoosterType>(json, "BoostersPartsAmount", [&](BoosterType type, const StateFields::Json& value) {
        state.BoostersPartsAmount[type] = StateFields::Count("BoostersPartsAmount." + StateFields::EnumText(type), value);
    });
    StateFields::ReadEnumKeyed<BoosterType>(json, "EndlessBoostersState", [&](BoosterType type, const StateFields::Json& value) {
        if (!value.is_object()) StateFields::WrongType("EndlessBoostersState", value, "an object");
        EndlessBoosterState period;
        // A missing end time reads as the smallest time point, meaning not started, and a missing
        // duration as zero, meaning nothing pending.
        period.EndTime = StateFields::ReadDate(value, "EndTime").value_or(EndlessBoosterState::DateTime::min());
        period.PendingDuration = StateFields::ReadSpan(value, "PendingDuration").value_or(QF::Utils::TimeSpan::zero());
        state.EndlessBoostersState[type] = period;
    });
    StateFields::ReadEnumList<BoosterType>(json, "UnlockedBoosters",
                                    [&](BoosterType type) { state.UnlockedBoosters.insert(type); });
    state.UsedPostLevelBoosters = StateFields::ReadCount(json, "UsedPostLevelBoosters").value_or(0);
    state.TotalSpentForBooster = StateFields::ReadCount(json, "TotalSpentForBooster").value_or(0);
}

}  // namespace State

namespace {

using ::Dozered::Common::Enum::BoosterType;
using QF::Events::EventManager;
using QF::Utils::Logger::Log;

// The pre-level booster tutorials and the booster each of them grants.
constexpr std::array<std::pair<std::string_view, BoosterType>, 3> PreLevelBoosterTutorials{{
    {"KingsFeast", BoosterType::KingsFeast},
    {"NonStickShield", BoosterType::NonStickShield},
    {"KitchenKnight", BoosterType::KitchenKnight},
}};

const std::vector<Config::BoosterInfo>& NoRows() {
    // Static, because callers get a reference that must outlive this call.
    static const std::vector<Config::BoosterInfo> none;
    return none;
}

const std::vector<Config::BoosterRecommendation>& NoRecommendations() {
    static const std::vector<Config::BoosterRecommendation> none;
    return none;
}

}  // namespace

BoostersController::BoostersController(Core::State::GameState& owner, TimeController& time,
                                       Configs::VevovivOrididOdariv* configsLoader)
    : BaseStateController(owner), _time(&time), _configsLoader(configsLoader) {}

// The subscription is bound to this object, so it must end before the object does.
BoostersController::~BoostersController() { Unsubscribe(); }

// ---- counts and ownership

int32_t BoostersController::GetBoosterAmount(BoosterType type) const {
    // Looks up with find, as indexing the map would add an entry for each type merely asked about.
    const auto it = _state->BoostersPartsAmount.find(type);
    return it == _state->BoostersPartsAmount.end() ? 0 : it->second;
}

bool BoostersController::HasBooster(BoosterType type) const {
    // A booster given free for the next replay counts as owned even when the saved count is 0.
    return GetBoosterAmount(type) > 0 || NextReplayFreeBoosters.count(type) != 0;
}

void BoostersController::AddBoosters(BoosterType type, int32_t amount, const std::string& source) {
    // A negative amount is logged and changes nothing. Zero passes, which saves the state but
    // fires no event.
    if (amount < 0) {
        Log::TraceErrorFormat(DarividIvuDov::State, "Invalid 'addBooster' value '{0}'", {amount});
        return;
    }
    SetBoosterPartsAmount(type,
                          Economy::ChangeCount("BoostersController.AddBoosters: the " + StateJson::EnumText(type) + " count",
                                               GetBoosterAmount(type), amount),
                          source);
}

void BoostersController::SetBoosterPartsAmount(BoosterType type, int32_t partsAmount, const std::string& reason) {
    // Read before the write, because the event carries the difference: going from 5 to 2 reports a
    // new count of 2 and a change of -3.
    const int32_t old = GetBoosterAmount(type);
    _state->BoostersPartsAmount[type] = partsAmount;
    Owner().Save(true);
    // Fired after the store and save, so a listener that asks for the count gets the new one.
    // Setting the same count again saves but stays silent.
    if (partsAmount != old)
        EventManager::Fire(Events::BoosterAmountChanged{
            type, partsAmount, QF::Utils::SaturatedCount(static_cast<int64_t>(partsAmount) - old), reason});
}

void BoostersController::SetBoostersAmount(BoosterType type, int32_t amount, const std::string& reason) {
    SetBoosterPartsAmount(type, amount, reason);
    if (amount != 0) return;
    // Without a running level there is no active list to clean, so the step is skipped.
    if (auto* level = Owner().Get<ILevelBoosters>()) level->RemoveBooster(type);
}

bool BoostersController::TrySpendBoosterParts(BoosterType type) {
    if (!HasBooster(type)) return false;
    // The subtraction is done in 64 bits and then brought back to 32. With 3 owned, 2 are left,
    // reported with the reason "default".
    SetBoosterPartsAmount(type, QF::Utils::SaturatedCount(static_cast<int64_t>(GetBoosterAmount(type)) - 1), "default");
    return true;
}

void BoostersController::AddBoostersForTutorial(BoosterType type) {
    // The insert fails when the type is already recorded, so repeated calls for one tutorial grant
    // a single booster.
    if (!_state->PreLevelTutorialBoosters.insert(type).second) return;
    AddBoosters(type, 1, "tutorial");
}

void BoostersController::RemoveTutorialRecord(BoosterType type) {
    // With the record gone, a later AddBoostersForTutorial can grant this type again. The count
    // itself is not touched.
    _state->PreLevelTutorialBoosters.erase(type);
    Owner().Save(false);
}

void BoostersController::TrackSoftPurchase(int32_t soft) {
    // Changes only the state in memory; this method doesn't save.
    _state->TotalSpentForBooster =
        Economy::ChangeCount("BoostersController.TrackSoftPurchase: the coins spent on boosters",
                             _state->TotalSpentForBooster, soft);
}

// ---- configuration views

const std::vector<Config::BoosterInfo>& BoostersController::BoosterInfos() const {
    auto* defs = Owner().Get<DefsController>();
    const auto info = defs ? defs->BoostersInfo() : nullptr;
    // Without the defs controller or its booster config the list is empty, so loops over it do
    // nothing.
    return info ? info->Boosters : NoRows();
}

int32_t BoostersController::FreePostLevelBoostersCount() const {
    auto* defs = Owner().Get<DefsController>();
    const auto info = defs ? defs->BoostersInfo() : nullptr;
    return info ? info->FreePostLevelBoosters : 0;
}

const Config::BoosterInfo* BoostersController::GetBoosterInfo(BoosterType type) const {
    // The first row of the type wins. The result points into the configuration list, and is null
    // when no row matches.
    for (const Config::BoosterInfo& info : BoosterInfos())
        if (info.Type == type) return &info;
    return nullptr;
}

int32_t BoostersController::GetSingleBoosterPrice(BoosterType type) const {
    const Config::BoosterInfo* info = GetBoosterInfo(type);
    // An empty pack would divide by zero, so it is priced 0 like an unknown booster. The division
    // drops the remainder: a pack of 3 for 100 gives 33.
    if (!info || info->PackCount == 0) return 0;
    return info->BoosterPrice / info->PackCount;
}

std::vector<BoostersController::BoosterType> BoostersController::GetBoosterTypes() const {
    std::vector<BoosterType> types;
    for (const Config::BoosterInfo& info : BoosterInfos()) types.push_back(info.Type);
    return types;
}

std::shared_ptr<Config::BoostersRecommendationsConfig> BoostersController::Recommendations() const {
    // Only a successful load is cached. While the config is unavailable the pointer stays null and
    // the next call tries again.
    if (!_recommendations) {
        auto* configs = _configsLoader ? _configsLoader : Configs::VevovivOrididOdariv::Current();
        if (configs) _recommendations = configs->GetLatest<Config::BoostersRecommendationsConfig>();
    }
    return _recommendations;
}

const std::vector<Config::BoosterRecommendation>& BoostersController::GetRecommendationTable(bool forStartLevel) const {
    // The returned table lives inside the cached config, so don't keep the reference across
    // TryRefreshConfig, which may replace that config.
    const auto config = Recommendations();
    if (!config) return NoRecommendations();
    return forStartLevel ? config->BoostersRecommendations.StartWindowRecommendation
                         : config->BoostersRecommendations.LoseLevelBoosterWindowRecommendation;
}

void BoostersController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    auto* configs = _configsLoader ? _configsLoader : Configs::VevovivOrididOdariv::Current();
    if (!configs) return;
    // When no newer config is returned, the cached one stays in use.
    if (auto latest = configs->GetLatest<Config::BoostersRecommendationsConfig>()) _recommendations = latest;
}

// ---- unlocks

void BoostersController::UpdateUnlocks() {
    const auto* progress = LevelProgress::Of(Owner());
    // Without progress data the finished count is taken as 0, so only boosters with an open level
    // of 0 or less unlock.
    const int32_t finished = progress && progress->FinishedLevelsCount ? progress->FinishedLevelsCount() : 0;
    bool any = false;
    for (const Config::BoosterInfo& info : BoosterInfos()) {
        // A booster with open level 5 unlocks once 5 levels are finished; at 4 it is skipped.
        // Skipping never removes an earlier unlock.
        if (info.OpenLevel > finished) continue;
        _state->UnlockedBoosters.insert(info.Type);
        // Also set for boosters that were unlocked before, so it means that some row qualifies,
        // not that something new opened.
        any = true;
    }
    if (any) Owner().Save(false);
}

void BoostersController::UnlockAllBoosters() {
    for (const Config::BoosterInfo& info : BoosterInfos()) _state->UnlockedBoosters.insert(info.Type);
    Owner().Save(true);
}

void BoostersController::LooseAllBoosters() {
    // Goes by the configured rows, so a count whose type has no row is kept. The running level's
    // active list is not touched, unlike with SetBoostersAmount at 0.
    for (const Config::BoosterInfo& info : BoosterInfos())
        if (GetBoosterAmount(info.Type) > 0) SetBoosterPartsAmount(info.Type, 0, "cheat");
    Owner().Save(true);
}

// ---- endless periods

void BoostersController::AddEndlessBooster(BoosterType type, TimeSpan timeSpan, bool isActive) {
    // A new entry starts with no end time and nothing pending; an existing one is kept, so time
    // adds up.
    auto& period = _state->EndlessBoostersState.try_emplace(type, DateTime::min(), TimeSpan::zero()).first->second;
    if (isActive) {
        // A set end time is extended rather than restarted: an end at 12:30 plus 30 minutes gives
        // 13:00. With none set, the same span added at 12:00 ends at 12:30.
        const DateTime start = period.EndTime != DateTime::min() ? period.EndTime : Now();
        period.EndTime = start + timeSpan;
        EventManager::Fire(Events::BoosterEndlessChanged{type, true});
    } else {
        // Waiting time piles up without an event until UpdateEndlessUnlocks starts it.
        period.PendingDuration += timeSpan;
    }
    Owner().Save(true);
}

void BoostersController::UpdateEndlessUnlocks(BoosterType type) {
    const auto it = _state->EndlessBoostersState.find(type);
    // With nothing pending the end time must stay as it is, or a running period would be cut to
    // end now.
    if (it == _state->EndlessBoostersState.end() || it->second.PendingDuration == TimeSpan::zero()) return;
    // The end time is computed before the pending span is cleared, as it is built from it.
    // Clearing it makes a second call do nothing. This method neither saves nor fires an event.
    it->second.EndTime = Now() + it->second.PendingDuration;
    it->second.PendingDuration = TimeSpan::zero();
}

const State::EndlessBoosterState* BoostersController::GetEndlessBoosterState(BoosterType type) const {
    const auto it = _state->EndlessBoostersState.find(type);
    // Points into the state's map, so the pointer must not be used after CompleteEndlessBooster
    // erases the entry.
    return it == _state->EndlessBoostersState.end() ? nullptr : &it->second;
}

bool BoostersController::IsEndlessBoosterActive(BoosterType type) const {
    const auto* period = GetEndlessBoosterState(type);
    // Tests whether an end time is set, not whether it lies ahead: a period past its end still
    // counts as active until CompleteEndlessBooster removes it.
    return period && period->EndTime != DateTime::min();
}

bool BoostersController::IsEndlessBoosterPending(BoosterType type) const {
    const auto* period = GetEndlessBoosterState(type);
    return period && period->PendingDuration != TimeSpan::zero();
}

BoostersController::DateTime BoostersController::GetEndlessBoosterEndTime(BoosterType type) const {
    const auto* period = GetEndlessBoosterState(type);
    // The smallest time point stands both for no entry and for an entry that hasn't started.
    return period ? period->EndTime : DateTime::min();
}

BoostersController::TimeSpan BoostersController::GetEndlessBoosterPendingTime(BoosterType type) const {
    const auto* period = GetEndlessBoosterState(type);
    return period ? period->PendingDuration : TimeSpan::zero();
}

void BoostersController::CompleteEndlessBooster(BoosterType type) {
    // Drops the whole entry, including any pending time. It happens before the event, so listeners
    // that ask already see the booster as no longer endless.
    _state->EndlessBoostersState.erase(type);
    EventManager::Fire(Events::BoosterEndlessChanged{type, false});
    Owner().Save(true);
}

// ---- lifecycle

void BoostersController::PostLoad() {
    BaseStateController::PostLoad();
    // A tutorial grant survives only while its tutorial is the one of the current level.
    if (auto* tutorials = Owner().Get<TutorialsController>()) {
        const auto shownNow = tutorials->GetTutorialsShownOnCurrentLevel();
        const std::string common(TutorialsController::CommonRestaurant);
        for (const auto& [name, type] : PreLevelBoosterTutorials) {
            const std::string tutorial(name);
            // Being shown is not enough, as the tutorial may have been shown on this very level.
            // If KingsFeast is shown and missing from the current level's list, its record goes;
            // if it is in the list, the record stays.
            const bool shownBefore = tutorials->IsShownTutorial(tutorial, common) &&
                                     std::find(shownNow.begin(), shownNow.end(), TutorialId{tutorial, common}) ==
                                         shownNow.end();
            if (shownBefore) _state->PreLevelTutorialBoosters.erase(type);
        }
    }
    // Drops an earlier subscription first, so that loading again doesn't make the handler run
    // twice for each finished level.
    Unsubscribe();
    EventManager::Subscribe<Events::LevelFinished>(this, QF::Events::Bind(this, &BoostersController::OnLevelFinished));
}

void BoostersController::Reset() {
    BaseStateController::Reset();
    Unsubscribe();
}

void BoostersController::Unsubscribe() {
    // Builds the same binding of object and method as PostLoad, since that is how the subscription
    // is found again.
    EventManager::Unsubscribe<Events::LevelFinished>(QF::Events::Bind(this, &BoostersController::OnLevelFinished));
}

void BoostersController::OnLevelFinished(const Events::LevelFinished& finished) {
    // Levels that end for another reason leave the unlocks alone.
    if (finished.FinishReason == ::Dozered::Common::LevelFinishReason::LevelWon) UpdateUnlocks();
}

}  // namespace Dozered::Core::Controller
