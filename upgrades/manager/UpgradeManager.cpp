/*
 * Answers what can be shown, recommended and bought among the upgrades of one target restaurant,
 * and carries out the purchase. Each answer joins two sources: the upgrade config, fixed at
 * construction or taken from the kitchen, and the bought levels held by UpgradesController. The
 * target level follows the UpdateProgress event. A purchase runs from TryBuyUpgrade, which checks
 * and spends, through PurchaseUpgrade, which raises the levels, to an UpgradePurchased event.
 * Upgrades are handed around as plain pointers into the config, and group checks compare those
 * pointers, so copies of an entry won't do.
 */
#include "upgrades/manager/UpgradeManager.h"

#include <algorithm>

#include "config/controller/DefsController.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/KitchenConfig.h"
#include "config/model/WindowsConfig.h"
#include "core/controller/TimeController.h"
#include "core/events/MetaEvents.h"
#include "core/state/GameState.h"
#include "economy/controller/CurrencyController.h"
#include "economy/manager/CurrencyManager.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "progress/controller/KitchenController.h"
#include "progress/controller/ProgressController.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowHelperHolder.h"
#include "upgrades/controller/UpgradesController.h"
#include "upgrades/manager/UpgradesUtils.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Manager {
namespace {

using Core::State::GameState;
using CurrencyType = ::Dozered::Common::Enum::CurrencyType;
// Names the origin for the currency side, both when soft currency is spent and when the store
// window opens for lack of it.
constexpr const char* UpgradesSource = "upgrades";

// Looked up on every call and not kept. The callers treat null as "nothing bought" or do nothing.
Core::Controller::UpgradesController* Controller() {
    return GameState::TryGet<Core::Controller::UpgradesController>();
}

Core::Controller::KitchenController* Kitchen() {
    return GameState::TryGet<Core::Controller::KitchenController>();
}

}  // namespace

// Upgrades passed in here win over the kitchen's config for the manager's whole life, even after
// the target moves to another restaurant. The target is set before subscribing, so the first event
// already finds a complete object.
UpgradeManager::UpgradeManager(LevelId level, std::shared_ptr<const ::Dozered::Core::Config::UpgradesInfo> upgrades)
    : _fixedUpgrades(std::move(upgrades)) {
    SetTarget(std::move(level));
    _onUpdateProgress = QF::Events::Action<Events::UpdateProgress>(
        [this](const Events::UpdateProgress& update) { OnUpdateProgress(update); });
    QF::Events::EventManager::Subscribe<Events::UpdateProgress>(this, _onUpdateProgress);
    _subscribed = true;
}

UpgradeManager::~UpgradeManager() { DeInit(); }

// The handler holds this, so it has to be unsubscribed before the manager goes away. The flag lets
// DeInit be called early and again by the destructor.
void UpgradeManager::DeInit() {
    if (!_subscribed) return;
    QF::Events::EventManager::Unsubscribe<Events::UpdateProgress>(_onUpdateProgress);
    _subscribed = false;
}

void UpgradeManager::SetTarget(LevelId level) {
    _level = std::move(level);
    SetName("UpgradeManager: " + TargetRestaurant());
}

void UpgradeManager::OnUpdateProgress(const Events::UpdateProgress& update) { SetTarget(update.NextLevel); }

// Empty for an invalid level; the controller has no record for an empty restaurant name, so its
// operations then give 0 or false, or do nothing.
std::string UpgradeManager::TargetRestaurant() const { return _level.IsValid() ? _level.RestaurantName() : std::string(); }

// The lists and infos returned by the lookups below point into this config but don't own it. They
// are good only while some owner keeps the config alive, so use them at once and don't store them.
std::shared_ptr<const ::Dozered::Core::Config::UpgradesInfo> UpgradeManager::Config() const {
    if (_fixedUpgrades) return _fixedUpgrades;
    auto* kitchen = Kitchen();
    return kitchen && _level.IsValid() ? kitchen->GetUpgradesInfo(_level) : nullptr;
}

// This can differ from the target _level. GetNextUpgradeLevel and GetUpgradeStatus go by this one,
// while the opened and recommended checks use _level.
UpgradeManager::LevelId UpgradeManager::ProgressLevel() {
    auto* state = GameState::Instance();
    auto* progress = state ? state->Get<Core::Controller::ProgressController>() : nullptr;
    return progress ? progress->MaxProgressLevel() : LevelId();
}

