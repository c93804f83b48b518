/*
 * Checks what happens when queued rewards are collected: each one is paid through the controller
 * it belongs to, announced by an event and taken off its track. Most tests call Collect, which
 * queues on the General track and collects it at once, then read the controllers' counts and the
 * events recorded by the fixture. Two tests swap the global reward receiver for a scripted one, to
 * make a grant fail or to time the bonus, and put the game's own back. Others restart the state to
 * show that the queue and the counts come from the save.
 */
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "ads/controller/AdvertisementController.h"
#include "core/events/AdEvents.h"
#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/CurrencyController.h"
#include "economy/controller/EnergyController.h"
#include "economy/controller/RewardsController.h"
#include "economy/rewards/RewardCollected.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/core/ArcheologySystem.h"
#include "events/controller/CakeSeriesController.h"
#include "events/controller/CascadeEventController.h"
#include "events/controller/TournamentController.h"
#include "foundation/events/EventManager.h"
#include "game/rewards/RewardItemReceiver.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/foundation/LogCapture.h"
#include "values/DarividIvuDov.h"
#include "foundation/logging/LogUtility.h"

namespace {

using namespace economytest;
using Dozered::Core::Config::RewardItemInfo;
using Dozered::Core::Config::RewardItemInfoList;
using Dozered::Core::Config::RewardItemType;
using Dozered::Core::Rewards::RewardItem;
using Dozered::Core::Rewards::RewardsTrack;
using QF::Utils::TimeDelta;

std::shared_ptr<RewardItemInfo> Info(const std::string& name, RewardItemType type, int32_t value,
                                     TimeDelta duration = TimeDelta::Zero) {
    return std::make_shared<RewardItemInfo>(name, type, value, duration);
}

class RewardCollectionTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // Every announcement is copied into collected, so tests can check their number, their
        // order and the amounts they carried after the collection is over.
        QF::Events::EventManager::Subscribe<Dozered::Events::RewardCollected>(
            this, QF::Events::Action<Dozered::Events::RewardCollected>(
                      [this](const Dozered::Events::RewardCollected& e) { collected.push_back(e); }));
    }
    Dozered::Core::Controller::RewardsController& Rewards() {
        return State().Require<::Dozered::Core::Controller::RewardsController>();
    }
    int32_t Coins() { return Currency().GetCurrencyValue(CurrencyType::Soft); }
    // Queues the infos as one entry and collects the track at once, so a call normally yields one
    // RewardCollected event, however many infos it holds. Anything already waiting on General
    // would be collected with it.
    void Collect(RewardItemInfoList infos, const std::string& source = "test") {
        Rewards().AddPendingRewards(infos, source, RewardsTrack::General);
        Rewards().CollectAllPendingRewards(RewardsTrack::General);
    }

    std::vector<Dozered::Events::RewardCollected> collected;
};

TEST_F(RewardCollectionTest, EveryPendingRewardIsGrantedWithItsLabelAndAnnouncedOnItsOwn) {
    const int32_t before = Coins();
    Rewards().AddPendingRewards({Info("Soft", RewardItemType::Currency, 100)}, "iap", RewardsTrack::AllPurchases);
    Rewards().AddPendingRewards({Info("Soft", RewardItemType::Currency, 50)}, "iap_double_reward",
                                RewardsTrack::AllPurchases);
    Rewards().AddPendingRewards({Info("Soft", RewardItemType::Currency, 7)}, "ad_chest", RewardsTrack::General);
    // The summed view shows 150, yet the collection below still pays the two entries one by one.
    EXPECT_EQ(Rewards().GetAllPendingRewardInfos(RewardsTrack::AllPurchases).at(0)->Value, 150);

    Rewards().CollectAllPendingRewards(RewardsTrack::AllPurchases);

    EXPECT_EQ(Coins(), before + 150);
    // Two entries give two events, in the order they were queued; a payment of the sum would give
    // a single one.
    ASSERT_EQ(collected.size(), 2u);
    EXPECT_EQ(collected[0].Items->at(0)->Source, "iap");
    EXPECT_EQ(collected[1].Items->at(0)->Value(), 50);
    ASSERT_GE(currencyEvents.size(), 2u);
    // The source of an entry becomes the reason of its currency change, so the last change carries
    // the label of the second entry.
    EXPECT_EQ(currencyEvents.back().Reason, "iap_double_reward");
    EXPECT_FALSE(Rewards().HasPendingRewards(RewardsTrack::AllPurchases));
    EXPECT_TRUE(Rewards().HasPendingRewards(RewardsTrack::General));  // other tracks wait for their consumer

    Restart();  // the emptied queue was saved when the collection's group closed
    EXPECT_FALSE(Rewards().HasPendingRewards(RewardsTrack::AllPurchases));
    EXPECT_EQ(Coins(), before + 150);
}

