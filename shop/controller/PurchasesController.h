#pragma once

#include <chrono>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/LevelEvents.h"
#include "foundation/util/TimeDelta.h"
#include "progress/controller/LevelStarted.h"
#include "core/state/BaseStateController.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "foundation/events/Delegate.h"
#include "foundation/events/EventBus.h"
#include "foundation/logging/LogCallbacks.h"
#include "shop/offers/SalesExternalInfoProvider.h"
#include "shop/purchases/IIapController.h"
#include "shop/purchases/PurchasesControllerState.h"

namespace platform::store {
class SimulatedStore;
}

namespace Dozered::Manager {
class IBundlesSource;
}

namespace Dozered::Core::Config {
class CountryPurchaseConversionConfig;
class PurchaseInfo;
class PurchasesConfig;
class PurchaseViewInfo;
class RewardPackInfo;
enum class PurchaseType : int32_t;
enum class SaleShowTrigger : int32_t;
}  // namespace Dozered::Core::Config

namespace Dozered::Core::Controller {
class DefsController;
}

namespace Dozered::Core::Controller::Sales {
class ISaleArt;
class SaleItemsAsset;
class SalesSubController;
}  // namespace Dozered::Core::Controller::Sales

namespace Dozered::Core::Controller {

// Key "purchases". Everything the player buys: the real-money purchase road
// through a purchase back-end, the purchase history with the payer status, and
// the first-purchase double-reward period. It grants nothing itself: the
// rewards of a purchase are queued on the purchases reward track.
class PurchasesController : public Core::State::BaseStateController<Core::Controller::State::PurchasesControllerState,
                                                                    Core::Controller::State::BaseState> {
public:
    using PurchaseInfo = Config::PurchaseInfo;
    using DateTime = std::chrono::system_clock::time_point;

    static constexpr float SaleUpdateInterval = 60;
    static constexpr std::string_view RubCurrencyCode = "RUB";
    static constexpr std::string_view SimulateRuStoreCountryKey = "PurchasesController.SimulateRuStoreCountry";
    static constexpr std::string_view SimulatePurchaseFailKey = "PurchasesController.SimulatePurchaseFail";
    // A pending purchase older than this is dropped at load.
    static constexpr std::chrono::hours PendingPurchaseLifetime{14 * 24};
    // Who hears of each verified real-money purchase with its price (the ad
    // system, which the game sets up above the shop); none by default.
    static void SetVerifiedPurchaseListener(std::function<void(double price)> listener);
    static bool HasVerifiedPurchaseListener();

    // Buys from the store given, through the store's purchase back-end (or the rouble payment service's).
    PurchasesController(Core::State::GameState& owner, DefsController& defs,
                        std::shared_ptr<platform::store::SimulatedStore> store);
    // The store this game state's purchases buy from.
    const std::shared_ptr<platform::store::SimulatedStore>& Store() const { return _store; }
    ~PurchasesController() override;

    void Init() override;
    void Load(std::shared_ptr<BaseState> obj) override;
    void PostLoad() override;
    void TryRefreshConfig() override;
    void Update() override;
    void Reset() override;

    // Fired whenever a wait for the back-end ends with it ready.
    QF::Events::EventBus<> OnIapControllerReady;

    // Real-money purchases.
    bool TryStartPurchase(const std::string& purchaseName);
    void ProcessIapPurchase(const UpdatedPurchaseState& state);
    std::string GetFullProductId(const std::string& shortProductId) const;
    std::vector<std::string> GetAllProductIds() const;
    std::string GetPriceString(const std::string& purchaseName) const;
    std::optional<std::string> GetIsoCurrencyCode() const;
    std::string AmazonUserId() const;
    std::optional<std::string> CurrentIapControllerName() const;
    // The current back-end takes rouble payments through the payment service.
    bool IsYooMoneyActive() const;

    // Queries.
    std::shared_ptr<PurchaseInfo> GetPurchaseInfo(const std::string& name) const;
    std::shared_ptr<Config::RewardPackInfo> GetRewardPackForPurchase(const PurchaseInfo* purchase) const;
    std::shared_ptr<Config::PurchaseViewInfo> GetPurchaseViewByName(const std::string& viewName) const;
    std::shared_ptr<Config::PurchaseViewInfo> GetViewForPurchase(const PurchaseInfo* purchase) const;
    std::shared_ptr<Config::PurchaseViewInfo> GetFirstViewForPurchase(const PurchaseInfo* purchase) const {
        return GetViewForPurchase(purchase);
    }
    std::vector<std::shared_ptr<PurchaseInfo>> GetPurchaseInfosByType(Config::PurchaseType type) const;
    std::vector<std::shared_ptr<PurchaseInfo>> GetBestOfferPacks(Config::PurchaseType type, int32_t maxCount,
                                                                 float defaultMostExpensivePack) const;
    bool IsPayer() const { return _state->PlayerInfo.IsPayer(); }
    float TotalMoneySpent() const { return _state->PlayerInfo.TotalMoneySpent(); }
    bool SortPriceByDescending() const;

    // The first-purchase double reward.
    QF::Utils::TimeDelta DoubleFirstPurchasePeriod() const;
    QF::Utils::TimeSpan LeftDoublePurchaseTime() const;
    bool IsDoubleFirstPurchaseStarted() const;
    bool IsDoubleFirstPurchaseActive() const;
    void RegisterDoublePurchasePeriodStart();

    // Purchase reports.
    void LogPurchaseToAnalytics(const QF::StorePurchaseWrapper::TransactionData* transaction,
                                const PurchaseInfo& definition, const UpdatedPurchaseState& state);
    static void LogLooseRevenue(float price);
    void UpdateAnalyticsProps() const { UpdatePurchaseAnalytics(); }

    // Offers paid with ads, coins or for free, and the offers owed for free.
    bool TryProcessAdSalePurchase(const std::string& purchaseName);
    bool TryProcessHardSalePurchase(const std::string& purchaseName, const std::string& source);
    bool TryProcessFreeSalePurchase(const std::string& purchaseName);
    void SavePendingFreePurchase(const std::string& purchaseName);
    void RemoveFromPendingFreePurchases(const std::string& purchaseName);
    // A purchase recorded without payment (compensations).
    void AddFakePurchase(const std::string& productId, const std::string& productName, float price);

    // The offers engine, for the rest of the game.
    Sales::SalesSubController* SalesSubController() const { return _sales.get(); }
    // The sales' art as the background loader fetches it; none without an engine or with art of no bundles.
    std::shared_ptr<::Dozered::Manager::IBundlesSource> SalesBundlesSource() const;
    std::vector<std::string> VisibleRegularSales() const;
    std::vector<State::SaleState>* ActiveSalesStates() { return &_state->ActiveSales; }
    std::shared_ptr<Sales::SaleItemsAsset> GetSaleResources(const std::string& saleName) const;
    std::vector<std::string> GetAvailableToAutoOpenSales(const std::vector<Config::SaleShowTrigger>& triggers);
    void TryShowNewRegularSales(Config::SaleShowTrigger trigger);
    int32_t GetRemainingSalePurchasesCounter(const PurchaseInfo& info) const;
    void TryIncreasedSaleAdWatchedCounter(const std::string& saleName);
    void AddOneTimeOfferToShownState(const PurchaseInfo& info);
    int32_t GetSaleAdWatchCount(const std::string& saleName) const;
    bool IsFiniteSale(const std::string& saleName) const;
    bool IsOneTimeOffer(const std::string& saleName) const;
    QF::Utils::TimeSpan GetLeftSaleTime(const std::string& saleName) const;
    std::shared_ptr<PurchaseInfo> GetSaleInfo(const std::string& saleName) const;
    void TryForceUpdateSale();

    // What the offers engine is built over; tests give their own rule inputs and art.
    struct SalesDependencies {
        std::unique_ptr<Sales::SalesExternalInfoProvider> Info;
        std::shared_ptr<Sales::ISaleArt> Art;
        QF::Init::LogCallback Log;
    };
    using SalesDependenciesFactory = std::function<SalesDependencies(Core::State::GameState&)>;
    static void SetSalesDependenciesForTests(SalesDependenciesFactory factory);

    // Debug switches; false in production builds whatever is stored.
    bool SimulatePurchaseFail() const;
    void SetSimulatePurchaseFail(bool value);
    bool SimulateRuStoreCountry() const;
    void SetSimulateRuStoreCountry(bool value);

    const State::PurchasesControllerState& StateRecord() const { return *_state; }
    State::PlayerPurchaseInfo& PlayerInfo() { return _state->PlayerInfo; }
    IIapController* CurrentIapController() const { return _iapController.get(); }

    // The store name of this build: "GP", "AMAZON", "AS", "MS"; empty (logged) for any other.
    static std::string GetCurrentStoreName();

private:
    // Stops the sales engine and lets it go with the record it works on.
    void DropSalesEngine();
    void LoadConfigs();
    DateTime Now() const;
    // Rebuilds the table of active purchase definitions: the first definition of every name.
    void UpdatePurchases();
    void DropExpiredPendingPurchases();
    // The analytics' payer properties: the count of real-money purchases and the money spent.
    void UpdatePurchaseAnalytics() const;
    void InitIapController();
    void StartWaitingIapControllerReady();
    void CheckIapControllerReady();
    void TryRestartIap();
    // The rouble back-end is chosen while the store's currency is "RUB" in Google Play builds with the switch on.
    void TryStartCheckCurrencyCode();
    void CheckCurrencyCode();
    bool IsYooMoneyAllowed() const;
    // `source` is the back-end that reported the result: only it may finish the transaction.
    void ProcessIapPurchase(const UpdatedPurchaseState& state, IIapController* source);
    // A paid transaction's definition when it has no active one: any definition of
    // the name, else the first whose store product id is the transaction's.
    std::shared_ptr<PurchaseInfo> FindDefinitionInWholeConfig(const std::string& name,
                                                              const std::string& fullProductId) const;
    void KeepForCompensation(const QF::StorePurchaseWrapper::TransactionData& transaction);
    bool WasGranted(const std::string& transactionId) const;
    void RememberGranted(const std::string& transactionId);
    void FireStateUpdated(const PurchaseInfo* product, bool success, PurchaseFailReason reason) const;
    static float RealTimeSinceStartup();
    void ProcessPendingFreePurchases();
    // What every purchase of an offer outside the store ends with.
    void ProcessNonIapSalePurchase(const PurchaseInfo& definition, const std::string& rewardSource,
                                   const std::string& paymentWay, bool allowMultiplier);
    SalesDependencies MakeSalesDependencies();

    DefsController* _defs;
    std::shared_ptr<platform::store::SimulatedStore> _store;
    std::shared_ptr<Config::PurchasesConfig> _config;
    std::shared_ptr<Config::CountryPurchaseConversionConfig> _conversionConfig;
    std::vector<std::shared_ptr<PurchaseInfo>> _activePurchases;
    float _lastSaleUpdateTime = 0;
    bool _isInLevel = false;
    std::shared_ptr<IIapController> _iapController;
    // Replaced back-ends stay alive: a result one still delivers is still granted.
    std::vector<std::shared_ptr<IIapController>> _retiredIapControllers;
    QF::Utils::AsyncUpdater::IntervalAsyncUpdater _checkCurrencyCodeUpdater;
    bool _waitingIapControllerReady = false;
    QF::Events::Action<Events::LevelStarted> _onLevelStarted;
    QF::Events::Action<Events::LevelFinished> _onLevelFinished;
    std::unique_ptr<Sales::SalesSubController> _sales;
    bool _wasSalesSessionResetInfoCalled = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Dozered::Core::Controller
