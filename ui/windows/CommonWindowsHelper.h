#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "config/codecs/BoosterType.h"
#include "config/codecs/PurchaseFailReason.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "foundation/events/Delegate.h"
#include "ui/windows/WindowSetUps.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/RewardTitleInfo.h"
#include "ui/windows/WindowType.h"
#include "values/RewardsTrack.h"

namespace Dozered::Events {
struct WindowHide;
}
namespace Dozered::Core::Config {
class PurchaseInfo;
}

namespace Dozered::Common::UI {

class WindowManager;

// The heading of the reward window: its text, back and kind.
using RewardTitleInfo = Core::Rewards::RewardTitleInfo;
// The colour of the reward window's tray.
enum class RewardTrayType : int32_t { Default = 0, Purple = 1, Pink = 2, Gold = 3 };

// How a sale window ended.
enum class SaleWindowFinishReason {
    None = 0,
    Failed = 1,
    ClosedByCloseButton = 2,
    BoughtAdSale = 3,
    BoughtIapSale = 4,
    BoughtHardSale = 5,
    BoughtFreeSale = 6
};
struct SaleWindowFinishResult {
    SaleWindowFinishReason Reason = SaleWindowFinishReason::None;
    Core::Controller::PurchaseFailReason FailReason = Core::Controller::PurchaseFailReason::Unknown;
};

class CommonWindowsHelper;

// The reward window's own set-up: it hands out the track's pending rewards.
class IRewardWindow {
public:
    virtual ~IRewardWindow() = default;
    virtual void Init(const RewardTitleInfo& titleInfo, Core::Rewards::RewardsTrack track, RewardTrayType trayType) = 0;
};

// The sale window's own set-up; a sale window that is no ISaleWindow ends as closed by its button.
class ISaleWindow {
public:
    virtual ~ISaleWindow() = default;
    virtual void Setup(CommonWindowsHelper& commonWindows, std::shared_ptr<Core::Config::PurchaseInfo> purchaseInfo,
                       const std::string& reason, std::function<void(SaleWindowFinishResult)> onHideAction) = 0;
};

// What the offerwall flow and the shop's offerwall slide ask of the offerwall;
// unset parts answer "off", "not shown", "nothing", "no warning".
struct OfferwallPort {
    std::function<bool()> isEnabled;
    std::function<engine::Task<bool>()> showOfferwall;
    std::function<engine::Task<void>()> tryReceiveRewards;
    std::function<bool()> allowWarningWindow;
    std::function<engine::CancellationToken()> cancellationToken;

    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("isEnabled", isEnabled);
        visit("showOfferwall", showOfferwall);
        visit("tryReceiveRewards", tryReceiveRewards);
        visit("allowWarningWindow", allowWarningWindow);
        visit("cancellationToken", cancellationToken);
    }
};

// The one way game code opens the shared windows. The generic operations show
// any window type through the application's window manager; the openers below
// them open one common window each. One instance per scene (the meta or the
// kitchen subclass) receives the window-hide events; most operations are static.
class CommonWindowsHelper {
public:
    using Init = std::function<void(BaseWindow&)>;

    static constexpr const char* ErrorWindow = "ErrorWindow";
    static constexpr const char* NoInternetWindow = "NoInternetConnectionWindow";
    static constexpr const char* ShopWindow = "ShopWindow";
    static constexpr const char* LifePurchaseWindow = "LifePurchaseWindow";
    static constexpr const char* BoosterWindow = "BoosterWindow";
    static constexpr const char* RewardWindow = "RewardWindow";
    static constexpr const char* PurchaseFailWindow = "PurchaseFailWindow";
    static constexpr const char* SaleWindow = "SaleWindow";
    static constexpr const char* ExitConfirmationWindow = "ExitConfirmationWindow";
    static constexpr const char* OfferwallWarningWindow = "OfferwallWarningWindow";
    static constexpr const char* LoginWindow = "LoginWindow";
    static constexpr const char* LoginScreen = "LoginScreen";
    static constexpr const char* LoginInformationWindow = "LoginInformationWindow";
    static constexpr const char* InstructionWindow = "InstructionWindow";
    static constexpr const char* AttPreviewWindow = "AttPreviewWindow";
    static constexpr const char* PrivacyPreviewWindow = "PrivacyPreviewWindow";
    static constexpr const char* ConsentFormWindow = "ConsentFormWindow";
    static constexpr const char* SupportWindow = "SupportWindow";
    static constexpr const char* AchievementsWindow = "AchievementsWindow";
    static constexpr const char* UpgradesWindow = "UpgradesWindow";
    static constexpr const char* OneTimeOfferConfirmWindow = "OneTimeOfferConfirmWindow";
    static constexpr const char* NoAdsOfferWindow = "NoAdsOfferWindow";
    static constexpr const char* CustomPushRequestWindow = "CustomPushRequestWindow";
    static constexpr const char* FakeTapjoyWindow = "FakeTapjoyWindow";
    static constexpr const char* ArcheologyEventStartWindow = "ArcheologyEventStartWindow";

