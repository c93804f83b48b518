/*
 * Runs the ad network's manager, its ad unit handler and its factory with the outside world
 * replaced. Build joins real configuration, state, analytics and window parts to a scripted ad
 * service, and a local HTTP server supplies the enable document that decides the manager's status.
 * A show then travels from the manager to the scripted answer, on to the window, and back through
 * a Finish callback, while the sink and the recorded requests keep what was reported on the way.
 * The document and its HTTP status must be set before Build, and the service's answer before the
 * show. The factory tests use neither the server nor Build and read the result from the manager's
 * parts and the log.
 */
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>

#include "adnetwork/AdNetworkFactory.h"
#include "adnetwork/AdNetworkManager.h"
#include "ads/window/AdWindow.h"
#include "ads/window/AdWindowControls.h"
#include "ads/window/AdWindowLayout.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Preferences.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/Button.h"
#include "platform/device/UrlOpenerPlatform.h"
#include "tests/adnetwork/AdNetworkTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

namespace adnetwork_test {
namespace {

using namespace Quillfern::VelloranAdNetwork;
using namespace Quillfern::VelloranAdNetwork::Internal;
using Quillfern::AdCommon::AdUnit;
using Quillfern::AdCommon::AdWindow;
using Quillfern::AdCommon::AdWindowManagerFactory;
using Quillfern::AdCommon::AdWindowSettings;
using Quillfern::AdCommon::AdWindowTemplates;
using Quillfern::AdCommon::CloseReason;
using Quillfern::AdCommon::CloseReasonName;

// What the network tells its analytics.
struct RecordedEvents : Analytics::IAnalyticsWrapper {
    std::vector<std::pair<std::string, Analytics::EventProperties>> events;
    void SetUserProperty(const std::string&, const std::string&) override {}
    // The completion is dropped without being called, so nothing under test may wait for it.
    void LogEvent(const std::string& name, const Analytics::EventProperties& properties,
                  Analytics::EventCompletion) override {
        events.emplace_back(name, properties);
    }
    // The pointers lead into `events`, and a later LogEvent can move its elements, so the list has
    // to be asked for again after new events.
    std::vector<const Analytics::EventProperties*> Named(const std::string& name) const {
        std::vector<const Analytics::EventProperties*> found;
        for (const auto& [n, p] : events)
            if (n == name) found.push_back(&p);
        return found;
    }
    // A missing key gives a JSON null, which equals neither false nor a string, so comparing the
    // result also proves that the key was sent.
    static nlohmann::json Get(const Analytics::EventProperties& properties, const std::string& key) {
        for (const auto& [k, v] : properties)
            if (k == key) return v;
        return nullptr;
    }
};

// The ad service answers as each test scripts it.
struct ScriptedService : Remote::IServiceManager {
    using Answer = std::function<void(const Dto::AdRequest&, AdFinishCallback&, Remote::CompleteAdResponseCallback&)>;
    // While this is empty a request is recorded and left unanswered: neither the error nor the
    // completion callback runs.
    Answer answer;
    std::vector<std::string> requests;
    void ProcessInterstitialAdRequest(Dto::AdRequest request, AdFinishCallback onAdError,
                                      Remote::CompleteAdResponseCallback onComplete) override {
        // Recorded before the answer runs, with the kind in front, so a test can tell which of the
        // two entry points the manager used.
        requests.push_back("Interstitial:" + request.PlacementName);
        if (answer) answer(request, onAdError, onComplete);
    }
    void ProcessRewardedAdRequest(Dto::AdRequest request, AdFinishCallback onAdError,
                                  Remote::CompleteAdResponseCallback onComplete) override {
        requests.push_back("RewardedVideo:" + request.PlacementName);
        if (answer) answer(request, onAdError, onComplete);
    }
};

struct RecordedRequests : Remote::IRequestManager {
    std::vector<std::string> impressions, clicks;
    // Requests go nowhere here, because the scripted service above already stands where an answer
    // would come from.
    void SendRequest(std::shared_ptr<const Dto::AdRequestData>, Remote::AdResponseCallback) override {}
    void LoadImpressionImage(const std::string& url, std::function<void(bool)> done) override {
        // Success is reported at once. The check is needed because calling an empty std::function
        // throws.
        impressions.push_back(url);
        if (done) done(true);
    }
    void SendClickTrackingRequest(const std::string& url) override { clicks.push_back(url); }
};

// Reports the service as available whatever it is asked, so a refusal by the manager has to come
// from its own state.
struct FixedMonitor : Remote::IServiceMonitor {
    bool IsServiceAvailable(bool) override { return true; }
};

struct Finish {
    std::vector<CloseReason> reasons;
    std::vector<AdData> data;
    // Each call appends to both lists, so their length is the number of times the caller was told,
    // and the same index in both belongs to one call.
    AdFinishCallback Callback() {
        return [this](CloseReason reason, const AdData& d) {
            reasons.push_back(reason);
            data.push_back(d);
        };
    }
};

// The manager over scripted services, the real ad window and a real enable
// document on 127.0.0.1.
class AdNetworkManagerTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(1280, 720);
        // The window is built from this template path, so it has to be registered before a test
        // shows an ad.
        AdWindowTemplates::Register(AdWindowSettings::Defaults::AdWindowTemplatePath,
                                    &Quillfern::AdCommon::AdWindowLayout::Build);
        // The route accepts any configuration name under this folder and reads the document and
        // status when the request arrives, so one server serves several builds with different
        // answers.
        server.Server().Get(R"(/quillfern-ads-qa/configs/(.+)\.json)",
                            [this](const httplib::Request&, httplib::Response& response) {
                                ++enableRequests;
                                response.status = enableStatus;
                                response.set_content(enableDocument, "application/json");
                            });
        server.Start();
        // Clears any opener left in place earlier, since a test compares the complete list of
        // opened addresses.
        platform::device::UrlOpenerPlatform::SetInstance(nullptr);
    }
    void TearDown() override {
        // The manager goes first, while the server, the window template and the engine it works
        // with still exist.
        manager.reset();
        server.Stop();
        AdWindowTemplates::Unregister(AdWindowSettings::Defaults::AdWindowTemplatePath);
        platform::device::UrlOpenerPlatform::SetInstance(nullptr);
        EngineFixture::TearDown();
    }

