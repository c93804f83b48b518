/*
 * Registers the shop's windows as built-in template components and gives the purchase manager its
 * way of opening them. The manager sees just the IPurchaseWindows interface, behind which a
 * private class hands requests to the windows helper. A sale takes the longest path: it is looked
 * up again by name, then a coroutine waits for the helper's flow and reports the close.
 * Registration also sets up the sprite record reader and the field reader that fills the shop
 * window's pack icons.
 */
#include "shop/ui/ShopWindowTypes.h"

#include "core/state/GameState.h"
#include "engine/async/Task.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/bundles/LoadedAsset.h"
#include "shop/controller/PurchasesController.h"
#include "shop/manager/ShopManagers.h"
#include "shop/ui/purchase/SmallPurchaseWindows.h"
#include "shop/ui/sale/SaleWindow.h"
#include "shop/ui/shop/ShopWindow.h"
#include "ui/windows/BuiltInWindowType.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace Dozered::Shop::UI {

namespace {

// Opens the purchase windows through the scene's windows helper.
class HelperPurchaseWindows final : public Manager::IPurchaseWindows {
public:
    explicit HelperPurchaseWindows(std::shared_ptr<Common::UI::CommonWindowsHelper> helper)
        : _helper(std::move(helper)) {}

    void ShowPurchaseFailedWindow(Core::Controller::PurchaseFailReason reason) override {
        // Without a helper the failure is dropped silently, as there is no callback to tell.
        if (_helper) _helper->TryShowPurchaseFailedWindow(reason);
    }
    void TryShowPurchaseRewardWindow(std::function<void()> hideAction) override {
        Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow(std::move(hideAction),
                                                                   Core::Rewards::RewardsTrack::AllPurchases,
                                                                   Common::UI::RewardTitleInfo::PurchaseResult);
    }
    void RunSaleWindowFlow(const Core::Config::PurchaseInfo& sale, const std::string& openReason,
                           std::function<void()> onClosed) override {
        // The window keeps the running sale's own record.
        auto* state = Core::State::GameState::Instance();
        // The lookup goes by name, so the caller's record is read just during this call; without a
        // game state the result is null.
        auto info = state ? state->Require<Core::Controller::PurchasesController>().GetSaleInfo(sale.Name) : nullptr;
        // With nothing to show, the close is reported at once, so a caller waiting for onClosed
        // still gets its call.
        if (!_helper || !info) {
            if (onClosed) onClosed();
            return;
        }
        auto flow = Run(_helper, std::move(info), openReason, std::move(onClosed));
        // A flow still waiting on its window is detached, since no one here keeps the task.
        if (!flow.IsCompleted()) std::move(flow).Forget();
    }

private:
    // Parameters are taken by value because the coroutine can suspend past the caller's return,
    // when references would dangle. Its own helper pointer also keeps the helper alive for the
    // whole wait.
    static engine::Task<void> Run(std::shared_ptr<Common::UI::CommonWindowsHelper> helper,
                                  std::shared_ptr<Core::Config::PurchaseInfo> sale, std::string reason,
                                  std::function<void()> onClosed) {
        auto flow = helper->RunSaleWindowFlow(std::move(sale), std::move(reason));
        co_await flow;
        if (onClosed) onClosed();
    }

    std::shared_ptr<Common::UI::CommonWindowsHelper> _helper;
};

}  // namespace

void ShopWindowTypes::Register() {
    using Common::UI::RegisterBuiltInWindowType;
    RegisterBuiltInWindowType<SaleWindow>(SaleWindow::ComponentName);
    RegisterBuiltInWindowType<PurchaseFailWindow>(PurchaseFailWindow::ComponentName);
    RegisterBuiltInWindowType<NoAdsOfferWindow>(NoAdsOfferWindow::ComponentName);
    RegisterBuiltInWindowType<OneTimeOfferConfirmWindow>(OneTimeOfferConfirmWindow::ComponentName);
    RegisterBuiltInWindowType<ShopWindow>(ShopWindow::ComponentName);
    // The shop's template names the coin packs' pictures of its bundle.
    ShopSpriteSetup::RegisterReader();
    engine::AssetReaders::Instance().RegisterFields<ShopWindow>(
        ShopWindow::ComponentName, [](ShopWindow& window, const nlohmann::json& fields, engine::AssetReadContext& context) {
            const auto setup = fields.find("ShopSpriteSetup");
            // Without the record the packs show the drawn discs.
            if (setup != fields.end() && setup->is_string())
                window.PackIcons = context.Load<ShopSpriteSetup>(setup->get<std::string>());
        });
}

std::shared_ptr<Manager::IPurchaseWindows> ShopWindowTypes::PurchaseWindows(
    std::shared_ptr<Common::UI::CommonWindowsHelper> windowsHelper) {
    return std::make_shared<HelperPurchaseWindows>(std::move(windowsHelper));
}

}  // namespace Dozered::Shop::UI
