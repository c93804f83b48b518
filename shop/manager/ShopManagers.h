#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/model/PurchasesConfig.h"
#include "core/manager/BaseManager.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "shop/purchases/IIapController.h"

namespace Dozered::Manager {

// The windows the shop's scene service opens; the scene's window helper provides them.
class IPurchaseWindows {
public:
    virtual ~IPurchaseWindows() = default;
    virtual void ShowPurchaseFailedWindow(Core::Controller::PurchaseFailReason reason) = 0;
    // The reward window of the purchases track; hideAction runs when it closes, or at once when nothing is pending.
    virtual void TryShowPurchaseRewardWindow(std::function<void()> hideAction) = 0;
    // Opens a sale's window; "player" or "auto" is the open reason. onClosed runs when it closes.
    virtual void RunSaleWindowFlow(const Core::Config::PurchaseInfo& sale, const std::string& openReason,
                                   std::function<void()> onClosed) = 0;
};

// The scene's shop service: the buy entry point, price texts, the shop's lists,
// sale windows and the timer that ends the first-purchase double-reward period.
// Its data lives in the purchases controller.
class PurchaseManager : public Core::Manager::BaseManager<PurchaseManager> {
public:
    using PurchaseInfo = Core::Config::PurchaseInfo;
    using PurchaseList = std::vector<std::shared_ptr<PurchaseInfo>>;

    explicit PurchaseManager(std::shared_ptr<IPurchaseWindows> windows = nullptr);

    bool TryPurchaseItem(const std::string& itemName);
    void ShowPurchaseResultWindow(bool success, const PurchaseInfo* packInfo, Core::Controller::PurchaseFailReason reason,
                                  std::function<void()> hideAction);
    std::string GetPriceString(const std::string& purchaseName) const;
    std::shared_ptr<PurchaseInfo> GetPurchaseInfoByName(const std::string& name) const;
    PurchaseList GetAllBundles(bool sortPacks) const;
    PurchaseList GetCurrencyPacks(int32_t minCount, int32_t maxCount) const;
    PurchaseList GetAllNoAdsPurchaseInfo() const;
    PurchaseList GetBestCurrencyPacks(int32_t maxCount) const;
    PurchaseList GetBestBundles(int32_t maxCount) const;
    void TryShowSaleWindow(const std::string& saleName);
    void ShowSaleWindow(const std::string& saleName, std::function<void()> onClosed);
    void RegisterDoublePurchaseStart();
    bool IsDoublePurchaseTimerRunning() const { return _intervalAsyncUpdater && _intervalAsyncUpdater->IsActive(); }

private:
    void TryInitDoublePurchaseTimer();

    std::shared_ptr<IPurchaseWindows> _windowsHelper;
    std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _intervalAsyncUpdater;
};

// What the no-ads offer asks of the advertisement state, which lives above the
// shop; the composition sets these. Unset, no-ads is never endless, ads show
// from level 0, the offer was never shown and no interstitial is skipped.
struct NoAdsAdvertising {
    using DateTime = std::chrono::system_clock::time_point;
    std::function<bool()> IsEndlessNoAdsActive;
    // The first level with an interstitial or a banner, whichever comes first.
    std::function<int32_t()> MinLevelWithNoAdAffectedPlacement;
    std::function<DateTime()> NoAdsLastShownDate;
    std::function<bool()> NextInterstitialWillBeSkipped;

    static NoAdsAdvertising& Current();

    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("IsEndlessNoAdsActive", IsEndlessNoAdsActive);
        visit("MinLevelWithNoAdAffectedPlacement", MinLevelWithNoAdAffectedPlacement);
        visit("NoAdsLastShownDate", NoAdsLastShownDate);
        visit("NextInterstitialWillBeSkipped", NextInterstitialWillBeSkipped);
    }
};

// Which no-ads pack is on offer, and where it may show.
class NoAdsOfferManager : public Core::Manager::BaseManager<NoAdsOfferManager> {
public:
    using PurchaseInfo = Core::Config::PurchaseInfo;
    using DateTime = std::chrono::system_clock::time_point;

    std::shared_ptr<PurchaseInfo> GetCurrentNoAdsInfo() const;
    bool HasNoAdsOffer() const { return GetCurrentNoAdsInfo() != nullptr; }
    bool HasEndlessNoAdsOffer() const;
    int32_t MinLevelWithNoAdAffectedPlacement() const;
    bool IsNoAdsOfferAvailableOnMeta() const;
    bool IsPlacementAvailableToShow() const;
    bool NeedToAutoShowOffer() const;
    bool IsFirstShowWithEcpm() const;
    DateTime LastShownDate() const;
};

}  // namespace Dozered::Manager