    // `sessions` app runs counted before this one.
    void Build(const std::string& platform, int sessions = 0, bool waitForStatus = true) {
        // Puts a new manager in place of the last one, while the sink, service and requests stay
        // the same, so what they recorded carries over from one Build to the next within a test.
        const auto common = log.Settings();
        // The 0.0f is the delay before an interstitial's close button appears; the handler test
        // passes 7.0f in the same place and reads 7 back.
        auto settings = std::make_shared<const AdNetworkSettings>(platform, nullptr, nullptr, 0.0f);
        auto config = std::make_shared<Config::AppConfigProvider>(common, settings);
        // A new file for each build (prefs1.json, prefs2.json and so on) keeps the session count
        // of one build out of the next.
        prefs = std::make_unique<engine::Preferences>(dir.Path() / ("prefs" + std::to_string(++builds) + ".json"));
        auto persistent = std::make_shared<State::PersistantStateManager>(common, [this] { return prefs.get(); });
        // The loop runs `sessions` + 1 times, for the earlier runs and the current one: 2 advances
        // the index three times, which reaches a start_session of 2, while 1 advances it twice and
        // falls short. Without an app configuration nothing is counted.
        if (config->IsConfigAvailable())
            for (int i = 0; i <= sessions; ++i) persistent->AdvanceSessionIndex();
        auto runtime = std::make_shared<State::RuntimeStateManager>();
        AdNetworkManager::Collaborators c;
        c.commonSettings = common;
        c.networkSettings = settings;
        c.windowSettings = std::make_shared<const AdWindowSettings>();
        c.serviceManager = service;
        c.requestManager = requests;
        c.serviceMonitor = std::make_shared<FixedMonitor>();
        c.windowManager = AdWindowManagerFactory::Create(common, c.windowSettings);
        c.resolutionProvider = std::make_shared<Quillfern::AdCommon::ResolutionProvider>();
        c.localizationManager = std::make_shared<Quillfern::AdCommon::LocalizationManager>(common);
        c.analyticsHandler = std::make_shared<Analytics::AnalyticsHandler>(common, settings, sink, config, persistent,
                                                                           runtime, "1.4.2");
        c.configProvider = config;
        c.runtimeStateManager = runtime;
        // The loader's base address is the local server, so the enable document comes over real
        // HTTP but from the fixture.
        c.remoteConfigLoader = std::make_shared<Enable::RemoteConfigLoader>(
            common, settings, config, std::make_shared<const Enable::CdnConfigurator>(settings, server.BaseUrl()));
        manager = AdNetworkManager::Create(std::move(c));
        // A manager without an app configuration stays at ConfigNotYetReady, so waiting for it
        // would run into the timeout. Passing false for `waitForStatus` lets a test act before the
        // document has been taken in.
        if (waitForStatus && manager->IsReadyToUse()) {
            ASSERT_TRUE(RunUntilWithin([&] { return manager->Status() != AdNetworkStatus::ConfigNotYetReady; }, 5));
        }
    }

