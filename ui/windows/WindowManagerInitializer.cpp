/*
 * Lists the common windows by content type, saying which are cached, and makes the loader that
 * works from that list. CreateSetup builds the table afresh at each call, and CreateLoader takes
 * it together with the shared cache, so the table has to exist first. Windows are known here by
 * name alone, except for two whose classes are used directly.
 */
#include "ui/windows/WindowManagerInitializer.h"

#include "ui/windows/TitledWindow.h"

namespace Dozered::Common::UI {

std::shared_ptr<WindowContentSetup> WindowManagerInitializer::CreateSetup() {
    // AsCached marks the entry added just before it, so a new Add must not come between a window
    // and its AsCached. A misspelt name in quotes still compiles, whereas the two entries added by
    // type are checked by the compiler.
    auto setup = std::make_shared<WindowContentSetup>();
    // Most window classes live in the libraries above this one: they are named.
    setup->ForType(WindowContentType::Embedded)
        .Add<WindowBackground>().AsCached()
        .Add("LifePurchaseWindow").AsCached()
        .Add("StartLevelWindow").AsCached()
        .Add("ErrorWindow").AsCached()
        .Add("ForceUpdateWindow")
        .Add("BoosterWindow").AsCached()
        .Add("ShopWindow").AsCached()
        .Add("ExitConfirmationWindow").AsCached()
        .Add("EndOfContentWindow")
        .Add("SaleWindow").AsCached()
        .Add("UpgradesWindow")
        .Add("CrossPromoWindow")
        .Add("RateWindow")
        .Add("BadReviewWindow")
        .Add("SettingsWindow")
        .Add("LoginWindow")
        .Add("LoginScreen")
        .Add("LoginInformationWindow")
        .Add("LanguageSelectionWindow")
        .Add("ProfileWindow")
        .Add("NoDiskSpaceErrorWindow")
        .Add("NoAdsOfferWindow")
        .Add("AttPreviewWindow").AsCached()
        .Add("PrivacyPreviewWindow").AsCached()
        .Add("ConsentFormWindow")
        .Add("SupportWindow")
        .Add("AchievementsWindow")
        .Add("OneTimeOfferConfirmWindow").AsCached()
        .Add("CascadeEventWindow")
        .Add<BlockingForeground>().AsCached()
        .Add("NoInternetConnectionWindow").AsCached()
        .Add("RewardWindow").AsCached()
        .Add("PurchaseFailWindow").AsCached()
        .Add("ArcheologyEventStartWindow")
        .Add("ArcheologyEventEndWindow")
        .Add("ArcheologyEventEndWarningWindow")
        .Add("CustomPushRequestWindow").AsCached()
        .Add("UserNamePopupWindow")
        .Add("FakeTapjoyWindow")
        .Add("OfferwallWarningWindow")
        .Add("CakeSeriesWindow")
        .Add("InstructionWindow")
        .Add("TournamentWindow");
    // Entries belong to the type named at the start of their chain: WinWindow is listed under
    // Kitchen and not under Embedded. The last four here are uncached.
    setup->ForType(WindowContentType::Kitchen)
        .Add("BoosterRecommendationWindow").AsCached()
        .Add("WinWindow").AsCached()
        .Add("ExitLevelConfirmWindow").AsCached()
        .Add("PauseWindow").AsCached()
        .Add("LoseLastChanceWindow")
        .Add("LossEarningsWindow")
        .Add("PostLevelBoosterRecommendationWindow")
        .Add("AdBreakWindow");
    setup->ForType(WindowContentType::Prestige)
        .Add("PrestigeLeaderboardStartWindow")
        .Add("PrestigeLeaderboardWindow");
    return setup;
}

std::shared_ptr<WindowContentLoader> WindowManagerInitializer::CreateLoader(
    QF::Utils::EngineContext&, std::shared_ptr<QF::Bundles::IBundlesLoader> bundleLoader,
    std::shared_ptr<WindowContentSetup> setup, std::shared_ptr<WindowCache> cache) {
    // The templates' components must be known before the first bundle is read.
    TitledWindow::RegisterTemplateTypes();
    // The pointers were taken by value, so moving them leaves the caller's own references intact,
    // and the caller still has the cache to hand to CreateManager.
    return std::make_shared<WindowContentLoader>(std::move(bundleLoader), std::move(setup), std::move(cache));
}

}  // namespace Dozered::Common::UI