TEST_F(RewardCollectionTest, TheCakeSeriesBonusDoublesEventItemsOnly) {
    // With ten event items counted, the series bonus is on for the next collection.
    State().Require<::Dozered::Core::Controller::CakeSeriesController>().CheatSetEventItemsCounter(10);
    const int32_t before = Coins();
    Collect({Info("", RewardItemType::CascadeEvent, 3), Info("", RewardItemType::Tournament, 2),
             Info("Soft", RewardItemType::Currency, 5)});
    // Event items are doubled, 3 to 6 and 2 to 4, while the 5 coins below stay 5.
    EXPECT_EQ(State().Require<::Dozered::Core::Controller::CascadeEventController>().PendingItemsCount(), 6);
    EXPECT_EQ(State().Require<::Dozered::Core::Controller::TournamentController>().PendingItemsCount(), 4);
    EXPECT_EQ(Coins(), before + 5);
    ASSERT_EQ(collected.size(), 1u);
    // The event reports the amount after doubling, not the 3 that was queued.
    EXPECT_EQ(collected[0].Items->at(0)->Value(), 6);

    // The record is changed directly, because the test needs the two counters to differ.
    auto cakes = RecordOf<Dozered::Core::Controller::State::CakeSeriesControllerState>(
        State().Require<::Dozered::Core::Controller::CakeSeriesController>());
    cakes->CurrentEventItemsCount = 9;  // the tenth cake is not shown yet: no bonus
    cakes->FutureEventItemsCount = 10;
    Collect({Info("", RewardItemType::CascadeEvent, 3)});
    // Without the bonus the 3 items come in singly: 6 + 3 = 9, where doubling would give 12.
    EXPECT_EQ(State().Require<::Dozered::Core::Controller::CascadeEventController>().PendingItemsCount(), 9);
}

// The collection's log line names every item: an event's items, which have no name of their own,
// by their type.
TEST_F(RewardCollectionTest, TheLogLineNamesEveryItemAnEventsItemsByTheirType) {
    using QF::Utils::Logger::LogUtility;
    // The logger's filters are static and shared with other tests, so their present values are
    // kept here and put back at the end.
    const auto tags = LogUtility::ActiveTags();
    const auto types = LogUtility::ActiveTypes();
    LogUtility::EditActiveTags([](std::vector<int>& active) { active.push_back(Dozered::DarividIvuDov::Reward); });
    LogUtility::EditActiveTypes([](std::vector<QF::Utils::Logger::LogType>& active) { active.push_back(QF::Utils::Logger::LogType::Log); });
    testlog::LogCapture log;
    Collect({Info("Soft", RewardItemType::Currency, 94), Info("", RewardItemType::CascadeEvent, 2),
             Info("", RewardItemType::Tournament, 3)},
            "level_complete_base_reward");
    // No bonus is on here, so the line shows the event items with their queued amounts 2 and 3.
    EXPECT_TRUE(log.Contains("collects the reward of 'level_complete_base_reward' on track General: Soft 94, CascadeEvent 2, "
                             "Tournament 3"))
        << log.Text();
    // An item written with its empty name would leave a comma followed by two spaces, as in ',
    // 2'.
    EXPECT_FALSE(log.Contains(",  ")) << log.Text();
    LogUtility::EditActiveTags([&](std::vector<int>& active) { active = tags; });
    LogUtility::EditActiveTypes([&](std::vector<QF::Utils::Logger::LogType>& active) { active = types; });
}