// ---- lookups

UpgradeManager::UpgradeList UpgradeManager::GetMainUpgradesInfo() const {
    UpgradeList result;
    if (const auto config = Config())
        for (const auto& upgrade : config->Upgrades) result.push_back(&upgrade);
    return result;
}

UpgradeManager::UpgradeList UpgradeManager::GetGroupedUpgrades() const {
    // A group without an upgrade of its own has nothing to level or show and is left out.
    UpgradeList result;
    if (const auto config = Config())
        for (const auto& group : config->Groups)
            if (group.UpgradeInfo) result.push_back(group.UpgradeInfo.get());
    return result;
}

UpgradeManager::UpgradeList UpgradeManager::GetUpgradesInfo() const {
    // Main upgrades come before groups, so a search by name meets a main upgrade first if a
    // group's upgrade has the same name.
    UpgradeList result = GetMainUpgradesInfo();
    const UpgradeList groups = GetGroupedUpgrades();
    result.insert(result.end(), groups.begin(), groups.end());
    return result;
}

// Asks the kitchen for the named restaurant and ignores both the target and the fixed upgrades.
// Groups are not part of the result.
UpgradeManager::UpgradeList UpgradeManager::GetUpgradesInfo(const std::string& episodeName) const {
    UpgradeList result;
    auto* kitchen = Kitchen();
    if (episodeName.empty() || !kitchen) return result;
    if (const auto config = kitchen->GetUpgradesInfo(LevelId(episodeName, 0, ::Dozered::Common::LevelHandlerType::Normal)))
        for (const auto& upgrade : config->Upgrades) result.push_back(&upgrade);
    return result;
}

// A group's own upgrade stands for its members, so members are hidden. Example: with oven, grill
// and mixer, where oven and grill belong to the group stoves, the list is mixer and then stoves.
// If the config has no main upgrades, the list is empty even when groups exist.
UpgradeManager::UpgradeList UpgradeManager::GetVisibleUpgradeInfos() const {
    UpgradeList result;
    const auto config = Config();
    if (!config || config->Upgrades.empty()) return result;
    for (const auto& upgrade : config->Upgrades)
        if (HasUpgradeLevels(&upgrade) && !::Dozered::Upgrades::UpgradesUtils::FindGroupWithMember(config.get(), upgrade.Name))
            result.push_back(&upgrade);
    const UpgradeList groups = GetGroupedUpgrades();
    result.insert(result.end(), groups.begin(), groups.end());
    return result;
}

const UpgradeManager::UpgradeInfo* UpgradeManager::GetUpgradeInfo(const std::string& upgrade) const {
    // An empty name is logged as an error, while an unknown name quietly gives null.
    if (upgrade.empty()) {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::State,
                                           "UpgradeManager.GetUpgradeInfo: can't get upgrade info: input is invalid");
        return nullptr;
    }
    for (const auto* info : GetUpgradesInfo())
        if (info->Name == upgrade) return info;
    return nullptr;
}

const UpgradeManager::UpgradeInfo* UpgradeManager::GetUpgradeInfo(const std::string& machineName, bool forPlates) const {
    auto* kitchen = Kitchen();
    const auto* machine = kitchen && _level.IsValid() ? kitchen->GetMachineInfo(machineName, _level) : nullptr;
    // A missing machine is passed on as an empty name, so it ends in the same logged error and a
    // null result.
    if (!machine) return GetUpgradeInfo(std::string());
    return GetUpgradeInfo(forPlates ? machine->GetPlateUpgrade() : machine->Upgrade);
}

UpgradeManager::UpgradeList UpgradeManager::GetGroupedUpgradesInfos(const std::string& groupName) const {
    UpgradeList result;
    const auto* group = GetGroupByName(groupName);
    if (!group) return result;
    // Members without an entry in the config are skipped, so the result can be shorter than the
    // group.
    for (const auto& member : group->GroupedUpgrades)
        if (const auto* info = GetUpgradeInfo(member)) result.push_back(info);
    return result;
}

const ::Dozered::Core::Config::UpgradesGroupInfo* UpgradeManager::GetGroupByName(const std::string& groupName) const {
    return ::Dozered::Upgrades::UpgradesUtils::FindGroupByName(Config().get(), groupName);
}