    CommonWindowsHelper();
    virtual ~CommonWindowsHelper();
    CommonWindowsHelper(const CommonWindowsHelper&) = delete;
    CommonWindowsHelper& operator=(const CommonWindowsHelper&) = delete;
    // Stops receiving window-hide events; the scene starter calls it when the scene goes.
    void DeInit();

    // ---- generic operations -------------------------------------------------
    // The shown window's controller holds the game's pause until something releases it.
    static void ShowWindow(const WindowType& type, Init init);
    // Completes at the first frame after the window hid; at once when the request
    // is ignored (such a window is open already).
    static engine::Task<void> ShowWindowAsync(WindowType type, Init init, engine::CancellationToken token = {});
    // Without the pause; queued while a window is open, dropped while the queue holds an action.
    static void ShowOrEnqueueSingleWindow(const WindowType& type, Init init);
    // As ShowWindowAsync; a dropped request completes at once.
    engine::Task<void> ShowOrEnqueueSingleWindowAsync(WindowType type, Init init, engine::CancellationToken token = {});
    // Fades an open window of the type out of the way (and back) without touching the stack.
    static engine::Task<void> TryFadeDownWindow(WindowType type, engine::CancellationToken token = {});
    static engine::Task<void> TryFadeUpWindow(WindowType type, engine::CancellationToken token = {});
    void DownloadWindowBundle(const WindowType& type);
    bool IsWindowDownloaded(const WindowType& type) const;
    void TryToHideAllWindows(std::function<void()> callback);

    template <typename T>
    static void ShowWindow(std::function<void(T&)> init) {
        ShowWindow(WindowType::Of<T>(), TypedInit<T>(std::move(init)));
    }
    template <typename T>
    static engine::Task<void> ShowWindowAsync(std::function<void(T&)> init, engine::CancellationToken token = {}) {
        return ShowWindowAsync(WindowType::Of<T>(), TypedInit<T>(std::move(init)), std::move(token));
    }
    template <typename T>
    static void ShowOrEnqueueSingleWindow(std::function<void(T&)> init) {
        ShowOrEnqueueSingleWindow(WindowType::Of<T>(), TypedInit<T>(std::move(init)));
    }

    // ---- openers ----------------------------------------------------------------
    static void ShowErrorWindow(ErrorWindowType type, const std::string& text, bool showSupport = false,
                                std::function<void()> onHide = {});
    // isNoAdsError: the wording of an ad that could not load, not of the network.
    static void ShowNoInternetConnectionErrorWindow(std::function<void()> onHide = {}, bool isNoAdsError = false,
                                                    const std::string& errorDetails = {});
    static void ShowNoDiskSpaceErrorWindow(std::function<void()> onHide = {});
    // Completes when the window is hidden (or at once when the token fires).
    static engine::Task<void> ShowNoInternetConnectionErrorWindowAsync(engine::CancellationToken token = {},
                                                                       std::function<void()> hideAction = {},
                                                                       bool isNoAdsError = false);
    static void TryShowShopWindow(std::function<void()> onShown, const std::string& source);
    static void TryShowShopMomentOfNeedWindow(int requiredCoinsCount, const std::string& source);
    static void TryShowEnergyWindow();
    static void TryShowBoosterWindow(const std::string& boosterName, bool momentOfNeed);
    static void TryShowExitConfirmationWindow();
    // Shows the pending rewards of the track; with none, runs hideAction at once and shows nothing.
    static void TryShowCommonRewardWindow(std::function<void()> hideAction, Core::Rewards::RewardsTrack track,
                                          std::optional<RewardTitleInfo> titleInfo = {},
                                          RewardTrayType trayType = RewardTrayType::Default);
    // As above; completes once the window has hidden (at once when there was nothing to show).
    static engine::Task<void> TryShowCommonRewardWindow(engine::CancellationToken token, std::function<void()> hideAction,
                                                        Core::Rewards::RewardsTrack track,
                                                        std::optional<RewardTitleInfo> titleInfo = {},
                                                        RewardTrayType trayType = RewardTrayType::Default);
    // Logs "purchase_failed_window_shown" once the window is being set up.
    engine::Task<void> ShowAndWaitPurchaseFailedWindow(Core::Controller::PurchaseFailReason failReason);
    void TryShowPurchaseFailedWindow(Core::Controller::PurchaseFailReason failReason);
    // Without a sale, shows nothing and reports Failed / Unknown.
    void TryShowSaleWindow(std::shared_ptr<Core::Config::PurchaseInfo> purchaseInfo, const std::string& reason,
                           std::function<void(SaleWindowFinishResult)> onHideAction);
    // The sale window, then what its result calls for: the purchase-failed or the reward window.
    engine::Task<void> RunSaleWindowFlow(std::shared_ptr<Core::Config::PurchaseInfo> purchaseInfo,
                                         std::string saleWindowOpenReason, engine::CancellationToken token = {});
    // The windows after a sale window that ended with `result`.
    engine::Task<void> ShowSaleWindowResult(SaleWindowFinishResult result, engine::CancellationToken token = {});
    // Offline: the no-internet window only. Otherwise the offerwall, then its rewards or its notice.
    engine::Task<void> RunOfferwallFlow(std::function<void()> offerwallShown = {});
    static void SetOfferwallPort(OfferwallPort port);
    static const OfferwallPort& CurrentOfferwallPort();

