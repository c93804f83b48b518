#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/model/UpgradesInfo.h"
#include "core/events/LevelEvents.h"
#include "core/manager/BaseManager.h"
#include "foundation/events/EventBus.h"
#include "foundation/util/TimeDelta.h"
#include "values/LevelId.h"

namespace Dozered::Manager {

enum class UpgradeStatus { FullyUpgraded = 0, Available = 1, MachineLocked = 2, LevelLocked = 3 };
// A filter of IsAllUpgraded and CheckGroup.
enum class UpgradesGroup { None = 0, Recommended = 1, Money = 2, Time = 3 };

// The scene's restaurant upgrades for one target level: which exist and are
// shown, their status, price after watched ads and recommendation; buys them
// with soft currency (a group with its members) and decides when the upgrades
// window opens by itself before a level. Levels, ads and shown flags are kept
// by the game state's upgrades controller.
class UpgradeManager : public Core::Manager::BaseManager<UpgradeManager> {
public:
    using UpgradeInfo = ::Dozered::Core::Config::UpgradeInfo;
    using UpgradeLevelInfo = ::Dozered::Core::Config::UpgradeLevelInfo;
    using UpgradeList = std::vector<const UpgradeInfo*>;
    using LevelId = ::Dozered::Common::LevelId;

    static constexpr int NeverRecommended = INT_MAX;

    // `upgrades`: a fixed configuration to use instead of the target level's own (tests, tools).
    explicit UpgradeManager(LevelId level,
                            std::shared_ptr<const ::Dozered::Core::Config::UpgradesInfo> upgrades = nullptr);
    ~UpgradeManager() override;
    void DeInit() override;

    const LevelId& Level() const { return _level; }
    // The target restaurant; empty for an invalid target level.
    std::string TargetRestaurant() const;
    bool IsUpgradeWindowShown = false;

    // Lookups in the target level's configuration.
    UpgradeList GetUpgradesInfo() const;
    UpgradeList GetMainUpgradesInfo() const;
    UpgradeList GetUpgradesInfo(const std::string& episodeName) const;
    UpgradeList GetGroupedUpgrades() const;
    UpgradeList GetVisibleUpgradeInfos() const;
    const UpgradeInfo* GetUpgradeInfo(const std::string& upgrade) const;
    const UpgradeInfo* GetUpgradeInfo(const std::string& machineName, bool forPlates) const;
    UpgradeList GetGroupedUpgradesInfos(const std::string& groupName) const;
    // The food's upgrade name; none when the food or its upgrade is unknown.
    std::optional<std::string> GetFoodUpgrade(const std::string& foodName) const;
    static bool HasUpgradeLevels(const UpgradeInfo* info) { return info && info->Levels.size() > 1; }
    static QF::Utils::TimeDelta GetDeliveryDuration(const UpgradeInfo*) { return QF::Utils::TimeDelta::Zero; }
    // The group whose own upgrade has that name, in the target level's configuration.
    const ::Dozered::Core::Config::UpgradesGroupInfo* GetGroupByName(const std::string& groupName) const;

    // Levels.
    int GetCurrentUpgradeLevel(const std::string& upgrade) const;
    static int GetMaxUpgradeLevel(const UpgradeInfo* info) {
        return info ? static_cast<int>(info->Levels.size()) - 1 : 0;
    }
    int GetMaxUpgradeLevel(const std::string& upgrade) const { return GetMaxUpgradeLevel(GetUpgradeInfo(upgrade)); }
    bool IsMaxUpgradeLevel(const std::string& upgrade) const;
    static const UpgradeLevelInfo* GetUpgradeLevelInfo(const UpgradeInfo* info, int level);
    const UpgradeLevelInfo* GetCurrentUpgradeLevelInfo(const UpgradeInfo* info) const;
    const UpgradeLevelInfo* GetCurrentUpgradeLevelInfo(const std::string& upgrade) const {
        return GetCurrentUpgradeLevelInfo(GetUpgradeInfo(upgrade));
    }
    const UpgradeLevelInfo* GetCurrentFoodUpgradeLevelInfo(const std::string& foodName) const;
    const UpgradeLevelInfo* GetNextUpgradeLevelInfo(const UpgradeInfo* info) const;
    static const UpgradeLevelInfo* GetMaxUpgradeLevelInfo(const UpgradeInfo* info);
    int GetNextUpgradeLevel(const std::string& upgrade) const;
    static bool IsUpgradeLevelUnlocked(const UpgradeInfo* info, int level, const LevelId& levelId);
    bool IsUpgradeOpened(const UpgradeInfo* info) const;
    bool IsUpgradeOpened(const std::string& upgrade) const;
    bool IsMachineOpened(const std::string& machineName) const;
    bool IsFoodUpgrade(const std::string& upgrade) const;

