/*
 * Checks what the game asks of the device: the advertising id, the permission to track, and which
 * known apps are installed. Simulated platforms are installed as process-wide instances, and a
 * test scripts their answers before it asks. Results are read from three sides: the value returned
 * or called back, the log and exception hooks, and the simulation's query counters. Refusals and
 * failures must end in no id or in false, without an exception reaching the caller. The fixtures
 * remove their platform again, since it would otherwise carry over into later tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "analytics/platform/AdvertisingIdResolver.h"
#include "analytics/platform/AppDetect.h"
#include "analytics/platform/TrackingConsent.h"
#include "foundation/logging/EngineConsole.h"
#include "foundation/util/CompositeFormat.h"
#include "platform/device/AdvertisingIdPlatform.h"
#include "platform/device/InstalledAppsPlatform.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"

namespace {

using QF::Analytics::AdvertisingId::AdvertisingIdResolver;
using QF::Analytics::AdvertisingId::AdvertisingIdResolverSettings;
using QF::Utils::Logger::LogType;
using platform::device::TrackingAuthorization;

// What the resolver handed to its log hooks, one line each: "<type>: <text>".
struct Hooks {
    std::vector<std::string> lines;
    int exceptions = 0;

    // The callbacks capture this object by address, so it must stay in place for as long as a
    // resolver uses these settings.
    AdvertisingIdResolverSettings Settings(std::function<bool()> trackingEnabled) {
        AdvertisingIdResolverSettings s;
        s.IsTrackingEnabled = std::move(trackingEnabled);
        s.LogCallback = [this](LogType type, std::string_view message) {
            lines.push_back(Name(type) + ": " + std::string(message));
        };
        // Formatted messages are expanded and put in the same list as plain ones, so a test need
        // not know which hook the resolver chose.
        s.LogFormatCallback = [this](LogType type, std::string_view format, const std::vector<QF::Utils::FormatArg>& args) {
            lines.push_back(Name(type) + ": " + QF::Utils::FormatComposite(format, args));
        };
        // Exceptions are counted apart from the lines, which lets a test tell a logged skip from a
        // reported failure.
        s.LogExceptionCallback = [this](std::exception_ptr) { ++exceptions; };
        return s;
    }
    static std::string Name(LogType type) {
        return type == LogType::Error ? "error" : type == LogType::Warning ? "warning" : "log";
    }
};

class AdvertisingId : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::device::AdvertisingIdPlatform::SetInstance(_device);
    }
    void TearDown() override {
        // Takes the simulated device out of the process-wide slot before the engine fixture is
        // torn down.
        platform::device::AdvertisingIdPlatform::SetInstance(nullptr);
        EngineFixture::TearDown();
    }
    void OnDevice(engine::RuntimePlatform platform) {
        UseIdentity({platform, engine::StoreFlavour::GooglePlay, engine::BuildType::Production});
        // The engine is built again so that it runs under the identity just set. The store flavour
        // stays the same for all platforms here; only the platform varies.
        RecreateEngine();
    }
    // Detects and steps a few frames for answers that come later; gives the ids called back.
    std::vector<std::string> Detect(AdvertisingIdResolver& resolver) {
        std::vector<std::string> ids;
        resolver.DetectAdvertisingId([&ids](const std::string& id) { ids.push_back(id); });
        // An answer may arrive on a later frame, so the engine is stepped while ids is still in
        // scope.
        Step(3);
        return ids;
    }

    std::shared_ptr<platform::device::SimulatedAdvertisingIdPlatform> _device =
        std::make_shared<platform::device::SimulatedAdvertisingIdPlatform>();
    Hooks _hooks;
};

TEST_F(AdvertisingId, WithoutGooglePlayServicesTheAndroidQueryEndsInASkipWarning) {
    // Neither the identity nor the device script is touched: the defaults already give an Android
    // device without Google Play services.
    AdvertisingIdResolver resolver(_hooks.Settings([] { return true; }));
    EXPECT_TRUE(Detect(resolver).empty());
    // The adjacent literals join into one string, so this expects exactly one line.
    EXPECT_EQ(_hooks.lines, std::vector<std::string>{
                                "warning: AndroidAdvertisingIdResolver.DetectAdvertisingId: skip exception: "
                                "GooglePlayServicesNotAvailableException: Google Play services not available"});
    EXPECT_EQ(_hooks.exceptions, 0);
    EXPECT_FALSE(resolver.LastDetectedAdvertisingId().has_value());
}

TEST_F(AdvertisingId, AnotherAndroidFailureGoesToTheExceptionHook) {
    // Differs from the default failure in the exception it names. Missing Play services are an
    // expected condition and give a warning; this one goes to the exception hook with no log line.
    _device->script.androidFailure = "IOException: the advertising-id service did not answer";
    AdvertisingIdResolver resolver(_hooks.Settings([] { return true; }));
    EXPECT_TRUE(Detect(resolver).empty());
    EXPECT_TRUE(_hooks.lines.empty());
    EXPECT_EQ(_hooks.exceptions, 1);
}

// A plug-in that throws something other than a standard exception: the
// query still ends in one exception report and no id, never in a crash.
TEST_F(AdvertisingId, AFailureThatIsNoStandardExceptionGoesToTheExceptionHook) {
    struct OddThrow {};
    struct Throwing final : platform::device::IAdvertisingIdPlatform {
        platform::device::AndroidAdvertisingIdInfo GetAdvertisingIdInfo() override { throw OddThrow{}; }
        void RequestAdvertisingIdentifier(std::function<void(const platform::device::IosAdvertisingIdAnswer&)>) override {}
        // Tracking is authorized and the consent below says yes, so a refusal cannot be the reason
        // for the missing id.
        TrackingAuthorization TrackingAuthorizationStatus() const override { return TrackingAuthorization::Authorized; }
        int GetSecureSettingInt(const std::string&) override { return 0; }
        std::string GetSecureSettingString(const std::string&) override { return {}; }
    };
    // Replaces the simulated device for this test only; TearDown clears the slot whichever
    // instance is in it.
    platform::device::AdvertisingIdPlatform::SetInstance(std::make_shared<Throwing>());
    AdvertisingIdResolver resolver(_hooks.Settings([] { return true; }));
    EXPECT_TRUE(Detect(resolver).empty());
    EXPECT_TRUE(_hooks.lines.empty());
    EXPECT_EQ(_hooks.exceptions, 1);
    EXPECT_FALSE(resolver.LastDetectedAdvertisingId().has_value());
}

// Both the device's own flag and the player's consent must allow tracking; a
// consent that is not known (no function) allows nothing.
TEST_F(AdvertisingId, TheIdComesOnlyWhenTheDeviceAndTheConsentAllowTracking) {
    struct Case {
        engine::RuntimePlatform platform;
        bool deviceAllows;
        std::function<bool()> consent;
        bool expectId;
    };
    // For both platforms: all allowed, the device refusing, the player refusing, and no consent
    // function. The nullptr becomes an empty std::function, which the resolver must not call.
    const std::vector<Case> cases{
        {engine::RuntimePlatform::Android, true, [] { return true; }, true},
        {engine::RuntimePlatform::Android, false, [] { return true; }, false},
        {engine::RuntimePlatform::Android, true, [] { return false; }, false},
        {engine::RuntimePlatform::Android, true, nullptr, false},
        {engine::RuntimePlatform::IPhonePlayer, true, [] { return true; }, true},
        {engine::RuntimePlatform::IPhonePlayer, false, [] { return true; }, false},
        {engine::RuntimePlatform::IPhonePlayer, true, [] { return false; }, false},
        {engine::RuntimePlatform::IPhonePlayer, true, nullptr, false},
    };
    // The default script fails the Android query, so the failure has to go before an id can come
    // back.
    _device->script.androidFailure.clear();
    _device->script.android.Id = "android-ad-id";
    _device->script.ios.AdvertisingId = "ios-ad-id";
    int index = 0;
    for (const auto& c : cases) {
        OnDevice(c.platform);
        // The two platforms state the same fact in opposite senses: Android flags a limit, iOS
        // flags permission. A device that allows tracking therefore gets false here and true on
        // the next line.
        _device->script.android.IsLimitAdTrackingEnabled = !c.deviceAllows;
        _device->script.ios.TrackingEnabled = c.deviceAllows;
        // Assigning in place empties the record but keeps the address, and the previous round's
        // resolver is already gone.
        _hooks = {};
        AdvertisingIdResolver resolver(_hooks.Settings(c.consent));
        const auto ids = Detect(resolver);
        const std::string expected = c.platform == engine::RuntimePlatform::Android ? "android-ad-id" : "ios-ad-id";
        // For example, Android with device and consent both allowing gives {"android-ad-id"}, and
        // the same id is remembered as the last detected one. With either refusing, the list is
        // empty and nothing is remembered.
        EXPECT_EQ(ids, c.expectId ? std::vector<std::string>{expected} : std::vector<std::string>{}) << "case " << index;
        EXPECT_EQ(resolver.LastDetectedAdvertisingId(), c.expectId ? std::optional<std::string>(expected) : std::nullopt)
            << "case " << index;
        if (!c.expectId) {
            // Stops the test unless there is exactly one line, since the next checks read element
            // 0.
            ASSERT_EQ(_hooks.lines.size(), 1u) << "case " << index;
            EXPECT_NE(_hooks.lines[0].find("log: "), std::string::npos);
            EXPECT_NE(_hooks.lines[0].find("tracking is disabled"), std::string::npos) << _hooks.lines[0];
        }
        ++index;
    }
}

TEST_F(AdvertisingId, AnIosErrorIsLoggedWithTheAnswerAndGivesNoId) {
    OnDevice(engine::RuntimePlatform::IPhonePlayer);
    // An empty id with tracking on and an error text, so the outcome must come from the error and
    // not from a refusal.
    _device->script.ios = {"", true, "request failed"};
    AdvertisingIdResolver resolver(_hooks.Settings([] { return true; }));
    EXPECT_TRUE(Detect(resolver).empty());
    ASSERT_EQ(_hooks.lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the line's
    // prefix.
    EXPECT_EQ(_hooks.lines[0].rfind("error: ", 0), 0u) << _hooks.lines[0];
    EXPECT_NE(_hooks.lines[0].find("request failed"), std::string::npos);
}

TEST_F(AdvertisingId, TheDesktopHasNoResolver) {
    OnDevice(engine::RuntimePlatform::Desktop);
    AdvertisingIdResolver resolver(_hooks.Settings([] { return true; }));
    EXPECT_TRUE(Detect(resolver).empty());
    // Neither platform's query may be made, so the sum of both counters has to stay at zero.
    EXPECT_EQ(_device->AndroidQueries() + _device->IosRequests(), 0);
}

TEST_F(AdvertisingId, TrackingIsAllowedOnlyAfterThePlayerAllowedIt) {
    const std::vector<std::pair<TrackingAuthorization, bool>> cases{{TrackingAuthorization::NotDetermined, false},
                                                                     {TrackingAuthorization::Restricted, false},
                                                                     {TrackingAuthorization::Denied, false},
                                                                     {TrackingAuthorization::Authorized, true}};
    OnDevice(engine::RuntimePlatform::IPhonePlayer);
    for (const auto& [answer, allowed] : cases) {
        // The answer changes on the same device between calls. Three refusals come before the
        // permission, so a first answer that was cached would fail the last case.
        _device->script.tracking = answer;
        EXPECT_EQ(Dozered::Analytics::TrackingConsent::IsTrackingAllowed(), allowed) << static_cast<int>(answer);
    }
    // No prompt on Android: the limit-ad-tracking flag alone decides there.
    OnDevice(engine::RuntimePlatform::Android);
    // The same status was refused on the iPhone above; on Android it must have no effect.
    _device->script.tracking = TrackingAuthorization::NotDetermined;
    EXPECT_TRUE(Dozered::Analytics::TrackingConsent::IsTrackingAllowed());
}

// ---- installed apps -------------------------------------------------------------------------------------

class InstalledApps : public ::testing::Test {
protected:
    void SetUp() override {
        // Cached answers outlive a test, so they are dropped here and again in TearDown; otherwise
        // one test's result could answer another's question.
        QF::AppDetect::AppDetect::ResetForTests();
        platform::device::InstalledAppsPlatform::SetInstance(_device);
    }
    void TearDown() override {
        QF::AppDetect::AppDetect::ResetForTests();
        platform::device::InstalledAppsPlatform::SetInstance(nullptr);
    }
    std::shared_ptr<platform::device::SimulatedInstalledAppsPlatform> _device =
        std::make_shared<platform::device::SimulatedInstalledAppsPlatform>();
};

TEST_F(InstalledApps, TheTableListsSixAppsEachWithAStoreId) {
    const auto& ids = QF::AppDetect::AppDetect::AvailableAppIds();
    EXPECT_EQ(ids.size(), 6u);
    // The lookup with at() throws for an id missing from the table, so this also checks that the
    // list and the table agree.
    for (const auto& id : ids) EXPECT_FALSE(QF::AppDetect::AppDetect::Config().at(id).AndroidBundleIds.empty()) << id;
}

TEST_F(InstalledApps, AnUnknownKeyIsFalseWithoutAskingOrCaching) {
    EXPECT_FALSE(QF::AppDetect::AppDetect::IsAppInstalled("no_such_app", false));
    EXPECT_FALSE(QF::AppDetect::AppDetect::IsAppInstalled("no_such_app", true));
    // Not even the forced call reaches the device, because there are no package ids to ask about.
    EXPECT_EQ(_device->Queries(), 0);
}

TEST_F(InstalledApps, AnswersAreCachedUntilForced) {
    const std::string key = "tea_garden";
    const auto& packages = QF::AppDetect::AppDetect::Config().at(key).AndroidBundleIds;
    // With at least two packages, the last is not the first, so the forced check below must look
    // beyond the first one.
    ASSERT_GE(packages.size(), 2u);
    EXPECT_FALSE(QF::AppDetect::AppDetect::IsAppInstalled(key, false));
    const int queries = _device->Queries();
    EXPECT_EQ(queries, static_cast<int>(packages.size()));  // every package id asked

    _device->script.installed.insert(packages.back());  // a quality-assurance build counts too
    // The cached false still answers although the app is now present, and the query count does not
    // move. The forced call asks again, finds the last package and replaces the cached answer, so
    // the final unforced call gives true.
    EXPECT_FALSE(QF::AppDetect::AppDetect::IsAppInstalled(key, false));
    EXPECT_EQ(_device->Queries(), queries);
    EXPECT_TRUE(QF::AppDetect::AppDetect::IsAppInstalled(key, true));
    EXPECT_TRUE(QF::AppDetect::AppDetect::IsAppInstalled(key, false));
}

TEST_F(InstalledApps, AFailingCheckIsLoggedAndCachedAsFalse) {
    using QF::Utils::Logger::EngineConsole;
    _device->script.failure = "plug-in missing";
    std::vector<EngineConsole::Entry> console;
    // The listener writes into the local vector by reference, so it has to be removed before the
    // vector goes out of scope.
    const auto listener = EngineConsole::AddListener([&console](const EngineConsole::Entry& entry) { console.push_back(entry); });
    testlog::LogCapture log;
    EXPECT_FALSE(QF::AppDetect::AppDetect::IsAppInstalled("noodle_cart", false));
    EngineConsole::RemoveListener(listener);
    // An error line on the platform console, never through the game's log.
    const auto line = std::find_if(console.begin(), console.end(),
                                   [](const EngineConsole::Entry& entry) { return entry.message == "AppDetect: plug-in missing"; });
    // The iterator is dereferenced next, so a missing line must end the test here.
    ASSERT_NE(line, console.end());
    EXPECT_EQ(line->type, QF::Utils::Logger::LogType::Error);
    EXPECT_FALSE(log.Contains("AppDetect: plug-in missing")) << log.Text();
    _device->script.failure.clear();
    // The failure is gone and the app is installed, yet the unforced call below still says false:
    // a failed check is cached like a real no, and only a forced call clears it up.
    _device->script.installed = {QF::AppDetect::AppDetect::Config().at("noodle_cart").AndroidBundleIds.front()};
    EXPECT_FALSE(QF::AppDetect::AppDetect::IsAppInstalled("noodle_cart", false));
    EXPECT_TRUE(QF::AppDetect::AppDetect::IsAppInstalled("noodle_cart", true));
}

TEST_F(InstalledApps, AFailureThatIsNoStandardExceptionIsLoggedAndAnswersFalse) {
    using QF::Utils::Logger::EngineConsole;
    // Not derived from std::exception, so a handler for standard exceptions alone would let it
    // through to the caller.
    struct OddThrow {};
    struct Throwing final : platform::device::IInstalledAppsPlatform {
        bool IsPackageInstalled(const std::string&) override { throw OddThrow{}; }
    };
    platform::device::InstalledAppsPlatform::SetInstance(std::make_shared<Throwing>());
    std::vector<EngineConsole::Entry> console;
    const auto listener = EngineConsole::AddListener([&console](const EngineConsole::Entry& entry) { console.push_back(entry); });
    EXPECT_FALSE(QF::AppDetect::AppDetect::IsAppInstalled("noodle_cart", false));
    EngineConsole::RemoveListener(listener);
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console.front().type, QF::Utils::Logger::LogType::Error);
    // The thrown type carries no message, so only the prefix is fixed and the rest of the text is
    // left open.
    EXPECT_EQ(console.front().message.rfind("AppDetect: ", 0), 0u) << console.front().message;
}

}  // namespace