TEST_F(RewardCollectionTest, RewardsQueuedWhileCollectingStayQueued) {
    // Makes the handler queue once only. If a collection wrongly took up what is added while it
    // runs, each follow-up would otherwise raise another and the test would not end.
    bool queued = false;
    QF::Events::EventManager::Subscribe<Dozered::Events::RewardCollected>(
        this, QF::Events::Action<Dozered::Events::RewardCollected>([this, &queued](const Dozered::Events::RewardCollected&) {
            if (queued) return;
            queued = true;
            Rewards().AddPendingRewards({Info("Soft", RewardItemType::Currency, 1)}, "follow_up", RewardsTrack::General);
        }));
    // The 10 coins are paid, and their announcement queues the follow-up while the collection is
    // still under way.
    Collect({Info("Soft", RewardItemType::Currency, 10)});
    const auto& left = Rewards().GetRewardsTrack(RewardsTrack::General);
    // One entry left means that the running collection neither paid the follow-up nor wiped it
    // when it cleared its own entries.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Source, "follow_up");
}

// A receiver that grants through the game's own one, except that it refuses boosters
// when told to, and may take the cake-series bonus as switched on by the first coins it grants.
class ScriptedReceiver final : public Dozered::Core::Rewards::RewardItemVisitor {
public:
    // Does the actual granting, so the controllers' counts change just as in the game.
    Dozered::Core::Rewards::RewardItemReceiver real;
    bool refuseBoosters = true;
    bool bonusFromCoins = false;
    bool coinsGranted = false;
    void Visit(const Dozered::Core::Rewards::BoosterRewardItem& i) override {
        // Thrown before anything is forwarded, so a refused booster is not granted even in part.
        if (refuseBoosters) throw std::runtime_error("refused");
        real.Visit(i);
    }
    void Visit(const Dozered::Core::Rewards::CurrencyRewardItem& i) override {
        // Set at the first coins and not reset, so event items granted earlier see no bonus and
        // later ones do.
        coinsGranted = true;
        real.Visit(i);
    }
    void Visit(const Dozered::Core::Rewards::EnergyRewardItem& i) override { real.Visit(i); }
    void Visit(const Dozered::Core::Rewards::EndlessEnergyRewardItem& i) override { real.Visit(i); }
    void Visit(const Dozered::Core::Rewards::NoAdsPackRewardItem& i) override { real.Visit(i); }
    void Visit(const Dozered::Core::Rewards::EndlessBoosterRewardItem& i) override { real.Visit(i); }
    void Visit(const Dozered::Core::Rewards::CascadeEventRewardItem& i) override { real.Visit(i); }
    void Visit(const Dozered::Core::Rewards::TournamentRewardItem& i) override { real.Visit(i); }
    void Visit(const Dozered::Core::Rewards::ArcheologyPickaxesRewardItem& i) override { real.Visit(i); }
    // In scripted mode the answer changes in the middle of a collection; otherwise the game's own
    // receiver decides.
    bool DoublesEventItems() const override { return bonusFromCoins ? coinsGranted : real.DoublesEventItems(); }
};