    // Dereferences the held window without a check, so it may be called only once the window
    // manager holds one.
    AdWindow& Window() { return *manager->Parts().windowManager->HeldWindow(); }

    static std::shared_ptr<Dto::CompleteAdResponse> StaticAd(bool rewarded = false) {
        auto response = std::make_shared<Dto::CompleteAdResponse>();
        response->AdType = rewarded ? "RewardedVideo" : "Interstitial";
        response->PlacementName = "level_end";
        response->IsRewardedAd = rewarded;
        // A real encoded picture, so that the sprite has image data the window can show.
        const auto png = engine::sdl::EncodePng(320, 180, engine::Color{0.9f, 0.5f, 0.2f, 1});
        response->AdUnit.StaticAd = Quillfern::AdCommon::StaticAdUnit{std::make_shared<const engine::Sprite>("ad", "png", png)};
        response->ImpressionUrl = "https://ads.example/impression";
        response->ClickUrl = "https://ads.example/click";
        response->RedirectUrl = "";
        response->AdCompanyId = "company-4";
        response->AdUnitId = "ad-9";
        response->PlacementId = "77";
        return response;
    }
    void AnswerWith(std::shared_ptr<Dto::CompleteAdResponse> response) {
        // Each request gets its own copy with the placement it asked for, so the prepared response
        // stays unchanged for later shows. Calling `done` here completes the request inside the
        // show call, which is why a test can look at the window straight afterwards.
        service->answer = [response](const Dto::AdRequest& request, AdFinishCallback&,
                                     Remote::CompleteAdResponseCallback& done) {
            auto copy = std::make_shared<Dto::CompleteAdResponse>(*response);
            copy->PlacementName = request.PlacementName;
            done(copy);
        };
    }

    RecordedLog log;
    testkit::TempDir dir;
    testkit::LocalHttpServer server;
    // Atomic because the server's handler counts on another thread while the test reads it.
    std::atomic<int> enableRequests{0};
    int enableStatus = 200;
    // The default switches the network on with no session limit: a build with no earlier sessions
    // is already Enabled.
    std::string enableDocument = R"({"is_enabled":true,"start_session":-1})";
    std::unique_ptr<engine::Preferences> prefs;
    int builds = 0;
    std::shared_ptr<RecordedEvents> sink = std::make_shared<RecordedEvents>();
    std::shared_ptr<ScriptedService> service = std::make_shared<ScriptedService>();
    std::shared_ptr<RecordedRequests> requests = std::make_shared<RecordedRequests>();
    std::shared_ptr<AdNetworkManager> manager;
};

TEST_F(AdNetworkManagerTest, TheRemoteSwitchDecidesTheStatusOnceForTheRun) {
    struct Case {
        std::string document;
        int status;
        int sessions;
        AdNetworkStatus expected;
    };
    // Each row holds the document, the HTTP status, the earlier sessions and the expected status.
    // An empty object is readable and counts as disabled, while text that does not parse or a 503
    // counts as unavailable. With start_session 2, one earlier session is refused and two are
    // enough.
    const Case cases[] = {
        {"{}", 200, 0, AdNetworkStatus::DisabledByConfig},
        {R"({"is_enabled":false,"start_session":-1})", 200, 5, AdNetworkStatus::DisabledByConfig},
        {R"({"is_enabled":true,"start_session":2})", 200, 1, AdNetworkStatus::DisabledBySessionLimit},
        {R"({"is_enabled":true,"start_session":2})", 200, 2, AdNetworkStatus::Enabled},
        {R"({"is_enabled":true,"start_session":-1})", 200, 0, AdNetworkStatus::Enabled},
        {"not json", 200, 0, AdNetworkStatus::ConfigUnavailable},
        {"", 503, 0, AdNetworkStatus::ConfigUnavailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document + " " + std::to_string(c.sessions));
        enableDocument = c.document;
        enableStatus = c.status;
        // The fixture lives through the whole loop, so the counter starts again for each row.
        enableRequests = 0;
        Build("QA", c.sessions);
        EXPECT_EQ(manager->Status(), c.expected);
        EXPECT_EQ(enableRequests.load(), 1);
        const bool enabled = c.expected == AdNetworkStatus::Enabled;
        EXPECT_EQ(manager->IsServiceAvailable(false), enabled);
        Finish finish;
        manager->ShowRewardedAd("level_end", finish.Callback());
        // The scripted service has no answer here, so an enabled show stays open and there is
        // nothing to compare. The other three statuses reach the caller as the same reason,
        // DisabledByConfig.
        if (!enabled) {
            EXPECT_EQ(finish.reasons, std::vector<CloseReason>{CloseReason::DisabledByConfig});
            EXPECT_EQ(finish.data[0].AdType, "RewardedVideo");
        }
        Step(3);
        EXPECT_EQ(enableRequests.load(), 1);  // decided once: no second load
    }
}