std::optional<std::string> UpgradeManager::GetFoodUpgrade(const std::string& foodName) const {
    auto* kitchen = Kitchen();
    const auto* food = kitchen && _level.IsValid() ? kitchen->GetFoodInfo(foodName, _level) : nullptr;
    if (!food) return std::nullopt;
    return food->Upgrade;
}

// ---- levels

int UpgradeManager::GetCurrentUpgradeLevel(const std::string& upgrade) const {
    // Level 0 also stands for a missing controller or an invalid target.
    auto* controller = Controller();
    return controller ? controller->GetUpgradeLevel(upgrade, _level) : 0;
}

bool UpgradeManager::IsMaxUpgradeLevel(const std::string& upgrade) const {
    // The comparison is not a plain equality, so a stored level above the configured top still
    // counts as the maximum.
    return GetCurrentUpgradeLevel(upgrade) >= GetMaxUpgradeLevel(upgrade);
}

const UpgradeManager::UpgradeLevelInfo* UpgradeManager::GetUpgradeLevelInfo(const UpgradeInfo* info, int level) {
    // An empty level list has to be turned away first, since there is no entry to clamp to.
    // Otherwise the level is forced into range: with a top level of 3, asking for 4 gives entry 3
    // and asking for -1 gives entry 0.
    if (!info || info->Levels.empty()) return nullptr;
    return &info->Levels[static_cast<size_t>(std::clamp(level, 0, GetMaxUpgradeLevel(info)))];
}

const UpgradeManager::UpgradeLevelInfo* UpgradeManager::GetCurrentUpgradeLevelInfo(const UpgradeInfo* info) const {
    return info ? GetUpgradeLevelInfo(info, GetCurrentUpgradeLevel(info->Name)) : nullptr;
}

const UpgradeManager::UpgradeLevelInfo* UpgradeManager::GetCurrentFoodUpgradeLevelInfo(const std::string& foodName) const {
    const auto upgrade = GetFoodUpgrade(foodName);
    return upgrade ? GetCurrentUpgradeLevelInfo(*upgrade) : nullptr;
}

// At the top level this returns the top entry again, not null, because the lookup clamps. Callers
// that need to know whether another level exists must ask IsMaxUpgradeLevel first.
const UpgradeManager::UpgradeLevelInfo* UpgradeManager::GetNextUpgradeLevelInfo(const UpgradeInfo* info) const {
    return info ? GetUpgradeLevelInfo(info, GetCurrentUpgradeLevel(info->Name) + 1) : nullptr;
}

const UpgradeManager::UpgradeLevelInfo* UpgradeManager::GetMaxUpgradeLevelInfo(const UpgradeInfo* info) {
    return info && !info->Levels.empty() ? &info->Levels.back() : nullptr;
}

int UpgradeManager::GetNextUpgradeLevel(const std::string& upgrade) const {
    auto* controller = Controller();
    const int bought = controller ? controller->GetUpgradeLevel(upgrade, ProgressLevel()) : 0;
    const auto* info = GetUpgradeInfo(upgrade);
    const int count = info ? static_cast<int>(info->Levels.size()) : 0;
    // The upper bound is the entry count, one past the last index. With three entries, level 1
    // bought gives 2, and level 2 bought gives 3, which IsUpgradeLevelUnlocked then refuses as out
    // of range. An unknown upgrade gives 0.
    return std::clamp(bought + 1, 0, count);
}

bool UpgradeManager::IsUpgradeLevelUnlocked(const UpgradeInfo* info, int level, const LevelId& levelId) {
    // The range test protects the index below and also ends the counting loop in
    // GetAvailableToBuyUpgradeLevelsCount.
    if (!info || level < 0 || level >= static_cast<int>(info->Levels.size())) return false;
    return levelId.LevelIndex >= info->Levels[static_cast<size_t>(level)].UnlockLevel;
}

// Looks at the first level's unlock only, not at what has been bought. A name in _closed overrules
// the progress.
bool UpgradeManager::IsUpgradeOpened(const UpgradeInfo* info) const {
    if (!info || info->Levels.empty() || _closed.contains(info->Name)) return false;
    return _level.LevelIndex >= info->Levels.front().UnlockLevel;
}

bool UpgradeManager::IsUpgradeOpened(const std::string& upgrade) const {
    // The empty test comes first to keep the lookup from logging an error.
    return !upgrade.empty() && IsUpgradeOpened(GetUpgradeInfo(upgrade));
}

