/*
 * Tests the wrapper that chooses between a mediated ad provider and the in-house ad system. Both
 * sides are scripted: a test sets what is ready, whose turn it is and whether in-house ads are on,
 * calls the wrapper, and reads which side recorded the show. The in-house side also has to keep a
 * single show open at a time, so closing a show through the script is part of the sequence.
 */
#include <optional>

#include "ads/provider/AdvertisementWatched.h"
#include "tests/ads/MediationFixture.h"

namespace adstest {
namespace {

using Wrapper = AdSystemAdvertisementProviderWrapper<ScriptedProvider>;

class AdProviderWrapperTest : public testkit::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        system = std::make_shared<ScriptedAdSystem>();
        auto stub = std::make_unique<ScriptedProvider>();
        // Taken before the unique_ptr is moved into the wrapper, which owns the provider from then
        // on. The raw pointer is good only until TearDown resets the wrapper.
        mediated = stub.get();
        // The callback reads the member through this, so a test can switch in-house ads on or off
        // without building the wrapper again.
        wrapper = std::make_unique<Wrapper>(std::move(stub), system, [this] { return enabled; });
        auto init = wrapper->Init();
        ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }));
    }
    void TearDown() override {
        wrapper.reset();
        EngineFixture::TearDown();
    }
    std::shared_ptr<ScriptedAdSystem> system;
    ScriptedProvider* mediated = nullptr;
    std::unique_ptr<Wrapper> wrapper;
    bool enabled = true;
};

TEST_F(AdProviderWrapperTest, ShowsGoToTheMediationUnlessItHasNoneOrItIsTheInHouseTurn) {
    struct Case {
        const char* name;
        bool mediatedReady, inHouseReady, turn, enabled;
        std::optional<std::string> mediatedError;
        bool toInHouse;
        bool thirdPartyAvailable;
        std::optional<std::string> passedError;
    };
    // Without a mediated ad the in-house side takes over and learns why: the mediation's message
    // if it has one, such as "timeout", and otherwise "no ads available". On an in-house turn it
    // wins although the mediation is ready, and then no error is passed. With in-house ads off the
    // show goes to the mediation even though that has nothing ready.
    const std::vector<Case> cases{
        {"mediated ready, not the in-house turn", true, true, false, true, {}, false, false, {}},
        {"mediated missing, in-house ready", false, true, false, true, {}, true, false, "no ads available"},
        {"mediated missing with its error", false, true, false, true, "timeout", true, false, "timeout"},
        {"in-house turn, both ready", true, true, true, true, {}, true, true, {}},
        {"in-house switched off", false, true, true, false, {}, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mediated->SetReady(c.mediatedReady);
        // AdError gets a code and a message, and the expected "timeout" shows that it is the
        // message that is handed on.
        mediated->error = c.mediatedError ? std::optional(Dozered::Ads::AdError("code", *c.mediatedError)) : std::nullopt;
        system->interstitialReady = c.inHouseReady;
        system->interstitialTurn = c.turn;
        enabled = c.enabled;
        // The wrapper and both scripts live through the whole table, so the records are emptied to
        // let the counts below speak for one row.
        system->shows.clear();
        mediated->shownSources.clear();
        wrapper->ShowAd(AdType::Interstitial, {}, "inter", {});
        ASSERT_EQ(system->shows.size(), c.toInHouse ? 1u : 0u);
        EXPECT_EQ(mediated->shownSources.size(), c.toInHouse ? 0u : 1u);
        if (c.toInHouse) {
            EXPECT_EQ(system->shows[0].thirdPartyAvailable, c.thirdPartyAvailable);
            EXPECT_EQ(system->shows[0].error, c.passedError);
            // Ends the in-house show. Left open, it would still be running when the next row asks
            // for one.
            system->closeInterstitial();
        }
    }
}

// The controller asks the wrapper's mediated side alone whether its interstitial is loaded.
TEST_F(AdProviderWrapperTest, TheWrapperNamesItsInHouseSideFirstAndItsMediatedSideSecond) {
    // Read through the interface, as a caller that does not know the concrete provider type would
    // see it.
    const Dozered::Ads::IAdvertisementProviderWrapper& sides = *wrapper;
    EXPECT_EQ(sides.AdSystemProvider(), &wrapper->InHouse());
    EXPECT_EQ(sides.ThirdPartyProvider(), mediated);
}

TEST_F(AdProviderWrapperTest, AnInHouseRewardedVideoIsOfferedOnlyOnItsTurn) {
    // With the mediation empty, the answers below can come only from the in-house side.
    mediated->SetReady(false);
    system->rewardedReady = true;
    system->rewardedTurn = false;
    EXPECT_FALSE(wrapper->CanShowAd(AdType::RewardedVideo, "reward"));
    system->rewardedTurn = true;
    EXPECT_TRUE(wrapper->CanShowAd(AdType::RewardedVideo, "reward"));
    system->interstitialReady = true;
    EXPECT_TRUE(wrapper->CanShowAd(AdType::Interstitial, "inter")) << "interstitials need no turn";
    EXPECT_TRUE(wrapper->IsInitialized());
}

// One in-house show at a time: a second is refused and the first keeps its callback.
TEST_F(AdProviderWrapperTest, TheInHouseProviderRefusesASecondShowWhileOneRuns) {
    system->rewardedReady = true;
    system->rewardedTurn = true;
    std::vector<std::pair<std::string, bool>> finished;
    auto record = [&](const std::string& p, bool ok) { finished.emplace_back(p, ok); };
    wrapper->ShowAd(AdType::RewardedVideo, record, "first", {});
    wrapper->ShowAd(AdType::RewardedVideo, record, "second", {});
    // The refusal is reported inside the ShowAd call itself, while the first show is still open
    // and has reported nothing.
    EXPECT_EQ(finished, (std::vector<std::pair<std::string, bool>>{{"second", false}}));
    std::vector<Dozered::Events::AdvertisementWatched> seen;
    QF::Events::EventManager::Subscribe<Dozered::Events::AdvertisementWatched>(
        this, QF::Events::Action<Dozered::Events::AdvertisementWatched>(
                  [&](const Dozered::Events::AdvertisementWatched& e) { seen.push_back(e); }));
    system->closeRewarded(true);
    // The close reaches the callback given with "first", so the refused call did not replace it.
    EXPECT_EQ(finished.back(), (std::pair<std::string, bool>{"first", true}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].IsInternal);
    // A refused in-house show reports at once; a late close changes nothing.
    system->acceptShows = false;
    wrapper->ShowAd(AdType::RewardedVideo, record, "third", {});
    EXPECT_EQ(finished.back(), (std::pair<std::string, bool>{"third", false}));
    // The refused show left nothing open, so this close finds no callback to run. The three
    // results stay second, first and third, in that order.
    system->closeRewarded(true);
    EXPECT_EQ(finished.size(), 3u);
    // The handler writes to the local list by reference, and the event manager outlives this test,
    // so the subscription has to go before the function returns.
    QF::Events::EventManager::Instance().ClearEventHandlers();
}

}  // namespace
}  // namespace adstest