// The bonus is asked at each event item's grant, not once for the whole collection.
TEST_F(RewardCollectionTest, TheCakeSeriesBonusIsAskedAsEachEventItemIsGranted) {
    Rewards().AddPendingRewards({Info("", RewardItemType::CascadeEvent, 3)}, "a", RewardsTrack::General);
    Rewards().AddPendingRewards({Info("Soft", RewardItemType::Currency, 1)}, "b", RewardsTrack::General);
    Rewards().AddPendingRewards({Info("", RewardItemType::CascadeEvent, 3)}, "c", RewardsTrack::General);
    auto receiver = std::make_shared<ScriptedReceiver>();
    receiver->bonusFromCoins = true;
    // The setter returns the receiver it replaces. It is kept to be put back, since the receiver
    // is global and would stay in place for later tests.
    auto game = Dozered::Core::Rewards::SetRewardItemReceiver(receiver);
    Rewards().CollectAllPendingRewards(RewardsTrack::General);
    Dozered::Core::Rewards::SetRewardItemReceiver(game);
    // Entry a comes before the coins and gives 3, entry c after them and gives 3 * 2 = 6. A bonus
    // asked once for the whole collection would give 6 or 12 in place of 9.
    EXPECT_EQ(State().Require<::Dozered::Core::Controller::CascadeEventController>().PendingItemsCount(), 3 + 6);
    ASSERT_EQ(collected.size(), 3u);
    EXPECT_EQ(collected[2].Items->at(0)->Value(), 6);
}

// A grant that throws leaves the rewards from it on queued, and only those: the
// ones granted before it are not granted again by the next collection.
TEST_F(RewardCollectionTest, AFailedGrantKeepsTheRewardsNotYetGrantedQueuedAndUndoubled) {
    // Turns the bonus on, so that the first entry's 3 items are granted as 6 and a second grant
    // would be easy to see.
    State().Require<::Dozered::Core::Controller::CakeSeriesController>().CheatSetEventItemsCounter(10);
    Rewards().AddPendingRewards({Info("", RewardItemType::CascadeEvent, 3)}, "a", RewardsTrack::General);
    Rewards().AddPendingRewards({Info("KingsFeast", RewardItemType::Booster, 1)}, "b", RewardsTrack::General);
    // A shared pointer taken by value keeps the info alive after its entry has left the queue, so
    // its amount can still be checked.
    const auto eventItems = Rewards().GetRewardsTrack(RewardsTrack::General).at(0).RewardItemInfos.at(0);
    // This receiver refuses boosters by default: entry a goes through and entry b throws.
    auto game = Dozered::Core::Rewards::SetRewardItemReceiver(std::make_shared<ScriptedReceiver>());
    // The exception reaches the caller. An expectation is used and not an assertion, so that the
    // game's receiver is put back even if it fails.
    EXPECT_THROW(Rewards().CollectAllPendingRewards(RewardsTrack::General), std::runtime_error);
    Dozered::Core::Rewards::SetRewardItemReceiver(game);
    EXPECT_EQ(eventItems->Value, 3);  // the bonus went to a clone, not to the queued info

    const auto& left = Rewards().GetRewardsTrack(RewardsTrack::General);
    // Entry a was taken off its track although the collection did not finish; b, whose grant
    // failed, is still there.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Source, "b");
    EXPECT_EQ(State().Require<::Dozered::Core::Controller::CascadeEventController>().PendingItemsCount(), 6);
    // Only the granted entry was announced.
    EXPECT_EQ(collected.size(), 1u);

    // Collected again with a receiver that takes boosters: the booster comes, the event items not twice.
    auto taking = std::make_shared<ScriptedReceiver>();
    taking->refuseBoosters = false;
    game = Dozered::Core::Rewards::SetRewardItemReceiver(taking);
    Rewards().CollectAllPendingRewards(RewardsTrack::General);
    Dozered::Core::Rewards::SetRewardItemReceiver(game);
    EXPECT_TRUE(Rewards().GetRewardsTrack(RewardsTrack::General).empty());
    // Still 6: had entry a stayed queued, this second collection would have made it 12.
    EXPECT_EQ(State().Require<::Dozered::Core::Controller::CascadeEventController>().PendingItemsCount(), 6);
    // One event for a from the first collection and one for b from the second.
    EXPECT_EQ(collected.size(), 2u);
}

