/*
 * Puts boosters into use on the running level, ends the temporary ones, sells packs, ticks endless
 * periods and picks recommendations. Stock, unlocks and endless periods belong to
 * BoostersController and the list of active boosters to ILevelBoosters; both are looked up anew
 * when needed, and callers test them for null. A use from stock passes through TryUseBooster,
 * which checks and pays, and then ActivateBooster, which changes the level's list and fires the
 * events. The manager itself holds the boosters made endless for the current level, the
 * preselected ones and the timers of temporary ones. An interval updater drives EndlessTick, which
 * reports the time left and completes periods that have run out.
 */
#include "economy/manager/BoosterManager.h"

#include <algorithm>

#include "analytics/client/GameAnalytics.h"
#include "config/controller/DefsController.h"
#include "core/context/HearthmereContext.h"
#include "core/events/BoosterEvents.h"
#include "values/DarividIvuDov.h"
#include "core/state/GameState.h"
#include "economy/analytics/BoosterPackPurchased.h"
#include "economy/boosters/BoosterKitchenPorts.h"
#include "economy/boosters/BoosterLevelPorts.h"
#include "economy/boosters/BoosterTypeExtensions.h"
#include "economy/controller/BoostersController.h"
#include "economy/util/CountChange.h"
#include "economy/util/RandomSource.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "tutorial/controller/TutorialsController.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace Dozered::Manager {
namespace {

using ::Dozered::Common::Enum::BoosterCategory;
using ::Dozered::Common::Enum::BoosterTypeExtensions;
using Core::State::GameState;
using QF::Events::EventManager;

// Difficulty when the scene has no level or the level no configuration: only rows covering it match.
constexpr int32_t NoLevelDifficulty = -2;

// AllBoosters returns a reference, so its empty answer needs storage that outlives the call; the
// function-local static provides it.
const std::vector<Core::Config::BoosterInfo>& NoRows() {
    static const std::vector<Core::Config::BoosterInfo> none;
    return none;
}

}  // namespace

BoosterManager::BoosterManager(SceneKind kind, std::shared_ptr<::Dozered::Common::UI::CommonWindowsHelper> windowsHelper)
    : _kind(kind), _windowsHelper(std::move(windowsHelper)) {
    SetName(kind == SceneKind::Kitchen ? "BoosterManager: kitchen" : "BoosterManager: room");
    _endlessUpdater = std::make_unique<QF::Utils::AsyncUpdater::IntervalAsyncUpdater>(
        QF::Events::Bind(this, &BoosterManager::EndlessTick), 1.0f, 0.0f);
    // Ticking does not wait for a level or for the controller: EndlessTick returns early while
    // there is no BoostersController.
    _endlessUpdater->Start();
}

BoosterManager::~BoosterManager() = default;

Core::Controller::BoostersController* BoosterManager::Boosters() {
    return GameState::TryGet<Core::Controller::BoostersController>();
}

Core::Controller::ILevelBoosters* BoosterManager::Level() {
    return GameState::TryGet<Core::Controller::ILevelBoosters>();
}

// The shared source is fetched at the first draw, so a source set before that is used instead.
// Setting null later brings the shared one back at the next draw.
Economy::RandomSource& BoosterManager::Random() {
    if (!_random) _random = Economy::RandomSource::Shared();
    return *_random;
}

// ---- effects of the running level

bool BoosterManager::IsBoosterActive(std::initializer_list<BoosterType> types) const {
    auto* level = Level();
    // One active type out of the list is enough. An empty list gives false, and so does a scene
    // without a level.
    return level && std::any_of(types.begin(), types.end(), [&](BoosterType t) { return level->IsBoosterActive(t); });
}

// Walks from the game state through the definitions and the balance to the booster parameters; a
// null at one of these steps ends in a null result, which callers must test.
std::shared_ptr<Core::Config::OrlaneLevelBoosterInfo> BoosterManager::OrlaneInfo() const {
    auto* state = GameState::Instance();
    auto* defs = state ? state->Get<Core::Controller::DefsController>() : nullptr;
    const auto balance = defs ? defs->BalanceInfo() : nullptr;
    return balance && balance->BoostersParams ? balance->BoostersParams->OrlaneLevel : nullptr;
}

bool BoosterManager::IsBoosterTipsEnabled() const {
    return IsBoosterActive({BoosterType::OrlaneLevel}) && CanOrlaneCalmBoosterEnableTips();
}

