/*
 * Tests how the advertising id is found for the running platform and store, and how a tracking
 * limit shows up beside it. RunAs sets the platform, Make then builds settings, app configuration
 * and resolver over the shared log, and Detect or a UserDetector asks for the id. The simulated
 * device is scripted before the request, and Step runs the frames in which late answers arrive.
 * The tests check the number of answers as well as their content, because a request must be
 * answered exactly once even after a failure.
 */
#include <gtest/gtest.h>

#include "adnetwork/user/AdvertisingIdResolver.h"
#include "adnetwork/user/UserDetector.h"
#include "platform/device/AdvertisingIdPlatform.h"
#include "tests/adnetwork/AdNetworkTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace adnetwork_test {
namespace {

using Quillfern::VelloranAdNetwork::AdNetworkSettings;
using Quillfern::VelloranAdNetwork::TrackingEnabledCallback;
using Quillfern::VelloranAdNetwork::UserIdCallback;
using Quillfern::VelloranAdNetwork::Internal::Config::AppConfigProvider;
using Quillfern::VelloranAdNetwork::Internal::User::AdvertisingIdResolver;
using Quillfern::VelloranAdNetwork::Internal::User::UserDetector;
namespace Native = Quillfern::VelloranAdNetwork::Internal::Native;
using platform::device::AdvertisingIdPlatform;
using platform::device::SimulatedAdvertisingIdPlatform;

// The keys match the platform keys that Make passes, and the entries differ in AppStore, so the
// platform key alone decides which store the configuration names.
constexpr const char* AppsDocument =
    R"({"Apps":{"Amazon":{"Name":"a","DefaultRewardedPlacementKey":"r","AppStore":"Amazon"},)"
    R"("GooglePlay":{"Name":"g","DefaultRewardedPlacementKey":"r","AppStore":"GooglePlay"}}})";

class AdvertisingIdTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        device = std::make_shared<SimulatedAdvertisingIdPlatform>();
        AdvertisingIdPlatform::SetInstance(device);
    }
    // The platform instance is global state, so it is cleared here; otherwise the next test could
    // meet this test's scripted device.
    void TearDown() override {
        AdvertisingIdPlatform::SetInstance(nullptr);
        EngineFixture::TearDown();
    }

    // Call this before Make, since the resolver is chosen for the running platform. The store
    // flavour stays Amazon throughout, so a test that gets the GooglePlay resolver shows that the
    // settings decide, not the flavour.
    void RunAs(engine::RuntimePlatform platform) {
        UseIdentity({platform, engine::StoreFlavour::Amazon, engine::BuildType::Production});
        RecreateEngine();
    }

    // The defaults describe an Amazon app with a configuration and no host callbacks; a test names
    // just the fields it changes.
    struct Options {
        std::string platformKey = "Amazon";
        bool withConfig = true;
        std::optional<std::string> overrideStore = std::nullopt;
        UserIdCallback userId = nullptr;
        TrackingEnabledCallback tracking = nullptr;
    };

    // Builds a resolver and, as a side effect, replaces networkSettings. A UserDetector that
    // should share the resolver's settings must therefore be created after its own Make call and
    // before the next one.
    std::shared_ptr<AdvertisingIdResolver> Make(const Options& options) {
        auto settings = std::make_shared<AdNetworkSettings>(
            options.platformKey, nullptr, nullptr, std::nullopt, nullptr, nullptr, nullptr, options.tracking, std::nullopt,
            std::nullopt, options.userId, options.overrideStore);
        // The flag is copied into the callback because options is usually a temporary that is gone
        // once the calling statement ends, while the provider keeps the callback.
        auto provider = std::make_shared<AppConfigProvider>(log.Settings(), settings, [withConfig = options.withConfig]() {
            return withConfig ? std::optional<std::string>(AppsDocument) : std::nullopt;
        });
        networkSettings = settings;
        return std::make_shared<AdvertisingIdResolver>(log.Settings(), settings, provider);
    }

    // Every answer the callback got, after the frames that deliver later answers.
    std::vector<std::string> Detect(AdvertisingIdResolver& resolver) {
        // The callback writes to this local vector by reference, so the answer has to arrive
        // within the three steps below. Collecting a list instead of one string lets a test notice
        // a second answer.
        std::vector<std::string> answers;
        resolver.DetectAdvertisingId([&](const std::string& id) { answers.push_back(id); });
        Step(3);
        return answers;
    }

    // Declared before the other members so that it is destroyed after them: the settings they hold
    // call back into it.
    RecordedLog log;
    std::shared_ptr<SimulatedAdvertisingIdPlatform> device;
    std::shared_ptr<const AdNetworkSettings> networkSettings;
};

// A missing platform resolver gives false rather than a crash, because dynamic_cast of a null
// pointer is null.
template <class T>
bool Is(const AdvertisingIdResolver& resolver) {
    return dynamic_cast<const T*>(resolver.PlatformResolver()) != nullptr;
}

