#pragma once

#include <memory>
#include <optional>
#include <string>

#include "analytics/controller/IAnalyticsSubController.h"
#include "core/events/AppEvents.h"
#include "core/events/BoosterEvents.h"
#include "core/events/EconomyEvents.h"
#include "core/events/LevelEvents.h"
#include "progress/controller/LevelStarted.h"
#include "core/events/MetaEvents.h"
#include "core/events/SceneEvents.h"
#include "core/events/SettingsEvents.h"
#include "core/events/ShopEvents.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "util/localization/SettingsLanguageChanged.h"

// The analytics sub-controllers that watch one area of the game each and turn
// what happens there into analytics user properties and events.
namespace Dozered::Core::Controller::Analytics {

// Adds every sub-controller to the analytics controller, in their one order.
void AddAnalyticsSubControllers(AnalyticsController& owner);

// The configuration version: first seen, last seen, and each change.
class VersionAnalyticsSubController final : public BaseAnalyticsSubController {
public:
    static constexpr const char* LastConfigVersionKey = "last_config_version";
    static constexpr const char* StartConfigVersionKey = "start_config_version";
    static constexpr const char* StartAppVersionKey = "start_app_version";

    void Init(AnalyticsController& owner) override;
    void PostInit() override;
    void UpdateUserProperties();

private:
    void RefreshEvents();
    void OnConfigVersionUpdated(const Events::ConfigVersionUpdated& payload);
    std::string Saved(const char* key) const;
};

// The active A/B test groups.
class AbTestAnalyticsSubController final : public BaseAnalyticsSubController {
public:
    static constexpr const char* Prefix = "ab_test_";

    void Init(AnalyticsController& owner) override;
    void PostInit() override { UpdateUserProperties(); }
    void UpdateUserProperties();

private:
    void OnChangedVariant(const Events::AbTestChangedVariant&) { UpdateUserProperties(); }
    void OnStarted(const Events::AbTestStarted& payload);
    void OnRemoved(const Events::AbTestRemoved& payload);
};

// The soft and prestige currency balances.
class BalanceAnalyticsSubController final : public BaseAnalyticsSubController {
public:
    void Init(AnalyticsController& owner) override;
    void PostInit() override { UpdateUserProperties(); }
    void UpdateUserProperties();

private:
    void OnCurrencyChanged(const Events::CurrencyChanged&) { UpdateUserProperties(); }
};

// The booster stock and its worth in soft currency.
class BoostersAnalyticsSubController final : public BaseAnalyticsSubController {
public:
    void Init(AnalyticsController& owner) override;
    void PostInit() override { UpdateUserProperties(); }
    void UpdateUserProperties();

private:
    void OnAmountChanged(const Events::BoosterAmountChanged&) { UpdateUserProperties(); }
    // The stock is read at the next level start instead.
    void OnEndlessChanged(const Events::BoosterEndlessChanged&) {
        if (!_levelStarted) UpdateUserProperties();
    }
    void OnLevelStarted(const Events::LevelStarted&) {
        UpdateUserProperties();
        _levelStarted = true;
    }
    void OnLevelFinished(const Events::LevelFinished&) { _levelStarted = false; }

    bool _levelStarted = false;
};

// Lives: their count, purchases and running out.
class EnergyAnalyticsSubController final : public BaseAnalyticsSubController {
public:
    void Init(AnalyticsController& owner) override;
    void PostInit() override { UpdateUserProperties(); }
    void UpdateUserProperties();

private:
    void OnEnergyChanged(const Events::EnergyChanged& payload);
    void OnEndlessEnergyChanged(const Events::EndlessEnergyChanged&) { UpdateUserProperties(); }
    void OnEnergyDepleted(const Events::EnergyDepleted& payload);
    void OnLevelFinished(const Events::LevelFinished& payload);
};

// The player moving to another restaurant.
class EpisodeProgressAnalyticsSubController final : public BaseAnalyticsSubController {
public:
    void Init(AnalyticsController& owner) override;
    void PostInit() override {}

private:
    void OnEpisodeChanged(const Events::EpisodeChanged& payload);
};

// The device and its connection.
class SystemAnalyticsSubController final : public BaseAnalyticsSubController {
public:
    void Init(AnalyticsController& owner) override;
    void PostInit() override;

private:
    void OnReachabilityChanged(const Events::NetworkReachabilityChanged& payload);
    void OnLanguageChanged(const QF::Localization::Events::SettingsLanguageChanged& payload);
    void SetInternetConnection(bool reachable);
};

// Upgrade purchases.
class UpgradeAnalyticsController final : public BaseAnalyticsSubController {
public:
    void Init(AnalyticsController& owner) override;
    void PostInit() override { UpdateUserProperties(); }

private:
    // The shop counts of the scene's upgrade manager; nothing in a scene without one.
    void UpdateUserProperties();
    void OnUpgradesPanelShown(const Events::UpgradesPanelShown& payload);
    void OnUpgradePurchased(const Events::UpgradePurchased& payload);
    void OnSceneLoadCompleted(const Events::SceneLoadCompleted& payload);
};

// Sessions: the first interaction, the end of the previous session and the start of this one.
class SessionSubController final : public BaseAnalyticsSubController {
public:
    void PostInit() override;
};

// The first-purchase doubling.
class IapAnalyticsSubController final : public BaseAnalyticsSubController {
public:
    void Init(AnalyticsController& owner) override;
    void PostInit() override { UpdateUserProperties(); }
    void UpdateUserProperties();

private:
    void OnStarted(const Events::DoublePurchaseStarted&) { UpdateUserProperties(); }
    void OnEnded(const Events::DoublePurchaseEnded&) { UpdateUserProperties(); }
};

// The player's account at the Amazon store, once the store knows it.
class AmazonUserIdAnalyticsSubController final : public BaseAnalyticsSubController {
public:
    static constexpr const char* PropertyName = "amazon_user_id";
    static constexpr float UpdateInterval = 1;

    void PostInit() override;
    void Reset() override;
    const std::optional<std::string>& AmazonUserId() const { return _amazonUserId; }

private:
    void Update();
    void TryUpdateAmazonUserId();

    std::optional<std::string> _amazonUserId;
    std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _intervalAsyncUpdater;
};

// The back-end login: its kind and the profile id. Keeps no owner.
class BrainCloudAnalyticsSubController final : public BaseAnalyticsSubController {
public:
    void Init(AnalyticsController& owner) override;
    void PostInit() override { UpdateUserProperties(); }
    void UpdateUserProperties();
};

// The scene the application showed last, kept for the report of how it ended.
class ApplicationCloseAnalyticsSubController final : public BaseAnalyticsSubController {
public:
    static constexpr const char* LastActiveSceneKey = "LastActiveScene";

    void Init(AnalyticsController& owner) override;
    // On Android: how the last process ended, from the device's records.
    void PostInit() override;
    // The device's name of an exit-reason code ("Unknown" for a code it has no name for).
    static const char* ExitReasonName(int code);

private:
    void OnSceneLoadCompleted(const Events::SceneLoadCompleted& payload);
};

}  // namespace Dozered::Core::Controller::Analytics