// The result is a factor, so 1.0 leaves tips unchanged while the booster is not active on the
// level.
float BoosterManager::TipsMultiplierFromBoosters() const {
    return IsBoosterActive({BoosterType::OrlaneLevel}) ? PotentialTipsMultiplierFromOrlaneCalmBooster() : 1.0f;
}

float BoosterManager::PotentialTipsMultiplierFromOrlaneCalmBooster() const {
    const auto info = OrlaneInfo();
    return info ? info->TipsMultiplier : 0.0f;
}

bool BoosterManager::CanOrlaneCalmBoosterEnableTips() const {
    const auto info = OrlaneInfo();
    return info && info->ForceEnableTips;
}

// ---- ownership

int32_t BoosterManager::GetBoosterAmount(BoosterType type) const {
    return Boosters() ? Boosters()->GetBoosterAmount(type) : 0;
}
bool BoosterManager::IsBoosterUnlocked(BoosterType type) const {
    return Boosters() && Boosters()->IsBoosterUnlocked(type);
}
bool BoosterManager::IsEndlessBoosterActive(BoosterType type) const {
    return Boosters() && Boosters()->IsEndlessBoosterActive(type);
}
bool BoosterManager::IsEndlessBoosterPending(BoosterType type) const {
    return Boosters() && Boosters()->IsEndlessBoosterPending(type);
}
void BoosterManager::UpdateEndlessBoosterUnlock(BoosterType type) {
    if (Boosters()) Boosters()->UpdateEndlessUnlocks(type);
}
// Being endless counts as having the booster, even with no stock at all.
bool BoosterManager::HasBooster(BoosterType type) const {
    return (Boosters() && Boosters()->HasBooster(type)) || IsEndlessBooster(type);
}
// Two sources make a booster endless: the set kept here for the current level, and a period
// running in the controller. A period still waiting to start does not count;
// IsEndlessBoosterActiveOrPending adds that case.
bool BoosterManager::IsEndlessBooster(BoosterType type) const {
    return IsTutorialBoosterLevel(type) || IsEndlessBoosterActive(type);
}
bool BoosterManager::IsEndlessBoosterActiveOrPending(BoosterType type) const {
    return IsEndlessBooster(type) || IsEndlessBoosterPending(type);
}
// Compares the uses counted by ActivateBooster with the free allowance: with 1 free use, a count
// of 0 is still free and a count of 1 is not.
bool BoosterManager::IsPostLevelBoosterFree() const {
    return Boosters() && Boosters()->UsedPostLevelBoosters() < Boosters()->FreePostLevelBoostersCount();
}
const std::vector<Core::Config::BoosterInfo>& BoosterManager::AllBoosters() const {
    return Boosters() ? Boosters()->BoosterInfos() : NoRows();
}

BoosterManager::TimeDelta BoosterManager::GetEndlessBoosterTimeDelta(BoosterType type) const {
    auto* boosters = Boosters();
    if (!boosters) return TimeDelta::Zero;
    const auto end = boosters->GetEndlessBoosterEndTime(type);
    // An end time of min() marks a waiting period that has not been started, so the whole waiting
    // time is returned. With a real end time the countdown below applies, even if more time is
    // pending.
    if (boosters->IsEndlessBoosterPending(type) && end == Core::Controller::BoostersController::DateTime::min())
        return TimeDelta::FromSpan(boosters->GetEndlessBoosterPendingTime(type));
    const auto now = boosters->Now();
    // An end already reached gives Zero instead of a negative span; EndlessTick relies on this to
    // detect that a period is over.
    if (now >= end) return TimeDelta::Zero;
    return TimeDelta::FromSpan(std::chrono::duration_cast<QF::Utils::TimeSpan>(end - now));
}

// ---- use in a level

bool BoosterManager::TryUseBooster(BoosterType type) {
    auto* level = Level();
    if (level && level->IsBoosterActive(type)) return false;
    if (type == BoosterType::CompleteAllOrders || type == BoosterType::SweetDreams) {
        // Checked before payment, so no parts are spent when there is no available customer for
        // the booster to work on.
        auto visitors = GameState::TryGetManager<IBoosterVisitors>(false);
        if (!visitors || visitors->AvailableCustomersCount() <= 0) return false;
    }
    if (type == BoosterType::TrashCan) {
        // Also ahead of payment: without bad places there would be nothing for RemoveBadFood to
        // clear after activation.
        auto trash = GameState::TryGetManager<IBoosterTrash>(false);
        if (!trash || !trash->HasBadPlaces()) return false;
    }
    const bool postLevel = BoosterTypeExtensions::GetBoosterCategory(type) == BoosterCategory::PostLevel;
    // Endless boosters and free post-level uses come before the stock. They skip
    // TrySpendBoosterParts and are passed on as not purchased.
    if (IsEndlessBooster(type) || (postLevel && IsPostLevelBoosterFree())) return ActivateBooster(type, false);
    if (!Boosters() || !Boosters()->TrySpendBoosterParts(type)) return false;
    return ActivateBooster(type, true);
}

