/*
 * Checks the value types and helpers the ad system is built on, without an engine, a server or any
 * files. Configuration text goes through AdConfig::Parse, which either fills a whole object, with
 * defaults where members are absent, or throws. Settings are built through one long positional
 * constructor and read back through getters, once with little given and once with explicit values.
 * The utility tests pin down time conversion, Base64 and the file name filter. The tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ads/system/config/AdConfig.h"
#include "ads/system/settings/AdSystemSettings.h"
#include "ads/system/utils/AdSystemUtils.h"

namespace ads_system_test {
namespace {

using namespace Quillfern::AdSystem;
using Config::AdConfig;
using Utils::EncodingUtils;
using Utils::FileUtils;
using Utils::TimeUtils;

// The defaults asserted here are the baseline for the later parse tests: a member missing from the
// text must come out with these same numbers.
TEST(AdConfigTest, AnEmptyObjectGivesTheDefaults) {
    const AdConfig config = AdConfig::Parse("{}");
    EXPECT_EQ(config.Version, "");
    EXPECT_EQ(config.WhaleRevenue, -1);
    EXPECT_TRUE(config.Interstitials.empty());
    EXPECT_TRUE(config.RewardedVideos.empty());
    // Both rule types derive from AdCommonRules, so a pointer to the base lets one loop check the
    // shared members of each without copying or slicing them. The inner loop does the same for the
    // two limit sets, giving four passes over the limit checks.
    for (const Config::AdCommonRules* rules :
         {static_cast<const Config::AdCommonRules*>(&config.InterstitialRules),
          static_cast<const Config::AdCommonRules*>(&config.RewardedRules)}) {
        EXPECT_EQ(rules->FirstShowCount, 3);
        for (const auto* set : {&rules->Normal, &rules->Paying}) {
            EXPECT_EQ(set->NextShowCount, 5);
            EXPECT_EQ(set->DailyLimit, 5);
            EXPECT_EQ(set->WeeklyLimit, 20);
        }
    }
    EXPECT_EQ(config.InterstitialRules.CloseButtonShowDelay, 5);
    EXPECT_EQ(config.RewardedRules.FallbackShowDelay, 30);
}

// Defaults apply member by member, at each nesting level, and not object by object. Unknown
// members such as "Unknown" are skipped whatever their value holds, so a newer configuration does
// not break parsing.
TEST(AdConfigTest, MembersAreReadByTheirNamesAndMissingOnesKeepTheirDefaults) {
    const AdConfig config = AdConfig::Parse(R"({
        "Version": "7", "WhaleRevenue": 0, "Unknown": [1, {"x": 2}],
        "InterstitialRules": {"CloseButtonShowDelay": 0, "Paying": {"DailyLimit": -1}},
        "RewardedRules": {"FirstShowCount": 1, "FallbackShowDelay": 12.5},
        "Interstitials": [{"Id": "a", "AppId": "app.a", "AppIcon": "icon.png", "AppTitle": "A", "AppDescription": "d",
                           "Video": "a.mp4", "Url": "https://store/a", "Image": "a.png"}, null],
        "RewardedVideos": [{"Id": "r", "Video": "r.mp4", "Image": "ignored.png"}]})");
    EXPECT_EQ(config.Version, "7");
    EXPECT_EQ(config.WhaleRevenue, 0);
    EXPECT_EQ(config.InterstitialRules.CloseButtonShowDelay, 0);  // an explicit 0 stays 0
    EXPECT_EQ(config.InterstitialRules.Paying.DailyLimit, -1);
    // Paying was given with DailyLimit alone, so its WeeklyLimit stays 20, and Normal, which the
    // text does not mention, keeps 5.
    EXPECT_EQ(config.InterstitialRules.Paying.WeeklyLimit, 20);
    EXPECT_EQ(config.InterstitialRules.Normal.DailyLimit, 5);
    EXPECT_EQ(config.RewardedRules.FirstShowCount, 1);
    // 12.5 has an exact binary form, so comparing floats with plain equality is sound here.
    EXPECT_EQ(config.RewardedRules.FallbackShowDelay, 12.5f);
    ASSERT_EQ(config.Interstitials.size(), 2u);
    const auto& first = config.Interstitials[0];
    EXPECT_EQ(first.Id, "a");
    EXPECT_EQ(first.AppId, "app.a");
    EXPECT_EQ(first.AppIcon, "icon.png");
    EXPECT_EQ(first.AppTitle, "A");
    EXPECT_EQ(first.AppDescription, "d");
    EXPECT_EQ(first.Video, "a.mp4");
    EXPECT_EQ(first.Url, "https://store/a");
    EXPECT_EQ(first.Image, "a.png");
    // A null array element is not dropped: it becomes a creative with default members, which is
    // why the size above is 2.
    EXPECT_EQ(config.Interstitials[1].Id, "");
    ASSERT_EQ(config.RewardedVideos.size(), 1u);
    EXPECT_EQ(config.RewardedVideos[0].Video, "r.mp4");

    // With both rule objects absent, their defaults still have to be in place, not just those of
    // members missing inside a present object.
    const AdConfig onlyCreatives = AdConfig::Parse(R"({"Interstitials": [{"Id": "x"}]})");
    EXPECT_EQ(onlyCreatives.InterstitialRules.FirstShowCount, 3);
    EXPECT_EQ(onlyCreatives.RewardedRules.FallbackShowDelay, 30);
}

// Parsing is all or nothing: a wrong type or an exceeded bound throws std::runtime_error instead
// of falling back to a default, so a caller can keep the configuration it already has.
TEST(AdConfigTest, DocumentsOfTheWrongShapeOrBeyondTheBoundsAreRefused) {
    std::string manyCreatives = R"({"Interstitials": [)";
    // Each "{}" is a valid creative on its own, so the count of 1025 is the one reason left for
    // refusing this text. The comma is left out before the first element to keep the JSON well
    // formed.
    for (int i = 0; i < 1025; ++i) manyCreatives += std::string(i ? "," : "") + "{}";
    manyCreatives += "]}";
    // These 300 nested arrays are placed under the unknown member "a". Unknown members are
    // otherwise skipped, so the refusal shows that the depth limit covers skipped values too.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    const std::string longText = R"({"Version": ")" + std::string(5000, 'v') + R"("})";
    // The numeric cases fail for different reasons: 1.5 is no whole number, 3000000000 is above
    // the 32 bit signed maximum of 2147483647, and 1e300 is far beyond the 3.4e38 or so that a
    // float can hold. The failure message is cut to 80 characters because some texts run to
    // thousands.
    for (const std::string& text :
         {std::string(""), std::string("[]"), std::string("{"), std::string(R"({"Version": 3})"),
          std::string(R"({"WhaleRevenue": "rich"})"), std::string(R"({"InterstitialRules": []})"),
          std::string(R"({"InterstitialRules": {"FirstShowCount": 1.5}})"),
          std::string(R"({"InterstitialRules": {"Normal": {"DailyLimit": 3000000000}}})"),
          std::string(R"({"Interstitials": {}})"), std::string(R"({"Interstitials": [3]})"),
          std::string(R"({"WhaleRevenue": 1e300})"), manyCreatives, R"({"a": )" + deep + "}", longText})
        EXPECT_THROW(AdConfig::Parse(text), std::runtime_error) << text.substr(0, 80);
}

TEST(AdSystemSettingsTest, OnlyTheRequiredCallbacksGiveTheDefaults) {
    const AdSystemSettings settings({}, [] { return false; }, [] { return 0.0f; });
    EXPECT_FALSE(settings.GetAmplitudeLogEventCallback());
    EXPECT_FALSE(settings.GetSetUserPropertyCallback());
    EXPECT_FALSE(settings.GetRemoteUrlCallback());
    EXPECT_FALSE(settings.GetSaveCallback());
    EXPECT_FALSE(settings.SendInternalAdWatchEvents());
    EXPECT_FALSE(settings.SendThirdPartyAdWatchEvents());
    EXPECT_FALSE(settings.IsRemoteAssetDownloadEnabled());
    EXPECT_TRUE(settings.DownloadRemoteConfigImmediately());
    EXPECT_TRUE(settings.UseETagCaching());
    EXPECT_TRUE(settings.ValidateEmbeddedResourcesInEditor());
    EXPECT_FALSE(settings.UseEditorResources());
    // The defaults of the optional queries differ: a feature counts as enabled, while an ad
    // network counts as disabled and an app as not installed. These three can be called without
    // being given, unlike the callbacks above, which stay empty.
    EXPECT_TRUE(settings.GetIsFeatureEnabledCallback()());
    EXPECT_FALSE(settings.GetIsAdNetworkEnabledCallback()());
    EXPECT_FALSE(settings.GetIsAppInstalledCallback()("any.app"));
    // The default game clock follows the system clock. The five seconds absorb the time between
    // the two readings on a slow machine.
    const auto now = std::chrono::system_clock::now();
    EXPECT_LT(std::chrono::abs(settings.GetGameTimeCallback()() - now), std::chrono::seconds(5));
    // Durations are counted in seconds: 15 minutes, one hour, three minutes and three seconds.
    EXPECT_EQ(settings.RemoteConfigFailRetryInterval().count(), 900);
    EXPECT_EQ(settings.RemoteConfigSuccessRetryInterval().count(), 3600);
    EXPECT_EQ(settings.RemoteResourceFailRetryInterval().count(), 180);
    EXPECT_EQ(settings.ConnectionRetryInterval().count(), 3);
}

// Zero has to be told apart from "not given"; treating it as unset would bring back the 900, 3600,
// 180 and 3 second defaults.
TEST(AdSystemSettingsTest, AnExplicitZeroDurationStaysZeroAndGivenCallbacksAreKept) {
    const TimeSpan zero(0);
    // The arguments are positional: five callbacks, four flags, four durations, three more flags,
    // then the remaining callbacks. A new parameter in the middle shifts the meaning of those
    // after it, often without a compile error.
    const AdSystemSettings settings({}, {}, {}, {}, {}, true, true, true, false, zero, zero, zero, zero, false, false,
                                    true, [] { return std::string("http://cdn"); },
                                    [] { return TimeUtils::ConvertFromUnixTimestamp(86400); }, [] { return false; },
                                    [](const std::string&) {}, [](const std::string& id) { return id == "a"; },
                                    [] { return true; });
    EXPECT_EQ(settings.RemoteConfigFailRetryInterval().count(), 0);
    EXPECT_EQ(settings.RemoteConfigSuccessRetryInterval().count(), 0);
    EXPECT_EQ(settings.RemoteResourceFailRetryInterval().count(), 0);
    EXPECT_EQ(settings.ConnectionRetryInterval().count(), 0);
    EXPECT_TRUE(settings.IsRemoteAssetDownloadEnabled());
    EXPECT_FALSE(settings.DownloadRemoteConfigImmediately());
    EXPECT_FALSE(settings.UseETagCaching());
    EXPECT_EQ(settings.GetRemoteUrlCallback()(), "http://cdn");
    EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(settings.GetGameTimeCallback()()), 86400);
    EXPECT_FALSE(settings.GetIsFeatureEnabledCallback()());
    EXPECT_TRUE(settings.GetIsAppInstalledCallback()("a"));
    EXPECT_TRUE(settings.GetIsAdNetworkEnabledCallback()());
}

TEST(AdSystemUtilsTest, UnixTimesAreFlooredWholeSeconds) {
    EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(TimeUtils::ConvertFromUnixTimestamp(0)), 0);
    EXPECT_EQ(TimeUtils::ConvertFromUnixTimestamp(0), TimeUtils::GetOriginTime());
    EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(TimeUtils::GetOriginTime() + std::chrono::hours(24)), 86400);
    // Half a second before the origin is -0.5 s, which floors to -1. A plain duration_cast
    // truncates toward zero and would give 0.
    EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(TimeUtils::GetOriginTime() - std::chrono::milliseconds(500)), -1);
    EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(TimeUtils::ConvertFromUnixTimestamp(1'700'000'123)), 1'700'000'123);
}

// The round trip includes accented letters, Japanese text and an emoji, so the conversion has to
// work on the UTF-8 bytes and not on characters.
TEST(AdSystemUtilsTest, Base64RoundTripsAnyTextAndRefusesWhatIsNone) {
    for (const std::string text : {"", "adconfig", "{\"Version\":\"1\"}", "Grüße, 美味しい 🍜"})
        EXPECT_EQ(EncodingUtils::DecodeStringFromBase64(EncodingUtils::StringToBase64(text)), text);
    EXPECT_EQ(EncodingUtils::StringToBase64("abc"), "YWJj");
    EXPECT_EQ(EncodingUtils::StringFromBytes(EncodingUtils::StringToBytes("é")), "é");
    // Neither '*' nor '!' belongs to the Base64 alphabet. The kind of exception is left open here.
    EXPECT_ANY_THROW(EncodingUtils::DecodeStringFromBase64("not*base64!"));
}

// The filter is a list of what is allowed. Refused are separators, a drive colon, blanks, percent
// signs, non-ASCII letters and two dots in a row, even in the middle as in "x..y".
TEST(AdSystemUtilsTest, OnlyPlainSafeNamesBecomeCacheFiles) {
    for (const char* name : {"promo.png", "Promo_2-b.MP4", "a", "x.tmp", "icon.v2.jpg"})
        EXPECT_TRUE(FileUtils::IsSafeFileName(name)) << name;
    for (const char* name : {"", ".", "..", "../state.json", "a/b.png", "a\\b.png", "..png", "x..y", "/abs.png",
                             "c:x.png", "sp ace.png", "q?.png", "%2e%2e", "ümlaut.png"})
        EXPECT_FALSE(FileUtils::IsSafeFileName(name)) << name;
    EXPECT_FALSE(FileUtils::IsSafeFileName(std::string(256, 'a')));
    // The explicit length keeps the NUL inside the string. Code that looked at it as a C string
    // would see just "a", which is an accepted name.
    EXPECT_FALSE(FileUtils::IsSafeFileName(std::string("a\0b", 3)));
}

}  // namespace
}  // namespace ads_system_test