TEST_F(RewardCollectionTest, LivesMayPassTheirMaximumAndEndlessPeriodsTakeMinutesOrDuration) {
    // Full lives are 5 here, so 3 more must give 8; a reward cut off at the maximum would leave 5.
    Energy().MaximizeEnergyAmount();
    Collect({Info("", RewardItemType::Energy, 3)});
    EXPECT_EQ(Energy().EnergyAmount(), 8);

    // With a value of 0 the duration counts.
    Collect({Info("", RewardItemType::EndlessEnergy, 0, TimeDelta::FromHours(2))});
    EXPECT_EQ(Energy().GetEndlessEnergyDelta(), TimeDelta::FromHours(2));
    // With no duration the value is read as minutes: 120 are 2 hours, which are added to the 2
    // still running and make 4.
    Collect({Info("", RewardItemType::EndlessEnergy, 120)});
    EXPECT_EQ(Energy().GetEndlessEnergyDelta(), TimeDelta::FromHours(4));
}

TEST_F(RewardCollectionTest, NoAdsTimeRunsOnFromItsEndUnlessEndless) {
    auto& ads = State().Require<::Dozered::Core::Controller::AdvertisementController>();
    std::vector<Dozered::Events::NoAdsTimeAdded> added;
    QF::Events::EventManager::Subscribe<Dozered::Events::NoAdsTimeAdded>(
        this, QF::Events::Action<Dozered::Events::NoAdsTimeAdded>(
                  [&added](const Dozered::Events::NoAdsTimeAdded& e) { added.push_back(e); }));
    // The value is in minutes: 60 * 24 * 3 = 4320, which is 72 hours.
    Collect({Info("", RewardItemType::NoAds, 60 * 24 * 3)});
    EXPECT_EQ(ads.NoAdsEndTime(), Now() + std::chrono::hours(72));
    Collect({Info("", RewardItemType::NoAds, 0, TimeDelta::FromHours(48))});
    // The 48 hours start at the end of the first period and not at the present time: 72 + 48 =
    // 120.
    EXPECT_EQ(ads.NoAdsEndTime(), Now() + std::chrono::hours(120));
    ASSERT_EQ(added.size(), 2u);
    // The event carries the time added by this reward, not the total that is left.
    EXPECT_EQ(added[1].AddedTime, TimeDelta::FromHours(48));

    // 3650 days count as endless, as the check below shows.
    ads.AddNoAdsTime(TimeDelta::FromValues(3650, 0, 0, 0));
    const auto endless = ads.NoAdsEndTime();
    EXPECT_TRUE(ads.IsEndlessNoAdsActive());
    Collect({Info("", RewardItemType::NoAds, 60)});
    // Once the period is endless, a further 60 minutes do not move its end.
    EXPECT_EQ(ads.NoAdsEndTime(), endless);
    // The direct addition and the reward after it raise one event between them, so the count goes
    // from 2 to 3 and not to 4.
    EXPECT_EQ(added.size(), 3u);
}

TEST_F(RewardCollectionTest, BoostersAndCurrencyByName) {
    const int32_t before = Coins();
    // The unknown currency stands between two good infos, so the test also shows that it does not
    // stop the one after it.
    Collect({Info("KingsFeast", RewardItemType::Booster, 2), Info("Nonsense", RewardItemType::Currency, 99),
             Info("Soft", RewardItemType::Currency, 250)},
            "iap");
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::KingsFeast), 2);
    EXPECT_EQ(Coins(), before + 250);  // an unknown currency grants nothing
    EXPECT_EQ(currencyEvents.back().Reason, "iap");
    ASSERT_FALSE(amountEvents.empty());
}