// Takes no payment, so callers must have settled that first. Returns false without changing
// anything for None, without a level, or when the booster is already active.
bool BoosterManager::ActivateBooster(BoosterType type, bool isPurchasedBooster) {
    auto* level = Level();
    if (type == BoosterType::None || !level || level->IsBoosterActive(type)) return false;
    // Free and paid uses both raise this count, which IsPostLevelBoosterFree reads. With 1 free
    // use, the first activation moves it from 0 to 1 and the next one has to be paid for.
    if (BoosterTypeExtensions::GetBoosterCategory(type) == BoosterCategory::PostLevel && Boosters())
        Boosters()->SetUsedPostLevelBoosters(Economy::ChangeCount(
            "BoosterManager.ActivateBooster: the post-level boosters used", Boosters()->UsedPostLevelBoosters(), 1));
    // Added before the events fire, so a listener that asks IsBoosterActive already sees the
    // booster on the level's list.
    level->SafeAddActiveBooster(type, isPurchasedBooster);
    EventManager::Fire(Events::BoosterActivated{type, isPurchasedBooster});
    if (type == BoosterType::KingsFeast) EventManager::Fire(Events::BoosterDoubleIncome{});
    if (type == BoosterType::TrashCan) {
        if (auto trash = GameState::TryGetManager<IBoosterTrash>(false)) trash->RemoveBadFood();
    }
    if (type == BoosterType::KitchenKnight) EventManager::Fire(Events::BoosterInstantDozered{});
    // An additional boost has done its work once the events are out. Taking it off the list lets
    // it be used again in the same level, since an active booster is refused. No
    // BoosterDeactivated is fired for this removal, and the result is still true.
    if (BoosterTypeExtensions::IsAdditionalBoost(type)) level->RemoveBooster(type);
    return true;
}

void BoosterManager::ActivateTemporaryBooster(BoosterType type, float seconds) {
    auto* level = Level();
    // A booster that is already active is left as it is: its time is not extended and no second
    // timer is added.
    if (!level || level->IsBoosterActive(type) || !ActivateBooster(type, false)) return;
    _tempTimers.push_back(
        std::make_unique<TempBoosterTimer>(type, seconds, [this](BoosterType ended) { DeactivateBooster(ended); }));
}

// Reached both by direct calls and by a temporary timer that has run out. A booster that is not
// active is ignored, so ending it a second time fires no second event.
void BoosterManager::DeactivateBooster(BoosterType type) {
    auto* level = Level();
    if (type == BoosterType::None || !level || !level->IsBoosterActive(type)) return;
    const auto timer = std::find_if(_tempTimers.begin(), _tempTimers.end(),
                                    [type](const auto& t) { return t->TemporaryBoosterType() == type; });
    // Kept alive until the end of this call: the timer may be the caller.
    std::unique_ptr<TempBoosterTimer> ending;
    // Boosters activated without a time limit have no timer here. Where there is one, it leaves
    // the list before listeners run, so RunningTemporaryTimers no longer counts it.
    if (timer != _tempTimers.end()) {
        ending = std::move(*timer);
        _tempTimers.erase(timer);
    }
    level->RemoveBooster(type);
    EventManager::Fire(Events::BoosterDeactivated{type});
}

// No stock is added. From here on IsEndlessBooster and HasBooster answer true for the type, and
// TryUseBooster stops spending parts on it; the event still carries the present amount.
void BoosterManager::SetBoosterAsEndlessForCurrentLevel(BoosterType type) {
    _currentLevelEndless.insert(type);
    EventManager::Fire(
        Events::BoosterAmountChanged{type, GetBoosterAmount(type), 0, "activated_temporary_endless_booster"});
}

// ---- buying

void BoosterManager::AddBooster(BoosterType type, bool momentOfNeed) {
    if (!Boosters()) return;
    const int32_t count = GetBoostersAmountToBuy(type, momentOfNeed);
    Boosters()->AddBoosters(type, count, "shop");
    // Count and price are both taken with the same momentOfNeed flag, so the logged purchase
    // describes the offer that was granted.
    Analytics::GameAnalytics::Instance().LogEvent(Analytics::BoosterPackPurchased(
        ::Dozered::Common::BoosterTypeFactory::ConvertToString(type), count, GetBoosterPackPrice(type, momentOfNeed)));
}

