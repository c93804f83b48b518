#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "analytics/client/AnalyticsEvents.h"
#include "config/codecs/RateDialogueTriggerType.h"
#include "config/model/UpgradesInfo.h"
#include "values/LevelId.h"
#include "core/manager/BaseManager.h"
#include "foundation/events/EventBus.h"
#include "meta/manager/MetaScreenManager.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowController.h"

namespace Dozered::Meta {

// Opens the meta scene's windows.
class MetaWindowsHelper : public ::Dozered::Common::UI::CommonWindowsHelper {
public:
    static constexpr const char* StartLevelWindow = "StartLevelWindow";
    static constexpr const char* EndOfContentWindow = "EndOfContentWindow";

    void DeInit() {
        CommonWindowsHelper::DeInit();
        _deinitialised = true;
    }
    bool IsDeinitialised() const { return _deinitialised; }

    using WindowSetUp = std::function<void(::Dozered::Common::UI::BaseWindow&)>;
    // Prepares the start-level window for the meta scene's level (its play button
    // among it); the layer that builds that window sets it.
    static WindowSetUp& StartLevelWindowSetUp() {
        static WindowSetUp setUp;
        return setUp;
    }
    // Shown now, or queued behind the open window.
    void ShowStartLevelWindow() {
        ShowOrEnqueueSingleWindow(::Dozered::Common::UI::WindowType{StartLevelWindow}, [](::Dozered::Common::UI::BaseWindow& window) {
            if (const auto& setUp = StartLevelWindowSetUp()) setUp(window);
            ShowIt(window);
        });
    }
    void TryShowEndOfContentWindow() {
        ShowOrEnqueueSingleWindow(::Dozered::Common::UI::WindowType{EndOfContentWindow}, ShowIt);
    }

private:
    static void ShowIt(::Dozered::Common::UI::BaseWindow& window) {
        if (auto* controller = window.Controller()) controller->Show();
    }
    bool _deinitialised = false;
};

}  // namespace Dozered::Meta

namespace Dozered::Manager {

// The rate-the-game dialog. Until the rate rules are built it answers what it was
// told (by default that the feature is off) and shows the plain rate window.
class RateDialogManager : public Core::Manager::BaseManager<RateDialogManager> {
public:
    using Answer = ::Dozered::Analytics::CanShowRateWindowResult;
    static constexpr const char* RateWindow = "RateWindow";

    Answer CanShowRateDialog(Core::Config::RateDialogueTriggerType, bool countCurrentLevelAsCompleted) const {
        (void)countCurrentLevelAsCompleted;
        return _answer;
    }
    void SetCanShowRateDialogAnswer(Answer answer) { _answer = answer; }
    // Whether a dialog was shown; completes once it closed.
    engine::Task<bool> TryShowRateDialogByTrigger(Core::Config::RateDialogueTriggerType type,
                                                  engine::CancellationToken token) {
        if (CanShowRateDialog(type, false) != Answer::CanShow) co_return false;
        auto shown = ::Dozered::Common::UI::CommonWindowsHelper::ShowWindowAsync(
            ::Dozered::Common::UI::WindowType{RateWindow},
            [](::Dozered::Common::UI::BaseWindow& window) {
                if (auto* controller = window.Controller()) controller->Show();
            },
            std::move(token));
        co_await shown;
        co_return true;
    }

private:
    Answer _answer = Answer::SkipFeatureDisabled;
};

// The restaurant upgrades of the level's restaurant.
class UpgradeManager : public Core::Manager::BaseManager<UpgradeManager> {
public:
    // `upgrades`: the upgrade records of the level's restaurant, none when it has none.
    explicit UpgradeManager(::Dozered::Common::LevelId level,
                            std::shared_ptr<const ::Dozered::Core::Config::UpgradesInfo> upgrades = nullptr)
        : _level(std::move(level)), _upgrades(std::move(upgrades)) {}
    const ::Dozered::Common::LevelId& Level() const { return _level; }

    // The restaurant's record of the upgrade; none for a name it does not list.
    const ::Dozered::Core::Config::UpgradeInfo* GetUpgradeInfo(const std::string& upgrade) const {
        return _upgrades ? _upgrades->GetUpgradeByName(upgrade) : nullptr;
    }
    // The record of the upgrade's current level, the level kept within the
    // upgrade's levels; none for an unknown upgrade or one without levels.
    const ::Dozered::Core::Config::UpgradeLevelInfo* GetCurrentUpgradeLevelInfo(const std::string& upgrade) const {
        const auto* info = GetUpgradeInfo(upgrade);
        if (!info || info->Levels.empty()) return nullptr;
        const int last = static_cast<int>(info->Levels.size()) - 1;
        return &info->Levels[static_cast<size_t>(std::clamp(GetCurrentUpgradeLevel(upgrade), 0, last))];
    }
    // No upgrade bought yet unless one was set.
    int GetCurrentUpgradeLevel(const std::string& upgrade) const {
        const auto found = _levels.find(upgrade);
        return found == _levels.end() ? 0 : found->second;
    }
    void SetCurrentUpgradeLevel(const std::string& upgrade, int level) {
        _levels[upgrade] = level;
        _shown.erase(upgrade);
    }
    // Every named upgrade is open unless it was closed; "None" names none.
    bool IsUpgradeOpened(const std::string& upgrade) const {
        return !upgrade.empty() && upgrade != "None" && !_closed.contains(upgrade);
    }
    void SetUpgradeOpened(const std::string& upgrade, bool opened) {
        if (opened) _closed.erase(upgrade);
        else _closed.insert(upgrade);
    }
    // Whether the kitchen showed the effect of the upgrade's current level; buying a level clears it.
    bool IsShownUpgradeInRestaurant(const std::string& upgrade) const { return _shown.contains(upgrade); }
    void AddShownUpgradeInRestaurant(const std::string& upgrade) { _shown.insert(upgrade); }

    // The upgrades panel's counts: the levels that could be bought now (only
    // the recommended ones, or all), and the levels bought. Until the upgrade
    // rules are built the buyable counts are what was set.
    int GetAvailableToBuyUpgradeLevelsCount(bool showOnlyRecommended) const {
        return showOnlyRecommended ? _recommendedToBuy : _availableToBuy;
    }
    void SetAvailableToBuyUpgradeLevelsCount(int available, int recommended) {
        _availableToBuy = available;
        _recommendedToBuy = recommended;
    }
    int GetBoughtUpgradesCount() const {
        int bought = 0;
        for (const auto& [upgrade, level] : _levels) bought += level;
        return bought;
    }

private:
    ::Dozered::Common::LevelId _level;
    std::shared_ptr<const ::Dozered::Core::Config::UpgradesInfo> _upgrades;
    std::map<std::string, int> _levels;
    std::set<std::string> _closed;
    int _availableToBuy = 0;
    int _recommendedToBuy = 0;
    std::set<std::string> _shown;
};

}  // namespace Dozered::Manager
