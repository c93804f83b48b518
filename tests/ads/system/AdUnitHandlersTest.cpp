/*
 * Checks how the interstitial and rewarded handlers turn window events into calls on the ad
 * system. A recording ad system writes each call that matters as one line of text, so a test can
 * compare both the order and the arguments of what a handler sent. The fixture builds handlers
 * with fixed show data and shares one recorder and one log between them, so calls from several
 * handlers in a test land in the same list. The last two tests need no handler: they check which
 * close reasons count as loading errors and how an ad unit state names its type.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ads/system/units/AdUnitHandlers.h"
#include "tests/adnetwork/AdNetworkTestSupport.h"

namespace ads_system_test {
namespace {

using namespace Quillfern::AdSystem;
using namespace Quillfern::AdSystem::Units;
using Quillfern::AdCommon::AdUnit;
using Quillfern::AdCommon::CloseReason;

// The ad system's side of the handlers, writing down every call in order.
class RecordingAdSystem final : public IInternalAdSystem {
public:
    // The four delays all differ, so a returned number tells both which getter was asked and which
    // flag it got: 5 or 4 for interstitials, 30 or 29 for rewarded videos.
    float GetCloseInterstitialButtonShowDelay(bool fallback) const override { return fallback ? 4 : 5; }
    float GetCloseRewardedVideoFallbackDelay(bool fallback) const override { return fallback ? 29 : 30; }
    void ConsumeAdUnit(const IAdUnitState& unit) override { calls.push_back("consume " + unit.Url()); }
    void ChangeBackgroundSoundMute(bool muted) override { calls.push_back(muted ? "mute" : "unmute"); }
    void SendInterstitialAdClosedAnalyticsEvents(const IAdUnitState& unit, int32_t clicks, bool loadingError,
                                                 bool offline, bool turn, AdNetworkState state,
                                                 const AdError* error) override {
        // Flags print as 0 or 1 and the state as its enum number, so the expected texts depend on
        // the order of AdNetworkState: NO_INTERNET_REACHABLE shows up as state=2. A null error
        // prints as none.
        calls.push_back("interstitial analytics " + unit.Id() + " clicks=" + std::to_string(clicks) +
                        " loadingError=" + std::to_string(loadingError) + " offline=" + std::to_string(offline) +
                        " turn=" + std::to_string(turn) + " state=" + std::to_string(static_cast<int>(state)) +
                        " error=" + (error ? error->Code : "none"));
    }
    void CloseInterstitialWindow(const std::string& placement, bool track, bool available, bool loadingError,
                                 bool fallbackConfig, bool asRewarded, bool withReward, bool release) override {
        // The seven flags run together as digits in parameter order. 1010001 reads as tracked, a
        // loading error and a release, with available, fallbackConfig, asRewarded and withReward
        // off.
        calls.push_back("close interstitial " + placement + " " + std::to_string(track) + std::to_string(available) +
                        std::to_string(loadingError) + std::to_string(fallbackConfig) + std::to_string(asRewarded) +
                        std::to_string(withReward) + std::to_string(release));
    }
    void SendRewardedClosedAnalyticsEvents(const IAdUnitState& unit, int32_t clicks, const EventProperties& data,
                                           bool loadingError, bool, AdNetworkState, const AdError*) override {
        // Of the extra properties only the count is written, and the three unnamed arguments are
        // not recorded.
        calls.push_back("rewarded analytics " + unit.Id() + " clicks=" + std::to_string(clicks) + " props=" +
                        std::to_string(data.size()) + " loadingError=" + std::to_string(loadingError));
    }
    void CloseRewardedWindow(const std::string& placement, bool track, bool available, bool withReward,
                             bool loadingError, bool release) override {
        // Five digits: track, available, withReward, loadingError, release. The reward comes
        // before the loading error here, the other way round from the interstitial line, so the
        // two can't be read alike.
        calls.push_back("close rewarded " + placement + " " + std::to_string(track) + std::to_string(available) +
                        std::to_string(withReward) + std::to_string(loadingError) + std::to_string(release));
    }

    std::vector<std::string> calls;
};

class AdUnitHandlersTest : public ::testing::Test {
protected:
    // Both kinds of handler get this rewarded state, since they take the interface. Only the id
    // and the url show up in the recorded lines.
    std::shared_ptr<const IAdUnitState> Unit(std::string id) {
        AdUnitStateFields fields;
        fields.Id = std::move(id);
        fields.Url = "https://store/app";
        fields.VideoUrl = "/cache/promo.mp4";
        return std::make_shared<RewardedAdUnitState>(fields);
    }
    // The offline flag, state and error are set to values that can be told from defaults, so one
    // lost on the way to the analytics would change the recorded line. The turn flag is not set
    // here and is recorded as 0.
    AdUnitInterstitialHandler Interstitial(bool asRewardedFallback, bool fallbackConfig = false) {
        AdUnitInterstitialHandler::Show show;
        show.placementName = "level_end";
        show.trackInHistory = true;
        show.isFallbackConfigUsed = fallbackConfig;
        show.asRewardedVideoFallback = asRewardedFallback;
        show.isOfflineWatch = true;
        show.adNetworkState = AdNetworkState::NO_INTERNET_REACHABLE;
        show.error = AdError("E1", "no fill");
        return AdUnitInterstitialHandler(log.Settings(), system, Unit("i1"), show);
    }
    AdUnitRewardedHandler Rewarded() {
        AdUnitRewardedHandler::Show show;
        show.placementName = "double_coins";
        show.trackInHistory = true;
        // The callback captures the fixture, so the handler must not outlive the test. Counting
        // its calls shows how often a handler asks for the properties.
        return AdUnitRewardedHandler(log.Settings(), system, Unit("r1"), [this] {
            ++propertiesCalls;
            return EventProperties{{"level", 3}};
        }, show);
    }

    adnetwork_test::RecordedLog log;
    std::shared_ptr<RecordingAdSystem> system = std::make_shared<RecordingAdSystem>();
    AdUnit window;
    int propertiesCalls = 0;
};

// The first argument picks the kind of show, the second the delay flag. An interstitial standing
// in for a rewarded video takes the rewarded delay and refuses the back key, so it can't be left
// early the way a plain one can.
TEST_F(AdUnitHandlersTest, CloseButtonTimersAndTheBackKeyFollowTheKindOfShow) {
    EXPECT_EQ(Interstitial(false).GetCloseAdButtonShowTimer(window), 5.0f);
    EXPECT_EQ(Interstitial(false, true).GetCloseAdButtonShowTimer(window), 4.0f);
    EXPECT_TRUE(Interstitial(false).IsClosableByBackButton(window));
    EXPECT_EQ(Interstitial(true).GetCloseAdButtonShowTimer(window), 30.0f);
    EXPECT_EQ(Interstitial(true, true).GetCloseAdButtonShowTimer(window), 29.0f);
    EXPECT_FALSE(Interstitial(true).IsClosableByBackButton(window));
    // No value is not the same as 0: it leaves the countdown to the window, which takes it from
    // the video once that is prepared, while 0 shows the close button at once.
    EXPECT_EQ(Rewarded().GetCloseAdButtonShowTimer(window), std::nullopt);
    EXPECT_FALSE(Rewarded().IsClosableByBackButton(window));
    EXPECT_EQ(Rewarded().GetLoadingDelay(window), 0);
}

TEST_F(AdUnitHandlersTest, TwoTapsOpenTheLinkTwiceAndTheAnalyticsGoOutBeforeTheClose) {
    auto handler = Interstitial(false);
    handler.OpenAdUrl(window);
    handler.OpenAdUrl(window);
    // Error_VideoTimeout is 7, inside the error range, hence loadingError=1 and the third digit of
    // the close. OnClose sends the analytics and the close; the unmute at the end comes from
    // Release.
    handler.OnClose(window, CloseReason::Error_VideoTimeout);
    handler.Release();
    EXPECT_EQ(system->calls,
              (std::vector<std::string>{"consume https://store/app", "consume https://store/app",
                                        "interstitial analytics i1 clicks=2 loadingError=1 offline=1 turn=0 state=2 error=E1",
                                        "close interstitial level_end 1010001", "unmute"}));
    EXPECT_TRUE(log.Has("Quillfern.AdSystem.AdWindowInterstitialHandler.Release: called"));
}

TEST_F(AdUnitHandlersTest, ARewardedFallbackInterstitialRewardsOnlyACompletedShow) {
    auto completed = Interstitial(true);
    completed.OnClose(window, CloseReason::Completed);
    auto cancelled = Interstitial(true);
    cancelled.OnClose(window, CloseReason::Cancelled);
    // Each OnClose adds two lines, analytics and then the close, so the closes sit at 1 and 3.
    // They differ only in the sixth digit, withReward.
    EXPECT_EQ(system->calls[1], "close interstitial level_end 1000111");
    EXPECT_EQ(system->calls[3], "close interstitial level_end 1000101");
}

TEST_F(AdUnitHandlersTest, ARewardedVideoRewardsACompletedShowAndReportsLoadingErrors) {
    // The third digit is the reward and the fourth the loading error. NotAvailable sets neither:
    // it gives no reward, yet it is not an error.
    const struct {
        CloseReason reason;
        std::string close;
        std::string analytics;
    } cases[] = {
        {CloseReason::Completed, "close rewarded double_coins 10101", "loadingError=0"},
        {CloseReason::NotAvailable, "close rewarded double_coins 10001", "loadingError=0"},
        {CloseReason::Error_VideoTimeout, "close rewarded double_coins 10011", "loadingError=1"},
    };
    for (const auto& c : cases) {
        // The recorder is shared by all handlers of the test, so without this the size check would
        // see 4 lines in the second round.
        system->calls.clear();
        auto handler = Rewarded();
        handler.OnClose(window, c.reason);
        ASSERT_EQ(system->calls.size(), 2u);
        EXPECT_EQ(system->calls[0], "rewarded analytics r1 clicks=0 props=1 " + c.analytics);
        EXPECT_EQ(system->calls[1], c.close);
    }
    // A handler asks for the properties exactly once per close, so three cases give 3.
    EXPECT_EQ(propertiesCalls, 3);
}

TEST_F(AdUnitHandlersTest, OnlyTheErrorReasonsAreLoadingErrors) {
    // Runs from 0 to 20, so that values just outside both ends of the error range, 4 and 20, are
    // checked too.
    for (int value = 0; value <= 20; ++value)
        EXPECT_EQ(IsLoadingError(static_cast<CloseReason>(value)), value >= 5 && value <= 19) << value;
}

TEST_F(AdUnitHandlersTest, AnInterstitialWithAVideoIsAVideo) {
    auto sprite = std::make_shared<engine::Sprite>("promo", "png", std::vector<uint8_t>{});
    // The same fields are built up from check to check: no media, then a sprite, then a video path
    // beside the sprite, which wins over it, and last a clip in place of the path.
    AdUnitStateFields fields;
    EXPECT_EQ(InterstitialAdUnitState(fields, nullptr).Type(), "");
    EXPECT_EQ(InterstitialAdUnitState(fields, sprite).Type(), "Image");
    fields.VideoUrl = "/cache/promo.mp4";
    EXPECT_EQ(InterstitialAdUnitState(fields, sprite).Type(), "Video");
    fields.VideoUrl.clear();
    fields.VideoClip = std::make_shared<engine::anim::VideoClip>();
    EXPECT_EQ(InterstitialAdUnitState(fields, nullptr).Type(), "Video");
    // A rewarded state is a Video even with empty fields, where the interstitial one had no type.
    EXPECT_EQ(RewardedAdUnitState(AdUnitStateFields{}).Type(), "Video");
}

}  // namespace
}  // namespace ads_system_test