int32_t BoosterManager::GetBoostersAmountToBuy(BoosterType type, bool momentOfNeed) const {
    const auto* info = Boosters() ? Boosters()->GetBoosterInfo(type) : nullptr;
    return info ? info->GetPackCount(momentOfNeed) : 0;
}

// Differs from GetBoostersAmountToBuy in the answer for a missing controller or row: 1 here, 0
// there, where the number is what a purchase adds to the stock.
int32_t BoosterManager::GetBoosterPackCount(BoosterType type, bool momentOfNeed) const {
    const auto* info = Boosters() ? Boosters()->GetBoosterInfo(type) : nullptr;
    return info ? info->GetPackCount(momentOfNeed) : 1;
}

int32_t BoosterManager::GetBoosterPackPrice(BoosterType type, bool isMomentOfNeed) const {
    const auto* info = Boosters() ? Boosters()->GetBoosterInfo(type) : nullptr;
    if (!info) return 0;
    // The special price applies if it is above zero. With MomentOfNeedPrice 0 and BoosterPrice 50,
    // both kinds of offer cost 50.
    return isMomentOfNeed && info->MomentOfNeedPrice > 0 ? info->MomentOfNeedPrice : info->BoosterPrice;
}

void BoosterManager::ShowBoosterWindow(BoosterType type, bool momentOfNeed) {
    // A booster the configuration does not sell has no price to show.
    if (!Boosters() || !Boosters()->GetBoosterInfo(type)) {
        QF::Utils::Logger::Log::TraceWarning(DarividIvuDov::Manager, "No booster row for " +
                                                      ::Dozered::Common::BoosterTypeFactory::ConvertToString(type) +
                                                      ": nothing to buy");
        return;
    }
    // The window call is static, so the helper's presence acts as a switch: a manager built
    // without one shows nothing.
    if (_windowsHelper)
        ::Dozered::Common::UI::CommonWindowsHelper::TryShowBoosterWindow(::Dozered::Common::BoosterTypeFactory::ConvertToString(type),
                                                              momentOfNeed);
}

// ---- endless periods

void BoosterManager::AddEndlessBooster(BoosterType type, TimeDelta timeSpan) {
    auto* boosters = Boosters();
    if (!boosters) return;
    auto* state = GameState::Instance();
    auto* tutorials = state->Get<Core::Controller::TutorialsController>();
    // The tutorial is looked up by the enum member's name, so renaming a BoosterType member
    // changes which tutorial is asked for. Without a tutorials controller the tutorial counts as
    // not done.
    const bool tutorialDone =
        tutorials && tutorials->IsCommonTutorialShownOrPassedByLevel(QF::Utils::Enums::MemberName(type));
    boosters->AddEndlessBooster(type, timeSpan.Span(), boosters->IsBoosterUnlocked(type) && tutorialDone);
}

void BoosterManager::EndlessTick() {
    auto* boosters = Boosters();
    if (!boosters) return;
    for (const BoosterType type : boosters->GetBoosterTypes()) {
        // Waiting periods are skipped, so their time does not run down.
        if (!boosters->IsEndlessBoosterActive(type)) continue;
        const TimeDelta left = GetEndlessBoosterTimeDelta(type);
        // Fired before the period is completed, so listeners get a last tick with zero time left.
        EventManager::Fire(Events::EndlessBoosterTick{type, left});
        if (left.IsZero()) boosters->CompleteEndlessBooster(type);
    }
}

// ---- replay and recommendations

void BoosterManager::RegisterFreeBoosterForNextReplay(const std::vector<BoosterType>& types) {
    auto* boosters = Boosters();
    if (!boosters) return;
    // The stock grows by one per entry while PreSelectedBoosters is a set: a type listed twice
    // adds 2 to the stock but is preselected once.
    for (const BoosterType type : types) {
        boosters->NextReplayFreeBoosters.insert(type);
        PreSelectedBoosters.insert(type);
        boosters->AddBoosters(type, 1, "ad_booster");
    }
}

std::vector<BoosterManager::BoosterType> BoosterManager::GetStartLevelWindowRecommendedBoosters(bool isLoseLevel) {
    if (!Boosters()) return {};
    return SearchRecommendationInTable(Boosters()->GetRecommendationTable(true), isLoseLevel);
}

