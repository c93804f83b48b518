/*
 * Checks the game's project context: what the framework reads from it after registration, where
 * errors that nobody awaited end up, and how the device platform name is put together.
 * RegisterProjectContext has to run before the resolver or the error report is used. Registration
 * changes state shared by the process, which the fixture undoes after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/context/HearthmereContext.h"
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
    void TearDown() override {
        // Registration routes unobserved errors to the game log; the handler is removed before the
        // engine goes down.
        engine::UnobservedErrors::SetHandler({});
        QF::Utils::Reflection::TypeProvider::Reset();
        QF::Context::ProjectContextResolver::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(HearthmereContextTest, FrameworkReadsTheContextOnceRegistered) {
    // Clears earlier registrations, so the values below come from the call that follows.
    QF::Utils::Reflection::TypeProvider::Reset();
    HearthmereContext::RegisterProjectContext();
    const auto version = QF::Context::ProjectContextResolver::Version();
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
    HearthmereContext::RegisterProjectContext();
    testlog::LogCapture log;
    // The exception is wrapped without being thrown, and handed over as an abandoned flow would
    // leave it.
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
    // The store matters for Android only: an iPhone with the GooglePlay store still gives
    // "IOS_AS". Desktop has no name for either half.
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
    // No identity is passed here, so the property uses that of the running program.
    EXPECT_EQ(HearthmereContext::Instance().DevicePlatformProperty(), "Android_Amazon");
    // Compares addresses: both calls must return the same object.
    EXPECT_EQ(&HearthmereContext::Instance(), &HearthmereContext::Instance());
}

}  // namespace