bool UpgradeManager::IsMachineOpened(const std::string& machineName) const {
    auto* kitchen = Kitchen();
    const auto* machine = kitchen && _level.IsValid() ? kitchen->GetMachineInfo(machineName, _level) : nullptr;
    return machine && !machine->Upgrade.empty() && IsUpgradeOpened(machine->Upgrade);
}

// Decided by exclusion: whatever no machine uses, for itself or its plates, counts as a food
// upgrade. That includes unknown names, and every name when there is no machine list.
bool UpgradeManager::IsFoodUpgrade(const std::string& upgrade) const {
    auto* kitchen = Kitchen();
    const auto* machines = kitchen && _level.IsValid() ? kitchen->GetMachinesInfo(_level) : nullptr;
    if (!machines) return true;
    return std::none_of(machines->begin(), machines->end(), [&](const auto& machine) {
        return machine.Upgrade == upgrade || machine.PlateUpgrade == upgrade;
    });
}

// ---- ads, price, status, recommendation

int UpgradeManager::GetWatchedAdCount(const std::string& upgrade) const {
    auto* controller = Controller();
    return controller ? controller->GetWatchedAdCount(upgrade, TargetRestaurant()) : 0;
}

// LevelUpUpgrade sets this count back to 0, so it covers the ads since the last purchase.
void UpgradeManager::IncrementAdWatchedCount(const std::string& upgrade) {
    if (auto* controller = Controller())
        controller->SetWatchedAdCount(upgrade, TargetRestaurant(), GetWatchedAdCount(upgrade) + 1);
}

int UpgradeManager::GetNeededAdCountForUpgrade(const std::string& upgrade) const {
    const auto* next = GetNextUpgradeLevelInfo(GetUpgradeInfo(upgrade));
    return next ? next->NeededAdsForUpgrade : 0;
}

int UpgradeManager::GetLimitedAdCountForUpgrade(const std::string& upgrade) const {
    const auto* next = GetNextUpgradeLevelInfo(GetUpgradeInfo(upgrade));
    return next ? next->AdUpgradeLimit : 0;
}

int UpgradeManager::GetAdUpgradePriceReduction(const std::string& upgrade, int adsAmount) const {
    const auto* next = GetNextUpgradeLevelInfo(GetUpgradeInfo(upgrade));
    // Besides meaning that ads don't apply, this guards the division below.
    if (!next || next->NeededAdsForUpgrade < 1) return 0;
    // 32-bit like the price; a product past the range is kept at its limit.
    const int64_t reduction = static_cast<int64_t>(adsAmount) * next->PriceSoft / next->NeededAdsForUpgrade;
    return static_cast<int>(std::clamp<int64_t>(reduction, INT32_MIN, INT32_MAX));
}

// Takes the share earned by ads off the next level's price. At a price of 1000 with 4 ads needed,
// 3 watched ads give 3 * 1000 / 4 = 750 off and leave 250. A fifth ad would make the reduction
// 1250, and the price stops at 0. The product is formed before the division, as 3 / 4 alone would
// round to 0.
int UpgradeManager::GetUpgradePrice(const UpgradeInfo* info) const {
    const auto* next = GetNextUpgradeLevelInfo(info);
    if (!next) return 0;
    const int reduction = GetAdUpgradePriceReduction(info->Name, GetWatchedAdCount(info->Name));
    return std::max(0, next->PriceSoft - reduction);
}

bool UpgradeManager::CanShowAdUpgradeButton(const UpgradeInfo* info) const {
    const auto* next = GetNextUpgradeLevelInfo(info);
    if (!next || next->NeededAdsForUpgrade <= 0) return false;
    // A limit of 0 means no limit. With a limit of 2 the button shows at 0 and 1 watched ads and
    // is gone at 2.
    return next->AdUpgradeLimit == 0 || GetWatchedAdCount(info->Name) < next->AdUpgradeLimit;
}

