/*
 * Drives a real AdSystem from request to close, with a fake window and a fake ad network at its
 * edges. The settings callbacks read the fixture's members at each call, so a test changes money
 * spent, date, feature switch or network switch by assigning to them. A show leaves its handler in
 * the window or its finish callback in the network, and the test then ends it with Close or
 * Finish. Results are read from the closed counters, the recorded events, the watch histories in
 * the shared state and the log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/adsystem/AdSystem.h"
#include "engine/sdl/SdlPlatform.h"
#include "tests/adnetwork/AdNetworkTestSupport.h"
#include "tests/support/TempDir.h"

namespace ads_test {
namespace {

using namespace Dozered::Ads;
using namespace Quillfern::AdSystem;
using adnetwork_test::RecordedLog;
using Quillfern::AdCommon::CloseReason;
using Quillfern::AdCommon::InternetReachability;
using Quillfern::VelloranAdNetwork::AdData;
using Quillfern::VelloranAdNetwork::AdFinishCallback;

// The shared ad window: keeps the last ad and its handler until the test closes it.
class FakeWindow final : public IAdSystemWindow, public IAdSystemWindowManager {
public:
    // Stores the unit and handler instead of drawing anything. A fallback show arrives here again,
    // so shows counts the attempts that reached the window and not the requests made by the test.
    void Initialize(const Quillfern::AdCommon::AdUnit& unit, std::shared_ptr<Units::AdUnitHandlerBase> h) override {
        adUnit = unit;
        handler = std::move(h);
        ++shows;
    }
    IAdSystemWindow* LoadAdWindow() override { return available ? this : nullptr; }
    void ReleaseAdWindow() override { ++releases; }
    void DestroyAllAdWindows() override {}

    // Ends the show with OnClose first and Release second. The handler is moved out beforehand
    // because OnClose may start a fallback show, which stores a new handler through Initialize;
    // clearing the member afterwards would drop that one. The local pointer also keeps the closing
    // handler alive until Release has returned.
    void Close(CloseReason reason) {
        auto closing = std::move(handler);
        // A fatal assertion leaves only this function, so a Close without an open show fails the
        // test while the caller runs on.
        ASSERT_TRUE(closing);
        closing->OnClose(adUnit, reason);
        closing->Release();
    }
    // Needs an open show, because Close leaves the handler empty.
    void Click() { handler->OpenAdUrl(adUnit); }

    bool available = true;
    int shows = 0;
    int releases = 0;
    Quillfern::AdCommon::AdUnit adUnit;
    std::shared_ptr<Units::AdUnitHandlerBase> handler;
};

// The in-house ad network: ready and serving as told; keeps the finish callback of a show.
class FakeAdNetwork final : public Quillfern::VelloranAdNetwork::IAdNetwork {
public:
    bool IsReadyToUse() const override { return ready; }
    // The closed event of a completed network show is expected to carry this key as
    // ad_network_source.
    std::string ServiceKey() const override { return "epom"; }
    void ShowInterstitialAd(const std::string& placement, AdFinishCallback done) override {
        shown.push_back("interstitial " + placement);
        pending = std::move(done);
    }
    void ShowRewardedAd(const std::string& placement, AdFinishCallback done) override {
        shown.push_back("rewarded " + placement);
        pending = std::move(done);
    }
    // One flag answers for the service and for both ad kinds, so they become available or
    // unavailable together.
    bool IsServiceAvailable(bool) override { return serviceAvailable; }
    bool IsInterstitialAdAvailable() override { return serviceAvailable; }
    bool IsRewardedAdAvailable() override { return serviceAvailable; }
    // The price is cut to a whole number, so 4.0 is recorded as "iap 4" and expected texts need no
    // decimals.
    void RegisterIAP(double price) override { told.push_back("iap " + std::to_string(static_cast<int>(price))); }
    void RegisterDLC(const std::string& id) override { told.push_back("dlc " + id); }
    void OverrideLanguage(engine::SystemLanguage language) override {
        told.push_back("language " + std::to_string(static_cast<int>(language)));
    }

    // The callback is moved out before it is called, because a failed show may ask the network
    // again from inside it and store a new callback in pending. Two Finish calls in a row then
    // answer the first attempt and its fallback.
    void Finish(CloseReason reason) {
        auto done = std::move(pending);
        ASSERT_TRUE(done);
        AdData data;
        // The data names this one placement for both ad kinds; the placement that was really asked
        // for is found in shown.
        data.PlacementName = "level_end";
        done(reason, data);
    }

    bool ready = true;
    bool serviceAvailable = true;
    std::vector<std::string> shown;
    std::vector<std::string> told;
    // Empty while no network show waits for its end, so a test can check here that no further
    // attempt was started.
    AdFinishCallback pending;
};

// Builds a creative that shows as a video when a video name is given and as a still picture when
// only an image is. The id is what the history records. The link is the same for each one built
// here, and the click test expects exactly that link to be opened.
Config::InterstitialConfig Interstitial(std::string id, std::string image, std::string video = "") {
    Config::InterstitialConfig config;
    config.Id = std::move(id);
    config.Image = std::move(image);
    config.Video = std::move(video);
    config.Url = "https://store.example/app";
    return config;
}

// The order of the members matters. The constructor body uses the log, folder, preferences,
// network and window, which are initialised before it runs, and at the end the fixture lets go of
// system before the parts, window and network it was built on.
class AdSystemFacadeTest : public ::testing::Test {
protected:
    AdSystemFacadeTest() {
        auto settings = std::make_shared<AdSystemSettings>(
            AppsFlyerLogEventCallback{}, [this] { return payer; }, [this] { return spent; },
            [this](const std::string& name, const EventProperties& p) { events.push_back({name, p}); },
            SetUserPropertyCallback{}, true, true, false, false, std::nullopt, std::nullopt, std::nullopt,
            std::nullopt, true, true, false, RemoteUrlCallback{},
            [this] { return gameTime; },
            [this] { return featureEnabled; }, [](const std::string&) {}, IsAppInstalledCallback{},
            [this] { return networkEnabled; });
        parts = AdSystemParts::Create(log.Settings(), settings, dir.Path(), [this] { return &preferences; });
        // The parts stay shared with the fixture, so a configuration list or state changed through
        // them takes effect in system without building it again.
        system = std::make_shared<AdSystem>(parts, network, window,
                                            [this](const std::string& url) { opened.push_back(url); });
        system->AddInterstitialAdClosedHandler([this] { ++interstitialClosed; });
        system->AddRewardedVideoClosedHandler([this](bool reward) { rewardedClosed.push_back(reward); });

        // A cached video creative, and a still picture in the built-in configuration.
        std::filesystem::create_directories(parts->resourceManager->CacheFolder());
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before a show looks for it. Plain text is enough, as FakeWindow never plays it.
        std::ofstream(parts->resourceManager->CachePath("promo.mp4")) << "video";
        const auto png = engine::sdl::EncodePng(64, 32, engine::Color{0.8f, 0.3f, 0.1f, 1});
        // Binary mode keeps the encoded bytes as they are on platforms that would otherwise
        // convert line ends.
        std::ofstream(parts->resourceManager->CachePath("still.png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Config holds only videos and FallbackConfig only a still picture, so the creative on
        // show tells which of the two served it. A failed video also has something to fall back
        // to.
        auto& holder = *parts->runtimeStateHolder;
        holder.Config.Version = "remote-3";
        holder.Config.Interstitials = {Interstitial("video", "", "promo.mp4")};
        Config::RewardedConfig reward;
        reward.Id = "reward";
        reward.Video = "promo.mp4";
        holder.Config.RewardedVideos = {reward};
        holder.FallbackConfig.Version = "builtin-1";
        holder.FallbackConfig.Interstitials = {Interstitial("still", "still.png")};
    }
    // Lists the current day's entries in stored order, adding "+m" for a third-party one and
    // "+off" for an offline one. An own video watched offline reads "video+off"; a network show is
    // stored without an id and reads "".
    std::vector<std::string> HistoryIds(const History::AdHistory& history) const {
        std::vector<std::string> ids;
        for (const auto& entry : history.CurrentDayEntries)
            ids.push_back(entry.Id + (entry.IsThirdParty ? "+m" : "") + (entry.IsOffline ? "+off" : ""));
        return ids;
    }
    std::vector<std::string> Interstitials() const {
        return HistoryIds(parts->globalStateManager->State().InterstitialHistory);
    }
    std::vector<std::string> Rewarded() const { return HistoryIds(parts->globalStateManager->State().RewardedHistory); }

    struct Event {
        std::string name;
        // The values are std::any, so a test has to cast to the exact stored type; any_cast throws
        // on a different one.
        EventProperties properties;
    };

    RecordedLog log;
    testkit::TempDir dir;
    // Takes its path from dir and therefore has to be declared after it.
    engine::Preferences preferences{dir / "prefs.json"};
    bool payer = false;
    float spent = 0;
    bool featureEnabled = true;
    // Off at first, so shows go straight to the own creatives until a test turns the network on.
    bool networkEnabled = false;
    // A Wednesday noon.
    Quillfern::AdSystem::DateTime gameTime = std::chrono::sys_days(std::chrono::year(2024) / 6 / 5) + std::chrono::hours(12);
    std::shared_ptr<FakeAdNetwork> network = std::make_shared<FakeAdNetwork>();
    std::shared_ptr<FakeWindow> window = std::make_shared<FakeWindow>();
    std::shared_ptr<AdSystemParts> parts;
    std::shared_ptr<AdSystem> system;
    std::vector<Event> events;
    std::vector<std::string> opened;
    int interstitialClosed = 0;
    // One entry for each close, so the length shows how often a video closed and the value whether
    // it rewarded.
    std::vector<bool> rewardedClosed;
};

TEST_F(AdSystemFacadeTest, ALoadingErrorOfAnOwnCreativeShowsOneStillFallbackAndOneClosedEvent) {
    ASSERT_TRUE(system->TryShowInterstitial("level_end", true, false, nullptr));
    EXPECT_TRUE(window->adUnit.VideoAd.has_value());
    window->Close(CloseReason::Error_VideoError);
    // The fallback was started inside Close itself: the second show is already in the window, and
    // the subscribers have not yet heard of a close.
    EXPECT_EQ(interstitialClosed, 0);
    EXPECT_EQ(window->shows, 2);
    EXPECT_TRUE(window->adUnit.StaticAd.has_value());  // the fallback never picks a video
    EXPECT_FALSE(window->adUnit.VideoAd.has_value());
    window->Close(CloseReason::Error_BackgroundStaticSpriteError);  // the fallback's own failure ends the show
    EXPECT_EQ(interstitialClosed, 1);
    EXPECT_EQ(window->shows, 2);
    EXPECT_EQ(window->releases, 2);
    // The failed video stays in the history beside the still that replaced it, so both attempts
    // count as entries.
    EXPECT_EQ(Interstitials(), (std::vector<std::string>{"video", "still"}));
    // Subscribers hear of one close, but analytics gets one event for each attempt. The first is
    // marked as a loading error, and the second names the built-in configuration that supplied the
    // still.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(std::any_cast<bool>(events[0].properties.at("loading_error")));
    EXPECT_EQ(std::any_cast<std::string>(events[1].properties.at("ad_config_version")), "builtin-1");
}

TEST_F(AdSystemFacadeTest, RewardedVideosAndTheirInterstitialStandInsRewardOnlyACompletedShow) {
    struct Case {
        // The reasons are used in order, one for each show. {Error_VideoError, Completed} fails
        // the rewarded video and then completes the interstitial creative standing in for it, so
        // the last reason decides the reward.
        std::vector<CloseReason> closes;
        bool reward;
    };
    for (const Case& c : std::vector<Case>{{{CloseReason::Completed}, true},
                                           {{CloseReason::Cancelled}, false},
                                           {{CloseReason::Error_VideoError, CloseReason::Completed}, true},
                                           {{CloseReason::Error_VideoError, CloseReason::Cancelled}, false}}) {
        // Emptied for each case, so the comparison with a single entry also fails if one request
        // reports two closes.
        rewardedClosed.clear();
        ASSERT_TRUE(system->TryShowRewardedVideo("double_coins", true, false, {}, nullptr));
        for (CloseReason reason : c.closes) window->Close(reason);
        EXPECT_EQ(rewardedClosed, (std::vector<bool>{c.reward})) << c.closes.size();
        EXPECT_FALSE(window->handler);
    }
    EXPECT_EQ(interstitialClosed, 0);
}

TEST_F(AdSystemFacadeTest, ANetworkShowThatFallsBackToAnOwnCreativeRecordsBothAndClosesOnce) {
    networkEnabled = true;
    ASSERT_TRUE(system->TryShowInterstitial("level_end", true, false, nullptr));
    // The network is asked first although the own video is cached and could be shown.
    EXPECT_EQ(network->shown, (std::vector<std::string>{"interstitial level_end"}));
    // The own creative is put in the window before Finish returns.
    network->Finish(CloseReason::NotAvailable);
    EXPECT_EQ(window->shows, 1);
    window->Close(CloseReason::Completed);
    EXPECT_EQ(interstitialClosed, 1);
    // The network attempt comes first with its empty id, followed by the creative that took over.
    EXPECT_EQ(Interstitials(), (std::vector<std::string>{"", "video"}));

    // A network ad that plays through closes at once, with its own event.
    ASSERT_TRUE(system->TryShowInterstitial("level_end", true, false, nullptr));
    network->Finish(CloseReason::Completed);
    EXPECT_EQ(interstitialClosed, 2);
    EXPECT_EQ(std::any_cast<std::string>(events.back().properties.at("ad_network_source")), "epom");
}

TEST_F(AdSystemFacadeTest, WithoutOwnCreativesTheNetworkDecidesAndAnUnfilledShowStillClosesOnce) {
    networkEnabled = true;
    // Config serves the first attempt and FallbackConfig the one after a failure. Both have to be
    // empty to leave the network as the only source.
    parts->runtimeStateHolder->Config.Interstitials.clear();
    parts->runtimeStateHolder->FallbackConfig.Interstitials.clear();
    network->serviceAvailable = false;
    EXPECT_FALSE(system->IsInterstitialReady());
    network->serviceAvailable = true;
    EXPECT_TRUE(system->IsInterstitialReady());
    ASSERT_TRUE(system->TryShowInterstitial("level_end", false, false, nullptr));
    network->Finish(CloseReason::Error_ErrorResponse);
    ASSERT_EQ(network->shown.size(), 2u);  // the fallback attempt asks the network again
    // A second failure ends the request: no third attempt is pending, and the closed event comes
    // once for both.
    network->Finish(CloseReason::Error_ErrorResponse);
    EXPECT_EQ(interstitialClosed, 1);
    EXPECT_FALSE(network->pending);

    // A rewarded video the network cannot fill and no creative can stand in for: closed without reward.
    parts->runtimeStateHolder->Config.RewardedVideos.clear();
    ASSERT_TRUE(system->TryShowRewardedVideo("double_coins", false, false, {}, nullptr));
    // The failed rewarded show asks the network again as well. Without that second request the
    // next Finish would find no callback and fail.
    network->Finish(CloseReason::Error_ErrorResponse);
    network->Finish(CloseReason::Error_ErrorResponse);
    EXPECT_EQ(rewardedClosed, (std::vector<bool>{false}));
    EXPECT_EQ(interstitialClosed, 1);
}

TEST_F(AdSystemFacadeTest, AThrowingSubscriberOrPropertiesFunctionIsLoggedAndTheShowGoesOn) {
    // Subscribed between the fixture's counter and the later one, so the checks cover a handler on
    // either side of the one that throws.
    system->AddInterstitialAdClosedHandler([] { throw std::runtime_error("boom"); });
    int later = 0;
    system->AddInterstitialAdClosedHandler([&] { ++later; });
    ASSERT_TRUE(system->TryShowInterstitial("level_end", false, false, nullptr));
    window->Close(CloseReason::Completed);
    EXPECT_EQ(interstitialClosed, 1);
    EXPECT_EQ(later, 1);
    // The exception is caught and reported under the name of the firing function, with its what()
    // text at the end.
    EXPECT_TRUE(log.Has(adnetwork_test::LogType::Error,
                        "FireInterstitialAdClosedEvent: event handler exception = boom"));

    // The written return type is needed: a lambda that only throws would deduce void and could not
    // become a callback returning a map. The failure costs neither the show nor the reward.
    ASSERT_TRUE(system->TryShowRewardedVideo("double_coins", false, false,
                                             []() -> std::map<std::string, std::any> { throw std::runtime_error("x"); },
                                             nullptr));
    window->Close(CloseReason::Completed);
    EXPECT_EQ(rewardedClosed, (std::vector<bool>{true}));
    EXPECT_TRUE(log.Has(adnetwork_test::LogType::Error, "SafeEventPropertiesCallback: event handler exception = x"));
}

TEST_F(AdSystemFacadeTest, OfflineEveryAdIsTheInHouseTurnAndInterstitialsAreCountedApart) {
    // The parts were created from this log's settings, so changing its reachability takes the
    // whole system offline.
    log.reachability = InternetReachability::NotReachable;
    // No mediated ad has been tracked yet. Online, the same fresh system would still say no at
    // this point, as the next test shows.
    EXPECT_TRUE(system->ShouldShowNextInterstitial());
    EXPECT_TRUE(system->ShouldShowNextRewardedVideo());
    EXPECT_EQ(system->GetInterstitialAdNetworkState(true), AdNetworkState::NO_INTERNET_REACHABLE);
    ASSERT_TRUE(system->TryShowInterstitial("level_end", true, false, nullptr));
    window->Close(CloseReason::Completed);
    ASSERT_TRUE(system->TryShowRewardedVideo("double_coins", true, false, {}, nullptr));
    window->Close(CloseReason::Completed);
    EXPECT_EQ(Interstitials(), (std::vector<std::string>{"video+off"}));
    EXPECT_EQ(Rewarded(), (std::vector<std::string>{"reward"}));  // rewarded videos are never offline
    // The offline watch goes to a counter of its own and leaves the ordinary one at 0.
    EXPECT_EQ(system->InterstitialLogic().InternalWatchOfflineCount(), 1);
    EXPECT_EQ(system->InterstitialLogic().InternalWatchCount(), 0);
    EXPECT_EQ(std::any_cast<std::string>(events[0].properties.at("ad_network_state")), "NO_INTERNET_REACHABLE");
}

TEST_F(AdSystemFacadeTest, TheTurnFollowsTheMediatedRunAndAWhaleIsNeverCapped) {
    // Two mediated watches bring the in-house turn: the answer is no after 0 and after 1, and yes
    // after 2.
    EXPECT_FALSE(system->ShouldShowNextInterstitial());
    system->TrackThirdPartyInterstitialWatched("level_end");
    EXPECT_FALSE(system->ShouldShowNextInterstitial());
    // Outside the in-house turn the state follows the flag passed in: true gives UNKNOWN, false
    // reports the mediated network as unavailable.
    EXPECT_EQ(system->GetInterstitialAdNetworkState(true), AdNetworkState::UNKNOWN);
    EXPECT_EQ(system->GetInterstitialAdNetworkState(false), AdNetworkState::IRONSOURCE_UNAVAILABLE);
    system->TrackThirdPartyInterstitialWatched("level_end");
    EXPECT_TRUE(system->ShouldShowNextInterstitial());
    EXPECT_EQ(system->GetInterstitialAdNetworkState(true), AdNetworkState::AD_NETWORK_TURN);

    // The game clock stands still during the loop, so all five shows fall on one day and count
    // towards the same daily limit.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(system->TryShowInterstitial("level_end", true, false, nullptr)) << i;
        window->Close(CloseReason::Completed);
    }
    EXPECT_FALSE(system->IsInterstitialReady());  // the sixth of the day is refused

    spent = 5;
    EXPECT_FALSE(system->IsPlayerWhale());  // the default whale revenue of -1 makes nobody a whale
    // The 5 spent is above -1 too, so a negative threshold has to mean that the check is off. With
    // the threshold at 0 the same 5 is enough.
    parts->runtimeStateHolder->Config.WhaleRevenue = 0;
    EXPECT_TRUE(system->IsPlayerWhale());
    EXPECT_EQ(system->PlayerPayingType(), "whale");
    // The daily limit is still used up; the whale status alone makes the interstitial ready again.
    EXPECT_TRUE(system->IsInterstitialReady());
    EXPECT_TRUE(system->ShouldShowNextInterstitial());
    EXPECT_EQ(system->GetInterstitialAdNetworkState(true), AdNetworkState::PLAYER_IS_WHALE);

    // The player is still a whale whose turn it is, so these checks show that the feature switch
    // comes before both.
    featureEnabled = false;
    EXPECT_FALSE(system->ShouldShowNextInterstitial());
    EXPECT_FALSE(system->TryShowInterstitial("level_end", true, false, nullptr));
    EXPECT_EQ(system->GetInterstitialAdNetworkState(true), AdNetworkState::FEATURE_FLAG_DISABLED);
}

TEST_F(AdSystemFacadeTest, OnlyWebAndStoreLinksOfACreativeAreOpened) {
    struct Case {
        std::string url;
        bool opened;
    };
    for (const Case& c : std::vector<Case>{{"https://store.example/app", true},
                                           {"HTTP://store.example/app", true},
                                           {"market://details?id=com.example", true},
                                           {"itms-apps://apps.example/app", true},
                                           {"file:///etc/passwd", false},
                                           {"javascript:alert(1)", false},
                                           {"https://x.example/a b", false},
                                           {"https://x.example/\n; rm -rf", false},
                                           {"https://", false},
                                           {"", false}})
        EXPECT_EQ(AdSystem::IsOpenableUrl(c.url), c.opened) << c.url;

    ASSERT_TRUE(system->TryShowInterstitial("level_end", false, false, nullptr));
    // The click goes from the window's handler to the opener given to the constructor, which only
    // notes the link here.
    window->Click();
    window->Close(CloseReason::Completed);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/app"}));
    EXPECT_TRUE(std::any_cast<bool>(events.back().properties.at("Click")));
}

// The "ad_network" switch decides whether the network's service counts and
// whether it hears of purchases, downloads and the language; asked through the contract.
TEST_F(AdSystemFacadeTest, TheAdNetworkSwitchGatesItsServiceAndWhatItIsTold) {
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        networkEnabled = enabled;
        network->told.clear();
        Dozered::Ads::IAdSystem& contract = *system;
        EXPECT_EQ(contract.IsAdNetworkServiceAvailable(), enabled);
        contract.RegisterIAP(4.0);
        contract.RegisterDLC("pack");
        contract.OverrideLanguage(engine::SystemLanguage::German);
        const std::vector<std::string> forwarded{
            "iap 4", "dlc pack", "language " + std::to_string(static_cast<int>(engine::SystemLanguage::German))};
        // Whole lists are compared, so the order of the three messages counts too.
        EXPECT_EQ(network->told, enabled ? forwarded : std::vector<std::string>{});
    }
    // The switch alone is not enough: with it on, the network's own answer still decides.
    networkEnabled = true;
    network->serviceAvailable = false;
    EXPECT_FALSE(system->IsAdNetworkServiceAvailable());
}

// The debug operations are the ordinary untracked shows: through the readiness
// checks, the ad network first when it is on, nothing in the history.
TEST_F(AdSystemFacadeTest, TheForcedAdNetworkShowsAreOrdinaryUntrackedShows) {
    system->ForceShowAdNetworkInterstitialAd();
    EXPECT_EQ(window->shows, 1);  // with the network off, the own creative
    window->Close(CloseReason::Completed);
    system->ForceShowAdNetworkRewardedAd();
    EXPECT_EQ(window->shows, 2);
    window->Close(CloseReason::Completed);
    EXPECT_EQ(interstitialClosed, 1);
    EXPECT_EQ(rewardedClosed, (std::vector<bool>{true}));

    // Neither network show is finished. The second replaces the pending callback of the first,
    // which is fine here because only the requests are checked.
    networkEnabled = true;
    system->ForceShowAdNetworkInterstitialAd();
    system->ForceShowAdNetworkRewardedAd();
    // A forced show has no placement name, hence the space at the end of each entry.
    EXPECT_EQ(network->shown, (std::vector<std::string>{"interstitial ", "rewarded "}));
    EXPECT_TRUE(Interstitials().empty());
    EXPECT_TRUE(Rewarded().empty());

    // Not ready: nothing is shown.
    network->pending = nullptr;
    network->serviceAvailable = false;
    // FallbackConfig still holds its picture, yet nothing is shown: a built-in creative does not
    // by itself make an interstitial ready.
    parts->runtimeStateHolder->Config.Interstitials.clear();
    system->ForceShowAdNetworkInterstitialAd();
    EXPECT_EQ(network->shown.size(), 2u);
    EXPECT_EQ(window->shows, 2);
}

// A due configuration is asked for when the feature is on or the internet is
// reachable; only with both missing is it left.
TEST(AdSystemLoadInterstitialTest, ADueConfigurationIsAskedForWithTheFeatureOnOrOnline) {
    struct Case {
        bool featureEnabled;
        bool reachable;
        bool asked;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, true}, Case{false, true, true},
                         Case{false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.featureEnabled) + " " + std::to_string(c.reachable));
        // Each case gets its own log, folder, preferences and parts, so a request started in one
        // cannot be seen in the next.
        RecordedLog log;
        log.reachability = c.reachable ? InternetReachability::ReachableViaLocalAreaNetwork
                                       : InternetReachability::NotReachable;
        testkit::TempDir dir;
        engine::Preferences preferences{dir / "prefs.json"};
        // The discard port: the request is started and never answered within the test.
        auto settings = std::make_shared<AdSystemSettings>(
            AppsFlyerLogEventCallback{}, IsPlayerPayerCallback{}, TotalMoneySpentCallback{}, AmplitudeLogEventCallback{},
            SetUserPropertyCallback{}, false, false, true, false, std::nullopt, std::nullopt, std::nullopt,
            std::nullopt, false, false, false, [] { return std::string("http://127.0.0.1:9/ads"); },
            GameTimeCallback{}, [&] { return c.featureEnabled; });
        auto parts = AdSystemParts::Create(log.Settings(), settings, dir.Path(), [&] { return &preferences; });
        // Loading has to work with neither a network nor a window, as nothing is shown here.
        auto system = std::make_shared<AdSystem>(parts, nullptr, nullptr, AdSystem::UrlOpener{});
        // Set by hand, so the cases test the two conditions and not when a configuration falls
        // due.
        parts->runtimeStateHolder->State.ShouldLoadRemoteConfig = true;
        system->LoadInterstitial();
        // The request is held in the runtime state from its start, so there is no need to wait for
        // an answer.
        EXPECT_EQ(parts->runtimeStateHolder->State.RemoteConfigRequest != nullptr, c.asked);
        // The request may still be open, and the callbacks refer to locals of this round, so the
        // system is shut down before they go out of scope.
        system->Destroy();
    }
}

// The rollover goes through the rules of both kinds, which report each flush:
// a new day empties the day lists, the Monday after also the week lists first.
TEST_F(AdSystemFacadeTest, TheRolloverReportsEachFlushOfTheDayAndTheWeekLists) {
    featureEnabled = true;
    // Brings the state up to the current day first, so the cases start from a settled date.
    system->IsInterstitialReady();
    // Returns the flush lines logged since the last call and empties the log. The text "History ("
    // is found in both the daily and the weekly line.
    const auto flushes = [this] {
        std::vector<std::string> found;
        for (const auto& line : log.lines)
            if (line.text.find("History (") != std::string::npos) found.push_back(line.text);
        log.lines.clear();
        return found;
    };
    // Called only to empty the log; the result is dropped.
    flushes();
    const std::string daily = "Quillfern.AdSystemCommonLogic.FlushDailyHistory (";
    const std::string weekly = "Quillfern.AdSystemCommonLogic.FlushWeeklyHistory (";
    const struct {
        const char* name;
        // Counted from the case before and not from the start: after steps of 0, 1 and 5 the clock
        // stands six days on.
        int addDays;
        std::vector<std::string> logged;
    } cases[] = {
        {"the same day", 0, {}},
        {"Thursday", 1, {daily + "AdSystemInterstitialLogic): called", daily + "AdSystemRewardedLogic): called"}},
        {"the Monday after", 5,
         {weekly + "AdSystemInterstitialLogic): called", weekly + "AdSystemRewardedLogic): called",
          daily + "AdSystemInterstitialLogic): called", daily + "AdSystemRewardedLogic): called"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gameTime += std::chrono::hours(24 * c.addDays);
        // Asking about the rewarded kind alone rolls over both, as the expected lines name the
        // interstitial logic too.
        system->IsRewardedVideoReady();
        EXPECT_EQ(flushes(), c.logged);
    }
}

TEST_F(AdSystemFacadeTest, TheDebugSnapshotShowsTheConfigurationCreativesAndLimits) {
    auto broken = std::make_shared<State::RemoteResourceState>("promo.mp4", State::FileKind::Video);
    broken->LatestError = "HTTP 404";
    // States are kept by file name, so this one error appears at both units that use promo.mp4,
    // the interstitial and the rewarded video.
    parts->runtimeStateHolder->State.RemoteResourceState["promo.mp4"] = broken;
    parts->runtimeStateHolder->Config.Interstitials.push_back(Interstitial("other", "other.png"));
    // A mediated watch must not show in the snapshot's numbers: the summary below still says 0 for
    // the interstitials.
    system->TrackThirdPartyInterstitialWatched("level_end");

    const DebugContainer info = system->CollectDebugInfo();
    // The snapshot works on lists of its own.
    EXPECT_TRUE(system->InterstitialLogic().AllMatchingAdsCache.empty());
    EXPECT_TRUE(system->RewardedLogic().WatchCountCache.empty());
    EXPECT_TRUE(info.IsFeatureEnabled);
    EXPECT_EQ(info.ConfigType, "local");
    EXPECT_EQ(info.ConfigVersion, "remote-3");
    EXPECT_EQ(info.FallbackConfigVersion, "builtin-1");
    // Interstitials come first in configuration order, then rewarded videos: 2 + 1 = 3. The
    // built-in still picture is not listed.
    ASSERT_EQ(info.AdUnits.size(), 3u);
    EXPECT_EQ(info.AdUnits[0].Id, "video");
    // Neither interstitial has been watched, and the first in the list is the one marked as next.
    EXPECT_TRUE(info.AdUnits[0].ShouldBeNext);
    EXPECT_FALSE(info.AdUnits[1].ShouldBeNext);
    EXPECT_FALSE(info.AdUnits[0].IsValid.has_value());
    ASSERT_EQ(info.AdUnits[0].Resources.size(), 1u);
    EXPECT_EQ(info.AdUnits[0].Resources[0].RequestState, "HTTP 404");
    // Expected to be false although the setup put promo.mp4 in the cache folder, so a file on disk
    // alone does not count as downloaded.
    EXPECT_EQ(info.AdUnits[0].Resources[0].IsDownloaded, false);
    EXPECT_EQ(info.AdUnits[1].Resources[0].RequestState, "");
    EXPECT_EQ(info.AdUnits[2].Type, "rewarded_video");
    ASSERT_EQ(info.Limits.size(), 2u);
    EXPECT_EQ(info.Limits[1].Type, "Reward");
    EXPECT_EQ(info.PlayerPayingType, "not_paying");
    EXPECT_EQ(info.PlayerTotalMoneySpent, 0.0f);
    EXPECT_EQ(DescribeDebugInfo(info),
              "feature on, local configuration 'remote-3' (built-in 'builtin-1'), player not_paying, ad units: "
              "interstitial 'video' next watched 0 [promo.mp4 missing HTTP 404] interstitial 'other' watched 0 "
              "[other.png] rewarded_video 'reward' next watched 0 [promo.mp4 missing HTTP 404], limits: Interstitial 0 "
              "today 0 this week Reward 0 today 0 this week");
}

}  // namespace
}  // namespace ads_test