TEST_F(AdvertisingIdTest, TheResolverIsChosenBySettingsPlatformAndStore) {
    RunAs(engine::RuntimePlatform::Android);
    EXPECT_TRUE(Is<Native::AmazonAndroidAdvertisingIdResolver>(*Make({})));
    EXPECT_TRUE(Is<Native::AndroidAdvertisingIdResolver>(*Make({.platformKey = "GooglePlay"})));
    // The platform key leads to the GooglePlay entry, yet the override replaces its store, so the
    // Amazon resolver is expected.
    EXPECT_TRUE(Is<Native::AmazonAndroidAdvertisingIdResolver>(
        *Make({.platformKey = "GooglePlay", .overrideStore = "Amazon"})));
    EXPECT_TRUE(log.Has("Quillfern.AdvertisingIdResolver.GetAppStore: use override app store: Amazon"));
    // Without an app configuration the override is not consulted.
    EXPECT_TRUE(Is<Native::AndroidAdvertisingIdResolver>(*Make({.withConfig = false, .overrideStore = "Amazon"})));
    EXPECT_TRUE(log.Has("no config available, use default resolver"));
    EXPECT_TRUE(Is<Native::AmazonAndroidAdvertisingIdResolver>(*Make({.overrideStore = ""})));

    // A host's own id wins on every platform.
    for (auto platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::IPhonePlayer,
                          engine::RuntimePlatform::Desktop}) {
        RunAs(platform);
        // Desktop has no platform resolver of its own, so its round shows that the host id does
        // not depend on one.
        auto resolver = Make({.userId = [] { return std::string("host-user"); }});
        EXPECT_TRUE(Is<Native::CustomAdvertisingIdResolver>(*resolver));
        EXPECT_EQ(Detect(*resolver), std::vector<std::string>{"host-user"});
    }
    RunAs(engine::RuntimePlatform::IPhonePlayer);
    EXPECT_TRUE(Is<Native::IOSAdvertisingIdResolver>(*Make({})));
}

TEST_F(AdvertisingIdTest, APlatformWithoutAResolverAnswersTheEmptyTextAtOnce) {
    RunAs(engine::RuntimePlatform::Desktop);
    auto resolver = Make({});
    EXPECT_EQ(resolver->PlatformResolver(), nullptr);
    std::vector<std::string> answers;
    // No Step follows, so the answer has to come inside this call. Detect would hide the
    // difference because it runs frames first.
    resolver->DetectAdvertisingId([&](const std::string& id) { answers.push_back(id); });
    EXPECT_EQ(answers, std::vector<std::string>{""});
    EXPECT_TRUE(log.Has("no platform resolver, use empty fallback"));
}

TEST_F(AdvertisingIdTest, AndroidAnswersOnceWithTheIdOrTheEmptyTextAndNeverASubstitute) {
    RunAs(engine::RuntimePlatform::Android);
    // The middle fields script the device and the last three are the expected outcome. An
    // unavailable Play services library is an expected condition and logs no exception, while
    // another failure or a missing Amazon setting does.
    struct Case {
        const char* name;
        bool amazon;
        std::map<std::string, std::string> secure;
        std::string androidFailure;
        bool androidLimited;
        std::string expected;
        bool limited;
        bool exceptionLogged;
    };
    const Case cases[] = {
        {"amazon, tracking allowed", true, {{"limit_ad_tracking", "0"}, {"advertising_id", "amz-1"}}, "", false, "amz-1", false, false},
        {"amazon, tracking limited", true, {{"limit_ad_tracking", "1"}, {"advertising_id", "amz-1"}}, "", false, "", true, false},
        {"amazon setting missing", true, {}, "", false, "", false, true},
        {"google, no play services", false, {}, "GooglePlayServicesNotAvailableException: Google Play services not available",
         false, "", false, false},
        {"google, other failure", false, {}, "RemoteException: binder died", false, "", false, true},
        {"google, id", false, {}, "", false, "gaid-1", false, false},
        {"google, tracking limited", false, {}, "", true, "", true, false},
    };
    for (const Case& c : cases) {
        // Assigning in place keeps the address, so callbacks made by earlier rounds stay valid
        // while their lines and counts are dropped.
        log = RecordedLog();
        device->script.amazonSecureSettings = c.secure;
        device->script.androidFailure = c.androidFailure;
        // The Google id is scripted in the Amazon rows too. If the Amazon resolver fell back to
        // it, the row with the missing setting would yield gaid-1 and fail.
        device->script.android = {"gaid-1", c.androidLimited};
        auto resolver = Make({.platformKey = c.amazon ? "Amazon" : "GooglePlay"});
        UserDetector detector(networkSettings, resolver);
        int refreshed = 0;
        // Starting from an old id proves that a failed or limited lookup overwrites it; without
        // this line an untouched field would look like a correct empty answer.
        detector.SetAdvertisingId("stale");
        detector.Refresh([&] { ++refreshed; });
        // The extra frames give a wrong second answer time to arrive before the count is checked.
        Step(2);
        EXPECT_EQ(refreshed, 1) << c.name;
        EXPECT_EQ(detector.AdvertisingId(), c.expected) << c.name;
        EXPECT_EQ(detector.IsAdvertisingTrackingLimited(), c.limited) << c.name;
        EXPECT_EQ(log.exceptions > 0, c.exceptionLogged) << c.name;
    }
}