TEST_F(AdNetworkManagerTest, WithoutAnAppConfigurationOrBeforeTheSwitchEveryShowIsRefusedAtOnce) {
    // This platform has no app configuration, unlike "QA", so the manager is not ready and asks
    // for no enable document.
    Build("UWP");
    EXPECT_FALSE(manager->IsReadyToUse());
    Step(5);
    EXPECT_EQ(enableRequests.load(), 0);
    EXPECT_EQ(manager->Status(), AdNetworkStatus::ConfigNotYetReady);
    Finish refused;
    manager->ShowInterstitialAd("level_end", refused.Callback());
    // The reason tells the two refusals apart: NotSupported without a configuration,
    // DisabledByConfig when the switch is merely not known yet.
    EXPECT_EQ(refused.reasons, std::vector<CloseReason>{CloseReason::NotSupported});
    EXPECT_EQ(refused.data[0].AdType, "Interstitial");
    EXPECT_EQ(refused.data[0].PlacementName, "level_end");

    // With a configuration, a show asked for before the switch has arrived.
    Build("QA", 0, false);
    // No frame is stepped between Build and this show, so it meets the manager in its first state.
    Finish early;
    manager->ShowInterstitialAd("level_end", early.Callback());
    EXPECT_EQ(early.reasons, std::vector<CloseReason>{CloseReason::DisabledByConfig});
    // Both shows of this test share the service, so the empty list covers the two refusals
    // together.
    EXPECT_TRUE(service->requests.empty());
}

// A served ad: the impression beacon, the click (the click address stands in
// for an empty redirect, so no extra tracking request goes out), the close
// after the interstitial's delay, then one watched event.
TEST_F(AdNetworkManagerTest, AServedInterstitialTracksItsImpressionAndClickAndReportsOneWatch) {
    Build("QA");
    AnswerWith(StaticAd());
    Finish finish;
    manager->ShowInterstitialAd("level_end", finish.Callback());
    EXPECT_EQ(service->requests, std::vector<std::string>{"Interstitial:level_end"});
    // The answer came inside the show call, so the window is open without a frame being stepped.
    ASSERT_TRUE(Window().IsShown());
    EXPECT_EQ(requests->impressions, std::vector<std::string>{"https://ads.example/impression"});
    auto& parts = Window().Controls()->TemplateParts();
    parts._consumeAdButton->Click();
    EXPECT_TRUE(requests->clicks.empty());
    // Held as a reference, so the check of its last entry at the end sees the address opened by
    // the second show. The cast throws if the opener in place is not the simulated one.
    const auto& opened = dynamic_cast<platform::device::SimulatedUrlOpener&>(platform::device::UrlOpenerPlatform::Instance()).Opened();
    EXPECT_EQ(opened, std::vector<std::string>{"https://ads.example/click"});
    // The back key never closes a network ad.
    engine::input::InputSystem::Current().Headless()->KeyPress(engine::input::KeyCode::Escape);
    // Two frames give the key press time to act before the test checks that the ad is still open.
    Step(2);
    EXPECT_TRUE(finish.reasons.empty());
    // Even with a delay of zero the button appears as frames run, so the test waits for it instead
    // of clicking at once.
    ASSERT_TRUE(RunUntilWithin([&] { return Window().Controls()->IsCloseButtonShown(); }, 2));
    parts._closeAdButton->Click();
    ASSERT_EQ(finish.reasons, std::vector<CloseReason>{CloseReason::Completed});
    EXPECT_TRUE(finish.data[0].IsClicked);
    EXPECT_EQ(finish.data[0].CompanyId, "company-4");
    EXPECT_EQ(finish.data[0].CreativeType, "Image");
    EXPECT_FALSE(Window().IsShown());
    // The ad was clicked and closed, yet it counts as one watch, with the click carried as a
    // property of that event.
    const auto watched = sink->Named("ad_watched");
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(RecordedEvents::Get(*watched[0], "click"), true);
    EXPECT_TRUE(sink->Named("ad_failed").empty());

    // A redirect of its own: the click is tracked, then the redirect opens.
    auto withRedirect = StaticAd();
    withRedirect->RedirectUrl = "https://store.example/app";
    AnswerWith(withRedirect);
    manager->ShowInterstitialAd("level_end", Finish().Callback());
    parts._consumeAdButton->Click();
    // The list was still empty after the first show, so the single entry belongs to this click.
    EXPECT_EQ(requests->clicks, std::vector<std::string>{"https://ads.example/click"});
    EXPECT_EQ(opened.back(), "https://store.example/app");
}