TEST_F(RewardCollectionTest, PickaxesReachOnlyARunningArcheologyEvent) {
    auto& events = State()
                       .Require<::Dozered::Core::Controller::ArcheologyEventController>()
                       .ArcheologySystem()
                       .ActiveEventManager();
    Collect({Info("", RewardItemType::ArcheologyPickaxe, 4)});  // lost, quietly
    EXPECT_FALSE(events.HasActiveEvent());

    // The active event is built by hand and loaded into its manager. The latest possible end time
    // keeps it running whatever the clock says.
    auto running = std::make_shared<Dozered::Core::Archeology::ArcheologyActiveEventState>();
    running->Id = "dig";
    running->EndTime = std::chrono::system_clock::time_point::max();
    events.Load(running);
    Collect({Info("", RewardItemType::ArcheologyPickaxe, 4)});
    // Just the second 4 arrive: the pickaxes collected before the event were not saved up for it,
    // or there would be 8.
    EXPECT_EQ(events.ActiveEventPickaxeCount(), 4);
}

// Amounts in the save are paid through the controllers as they stand, but a
// count never wraps nor drops below 0: it stays at the end of its range, with
// one line. The queue and the counts come back from the data folder's save.
TEST_F(RewardCollectionTest, RewardsFromTheSaveKeepEveryCountWithinItsRange) {
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    constexpr int32_t Min = std::numeric_limits<int32_t>::min();
    using Self = std::remove_reference_t<decltype(*this)>;
    // One row of the table: how to make the reward, how to read and set its count, the amounts
    // before, queued and after, and the log line expected. The functions are plain pointers, which
    // lambdas convert to only without captures, so the test object is passed in as an argument.
    struct Case {
        const char* name;
        std::shared_ptr<RewardItemInfo> (*reward)(int32_t);
        int32_t (*count)(Self&);
        void (*setCount)(Self&, int32_t);
        int32_t before;
        int32_t pending;
        int32_t after;
        std::string line;
    };
    const auto coins = [](int32_t v) { return Info("Soft", RewardItemType::Currency, v); };
    const auto kingsFeast = [](int32_t v) { return Info("KingsFeast", RewardItemType::Booster, v); };
    const auto lives = [](int32_t v) { return Info("", RewardItemType::Energy, v); };
    const auto coinCount = [](Self& t) { return t.Coins(); };
    const auto setCoins = [](Self& t, int32_t v) { t.Currency().SetCurrency(CurrencyType::Soft, v, "test"); };
    const auto boosterCount = [](Self& t) { return t.Boosters().GetBoosterAmount(BoosterType::KingsFeast); };
    const auto setBoosters = [](Self& t, int32_t v) {
        t.Boosters().SetBoosterPartsAmount(BoosterType::KingsFeast, v, "test");
    };
    const auto lifeCount = [](Self& t) { return t.Energy().EnergyAmount(); };
    const auto setLives = [](Self& t, int32_t v) {
        // Lives are set by adding the difference to the present amount: from 5 to 2147483647 it
        // adds 2147483642. Both amounts lie within 0 and the maximum, so the subtraction cannot
        // overflow.
        t.Energy().AddEnergyAmount(v - t.Energy().EnergyAmount(), false, false, 0, "");
    };
    const std::string coinsLine = "CurrencyController.AddCurrency: the Soft balance: ";
    const std::string boostersLine = "BoostersController.AddBoosters: the KingsFeast count: ";
    const std::string livesLine = "EnergyController.AddEnergyAmount: the lives: ";
    const std::string kept = " leaves the range 0..2147483647; it is kept at ";
    // The first row adds 2147483000 + 2147483647 = 4294966647, more than an int32_t holds, so the
    // count must stop at 2147483647. The rows with Min need care for another reason: the amount
    // 2147483648 in their lines does not fit an int32_t, so it cannot be had by negating the value
    // in that type.
    const Case cases[] = {
        {"coins max + max", coins, coinCount, setCoins, 2147483000, Max, Max, coinsLine + "2147483000 + 2147483647" + kept + "2147483647"},
        {"coins, a negative reward", coins, coinCount, setCoins, 56, -1000000, 0, coinsLine + "56 - 1000000" + kept + "0"},
        {"coins, the lowest reward", coins, coinCount, setCoins, 0, Min, 0, coinsLine + "0 - 2147483648" + kept + "0"},
        {"boosters max + max", kingsFeast, boosterCount, setBoosters, Max, Max, Max, boostersLine + "2147483647 + 2147483647" + kept + "2147483647"},
        // A negative booster reward is refused whole.
        {"boosters, the lowest reward", kingsFeast, boosterCount, setBoosters, 7, Min, 7, "Invalid 'addBooster' value '-2147483648'"},
        {"lives max + max", lives, lifeCount, setLives, Max, Max, Max, livesLine + "2147483647 + 2147483647" + kept + "2147483647"},
        {"lives, a negative reward", lives, lifeCount, setLives, 5, -1000000, 0, livesLine + "5 - 1000000" + kept + "0"},
        {"lives, the lowest reward", lives, lifeCount, setLives, 5, Min, 0, livesLine + "5 - 2147483648" + kept + "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is set before the reward is queued and the state restarted, so both have to
        // come back from the save.
        c.setCount(*this, c.before);
        Rewards().AddPendingRewards({c.reward(c.pending)}, "from_the_save", RewardsTrack::General);
        Restart();
        // These checks stop the test if the save did not bring back the starting count and the
        // queued amount, without which the results below would mean nothing.
        ASSERT_TRUE(std::filesystem::exists(DataDir() / "save.json"));
        ASSERT_EQ(c.count(*this), c.before);
        ASSERT_EQ(Rewards().GetRewardsTrack(RewardsTrack::General).size(), 1u);
        ASSERT_EQ(Rewards().GetRewardsTrack(RewardsTrack::General)[0].RewardItemInfos[0]->Value, c.pending);

        // The capture starts after the restart, so lines logged while setting up and loading are
        // not counted.
        testlog::LogCapture log;
        Rewards().CollectAllPendingRewards(RewardsTrack::General);
        EXPECT_EQ(c.count(*this), c.after);
        // Exactly one line: a count held at its limit is reported, but not repeatedly.
        EXPECT_EQ(log.Count(c.line), 1) << log.Text();
        // The entry is used up even when its amount was cut short or refused, so it does not come
        // back at the next collection.
        EXPECT_FALSE(Rewards().HasPendingRewards(RewardsTrack::General));
        // A second restart shows that the count kept within its range is also the one that was
        // written to the save.
        Restart();
        EXPECT_EQ(c.count(*this), c.after);  // as saved
    }
}

TEST_F(RewardCollectionTest, AnEndlessBoosterNeedsTheScenesBoosterManager) {
    Collect({Info("KingsFeast", RewardItemType::EndlessBooster, 0, TimeDelta::FromHours(1))});
    // The test sets up no scene, so no endless booster event is raised. The reward is still taken
    // off the queue: it is lost, not kept for later.
    EXPECT_TRUE(endlessBoosterEvents.empty());
    EXPECT_FALSE(Rewards().HasPendingRewards(RewardsTrack::General));
}

TEST_F(RewardCollectionTest, AnOverriddenValueLeavesTheQueuedInfoAlone) {
    Rewards().AddPendingRewards({Info("Soft", RewardItemType::Currency, 5)}, "x", RewardsTrack::General);
    const auto& queued = Rewards().GetRewardsTrack(RewardsTrack::General)[0].RewardItemInfos;
    // The item is made from the queued info itself, so an override written into that info would
    // change what is still waiting to be paid.
    auto item = Dozered::Core::Controller::RewardsController::ConvertRewardInfoToRewardItem(queued[0]);
    item->OverrideValue(10);
    EXPECT_EQ(item->Value(), 10);
    EXPECT_EQ(queued[0]->Value, 5);
    auto other = Dozered::Core::Controller::RewardsController::ConvertRewardInfoToRewardItem(
        Info("Soft", RewardItemType::Currency, 1));
    // The items now hold 10 and 1 and still count as equal, so Equals does not go by the amount.
    EXPECT_TRUE(item->Equals(other.get()));
}

}  // namespace
