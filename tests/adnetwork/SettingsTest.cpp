/*
 * Pins the defaults of the network settings and the way the common settings route log messages.
 * The first test builds settings from a platform name alone and reads each value back. The second
 * swaps the log callbacks for recorders and flips the elevation switch between calls.
 */
#include <gtest/gtest.h>

#include "adnetwork/AdNetworkSettings.h"
#include "tests/adnetwork/AdNetworkTestSupport.h"

namespace adnetwork_test {
namespace {

using Quillfern::AdCommon::AdCommonSettings;
using Quillfern::VelloranAdNetwork::AdNetworkSettings;

TEST(AdNetworkSettingsTest, LeftOutArgumentsTakeTheirDefaults) {
    const AdNetworkSettings settings("Amazon");
    EXPECT_EQ(settings.InterstitialCloseButtonShowDelay(), 10.0f);
    EXPECT_EQ(settings.WebRequestTimeOut(), 5.0f);
    EXPECT_EQ(settings.BackgroundWebRequestTimeOut(), 30.0f);
    // The first pair of parentheses fetches the callback and the second calls it, so this checks
    // the default answer. The user id callback further down has no default at all and tests as
    // false.
    EXPECT_EQ(settings.IsAdvertisingTrackingEnabledCallback()(), std::optional<bool>(true));
    EXPECT_TRUE(settings.AlwaysResolveIp());
    EXPECT_TRUE(settings.SendAmplitudeEvents());
    EXPECT_FALSE(settings.IsTestModeCallback()());
    EXPECT_FALSE(settings.IsDebugModeCallback()());
    EXPECT_TRUE(settings.IsPreloadEnabled());
    EXPECT_TRUE(settings.UseEpomService());
    EXPECT_EQ(settings.WhitelistedCountriesForAmplitude(), (std::set<std::string>{"US", "USA"}));
    EXPECT_FALSE(settings.GetUserIdCallback());
    EXPECT_FALSE(settings.OverrideAppStore());

    // QA is found anywhere in the platform name, as in Amazon_QA_2, but the match is
    // case-sensitive, so "qa" does not count.
    const std::pair<const char*, bool> qa[] = {{"QA", true}, {"Amazon_QA_2", true}, {"qa", false}, {"", false}};
    for (const auto& [platform, isQa] : qa) EXPECT_EQ(AdNetworkSettings(platform).IsQa(), isQa) << platform;
}

TEST(AdCommonSettingsTest, AnElevatedLogTurnsEveryMessageButAnErrorIntoAWarning) {
    std::vector<LogType> seen;
    bool elevated = true;
    // Both callbacks write to one list, which keeps the order across plain and formatted messages.
    // The switch is read again for each message, so changing elevated later affects this same
    // object.
    const AdCommonSettings settings(
        {}, [&](LogType type, std::string_view) { seen.push_back(type); },
        [&](LogType type, std::string_view, const Quillfern::AdCommon::FormatArgs&) { seen.push_back(type); }, {},
        [&] { return elevated; });
    for (LogType type : {LogType::Log, LogType::Assert, LogType::Exception, LogType::Error}) settings.Log(type, "m");
    settings.LogFormat(LogType::Log, "{0}", {1});
    // Log, Assert and Exception become warnings, Error keeps its type, and the fifth entry is the
    // formatted message, which is raised the same way.
    EXPECT_EQ(seen, (std::vector<LogType>{LogType::Warning, LogType::Warning, LogType::Warning, LogType::Error,
                                          LogType::Warning}));
    seen.clear();
    elevated = false;
    settings.Log(LogType::Log, "m");
    EXPECT_EQ(seen, std::vector<LogType>{LogType::Log});

    // A callback that throws never reaches the caller.
    const AdCommonSettings throwing({}, [](LogType, std::string_view) { throw std::runtime_error("sink"); });
    EXPECT_NO_THROW(throwing.Log(LogType::Log, "m"));
}

}  // namespace
}  // namespace adnetwork_test