std::vector<BoosterManager::BoosterType> BoosterManager::GetLoseLevelBoosterWindowRecommendedBooster() {
    if (!Boosters()) return {};
    // The level counts as lost here, so rows marked OnlyOnLevelFail can match.
    return SearchRecommendationInTable(Boosters()->GetRecommendationTable(false), true);
}

int32_t BoosterManager::CurrentLevelDifficulty() const {
    const auto level = GameState::TryGetManager<IBoosterLevel>(false);
    return level ? level->CurrentLevelDifficulty(NoLevelDifficulty) : NoLevelDifficulty;
}

// The first row that passes the tests decides the result, so the order of the table is its
// priority. No matching row gives an empty list.
std::vector<BoosterManager::BoosterType> BoosterManager::SearchRecommendationInTable(
    const std::vector<Core::Config::BoosterRecommendation>& rows, bool isLostLevel) {
    auto* boosters = Boosters();
    if (!boosters) return {};
    const int32_t difficulty = CurrentLevelDifficulty();
    for (const Core::Config::BoosterRecommendation& row : rows) {
        // Both bounds are inclusive: a row from 1 to 3 covers difficulties 1 and 3 but not 4.
        if (difficulty < row.MinDifficulty || difficulty > row.MaxDifficulty) continue;
        if (row.OnlyOnLevelFail && !isLostLevel) continue;
        // An entry with true demands that the booster is owned, one with false that it is not. A
        // row without entries passes. The question goes to the controller's HasBooster, not to the
        // manager's own, which also counts endless boosters.
        const bool required = std::all_of(row.RequiredBoostersStates.begin(), row.RequiredBoostersStates.end(),
                                          [&](const auto& entry) { return boosters->HasBooster(entry.first) == entry.second; });
        if (!required) continue;
        const bool allUnlocked = std::all_of(row.RecommendedBoosters.begin(), row.RecommendedBoosters.end(),
                                             [&](BoosterType type) { return boosters->IsBoosterUnlocked(type); });
        // Locked boosters do not send the search on to the next row; their places are filled at
        // random instead.
        return allUnlocked ? row.RecommendedBoosters : ConstructRecommendationWithRandomBoosters(row.RecommendedBoosters);
    }
    return {};
}

// Keeps the unlocked recommendations in order and fills the gaps with random unlocked pre-level
// boosters. With three recommended and one locked, two are kept and one is drawn.
std::vector<BoosterManager::BoosterType> BoosterManager::ConstructRecommendationWithRandomBoosters(
    const std::vector<BoosterType>& recommended) {
    auto* boosters = Boosters();
    std::vector<BoosterType> result;
    if (!boosters) return result;
    for (const BoosterType type : recommended)
        if (boosters->IsBoosterUnlocked(type)) result.push_back(type);
    std::vector<BoosterType> candidates;
    // Boosters already kept are left out, so the fill cannot repeat one of them.
    for (const BoosterType type : BoosterTypeExtensions::PreLevelBoosters)
        if (boosters->IsBoosterUnlocked(type) && std::find(result.begin(), result.end(), type) == result.end())
            candidates.push_back(type);
    // The result is a filtered copy of the recommended list and cannot be longer, so this unsigned
    // subtraction does not wrap.
    const size_t missing = recommended.size() - result.size();
    // With too few candidates, or just enough, they are taken without drawing, and the result may
    // stay short: 2 missing and 1 candidate leaves one place empty. Past this point there are more
    // candidates than draws, so the loop cannot run out.
    if (missing >= candidates.size()) {
        result.insert(result.end(), candidates.begin(), candidates.end());
        return result;
    }
    for (size_t i = 0; i < missing; ++i) {
        const size_t pick = Random().Index(candidates.size());
        // Guards the access and the erase below against an index out of range; what has been
        // gathered so far is still returned.
        if (pick >= candidates.size() || candidates[pick] == BoosterType::None) {
            QF::Utils::Logger::Log::TraceError(DarividIvuDov::Manager, "Something went wrong. random booster is None");
            break;
        }
        result.push_back(candidates[pick]);
        // Removing the pick keeps it from being drawn twice, and the next draw uses the smaller
        // size.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return result;
}

void BoosterManager::DeInit() {
    BaseManager::DeInit();
    // Ends the ticking begun in the constructor, so endless periods are no longer reported or
    // completed from this manager.
    _endlessUpdater->Stop();
}

}  // namespace Dozered::Manager