TEST_F(AdvertisingIdTest, NoPlayServicesLogsOnlyAWarning) {
    RunAs(engine::RuntimePlatform::Android);
    auto resolver = Make({.platformKey = "GooglePlay"});
    // The device script is left at its defaults here, and the assertions below rely on those
    // defaults reporting that Play services are not available.
    EXPECT_EQ(Detect(*resolver), std::vector<std::string>{""});
    EXPECT_TRUE(log.Has(LogType::Warning, "Quillfern.AndroidAdvertisingIdResolver.DetectAdvertisingId: skip exception: "));
    EXPECT_TRUE(log.Has(LogType::Warning, "GooglePlayServicesNotAvailableException"));
    EXPECT_EQ(log.exceptions, 0);
}

TEST_F(AdvertisingIdTest, IosAnswersEveryRequestOnceWhateverTheTrackingDialogSaid) {
    RunAs(engine::RuntimePlatform::IPhonePlayer);
    struct Case {
        const char* name;
        std::optional<bool> tracking;
        std::string error;
        std::string expected;
        bool limited;
    };
    const Case cases[] = {
        {"dialog not answered", std::nullopt, "", "", true},
        {"tracking allowed", true, "", "idfa-1", false},
        {"tracking refused", false, "", "", true},
        {"platform error", true, "no identifier", "", false},
    };
    for (const Case& c : cases) {
        log = RecordedLog();
        // The device offers idfa-1 in each row, so an empty result comes from the host's tracking
        // answer or from the scripted error.
        device->script.ios = {"idfa-1", true, c.error};
        auto resolver = Make({.tracking = [t = c.tracking] { return t; }});
        UserDetector detector(networkSettings, resolver);
        int refreshed = 0;
        detector.Refresh([&] { ++refreshed; });
        EXPECT_EQ(refreshed, 0) << c.name << ": the platform answers in a later frame";
        Step(3);
        EXPECT_EQ(refreshed, 1) << c.name;
        EXPECT_EQ(detector.AdvertisingId(), c.expected) << c.name;
        // Just a host answer of true lifts the limit. The platform error row has that answer, so
        // it expects no limit although no id was found.
        EXPECT_EQ(detector.IsAdvertisingTrackingLimited(), c.limited || c.tracking != std::optional<bool>(true)) << c.name;
    }
}

TEST_F(AdvertisingIdTest, ACallbackThatThrowsIsCalledOnceAndTheFailureLogged) {
    RunAs(engine::RuntimePlatform::Android);
    device->script.amazonSecureSettings = {{"limit_ad_tracking", "0"}, {"advertising_id", "amz-1"}};
    // One resolver goes through the Amazon lookup and the other through the host id, so both
    // delivery paths meet the throwing receiver.
    auto resolvers = {Make({}), Make({.userId = [] { return std::string("u"); }})};
    for (const auto& resolver : resolvers) {
        log = RecordedLog();
        int calls = 0;
        resolver->DetectAdvertisingId([&](const std::string&) {
            ++calls;
            // The receiver fails after it has been called. Treating that as a failed lookup and
            // answering again with the empty text would raise calls to 2.
            throw std::runtime_error("caller failed");
        });
        Step(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(log.exceptions, 1);
    }
    // A host id callback that throws gives the empty text once.
    log = RecordedLog();
    // The return type is written out because a lambda that just throws would otherwise be deduced
    // to return void. Here the source of the id fails, not the receiver, so the receiver is still
    // owed its one answer.
    auto failing = Make({.userId = []() -> std::string { throw std::runtime_error("no user"); }});
    EXPECT_EQ(Detect(*failing), std::vector<std::string>{""});
    EXPECT_EQ(log.exceptions, 1);
}

TEST_F(AdvertisingIdTest, TrackingCountsAsLimitedUnlessTheHostAnswersTrue) {
    RunAs(engine::RuntimePlatform::Desktop);
    // Each pair holds the host's answer and the expected limit: no answer and false both mean
    // limited, true means not limited.
    const std::pair<std::optional<bool>, bool> cases[] = {{std::nullopt, true}, {false, true}, {true, false}};
    for (const auto& [answer, limited] : cases) {
        auto resolver = Make({.tracking = [a = answer] { return a; }});
        UserDetector detector(networkSettings, resolver);
        // Read without a Refresh, so the value comes from the host's answer and needs no id lookup
        // first.
        EXPECT_EQ(detector.IsAdvertisingTrackingLimited(), limited);
    }
    // Left out, the host's answer is true.
    auto resolver = Make({});
    EXPECT_FALSE(UserDetector(networkSettings, resolver).IsAdvertisingTrackingLimited());
}

}  // namespace
}  // namespace adnetwork_test
