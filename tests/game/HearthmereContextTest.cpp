/*
 * Checks the process-wide game context: what registering it gives the framework, which services an
 * instance holds and in what order it builds them, and how it answers memory notifications,
 * platform and store pairs and CDN overrides. The tests reach everything through static calls on
 * the context, so whatever they set up lives outside the test object and outlasts it. The
 * fixture's teardown resets that shared state between tests. Tests that look for an effect of the
 * build have to prepare analytics or the override before the first call to Instance().
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "analytics/client/GameAnalytics.h"
#include "config/access/VevovivOrididOdariv.h"
#include "content/loading/LoadingService.h"
#include "content/cdn/CdnRequest.h"
#include "content/bundles/DiskSpaceResolver.h"
#include "content/tracks/BundlesLoaderInitializer.h"
#include "content/tracks/TrackLoaders.h"
#include "ads/adsystem/IAdSystem.h"
#include "core/common/InternetWatcher.h"
#include "core/context/HearthmereContext.h"
#include "engine/core/Memory.h"
#include "ui/windows/WindowManager.h"
#include "content/cdn/CdnSettings.h"
#include "engine/async/UnobservedErrors.h"
#include "foundation/util/ProjectContextResolver.h"
#include "foundation/util/TypeProvider.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Context::HearthmereContext;
using engine::RuntimePlatform;
using engine::StoreFlavour;

class HearthmereContextTest : public testkit::EngineFixture {
protected:
    // GoogleTest runs TearDown even when a failed ASSERT has ended the test body early, so the
    // static state is reset after failing tests too. The base teardown comes last, so the resets
    // run while the fixture's own engine setup is still in place.
    void TearDown() override {
        HearthmereContext::ResetForTests();
        engine::UnobservedErrors::SetHandler({});
        QF::Utils::Reflection::TypeProvider::Reset();
        QF::Context::ProjectContextResolver::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(HearthmereContextTest, FrameworkReadsTheContextOnceRegistered) {
    // Resetting the provider first means the answers below must come from the registration on the
    // next line, not from something registered earlier.
    QF::Utils::Reflection::TypeProvider::Reset();
    HearthmereContext::RegisterProjectContext();
    const auto version = QF::Context::ProjectContextResolver::Version();
    // This is an ASSERT because the pointer is dereferenced next; with an EXPECT, a null would
    // crash the whole test program instead of failing one test.
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->ClientVerString(), "1.19.1.37");
    EXPECT_EQ(QF::Context::ProjectContextResolver::LogRoot(), "_AUTOBUILD_LOGS");
    EXPECT_EQ(QF::Context::ProjectContextResolver::Logger(), HearthmereContext::Logger());
    EXPECT_EQ(QF::Context::ProjectContextResolver::EnumSettings()->ShortcutsPath(),
              "Assets/Scripts/Utils/Enums/Shortcuts/");
    ASSERT_TRUE(QF::Context::ProjectContextResolver::LogTags().has_value());
    EXPECT_NE(QF::Context::ProjectContextResolver::DeviceStorage(), nullptr);
}

TEST_F(HearthmereContextTest, UnobservedFlowErrorsGoToTheGameLog) {
    // No instance is built here: registration alone must be enough for an unobserved exception to
    // reach the log.
    HearthmereContext::RegisterProjectContext();
    testlog::LogCapture log;
    engine::UnobservedErrors::Report(std::make_exception_ptr(std::runtime_error("nobody awaited this")));
    EXPECT_TRUE(log.Contains("[Exception!]"));
    EXPECT_TRUE(log.Contains("nobody awaited this"));
}

TEST_F(HearthmereContextTest, DevicePlatformFromPlatformAndStore) {
    struct Case {
        RuntimePlatform platform;
        StoreFlavour store;
        const char* expected;
    };
    // On Android the store picks the suffix. The iPhone row deliberately carries the GooglePlay
    // store and still expects "IOS_AS", so the platform decides there and not the store.
    const Case cases[] = {{RuntimePlatform::Android, StoreFlavour::Amazon, "Android_Amazon"},
                          {RuntimePlatform::Android, StoreFlavour::GooglePlay, "Android_GP"},
                          {RuntimePlatform::IPhonePlayer, StoreFlavour::GooglePlay, "IOS_AS"},
                          {RuntimePlatform::Desktop, StoreFlavour::Desktop, "Unknown_Unknown"}};
    for (const auto& c : cases) {
        engine::RuntimeIdentity identity;
        identity.platform = c.platform;
        identity.store = c.store;
        EXPECT_EQ(HearthmereContext::DevicePlatform(identity), c.expected);
    }
    // This expects the same text as the first row, so it also depends on the fixture's engine
    // presenting itself as Android with the Amazon store.
    EXPECT_EQ(HearthmereContext::Instance().DevicePlatformProperty(), "Android_Amazon");
    EXPECT_EQ(&HearthmereContext::Instance(), &HearthmereContext::Instance());
}

TEST_F(HearthmereContextTest, OneInstanceBuildsEveryServiceOnce) {
    // The analytics queue is emptied before the context is built, since the build itself queues
    // the device_platform call searched for at the end. A reset after Instance() would throw that
    // call away.
    Dozered::Analytics::GameAnalytics::Instance().Reset();
    auto& context = HearthmereContext::Instance();
    EXPECT_EQ(&HearthmereContext::Instance(), &context);
    EXPECT_EQ(HearthmereContext::TryInstance(), &context);
    EXPECT_NE(context.Get<QF::CDN::CdnSettings<::Dozered::Context::CdnMode>>(), nullptr);
    EXPECT_NE(context.ConfigParser(), nullptr);
    EXPECT_EQ(HearthmereContext::GetConfigParser(), context.ConfigParser());
    EXPECT_NE(context.RequestManager(), nullptr);
    EXPECT_NE(context.Get<QF::CDN::CdnRequest>(), nullptr);
    EXPECT_NE(context.JsonSerializer(), nullptr);
    EXPECT_NE(context.Get<QF::Bundles::DiskSpaceResolver>(), nullptr);
    EXPECT_NE(context.Get<::Dozered::Manager::LoadingService>(), nullptr);
    EXPECT_NE(context.InternetWatcher(), nullptr);
    EXPECT_NE(context.Get<::Dozered::Common::UI::WindowManager>(), nullptr);
    EXPECT_NE(context.Get<::Dozered::Ads::IAdSystem>(), nullptr);
    EXPECT_NE(context.ConfigsLoader(), nullptr);
    // Compares addresses: the static accessor must hand out the very loader the context owns, not
    // a second one with equal contents.
    EXPECT_EQ(Dozered::Core::Configs::VevovivOrididOdariv::Current(), context.ConfigsLoader().get());
    // One loader per content track; the default one is track 0's.
    const auto loaders = context.Get<Dozered::Bundles::TrackBundlesLoaders>();
    ASSERT_NE(loaders, nullptr);
    ASSERT_EQ(loaders->size(), 6u);
    // The counter expects the keys in iteration order to be 0, 1, 2, 3, 4, 5, so a gap or a
    // renumbered track fails even when the size is still six.
    int track = 0;
    for (const auto& [key, loader] : *loaders) {
        EXPECT_EQ(static_cast<int>(key), track++);
        EXPECT_NE(loader, nullptr);
    }
    EXPECT_EQ(Dozered::Bundles::TrackLoaders::Current(), loaders.get());
    EXPECT_EQ(Dozered::Bundles::TrackLoaders::Get(Dozered::Bundles::BundleTrack::Default),
              loaders->at(Dozered::Bundles::BundleTrack::Default));
    const auto loading = context.Get<::Dozered::Manager::LoadingService>();
    EXPECT_EQ(HearthmereContext::Instance().Get<::Dozered::Manager::LoadingService>(), loading);
    const auto& waiting = Dozered::Analytics::GameAnalytics::Instance().DelayedEvents();
    auto platform = std::find_if(waiting.begin(), waiting.end(), [](const auto& call) {
        return call.Operation == "SetUserProperty" && call.Name == "device_platform";
    });
    // Stops here when the call was not queued, because the next line dereferences the iterator.
    // There std::get throws if the property holds something other than a string.
    ASSERT_NE(platform, waiting.end());
    EXPECT_EQ(std::get<std::string>(platform->Properties.at("device_platform")), "Android_Amazon");
}

TEST_F(HearthmereContextTest, OnlyACriticalMemoryNotificationLogsAndCollects) {
    using Dozered::Context::MemoryUsageLevel;
    testlog::LogCapture log;
    // The collection count belongs to the process and may already be above zero, so the checks
    // compare with this starting value: unchanged after the three lower levels, exactly one more
    // after Critical.
    const int64_t before = engine::Memory::CollectionCount();
    for (auto level : {MemoryUsageLevel::Low, MemoryUsageLevel::Medium, MemoryUsageLevel::High})
        HearthmereContext::OnMemoryUsageChanged(level);
    EXPECT_EQ(engine::Memory::CollectionCount(), before);
    EXPECT_FALSE(log.Contains("[Error]"));

    HearthmereContext::OnMemoryUsageChanged(MemoryUsageLevel::Critical);
    EXPECT_EQ(engine::Memory::CollectionCount(), before + 1);
    EXPECT_EQ(log.Count("[Error] [123] Critical memory warning:"), 1);
}

TEST_F(HearthmereContextTest, TheEnginesLowMemoryNotificationIsTheCriticalLevel) {
    // Built only for its side effect: the memory handler is one of the context's build steps, so
    // the context must exist before the notification is posted.
    HearthmereContext::Instance();
    testlog::LogCapture log;
    const int64_t before = engine::Memory::CollectionCount();
    GetEngine().App().PostLowMemory();
    // Runs the engine for one step so that the posted notification has been delivered before the
    // counts are read.
    Step(1);
    EXPECT_EQ(engine::Memory::CollectionCount(), before + 1);
    EXPECT_EQ(log.Count("Critical memory warning:"), 1);
}

TEST_F(HearthmereContextTest, AnIPhoneAlwaysReportsItsFixedVersion) {
    EXPECT_EQ(HearthmereContext::VersionText(RuntimePlatform::IPhonePlayer), "1.19.1.37");
    EXPECT_EQ(HearthmereContext::VersionText(RuntimePlatform::Android), HearthmereContext::ApplicationVersionText);
}

TEST_F(HearthmereContextTest, TheGivenBaseCdnServesEveryMode) {
    // Must be set before Instance() builds the CDN settings. The trailing slash is there on
    // purpose: the addresses are expected back without it.
    HearthmereContext::SetBaseCdnOverride("http://127.0.0.1:8123/");
    const auto cdns = HearthmereContext::Instance().Get<QF::CDN::CdnSettings<::Dozered::Context::CdnMode>>()->BaseCdns();
    // Set again before the first ASSERT can leave the test, since the fixture's teardown does not
    // touch the override. cdns is a copy of its own and keeps what was read.
    HearthmereContext::SetBaseCdnOverride("");
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(cdns.empty());
    for (const auto& cdn : cdns) EXPECT_EQ(cdn, "http://127.0.0.1:8123");
}

// Each service is built from the ones before it: the loader needs the request
// and the parser, the bundle loaders the space resolver, the loading service the
// bundle loaders, the window manager the default bundle loader.
TEST_F(HearthmereContextTest, BuildsItsServicesInTheirFixedOrder) {
    // Vectors compare by length and position, so a service added, dropped, repeated or moved fails
    // here. A deliberate change to the build sequence has to be made in this list as well.
    const std::vector<std::string> expected{
        "EngineContext",  "CdnSettings",     "EngineLogger",   "ReflectionCache",       "ConfigParser",
        "ConfigSerializer", "CdnUtility",    "RequestManager", "CdnRequest",            "JsonSerializer",
        "ConfigsLoader",  "SpaceResolver",   "BundleLoaders",  "LoadingService",        "InternetWatcher",
        "AdvertisingIdResolver", "WindowManager", "DevicePlatform", "AdSystem",         "MemoryHandler"};
    EXPECT_EQ(HearthmereContext::Instance().BuildOrder(), expected);
}

}  // namespace
