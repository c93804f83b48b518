/*
 * Checks which analytics events are sent for watched ads, what properties they carry and when
 * nothing is sent. The fixture's callbacks collect events, attribution names and user properties
 * in vectors, where the tests read them. Own creatives, the ad network and mediated ads have send
 * methods of their own, and the tests compare the fields in which the results differ. Switches in
 * the settings and the presence of the callbacks decide whether events go out, while user
 * properties are set even with the switches off.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "ads/system/analytics/AdSystemAnalytics.h"
#include "tests/adnetwork/AdNetworkTestSupport.h"

namespace ads_system_test {
namespace {

using namespace Quillfern::AdSystem;
using namespace Quillfern::AdSystem::Analytics;
using adnetwork_test::RecordedLog;
using Quillfern::AdCommon::LogType;

struct SentEvent {
    std::string name;
    EventProperties properties;
    // The cast needs the exact stored type and throws otherwise, and at() throws for a missing
    // key. These readers therefore also check that a property is present and has the right type.
    std::string Text(const std::string& key) const { return std::any_cast<std::string>(properties.at(key)); }
    bool Flag(const std::string& key) const { return std::any_cast<bool>(properties.at(key)); }
    int32_t Number(const std::string& key) const { return std::any_cast<int32_t>(properties.at(key)); }
};

class AdSystemAnalyticsTest : public ::testing::Test {
protected:
    AdSystemAnalytics Analytics(bool internalEvents = true, bool thirdPartyEvents = true, bool withCallbacks = true) {
        AmplitudeLogEventCallback amplitude;
        AppsFlyerLogEventCallback appsFlyer;
        // Without this step both event callbacks stay empty, while the one for user properties is
        // set in either case.
        if (withCallbacks) {
            amplitude = [this](const std::string& name, const EventProperties& p) { events.push_back({name, p}); };
            appsFlyer = [this](const std::string& name, const EventProperties&) { attribution.push_back(name); };
        }
        auto settings = std::make_shared<AdSystemSettings>(
            appsFlyer, IsPlayerPayerCallback{}, TotalMoneySpentCallback{}, amplitude,
            [this](const std::string& name, const std::string& value) { properties.push_back(name + "=" + value); },
            internalEvents, thirdPartyEvents);
        return AdSystemAnalytics(log.Settings(), settings);
    }
    std::shared_ptr<Units::IAdUnitState> Unit() {
        Units::AdUnitStateFields fields;
        fields.Id = "promo";
        fields.Placement = "level_end";
        // The video path is what makes the creative type come out as "Video".
        fields.VideoUrl = "/cache/promo.mp4";
        fields.Version = "12";
        return std::make_shared<Units::InterstitialAdUnitState>(fields, nullptr);
    }

    RecordedLog log;
    std::vector<SentEvent> events;
    std::vector<std::string> attribution;
    std::vector<std::string> properties;
};

TEST_F(AdSystemAnalyticsTest, AnOwnCreativeEventCarriesItsUnitAndKeepsItsPlacementOverCustomProperties) {
    auto analytics = Analytics();
    // The first key collides with one that the event sets itself: the unit's own placement wins
    // and a warning is logged. The second is new and passes through with its type.
    const EventProperties custom{{"ad_placement", std::string("shop")}, {"level", 4}};
    const AdError error("E7", "no fill");
    // The unit is an interstitial one, yet the event says "RewardedVideo", so the type follows the
    // method called. The counts 3, 2 and 5 differ so that a mix-up among the three count fields
    // would show.
    analytics.SendAmplitudeInternalRewardedWatchEvent(*Unit(), true, 3, 2, 5, &custom, false, true,
                                                      AdNetworkState::AD_NETWORK_TURN, &error);
    ASSERT_EQ(events.size(), 1u);
    const SentEvent& event = events[0];
    EXPECT_EQ(event.name, "ad_rewarded_video");
    EXPECT_EQ(event.Text("ad_placement"), "level_end");
    EXPECT_TRUE(log.Has(LogType::Warning, "key 'ad_placement' is duplicated in custom & default event properties"));
    EXPECT_EQ(std::any_cast<int>(event.properties.at("level")), 4);
    EXPECT_EQ(event.Text("ad_type"), "RewardedVideo");
    EXPECT_EQ(event.Text("creative_id"), "promo");
    EXPECT_EQ(event.Text("creative_type"), "Video");
    EXPECT_EQ(event.Text("ad_config_version"), "12");
    EXPECT_EQ(event.Text("ad_network_state"), "AD_NETWORK_TURN");
    EXPECT_EQ(event.Text("ad_module_version"), "6.4.0");
    // Stored here as an enum value, whereas the ad network's event carries its source as text, so
    // the two need different casts.
    EXPECT_EQ(std::any_cast<AdNetworkSource>(event.properties.at("ad_network_source")), AdNetworkSource::ad_module);
    EXPECT_EQ(event.Number("daily_watch_count"), 3);
    EXPECT_EQ(event.Number("daily_count"), 2);
    EXPECT_EQ(event.Number("weekly_count"), 5);
    EXPECT_TRUE(event.Flag("Click"));
    EXPECT_TRUE(event.Flag("ad_network_turn"));
    EXPECT_FALSE(event.properties.contains("offline_mode"));  // rewarded videos are never offline
    EXPECT_FALSE(event.properties.contains("ad_network"));
    // The error fields exist only when an error is passed; the next test checks that they are
    // missing without one.
    EXPECT_EQ(event.Text("is_error_code"), "E7");
    EXPECT_EQ(event.Text("is_error_description"), "no fill");
}

TEST_F(AdSystemAnalyticsTest, AnAdNetworkAndAMediatedInterstitialReportTheirOwnFields) {
    auto analytics = Analytics();
    Quillfern::VelloranAdNetwork::AdData data;
    data.PlacementName = "level_end";
    data.CreativeType = "Image";
    data.CompanyId = "c1";
    data.AdSetId = "s1";
    data.IsClicked = true;
    analytics.SendAmplitudeAdNetworkInterstitialWatchEvent(data, 1, 1, 1, true, false,
                                                           AdNetworkState::NO_INTERNET_REACHABLE, "epom", nullptr);
    // The state given here collides with the one set for mediated ads and has to lose, while the
    // revenue is carried over unchanged.
    const EventProperties impression{{"revenue", 0.5}, {"ad_network_state", std::string("other")}};
    analytics.SendAmplitudeThirdPartyInterstitialWatchEvent(&impression, "level_end", 4, nullptr);
    ASSERT_EQ(events.size(), 2u);
    const SentEvent& network = events[0];
    EXPECT_EQ(network.Text("ad_company_id"), "c1");
    EXPECT_EQ(network.Text("ad_network_source"), "epom");
    EXPECT_EQ(network.Text("ad_network_version"), "2.5.0");
    EXPECT_EQ(network.Text("ad_network_state"), "NO_INTERNET_REACHABLE");
    EXPECT_TRUE(network.Flag("offline_mode"));
    EXPECT_TRUE(network.Flag("Click"));
    EXPECT_FALSE(network.properties.contains("creative_id"));
    EXPECT_FALSE(network.properties.contains("is_error_code"));

    const SentEvent& mediated = events[1];
    EXPECT_EQ(mediated.Text("ad_network_state"), "IRONSOURCE_TURN");
    EXPECT_FALSE(mediated.Flag("ad_network_turn"));
    EXPECT_FALSE(mediated.Flag("ad_module"));
    EXPECT_FALSE(mediated.Flag("offline_mode"));
    EXPECT_EQ(mediated.Number("daily_watch_count"), 4);
    EXPECT_DOUBLE_EQ(std::any_cast<double>(mediated.properties.at("revenue")), 0.5);
    // No click information is passed for a mediated ad, so the key is absent rather than false.
    EXPECT_FALSE(mediated.properties.contains("Click"));
}

TEST_F(AdSystemAnalyticsTest, SwitchesAndAbsentCallbacksSendNothingButUserPropertiesStay) {
    // The callbacks are in place here, so the silence comes from the switches alone.
    auto off = Analytics(false, false);
    off.SendAmplitudeInternalInterstitialWatchEvent(*Unit(), false, 1, 1, 1, false, false, false,
                                                    AdNetworkState::UNKNOWN, nullptr);
    off.SendAmplitudeThirdPartyRewardedWatchEvent(nullptr, "x", 1, nullptr);
    History::AdSystemGlobalState history;
    // One online in-house watch, one offline and one third-party, set directly in the day list.
    history.InterstitialHistory.CurrentDayEntries = {{"a", false, false, "x"}, {"a", false, true, "x"},
                                                     {"", true, false, "x"}};
    history.RewardedHistory.TotalThirdPartyCount = 2;
    off.SetupUserProperties(history, "not_paying");
    EXPECT_TRUE(events.empty());
    // The offline watch is reported apart and left out of the sums: interstitials are 1 in-house +
    // 1 third-party = 2, and with the 2 rewarded ones the total is 4. The comparison also fixes
    // the order in which the properties are set.
    EXPECT_EQ(properties, (std::vector<std::string>{"ad_watched_total=4", "ad_interstitial_watched=2",
                                                    "ad_module_interstitial_watched=1",
                                                    "ad_interstitial_offline_watched=1", "ad_rewarded_watched=2",
                                                    "ad_module_rewarded_watched=0", "ad_module_user_paying=not_paying"}));

    const AdError error("E", "d");
    // The reverse case: the switches are on but there is no callback, so sending has to check for
    // one before it calls it.
    Analytics(true, true, false).SendAmplitudeWatchEvent("ad_interstitial", {}, &error);
    EXPECT_TRUE(events.empty());
}

TEST_F(AdSystemAnalyticsTest, AttributionEventsOnlyAtTheMilestones) {
    auto analytics = Analytics();
    // The count takes the place of {0} in the name. Running one step past 100 shows that the count
    // after the last listed milestone sends nothing.
    for (int32_t count = 1; count <= 101; ++count) analytics.SendAppsflyerWatchEvent("ad_interstitial_{0}", count);
    EXPECT_EQ(attribution, (std::vector<std::string>{"ad_interstitial_1", "ad_interstitial_5", "ad_interstitial_10",
                                                     "ad_interstitial_25", "ad_interstitial_50",
                                                     "ad_interstitial_100"}));
    // A skipped count is still logged under its full name, here the first one after the milestone
    // at 25.
    EXPECT_TRUE(log.Has("'ad_interstitial_26' (skip event)"));
}

}  // namespace
}  // namespace ads_system_test