    // Ads, price, status, recommendation.
    int GetWatchedAdCount(const std::string& upgrade) const;
    void IncrementAdWatchedCount(const std::string& upgrade);
    int GetNeededAdCountForUpgrade(const std::string& upgrade) const;
    int GetLimitedAdCountForUpgrade(const std::string& upgrade) const;
    int GetAdUpgradePriceReduction(const std::string& upgrade, int adsAmount) const;
    int GetUpgradePrice(const UpgradeInfo* info) const;
    bool CanShowAdUpgradeButton(const UpgradeInfo* info) const;
    UpgradeStatus GetUpgradeStatus(const UpgradeInfo* info) const;
    int GetNextGroupedUpgradeUnlockLevel(const UpgradeInfo* info) const;
    int GetRecommendationLevel(const UpgradeInfo* info) const;
    bool IsRecommended(const UpgradeInfo* info) const;
    static bool IsRecommended(const UpgradeInfo* info, int level, const LevelId& levelId);
    bool CheckGroup(const UpgradeInfo* info, UpgradesGroup group) const;

    // Counts.
    int GetAvailableToBuyUpgradeLevelsCount(bool showOnlyRecommended) const;
    int GetBoughtUpgradesCount() const;
    std::vector<const UpgradeLevelInfo*> GetAvailableToPurchaseUpgrades(bool checkForSoftBalance) const;
    bool IsAllUpgraded(UpgradesGroup group) const { return IsAllUpgraded(GetUpgradesInfo(), group); }
    bool IsAllUpgraded(const UpgradeList& upgrades, UpgradesGroup group) const;

    // Actions.
    bool TryBuyUpgrade(const UpgradeInfo* info, int price, bool showWindows);
    void PurchaseUpgrade(const UpgradeInfo* info);
    bool IsShownUpgradeInRestaurant(const std::string& upgrade) const;
    void AddShownUpgradeInRestaurant(const std::string& upgrade);
    bool ShouldAutoShowUpgradeWindow() const;
    void ShowUpgradeWindow(std::function<void()> onCloseCallback);

    // Developer actions (the cheat menu).
    void ResetUpgrades();
    void UpgradeAllRecommendedOnce();
    void UpgradeAllToMaxAvailable();
    // Sets a bought level directly; its effect is shown again in the kitchen.
    void SetCurrentUpgradeLevel(const std::string& upgrade, int level);
    // Keeps an upgrade closed whatever its unlock level (a machine switched off for a test run).
    void SetUpgradeOpened(const std::string& upgrade, bool opened);

private:
    std::shared_ptr<const ::Dozered::Core::Config::UpgradesInfo> Config() const;
    static LevelId ProgressLevel();
    void OnUpdateProgress(const Events::UpdateProgress& update);
    void SetTarget(LevelId level);

    LevelId _level;
    std::shared_ptr<const ::Dozered::Core::Config::UpgradesInfo> _fixedUpgrades;
    std::set<std::string> _closed;
    QF::Events::Action<Events::UpdateProgress> _onUpdateProgress;
    bool _subscribed = false;
};

}  // namespace Dozered::Manager