UpgradeStatus UpgradeManager::GetUpgradeStatus(const UpgradeInfo* info) const {
    const int progressIndex = ProgressLevel().LevelIndex;
    const auto config = Config();
    const auto* next = GetNextUpgradeLevelInfo(info);
    const int unlock = info && ::Dozered::Upgrades::UpgradesUtils::FindGroupWithMember(config.get(), info->Name)
                           ? GetNextGroupedUpgradeUnlockLevel(info)
                           : (next ? next->UnlockLevel : 0);
    const int bought = info ? GetCurrentUpgradeLevel(info->Name) : 0;
    // This test has to come before the unlock test: at the top level the next entry is the top
    // entry itself, so its unlock level would wrongly report Available.
    if (bought >= GetMaxUpgradeLevel(info)) return UpgradeStatus::FullyUpgraded;
    if (unlock <= progressIndex) return UpgradeStatus::Available;
    // Both mean that progress is short of the unlock level. With an unlock at 8 and progress at 5,
    // an upgrade never bought is MachineLocked, and one already at level 2 is LevelLocked.
    return bought == 0 ? UpgradeStatus::MachineLocked : UpgradeStatus::LevelLocked;
}

int UpgradeManager::GetNextGroupedUpgradeUnlockLevel(const UpgradeInfo* info) const {
    const auto* group = info ? GetGroupByName(info->Name) : nullptr;
    // The pointer comparison accepts only the group's own upgrade; anything else gives 0.
    if (!group || group->UpgradeInfo.get() != info) return 0;
    const auto* next = GetNextUpgradeLevelInfo(info);
    // A purchase raises the group and its members together, so the latest unlock decides. With 5
    // for the group and 7 and 6 for its members, the result is 7.
    int unlock = next ? next->UnlockLevel : 0;
    for (const auto& member : group->GroupedUpgrades)
        if (const auto* memberNext = GetNextUpgradeLevelInfo(GetUpgradeInfo(member)))
            unlock = std::max(unlock, memberNext->UnlockLevel);
    return unlock;
}

int UpgradeManager::GetRecommendationLevel(const UpgradeInfo* info) const {
    if (!info) return NeverRecommended;
    const int next = GetCurrentUpgradeLevel(info->Name) + 1;
    // Past the top there is no next level to recommend. The test also keeps the index below in
    // range, as this reads the entry directly and not through the clamping lookup.
    if (next <= 0 || next > GetMaxUpgradeLevel(info)) return NeverRecommended;
    const int level = info->Levels[static_cast<size_t>(next)].RecommendationLevel;
    // A negative level in the config means no recommendation. IsRecommended compares the result
    // with "less than", so NeverRecommended must not lie below a real level index.
    return level < 0 ? NeverRecommended : level;
}

bool UpgradeManager::IsRecommended(const UpgradeInfo* info) const {
    return GetRecommendationLevel(info) < _level.LevelIndex;
}

bool UpgradeManager::IsRecommended(const UpgradeInfo* info, int level, const LevelId& levelId) {
    // A level must be unlocked before it can be recommended; this also proves info and the index
    // valid for the next line.
    if (!IsUpgradeLevelUnlocked(info, level, levelId)) return false;
    const int recommendation = info->Levels[static_cast<size_t>(level)].RecommendationLevel;
    return recommendation >= 0 && levelId.LevelIndex >= recommendation;
}

bool UpgradeManager::CheckGroup(const UpgradeInfo* info, UpgradesGroup group) const {
    // Money and Time judge what the next level brings, not the current one.
    const auto* next = GetNextUpgradeLevelInfo(info);
    switch (group) {
        case UpgradesGroup::Recommended: return IsRecommended(info);
        case UpgradesGroup::Money: return next && next->FoodPrice > 0;
        case UpgradesGroup::Time: return next && !next->DozeredTime.IsZero();
        default: return false;
    }
}

// ---- counts

int UpgradeManager::GetAvailableToBuyUpgradeLevelsCount(bool showOnlyRecommended) const {
    // Counts every level within reach, not just one per upgrade. Example: entries unlocking at 0,
    // 3, 5 and 9, nothing bought and target index 5. Levels 1 and 2 count, level 3 stops the loop,
    // and the result is 2.
    int count = 0;
    for (const auto* info : GetVisibleUpgradeInfos()) {
        if (IsMaxUpgradeLevel(info->Name)) continue;
        for (int level = GetNextUpgradeLevel(info->Name); IsUpgradeLevelUnlocked(info, level, _level); ++level) {
            // Levels are bought in order, so the first one not recommended ends the count even if
            // a later one would be.
            if (showOnlyRecommended && !IsRecommended(info, level, _level)) break;
            ++count;
        }
    }
    return count;
}