    // ---- account windows ----------------------------------------------------------
    // Completes with true once the window has shown and hidden (false when it could
    // not open); hideAction runs when it has hidden.
    static engine::Task<bool> TryShowLoginWindow(LoginWindowMode mode, engine::CancellationToken token = {},
                                                 std::function<void()> hideAction = {});
    // Completes with the screen's NoLoginError at the moment it hid.
    static engine::Task<bool> TryShowLoginScreen(engine::CancellationToken token = {});
    // The confirmation and information dialogs; hideAction runs once the dialog has hidden.
    static void TryShowLoginInformationWindowLogoutChoice(std::function<void()> hideAction,
                                                          std::function<void()> confirmAction,
                                                          const std::string& authenticationTypeName);
    static void TryShowLoginInformationWindowLogoutInformation(std::function<void()> hideAction,
                                                               const std::string& authenticationTypeName);
    static void TryShowLoginInformationWindowDeleteUserChoice(std::function<void()> hideAction,
                                                              std::function<void()> confirmAction);
    static void TryShowLoginInformationWindowDeleteUserInformation(std::function<void()> hideAction);
    // The sign-in and sign-out instructions; complete once hidden.
    static engine::Task<void> ShowLoginInformationWindow(platform::backend::AuthenticationType authenticationType);
    static engine::Task<void> ShowLogoutInformationWindow(platform::backend::AuthenticationType authenticationType);
    static void ShowAttPreviewWindow(std::function<void()> hideAction = {});
    static void ShowPrivacyPreviewWindow(std::function<void()> hideAction = {});
    // The support desk's help centre or conversation.
    static void ShowSupportWindow(bool conversation, std::function<void()> startConversation);
    // The achievements view of the simulated game service.
    static void ShowAchievementsWindow();
    // The consent platform's form; `answered` once (none when the window could not show its form).
    static void ShowConsentFormWindow(bool existingUser, std::function<void(std::optional<std::string>)> answered);

    // ---- offers, upgrades, permissions and events ---------------------------------
    void ShowUpgradeWindow(bool openedManually, std::function<void()> startLevelCallback = {});
    // hideCallback: whether the player confirmed; a stand-in window only closes (false).
    void ShowOneTimeOfferConfirmWindow(const std::string& saleName, std::function<void(bool)> hideCallback);
    void TryShowNoAdsOfferWindow(std::function<void()> onHideAction = {});
    engine::Task<void> ShowNoAdsOfferWindowAsync();
    static engine::Task<void> ShowCustomPushRequestWindow(engine::CancellationToken token = {});
    engine::Task<void> ShowOfferwallWarningWindow(engine::CancellationToken token = {});
    static engine::Task<void> ShowFakeTapjoyWindow(engine::CancellationToken token = {});
    // Completes when the window reports its finish, which may be before it has hidden;
    // a stand-in finishes as it hides.
    static engine::Task<void> ShowArcheologyEventStartWindow(engine::CancellationToken cancellationToken = {});

    // An init for a window whose template may be the built-in stand-in: titles the
    // stand-in (when the title is not empty), runs onHide once it has hidden, shows it.
    static Init StandInInit(std::string title, std::function<void()> onHide = {});

    // Whether a show request for the type would be ignored now: such a window is open
    // (or hiding), or on its way.
    static bool IsShowIgnored(const WindowType& type);

    // Whether the top window is of that type.
    static bool IsCurrentWindow(const std::string& type);

    // Opens the start-level window with that booster recommended. Only the kitchen has
    // a start-level window, so outside it this does nothing.
    virtual void TryShowStartLevelWindowWithRecommendation(Common::Enum::BoosterType) {}

protected:
    // Every window hide while the instance lives; the kitchen's releases the pause.
    virtual void OnWindowHide(const Events::WindowHide& hide);

private:
    static engine::Task<void> WaitForHide(std::shared_ptr<bool> closed, engine::CancellationToken token);

    QF::Events::Action<Events::WindowHide> _onWindowHide;
    bool _subscribed = false;
};

}  // namespace Dozered::Common::UI