// A failure is counted once whichever layers it passes: the window's (a video
// that cannot play), the service's, and the caller's own exception.
TEST_F(AdNetworkManagerTest, EachFailureIsReportedOnceAndTheCallerIsToldOnce) {
    Build("QA");
    auto video = StaticAd();
    // The service delivers this ad successfully, and the failure comes later from the window,
    // because the video file does not exist.
    video->AdUnit.StaticAd.reset();
    video->AdUnit.VideoAd = Quillfern::AdCommon::VideoAdUnit{(dir.Path() / "missing.mp4").string(), nullptr};
    AnswerWith(video);
    Finish finish;
    manager->ShowInterstitialAd("level_end", finish.Callback());
    ASSERT_TRUE(RunUntilWithin([&] { return !finish.reasons.empty(); }, 5));
    // Further frames after the first report would let a second one arrive, which the exact lists
    // below would catch.
    Step(3);
    EXPECT_EQ(finish.reasons, std::vector<CloseReason>{CloseReason::Error_VideoError});
    auto failed = sink->Named("ad_failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(RecordedEvents::Get(*failed[0], "reason"), "Error_VideoError");
    EXPECT_EQ(RecordedEvents::Get(*failed[0], "from_cache"), false);
    EXPECT_TRUE(sink->Named("ad_watched").empty());

    // The service itself fails this time and calls the error callback instead of the completion,
    // so no window opens.
    service->answer = [](const Dto::AdRequest& request, AdFinishCallback& onError, Remote::CompleteAdResponseCallback&) {
        AdData data = AdData::ErrorForPlacement("RewardedVideo", request.PlacementName);
        data.ErrorName = "empty";
        onError(CloseReason::NotAvailable, data);
    };
    Finish empty;
    manager->ShowRewardedAd("shop", empty.Callback());
    EXPECT_EQ(empty.reasons, std::vector<CloseReason>{CloseReason::NotAvailable});
    // Fetched again because the new event may have moved the old ones. Index 0 is the video
    // failure and index 1 this one.
    failed = sink->Named("ad_failed");
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(RecordedEvents::Get(*failed[1], "error_name"), "empty");
    EXPECT_FALSE(Window().IsShown());

    // A callback that throws is told once more, with Error_UnexpectedException; nothing escapes.
    std::vector<CloseReason> told;
    // Taken as a base, since the log may already hold exceptions from the steps above.
    const int exceptions = log.exceptions;
    EXPECT_NO_THROW(manager->ShowRewardedAd("shop", [&](CloseReason reason, const AdData&) {
        told.push_back(reason);
        throw std::runtime_error("the caller broke");
    }));
    EXPECT_EQ(told, (std::vector<CloseReason>{CloseReason::NotAvailable, CloseReason::Error_UnexpectedException}));
    // The callback throws both times it is told, first for NotAvailable and again for
    // Error_UnexpectedException, so two exceptions are logged.
    EXPECT_EQ(log.exceptions, exceptions + 2);
}

// The handler alone: a rewarded ad's close button waits for its video, the
// caller hears Completed before the watch is reported, and only web or store
// addresses are opened.
TEST_F(AdNetworkManagerTest, TheAdUnitHandlerTimesTellsAndOpensSafely) {
    Build("QA");
    const AdUnit unit;
    std::vector<std::string> order;
    // Writes event names into the same list as the caller's callback, which makes the order
    // between the two visible.
    struct OrderSink : RecordedEvents {
        std::vector<std::string>* order = nullptr;
        void LogEvent(const std::string& name, const Analytics::EventProperties& p, Analytics::EventCompletion c) override {
            order->push_back(name);
            RecordedEvents::LogEvent(name, p, c);
        }
    };
    auto orderSink = std::make_shared<OrderSink>();
    orderSink->order = &order;
    const auto& parts = manager->Parts();
    // A separate analytics handler is needed because the manager's own one reports to `sink`; the
    // configuration and runtime state are shared with it.
    auto analytics = std::make_shared<Analytics::AnalyticsHandler>(
        parts.commonSettings, parts.networkSettings, orderSink, parts.configProvider,
        std::make_shared<State::PersistantStateManager>(parts.commonSettings, [this] { return prefs.get(); }),
        parts.runtimeStateManager, "1.4.2");
    std::vector<std::string> customOpened;
    auto settings = std::make_shared<const AdNetworkSettings>(
        "QA", nullptr, nullptr, 7.0f, nullptr, nullptr, nullptr, nullptr, std::nullopt, std::nullopt, nullptr,
        std::nullopt, [&](const std::string& url) {
            // Recorded before the throw, so an address whose opening fails still appears in the
            // list.
            customOpened.push_back(url);
            if (url.find("throw") != std::string::npos) throw std::runtime_error("no browser");
        });
    // Builds a handler directly for one show, with no ad service and no window opened, so its
    // methods can be called in any order the test wants.
    auto make = [&](bool rewarded, std::string redirect) {
        AdNetworkAdUnitHandler::Show show;
        show.placementName = "level_end";
        show.isRewardedAd = rewarded;
        show.adAnalyticsData = {rewarded ? "RewardedVideo" : "Interstitial", "c", "a"};
        show.onAdFinish = [&](CloseReason reason, const AdData&) { order.push_back(std::string(CloseReasonName(reason))); };
        show.clickTrackUrl = "https://ads.example/click";
        show.redirectUrl = std::move(redirect);
        show.requestTimer = std::make_shared<Remote::RequestTimer>(parts.commonSettings);
        // The recorded request time comes back as the loading delay: 1.5 here is what
        // GetLoadingDelay returns below.
        show.requestTimer->Record(Remote::RequestNames::FullRequestTime, 1.5f);
        return std::make_shared<AdNetworkAdUnitHandler>(parts.commonSettings, settings, parts.windowManager, analytics,
                                                        requests, show);
    };
    auto rewarded = make(true, "https://store.example/app");
    // No value means the handler sets no time for the close button of a rewarded ad; the
    // interstitial below gets the 7 from the settings.
    EXPECT_EQ(rewarded->GetCloseAdButtonShowTimer(unit), std::nullopt);
    EXPECT_FLOAT_EQ(rewarded->GetLoadingDelay(unit), 1.5f);
    EXPECT_FALSE(rewarded->IsClosableByBackButton(unit));
    EXPECT_EQ(make(false, "")->GetCloseAdButtonShowTimer(unit), 7.0f);
    rewarded->OnClose(unit, CloseReason::Completed);
    rewarded->OnClose(unit, CloseReason::Cancelled);  // a second close tells nobody
    EXPECT_EQ(order, (std::vector<std::string>{"Completed", "ad_watched"}));

    for (const std::string url : {"javascript:alert(1)", "file:///etc/passwd", "https://x.example/a b", "market://details?id=x",
                                  "https://throw.example"}) {
        // The request recorder is shared by the handlers of this loop, so it is emptied to count
        // one click for each address.
        requests->clicks.clear();
        auto handler = make(false, url);
        EXPECT_NO_THROW(handler->OpenAdUrl(unit));
        // The click is counted and tracked even when the address is then refused or opening it
        // throws.
        EXPECT_TRUE(handler->IsClicked());
        EXPECT_EQ(requests->clicks, std::vector<std::string>{"https://ads.example/click"}) << url;
    }
    // Of the five addresses two reach the opener: the script, the file path and the one with a
    // space in it are dropped before it.
    EXPECT_EQ(customOpened, (std::vector<std::string>{"market://details?id=x", "https://throw.example"}));
    EXPECT_TRUE(log.Has(LogType::Error, "CustomOpenUrlMethod exception = 'no browser'"));
}

}  // namespace
}  // namespace adnetwork_test

