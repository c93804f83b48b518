/*
 * Checks two platform helpers: the Firebase wrapper records what it is given, so events and their
 * typed parameters can be read back, and the crash helper ends the process under an Android
 * identity but returns under an iPhone one. Both depend on process-wide state, which the tests
 * reset when they finish.
 */
#include <gtest/gtest.h>

#include "analytics/platform/CustomCrashlyticsHelper.h"
#include "analytics/platform/FirebaseAnalyticsWrapper.h"
#include "core/context/Configs.h"

namespace {

using Dozered::Analytics::FirebaseAnalyticsParameter;
using Dozered::Analytics::FirebaseAnalyticsWrapper;

TEST(FirebaseAnalyticsWrapper, ParametersGoInOrderEachAsItsType) {
    FirebaseAnalyticsWrapper::ClearForTests();
    FirebaseAnalyticsWrapper::LogEvent("ad_impression", {FirebaseAnalyticsParameter("ad_platform", std::string("max")),
                                                         FirebaseAnalyticsParameter("value", 0.25),
                                                         FirebaseAnalyticsParameter("level", int64_t{12})});
    FirebaseAnalyticsWrapper::LogEvent("level_30_won");
    const auto sent = FirebaseAnalyticsWrapper::SentEvents();
    ASSERT_EQ(sent.size(), 2u);
    ASSERT_EQ(sent[0].parameters.size(), 3u);
    EXPECT_EQ(sent[0].parameters[0].Type, FirebaseAnalyticsParameter::ValueType::String);
    EXPECT_EQ(sent[0].parameters[0].ValueString, "max");
    EXPECT_EQ(sent[0].parameters[1].Type, FirebaseAnalyticsParameter::ValueType::Double);
    EXPECT_DOUBLE_EQ(sent[0].parameters[1].ValueDouble, 0.25);
    EXPECT_EQ(sent[0].parameters[2].Type, FirebaseAnalyticsParameter::ValueType::Long);
    EXPECT_EQ(sent[0].parameters[2].ValueLong, 12);
    EXPECT_TRUE(sent[1].parameters.empty());
    EXPECT_EQ(FirebaseAnalyticsWrapper::LoggedEvents().Names().back(), "level_30_won");
    FirebaseAnalyticsWrapper::ClearForTests();
}

TEST(CustomCrashlyticsHelper, TheTestCrashOnlyEndsAnAndroidProcess) {
    Dozered::Context::Configs::ResetForTests(
        engine::RuntimeIdentity{engine::RuntimePlatform::IPhonePlayer, engine::StoreFlavour::AppStore, engine::BuildType::QA});
    // Runs outside a death assertion, so it has to return: a crash here would take down the whole
    // test binary.
    Dozered::Context::CustomCrashlyticsHelper::ForceCrash();
    Dozered::Context::Configs::ResetForTests(
        engine::RuntimeIdentity{engine::RuntimePlatform::Android, engine::StoreFlavour::GooglePlay, engine::BuildType::QA});
    // The threadsafe style starts the binary again for the child process instead of continuing
    // from a bare fork. The child runs this test from its top, so it passes through the iPhone
    // call before it reaches the crash.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Dozered::Context::CustomCrashlyticsHelper::ForceCrash(), "This is a test crash, ignore.");
    Dozered::Context::Configs::ResetForTests();
}

}  // namespace