int UpgradeManager::GetBoughtUpgradesCount() const {
    // A group adds its own level once, and its hidden members add nothing.
    int bought = 0;
    for (const auto* info : GetVisibleUpgradeInfos()) bought += GetCurrentUpgradeLevel(info->Name);
    return bought;
}

std::vector<const UpgradeManager::UpgradeLevelInfo*> UpgradeManager::GetAvailableToPurchaseUpgrades(
    bool checkForSoftBalance) const {
    // Gives at most one entry per upgrade, its next level. Each price is held against the full
    // balance by itself: with 100 in hand, two upgrades at 80 are both listed. Without a game
    // state the balance is 0.
    std::vector<const UpgradeLevelInfo*> result;
    auto* state = GameState::Instance();
    const int balance =
        state ? state->Require<Core::Controller::CurrencyController>().GetCurrencyValue(CurrencyType::Soft) : 0;
    for (const auto* info : GetVisibleUpgradeInfos()) {
        // Needed because the next entry of a finished upgrade is its top entry, which would be
        // offered again.
        if (IsMaxUpgradeLevel(info->Name)) continue;
        const auto* next = GetNextUpgradeLevelInfo(info);
        if (!next || next->UnlockLevel > _level.LevelIndex) continue;
        if (checkForSoftBalance && next->PriceSoft > balance) continue;
        result.push_back(next);
    }
    return result;
}

// True when nothing in the group is left to upgrade, so an empty list gives true. None is tested
// here because CheckGroup answers false for it, and every upgrade would then seem finished.
bool UpgradeManager::IsAllUpgraded(const UpgradeList& upgrades, UpgradesGroup group) const {
    for (const auto* info : upgrades)
        if (info && !IsMaxUpgradeLevel(info->Name) && (group == UpgradesGroup::None || CheckGroup(info, group)))
            return false;
    return true;
}

// ---- actions

bool UpgradeManager::TryBuyUpgrade(const UpgradeInfo* info, int price, bool showWindows) {
    // Everything the purchase needs is checked before any currency moves. The price is the
    // caller's and is not worked out again here, which lets the developer actions pass 0. The
    // event is fired once the group save's block has closed, and it carries the new level.
    auto currency = GameState::TryGetManager<CurrencyManager>(false);
    auto* state = GameState::Instance();
    if (!currency || !state || !info) return false;
    if (!currency->IsEnough(CurrencyType::Soft, price)) {
        if (showWindows)
            currency->ShowCurrencyStoreWindow(CurrencyType::Soft, currency->GetCurrencyCountToBuy(CurrencyType::Soft, price),
                                              UpgradesSource);
        return false;
    }
    {
        // One save for the spending and the levels.
        auto group = state->BeginGroupSave();
        int missing = 0;
        currency->TrySpendCurrency(CurrencyType::Soft, price, missing, UpgradesSource);
        PurchaseUpgrade(info);
    }
    // The rate dialog hears of it too: it asks once every upgrade is bought.
    QF::Events::EventManager::Fire(Events::UpgradePurchased{TargetRestaurant(), info, GetCurrentUpgradeLevel(info->Name), price});
    return true;
}

// Spends nothing. Buying a group raises each member by one step along with the group's own
// upgrade; when info names no group, only its own level changes.
void UpgradeManager::PurchaseUpgrade(const UpgradeInfo* info) {
    auto* controller = Controller();
    if (!info || !controller) return;
    if (const auto* group = GetGroupByName(info->Name))
        for (const auto& member : group->GroupedUpgrades) controller->LevelUpUpgrade(member, TargetRestaurant());
    controller->LevelUpUpgrade(info->Name, TargetRestaurant());
}

// A purchase or SetCurrentUpgradeLevel clears the flag, so each new level starts out as not shown.
bool UpgradeManager::IsShownUpgradeInRestaurant(const std::string& upgrade) const {
    auto* controller = Controller();
    return controller && controller->IsShownUpgradeInRestaurant(upgrade, TargetRestaurant());
}

void UpgradeManager::AddShownUpgradeInRestaurant(const std::string& upgrade) {
    if (auto* controller = Controller()) controller->AddShownUpgradeInRestaurant(upgrade, TargetRestaurant());
}