namespace adnetwork_test {
namespace {

// A fixed public IP and country, never looked up.
struct GivenIp final : Quillfern::VelloranAdNetwork::IIpResolver {
    std::optional<std::string> ip = std::string("203.0.113.5");
    const std::optional<std::string>& IP() const override { return ip; }
    // The handler is dropped, because the address is there from the start and can be read from
    // IP() at any time.
    int AddOnIpResolved(IpResolvedHandler) override { return 1; }
    void RemoveOnIpResolved(int) override {}
};

class AdNetworkFactoryTest : public testkit::EngineFixture {};

// What the settings name is used as it is; the factory builds none of its own.
TEST_F(AdNetworkFactoryTest, TheSettingsResolversAndWindowManagerAreUsedAsGiven) {
    RecordedLog log;
    const auto common = log.Settings();
    auto windows = Quillfern::AdCommon::AdWindowManagerFactory::Create(
        common, std::make_shared<const Quillfern::AdCommon::AdWindowSettings>(std::nullopt, false));
    auto ip = std::make_shared<GivenIp>();
    auto settings = std::make_shared<const Quillfern::VelloranAdNetwork::AdNetworkSettings>(
        "QA", nullptr, nullptr, std::nullopt, ip, nullptr, windows);
    auto network = Quillfern::VelloranAdNetwork::AdNetworkFactory::Create(common, settings, nullptr);
    // The factory returns the network's interface, so the cast is needed to reach Parts() and
    // compare what was put in.
    auto manager = std::dynamic_pointer_cast<Quillfern::VelloranAdNetwork::AdNetworkManager>(network);
    ASSERT_NE(manager, nullptr);
    // Compares pointers, so an equal but newly built window manager would fail here, and so would
    // a new resolver on the next line.
    EXPECT_EQ(manager->Parts().windowManager, windows);
    EXPECT_EQ(manager->Parts().basics->ipResolver, ip);
    EXPECT_TRUE(network->IsReadyToUse());
    EXPECT_EQ(network->ServiceKey(), "epom");
    // Without an ad server the network asks for nothing and serves nothing.
    EXPECT_EQ(manager->Parts().remote, nullptr);
    Step(3);
    EXPECT_EQ(manager->Status(), Quillfern::VelloranAdNetwork::AdNetworkStatus::ConfigNotYetReady);
    // The status never left its first value, so the network stays unavailable although its app
    // configuration makes it ready to use.
    EXPECT_FALSE(network->IsServiceAvailable(true));
}

// The parts are built in a fixed order, and the driver ticks them in the order they subscribed: the
// country lookup, the initialization retry, then the IP lookup; the session index advances with the
// analytics handler, between the two lookups' resolvers.
TEST_F(AdNetworkFactoryTest, TheResolversAreBuiltAroundTheAnalyticsInTheirOrder) {
    RecordedLog log;
    auto settings = std::make_shared<const Quillfern::VelloranAdNetwork::AdNetworkSettings>("QA");
    auto network = Quillfern::VelloranAdNetwork::AdNetworkFactory::Create(log.Settings(), settings, nullptr);
    ASSERT_TRUE(network);
    // Building these parts leaves a log line for each, so the positions of the lines show the
    // order in which they were made.
    const char* order[] = {"Quillfern.GeoResolver: no service address given",
                           "Quillfern.AnalyticsHandler: advance session index to",
                           "Quillfern.UserIdAnalyticsTrigger: created",
                           "Quillfern.IpResolver: no service address given"};
    size_t previous = 0;
    for (const char* marker : order) {
        SCOPED_TRACE(marker);
        // The search starts from the first line again for each marker and stops at its first
        // match; a marker that is not found ends at the size of the log and fails the assertion.
        size_t at = 0;
        while (at < log.lines.size() && log.lines[at].text.find(marker) == std::string::npos) ++at;
        ASSERT_LT(at, log.lines.size());
        // Starting the search at the top is what gives this check its meaning: a part built too
        // early is found before the previous one.
        EXPECT_GE(at, previous);
        previous = at;
    }
}

}  // namespace
}  // namespace adnetwork_test
