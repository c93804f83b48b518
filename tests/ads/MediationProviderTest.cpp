#include <cmath>
#include <optional>

#include "analytics/platform/FirebaseAnalyticsWrapper.h"
#include "tests/ads/MediationFixture.h"
#include "tests/foundation/LogCapture.h"

namespace adstest {
namespace {

using Load = SimulatedMediationSdk::Load;
using Show = SimulatedMediationSdk::Show;

class MediationProviderTest : public MediationFixture {
public:
    struct Outcome {
        std::optional<bool> success;
        int calls = 0;
    };
    // Shows through the game's controller; the outcome fills in as it arrives.
    std::shared_ptr<Outcome> ShowThroughGame(const std::string& placement) {
        auto outcome = std::make_shared<Outcome>();
        EXPECT_TRUE(Ads().TryShowAd(placement, [outcome](const std::string&, bool ok) {
            outcome->success = ok;
            ++outcome->calls;
        }));
        return outcome;
    }
};

// Interstitial loads that keep failing wait 2, 4, 8, 16, 32, 64, 64 s; the
// success after them clears the wait and the next failure starts at 2 s again.
TEST_F(MediationProviderTest, FailedLoadsRetryWithGrowingWaitsUntilASuccessResetsThem) {
    sdk->ScriptLoads(AdFormat::Interstitial, {Load::NoFill, Load::NoFill, Load::NoFill, Load::NoFill, Load::NoFill,
                                              Load::NoFill, Load::NoFill, Load::Fill, Load::NoFill});
    Start();
    std::vector<int> waits;
    std::optional<float> previous;
    for (int frame = 0; frame < 200 * 60 && sdk->LoadRequests(AdFormat::Interstitial) < 8; ++frame) {
        const auto timer = Max().InterstitialRetryTimer();
        if (timer && (!previous || *timer > *previous)) waits.push_back(static_cast<int>(std::lround(*timer)));
        previous = timer;
        Settle(1);
    }
    Settle();
    EXPECT_EQ(waits, (std::vector<int>{2, 4, 8, 16, 32, 64, 64}));
    EXPECT_TRUE(Max().IsInterstitialReady());
    EXPECT_FALSE(Max().InterstitialRetryTimer().has_value());

    // After a success the next failure waits 2 s again.
    auto shown = ShowThroughGame("inter");
    for (int i = 0; i < 90; ++i) Settle(1);
    EXPECT_EQ(shown->success, true);
    ASSERT_TRUE(Max().InterstitialRetryTimer().has_value());
    EXPECT_LE(*Max().InterstitialRetryTimer(), 2.0f);
    EXPECT_GT(*Max().InterstitialRetryTimer(), 0.0f);
}

// A rewarded video counts only when its reward is handled before the close,
// which is handled one second after it arrived.
TEST_F(MediationProviderTest, RewardCountsOnlyWhenItArrivesBeforeTheCloseHandling) {
    Start();
    auto watchedBefore = watched.size();
    auto first = ShowThroughGame("reward");
    Settle();
    EXPECT_EQ(first->success, true) << "the reward came before the close";
    EXPECT_EQ(watched.size(), watchedBefore + 1);
    EXPECT_TRUE(Max().HasActiveAd()) << "the close is handled a second later";
    for (int i = 0; i < 70; ++i) Settle(1);
    EXPECT_FALSE(Max().HasActiveAd());
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(Ads().GetPlacementTotalWatchCount("reward"), 1);

    // A reward that comes well after the close finds no ad: nothing counts.
    Settle();
    ASSERT_TRUE(Max().IsRewardedVideoAvailable());
    sdk->SetRewardAfterHidden(std::chrono::milliseconds(1500));
    watchedBefore = watched.size();
    auto late = ShowThroughGame("reward");
    ASSERT_TRUE(RunUntilWithin([&] { return late->success.has_value(); }));
    EXPECT_EQ(late->success, false);
    ASSERT_TRUE(RunUntilWithin([&] { return HistoryHas("OnRewardedAdReceivedReward"); }));
    Settle();
    EXPECT_EQ(late->calls, 1);
    EXPECT_EQ(watched.size(), watchedBefore);
    EXPECT_EQ(Ads().GetPlacementTotalWatchCount("reward"), 1);
}

TEST_F(MediationProviderTest, ASecondShowWhileOneRunsIsRefusedAndTheFirstGoesOn) {
    Start();
    sdk->SetPresenter([](AdFormat, const platform::ads::AdInfo&, std::function<void(bool)>) {});  // never closes
    auto first = ShowThroughGame("inter");
    Settle();
    EXPECT_EQ(first->success, true) << "an interstitial counts when displayed";
    std::optional<bool> second;
    Max().ShowAd(AdType::RewardedVideo, [&](const std::string&, bool ok) { second = ok; }, "reward", {});
    EXPECT_EQ(second, false);
    EXPECT_TRUE(Max().HasActiveAd());
    EXPECT_EQ(first->calls, 1);
}

// A scene's ad service that shuts down while its rewarded video is still with
// the SDK lets the show go: the reward and the close the SDK reports later,
// on its own thread, find no ad of theirs. They are noted and dropped quietly,
// the owner of the cleared show is not called back, and the next show of the
// kind, after the close has loaded the unit again, goes as usual. Both orders:
// the video closed (its reports on their way) before the shutdown, and the
// video still on screen at the shutdown.
TEST_F(MediationProviderTest, TheLateReportsOfAShowClearedWithItsSceneAreDroppedQuietly) {
    for (const bool closedBeforeClear : {true, false}) {
        SCOPED_TRACE(closedBeforeClear ? "closed before the clear" : "cleared while on screen");
        Start();
        std::vector<std::function<void(bool)>> closes;
        sdk->SetPresenter([&closes](AdFormat, const platform::ads::AdInfo&, std::function<void(bool)> closed) {
            closes.push_back(std::move(closed));
        });
        testlog::LogCapture log;
        const auto watchedBefore = watched.size();
        const int loadsBefore = sdk->LoadRequests(AdFormat::Rewarded);
        auto cleared = ShowThroughGame("reward");
        Settle();
        ASSERT_EQ(closes.size(), 1u);
        EXPECT_FALSE(cleared->success.has_value()) << "the video is still on screen";
        // No frame runs between the close and the shutdown: the reports are
        // handled after it whatever the SDK thread's speed.
        if (closedBeforeClear) closes[0](true);
        Ads().ResetAdCallbacks();
        EXPECT_FALSE(Max().HasActiveAd());
        if (!closedBeforeClear) closes[0](true);
        Settle();
        for (int i = 0; i < 70; ++i) Settle(1);  // the close, handled a second later
        EXPECT_TRUE(HistoryHas("OnRewardedAdReceivedReward of a cleared show, dropped"));
        EXPECT_TRUE(HistoryHas("OnRewardedAdHidden of a cleared show, dropped"));
        EXPECT_FALSE(log.Contains("AppLovinException")) << log.Text();
        EXPECT_EQ(cleared->calls, 0) << "the owner went with its scene";
        EXPECT_EQ(watched.size(), watchedBefore);
        EXPECT_GT(sdk->LoadRequests(AdFormat::Rewarded), loadsBefore) << "the close loads the next video";

        Settle();
        ASSERT_TRUE(Max().IsRewardedVideoAvailable());
        auto next = ShowThroughGame("reward");
        Settle();
        ASSERT_EQ(closes.size(), 2u);
        closes[1](true);
        Settle();
        EXPECT_EQ(next->success, true);
        EXPECT_EQ(watched.size(), watchedBefore + 1);
        for (int i = 0; i < 70; ++i) Settle(1);
        EXPECT_FALSE(Max().HasActiveAd());
        EXPECT_FALSE(log.Contains("AppLovinException")) << log.Text();
        sdk->SetPresenter(nullptr);
    }
}

// The late reports of a cleared rewarded video are not taken for those of an
// interstitial shown after the shutdown: the reward does not finish it and the
// close does not drop it; its own display finishes it, with success.
TEST_F(MediationProviderTest, TheLateReportsOfAClearedShowLeaveTheNextAdAlone) {
    Start();
    std::vector<std::function<void(bool)>> closes;
    sdk->SetPresenter([&closes](AdFormat, const platform::ads::AdInfo&, std::function<void(bool)> closed) {
        closes.push_back(std::move(closed));
    });
    testlog::LogCapture log;
    auto cleared = ShowThroughGame("reward");
    Settle();
    ASSERT_EQ(closes.size(), 1u);
    closes[0](true);
    Ads().ResetAdCallbacks();
    auto inter = ShowThroughGame("inter");
    Settle();
    EXPECT_EQ(inter->success, true);
    EXPECT_EQ(inter->calls, 1);
    EXPECT_EQ(cleared->calls, 0);
    for (int i = 0; i < 70; ++i) Settle(1);  // the cleared video's close
    EXPECT_TRUE(HistoryHas("OnRewardedAdHidden of a cleared show, dropped"));
    EXPECT_TRUE(Max().HasActiveAd()) << "the interstitial is still on screen";
    EXPECT_FALSE(log.Contains("AppLovinException")) << log.Text();
    ASSERT_EQ(closes.size(), 2u);
    closes[1](true);
    for (int i = 0; i < 70; ++i) Settle(1);
    EXPECT_FALSE(Max().HasActiveAd());
    EXPECT_EQ(inter->calls, 1);
    EXPECT_FALSE(log.Contains("AppLovinException")) << log.Text();
    sdk->SetPresenter(nullptr);
}

// The revenue report handled before the reward goes with the watch event
// under the impression's keys, and is sent as an impression of its own.
TEST_F(MediationProviderTest, TheRevenueReportGoesWithTheWatchEvent) {
    Dozered::Analytics::FirebaseAnalyticsWrapper::ClearForTests();
    sdk->SetRevenue(0.012);
    sdk->SetConfiguration({false, "DE"});
    Start();
    const auto before = watched.size();
    auto shown = ShowThroughGame("reward");
    Settle();
    ASSERT_EQ(shown->success, true);
    ASSERT_EQ(watched.size(), before + 1);
    const auto& data = *watched.back().ImpressionData;
    for (const char* key : {"adUnit", "adFormat", "ad_network", "country", "placement", "adNetwork_placement", "revenue",
                            "precision", "dspName", "creative_id"})
        EXPECT_TRUE(data.count(key)) << key;
    EXPECT_DOUBLE_EQ(std::any_cast<double>(data.at("revenue")), 0.012);
    EXPECT_EQ(std::any_cast<std::string>(data.at("country")), "DE");
    EXPECT_NEAR(Record().LifeTimeRevenue, 0.012, 1e-12);
    std::vector<std::string> impressionParameters;
    for (const auto& sent : Dozered::Analytics::FirebaseAnalyticsWrapper::SentEvents())
        if (sent.name == "ad_impression")
            for (const auto& parameter : sent.parameters) impressionParameters.push_back(parameter.ParameterName);
    EXPECT_EQ(impressionParameters,
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency", "value"}));
    for (int i = 0; i < 70; ++i) Settle(1);
    // An interstitial counts when displayed; its revenue is paid with the display.
    auto inter = ShowThroughGame("inter");
    Settle();
    ASSERT_EQ(inter->success, true);
    EXPECT_DOUBLE_EQ(std::any_cast<double>(watched.back().ImpressionData->at("revenue")), 0.012);
    for (int i = 0; i < 70; ++i) Settle(1);
    EXPECT_TRUE(HistoryHas("OnActiveAdvertisementFinished"));
    EXPECT_TRUE(HistoryHas("ResetActiveAd. Active ad context: Source:[reward], AdType:[RewardedVideo]"));
    Dozered::Analytics::FirebaseAnalyticsWrapper::ClearForTests();
}

TEST_F(MediationProviderTest, TheCallbackHistoryKeepsTheLastFiftyEntries) {
    Dozered::Ads::CallbackHistoryBuffer buffer;
    for (int i = 0; i < 60; ++i) buffer.AddLog("entry " + std::to_string(i));
    EXPECT_EQ(buffer.Size(), 50u);
    const std::string text = buffer.GetHistory();
    EXPECT_EQ(text.find("[entry 9."), std::string::npos);
    EXPECT_EQ(text.rfind("[entry 10. Call time: ", 0), 0u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 50);
}

// A unit that is gone when the show starts, and a rewarded display failure,
// both report the failure and free the provider for the next show.
TEST_F(MediationProviderTest, FailedShowsReportOnceAndLeaveNoAdInTheWay) {
    Start();
    // Displays fail: the finish says so once and the next show is not blocked.
    sdk->ScriptShows(AdFormat::Rewarded, {Show::DisplayFailed});
    sdk->ScriptLoads(AdFormat::Rewarded, {Load::NoFill});  // the error stays until a load succeeds
    auto failed = ShowThroughGame("reward");
    Settle();
    EXPECT_EQ(failed->success, false);
    EXPECT_EQ(failed->calls, 1);
    EXPECT_FALSE(Max().HasActiveAd());
    ASSERT_NE(Max().RewardedVideoLoadError(), nullptr);
    EXPECT_EQ(Max().RewardedVideoLoadError()->Code, "DisplayFailed");
    ASSERT_TRUE(RunUntilWithin([&] { return Max().IsRewardedVideoAvailable(); }));
    Settle();
    EXPECT_EQ(Max().RewardedVideoLoadError(), nullptr);
    auto next = ShowThroughGame("reward");
    Settle();
    EXPECT_EQ(next->success, true);
    for (int i = 0; i < 70; ++i) Settle(1);

}

// The SDK drops the unit between the provider's check and its show.
class LosingSdk final : public platform::ads::IMediationSdk {
public:
    explicit LosingSdk(std::shared_ptr<SimulatedMediationSdk> inner) : _inner(std::move(inner)) {}
    mutable int readyAnswers = 1000;
    bool IsInitialized() const override { return _inner->IsInitialized(); }
    void Initialize() override { _inner->Initialize(); }
    platform::ads::SdkConfiguration Configuration() const override { return _inner->Configuration(); }
    void SetVerboseLogging(bool on) override { _inner->SetVerboseLogging(on); }
    bool IsUserConsentSet() const override { return _inner->IsUserConsentSet(); }
    void SetHasUserConsent(bool c) override { _inner->SetHasUserConsent(c); }
    void SetListener(std::shared_ptr<platform::ads::IMediationListener> l) override { _inner->SetListener(std::move(l)); }
    void LoadAd(AdFormat f, const std::string& u) override { _inner->LoadAd(f, u); }
    bool IsAdReady(AdFormat f, const std::string& u) const override {
        return readyAnswers-- > 0 && _inner->IsAdReady(f, u);
    }
    void ShowAd(AdFormat f, const std::string& u) override { _inner->ShowAd(f, u); }
    void CreateBanner(const std::string&, platform::ads::BannerPosition) override {}
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetBannerBackgroundColor(const std::string&, platform::ads::SdkColor) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}

private:
    std::shared_ptr<SimulatedMediationSdk> _inner;
};

TEST_F(MediationProviderTest, AUnitLostBeforeTheShowFinishesWithFalseAndFreesTheProvider) {
    auto losing = std::make_shared<LosingSdk>(sdk);
    AppLovinAdvertisementProvider provider(losing);
    auto started = provider.Init();
    ASSERT_TRUE(RunUntilWithin([&] { return started.IsCompleted(); }));
    ASSERT_TRUE(RunUntilWithin([&] { return provider.IsRewardedVideoAvailable(); }));
    for (const AdType kind : {AdType::RewardedVideo, AdType::Interstitial}) {
        SCOPED_TRACE(static_cast<int>(kind));
        losing->readyAnswers = 1;  // the check passes, the show finds no unit
        std::vector<bool> results;
        provider.ShowAd(kind, [&](const std::string&, bool ok) { results.push_back(ok); }, "p", {});
        EXPECT_EQ(results, std::vector<bool>{false});
        EXPECT_FALSE(provider.HasActiveAd());
        EXPECT_FALSE(provider.IsShowingAd());
    }
    provider.Destroy();
}

TEST_F(MediationProviderTest, ConsentIsLeftToThePrivacyFlow) {
    Start();
    EXPECT_FALSE(sdk->IsUserConsentSet());
}

// The banner's visibility reports of the providers, in order.
class BannerTest : public MediationProviderTest {
public:
    void SetUp() override {
        MediationProviderTest::SetUp();
        QF::Events::EventManager::Subscribe<Dozered::Events::ThirdPartyBannerVisibilityChanged>(
            this, QF::Events::Action<Dozered::Events::ThirdPartyBannerVisibilityChanged>(
                      [this](const Dozered::Events::ThirdPartyBannerVisibilityChanged& e) { visible.push_back(e.IsVisible); }));
    }
    std::vector<bool> visible;
};

// Asked for before it has loaded, the banner comes on screen as soon as it
// loads: created once at the bottom centre, not adaptive, on a transparent
// background; its impression counts as a banner watch; hiding takes it off.
TEST_F(BannerTest, ABannerAskedForBeforeItLoadedShowsOnceItLoadsAndHides) {
    Start();
    EXPECT_TRUE(Max().CanShowAd(AdType::Banner, "banner")) << "a banner may always be asked for";
    Max().ShowAd(AdType::Banner, {}, "banner", {});
    Settle();
    EXPECT_EQ(sdk->Banner().created, 0) << "nothing loads a banner but TryLoadBanner";
    EXPECT_FALSE(Max().IsBannerVisible());

    mediation->TryLoadBanner();
    mediation->TryLoadBanner();  // a load runs: no second banner
    auto banner = sdk->Banner();
    EXPECT_EQ(banner.created, 1);
    EXPECT_EQ(banner.position, platform::ads::BannerPosition::BottomCenter);
    EXPECT_EQ(banner.extraParameters, (std::map<std::string, std::string>{{"adaptive_banner", "false"}}));
    EXPECT_EQ(banner.background, std::optional(platform::ads::SdkColor{0, 0, 0, 0}));
    EXPECT_FALSE(Max().IsBannerVisible()) << "loading";
    Settle(3);
    EXPECT_TRUE(sdk->Banner().shown);
    EXPECT_TRUE(mediation->IsBannerVisible());
    EXPECT_EQ(visible, std::vector<bool>{true});
    ASSERT_FALSE(watched.empty());
    EXPECT_EQ(watched.back().Source, "banner");
    EXPECT_EQ(watched.back().PlacementType, AdType::Banner);

    mediation->HideBanner();
    EXPECT_FALSE(sdk->Banner().shown);
    EXPECT_FALSE(mediation->IsBannerVisible());
    EXPECT_EQ(visible, (std::vector<bool>{true, false}));
    // Loaded already: shown again at once, with no new load.
    Max().ShowAd(AdType::Banner, {}, "banner", {});
    EXPECT_TRUE(sdk->Banner().shown);
    EXPECT_EQ(sdk->Banner().created, 1);
    EXPECT_EQ(visible, (std::vector<bool>{true, false, true}));
}

// A failed load is logged and leaves the banner unloaded, so that the next
// TryLoadBanner starts again; nothing retries on its own.
TEST_F(BannerTest, AFailedLoadIsLoggedAndTheNextTryLoadsAgain) {
    Start();
    sdk->ScriptLoads(AdFormat::Banner, {Load::NoFill});
    testlog::LogCapture log;
    Max().ShowAd(AdType::Banner, {}, "banner", {});
    mediation->TryLoadBanner();
    Settle(3);
    EXPECT_TRUE(log.Contains("[134] ApplovinAdProvider: banner load failed No ad to show")) << log.Text();
    EXPECT_FALSE(sdk->Banner().shown);
    EXPECT_TRUE(visible.empty());
    Settle(3);
    EXPECT_EQ(sdk->Banner().created, 1) << "no retry of its own";
    mediation->TryLoadBanner();
    Settle(3);
    EXPECT_EQ(sdk->Banner().created, 2);
    EXPECT_TRUE(mediation->IsBannerVisible());
    EXPECT_EQ(visible, std::vector<bool>{true});
}

}  // namespace
}  // namespace adstest