bool UpgradeManager::ShouldAutoShowUpgradeWindow() const {
    auto* state = GameState::Instance();
    // The cheap refusals come first: window already shown, feature switched off, time-out still
    // running. The upgrades themselves are searched last.
    if (IsUpgradeWindowShown || !state) return false;
    const auto features = state->Require<Core::Controller::DefsController>().FeaturesInfo();
    if (!features || !features->AutoupgradePopup) return false;
    const auto popup = state->Require<Core::Controller::DefsController>().AutoshowPopupInfo();
    // Without a popup config there is no wait. With a last opening at 12:00 and a time-out of ten
    // minutes, 12:05 is refused and 12:10 passes.
    const auto timeout = popup ? popup->UpgradesPopupTimeout.Span() : QF::Utils::TimeSpan::zero();
    const auto last = state->Require<Core::Controller::UpgradesController>().LastUpgradeAutoshowTime();
    // The smallest time point means "never": no time-out to wait for.
    if (last != Core::Controller::UpgradesController::DateTime::min() &&
        state->Require<Core::Controller::TimeController>().InterpolatedTime() <
            last + std::chrono::duration_cast<std::chrono::system_clock::duration>(timeout))
        return false;
    const UpgradeList visible = GetVisibleUpgradeInfos();
    // One recommended upgrade among the visible ones is enough.
    return std::any_of(visible.begin(), visible.end(), [this](const auto* info) { return IsRecommended(info); });
}

// Records the time from which ShouldAutoShowUpgradeWindow measures its time-out, then opens the
// window. Without a holder the method returns without calling onCloseCallback, so a caller can't
// count on it.
void UpgradeManager::ShowUpgradeWindow(std::function<void()> onCloseCallback) {
    auto* state = GameState::Instance();
    if (state)
        state->Require<Core::Controller::UpgradesController>().SetLastUpgradeAutoshowTime(
            state->Require<Core::Controller::TimeController>().InterpolatedTime());
    const auto holder = GameState::TryGetManager<::Dozered::Common::UI::WindowHelperHolder>(false);
    if (!holder) return;
    // The opener keeps nothing of its own: any helper of the scene opens the same window.
    ::Dozered::Common::UI::CommonWindowsHelper helper;
    helper.ShowUpgradeWindow(false, std::move(onCloseCallback));
}

// ---- developer actions

void UpgradeManager::ResetUpgrades() {
    // The event follows even when there was no controller to reset.
    if (auto* controller = Controller()) controller->ResetAllUpgrades(TargetRestaurant());
    QF::Events::EventManager::Fire(Events::UpgradeReset{});
}

// Buys at most one level per upgrade at price 0, so the recommendation is not looked at again
// after the step.
void UpgradeManager::UpgradeAllRecommendedOnce() {
    for (const auto* info : GetVisibleUpgradeInfos())
        if (GetRecommendationLevel(info) < _level.LevelIndex && !IsMaxUpgradeLevel(info->Name)) TryBuyUpgrade(info, 0, true);
}

// Buys level after level at price 0. Each purchase changes what GetUpgradeStatus sees, so the
// status is asked again every time. With a top of 4 and level 4 still locked, the loop leaves the
// upgrade at 3.
void UpgradeManager::UpgradeAllToMaxAvailable() {
    for (const auto* info : GetVisibleUpgradeInfos())
        while (GetUpgradeStatus(info) == UpgradeStatus::Available && TryBuyUpgrade(info, 0, true)) {
        }
}

// As a purchase would: the kitchen shows the effect of the new level again.
void UpgradeManager::SetCurrentUpgradeLevel(const std::string& upgrade, int level) {
    auto* controller = Controller();
    if (!controller) return;
    controller->SetUpgradeLevel(upgrade, TargetRestaurant(), level);
    // SetUpgradeLevel keeps the upgrade's state, so the flag is cleared separately. The watched
    // ads stay.
    if (auto* state = controller->GetUpgradeState(upgrade, TargetRestaurant())) state->IsShownUpgradeInRestaurant = false;
}

// Opening only lifts an earlier closing; IsUpgradeOpened still requires the unlock level to be
// reached. The set belongs to this manager and is not part of the controller's saved state.
void UpgradeManager::SetUpgradeOpened(const std::string& upgrade, bool opened) {
    if (opened) _closed.erase(upgrade);
    else _closed.insert(upgrade);
}

}  // namespace Dozered::Manager
