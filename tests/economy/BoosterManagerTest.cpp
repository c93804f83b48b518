/*
 * Exercises BoosterManager: spending boosters, their effects in a level, endless and temporary
 * ones, pack prices and recommendations. The manager is built directly, while the trash and
 * visitors managers are registered with the state's resolver, where it finds them; tests set their
 * counts to allow or refuse a booster. Config rows and saved records are often written in place
 * just before a call. Results are read back from the controllers and from the events that the
 * economy fixture records.
 */
#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/GameAnalytics.h"
#include "config/model/TutorialsConfig.h"
#include "core/manager/ManagerResolver.h"
#include "core/state/GameState.h"
#include "economy/boosters/BoosterTypeExtensions.h"
#include "economy/controller/BoostersController.h"
#include "economy/manager/BoosterManager.h"
#include "economy/util/RandomSource.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/play/manager/KitchenPlayManagers.h"
#include "progress/controller/LevelController.h"
#include "progress/controller/ProgressController.h"
#include "tests/economy/EconomyFixture.h"
#include "tutorial/controller/TutorialsController.h"

namespace economytest {
namespace {

using Dozered::Core::Config::BoosterRecommendation;
using Dozered::Manager::BoosterManager;
using Boosters_ = std::vector<BoosterType>;

// Builds one row of the recommendation table. The map says for a booster whether the player must
// have it (true) or must not (false); an empty map demands nothing. The difficulty limits bound
// the levels the row applies to.
BoosterRecommendation Recommend(int minDifficulty, int maxDifficulty, std::map<BoosterType, bool> required,
                                Boosters_ recommended, bool onlyOnFail = false) {
    BoosterRecommendation row;
    row.MinDifficulty = minDifficulty;
    row.MaxDifficulty = maxDifficulty;
    row.RequiredBoostersStates = std::move(required);
    row.RecommendedBoosters = std::move(recommended);
    row.OnlyOnLevelFail = onlyOnFail;
    return row;
}

class BoosterManagerTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        manager = std::make_shared<BoosterManager>(BoosterManager::SceneKind::Kitchen);
        trash = std::make_shared<Dozered::Manager::KitchenTrashManager>();
        visitors = std::make_shared<Dozered::Manager::VisitorsManager>();
        // Both are registered before a test runs, since using the trash can or sweet dreams
        // depends on what they report.
        Register(trash);
        Register(visitors);
    }
    // Being a template, it passes the pointer on with its concrete type instead of a shared base
    // type.
    template <class T>
    void Register(std::shared_ptr<T> m) {
        State().ManagerResolver()->AddManager(m, this);
    }
    void UnlockAll() { Boosters().UnlockAllBoosters(); }

    std::shared_ptr<BoosterManager> manager;
    std::shared_ptr<Dozered::Manager::KitchenTrashManager> trash;
    std::shared_ptr<Dozered::Manager::VisitorsManager> visitors;
};

TEST_F(BoosterManagerTest, FreePostLevelBoostersComeFirst) {
    Boosters().AddBoosters(BoosterType::AdditionalTime, 1, "shop");
    // The stock of 1 is untouched by the first two uses, which are free, and the third brings it
    // to 0. The activation events tell the two kinds apart.
    EXPECT_TRUE(manager->TryUseBooster(BoosterType::AdditionalTime));
    EXPECT_TRUE(manager->TryUseBooster(BoosterType::AdditionalTime));
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::AdditionalTime), 1);
    EXPECT_TRUE(manager->TryUseBooster(BoosterType::AdditionalTime));
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::AdditionalTime), 0);
    ASSERT_EQ(activatedEvents.size(), 3u);
    EXPECT_FALSE(activatedEvents[0].IsPurchasedBooster);
    EXPECT_FALSE(activatedEvents[1].IsPurchasedBooster);
    EXPECT_TRUE(activatedEvents[2].IsPurchasedBooster);
    // Free and bought uses are counted together: 2 + 1.
    EXPECT_EQ(Boosters().UsedPostLevelBoosters(), 3);
    // None left to spend: the caller opens the booster window.
    EXPECT_FALSE(manager->TryUseBooster(BoosterType::AdditionalTime));
}

TEST_F(BoosterManagerTest, InLevelPrerequisites) {
    Boosters().AddBoosters(BoosterType::TrashCan, 2, "shop");
    Boosters().AddBoosters(BoosterType::SweetDreams, 2, "shop");
    // There are no bad places and no available customers yet, so both are refused. A refused
    // booster must not be charged, hence the stock stays at 2.
    EXPECT_FALSE(manager->TryUseBooster(BoosterType::TrashCan));
    EXPECT_FALSE(manager->TryUseBooster(BoosterType::SweetDreams));
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::TrashCan), 2);
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::SweetDreams), 2);

    // Now each booster has something to act on.
    trash->SetBadPlacesCount(2);
    visitors->SetAvailableCustomersCount(1);
    EXPECT_TRUE(manager->TryUseBooster(BoosterType::TrashCan));
    EXPECT_EQ(trash->TrashBoosterUses(), 1);
    // A single use clears both bad places.
    EXPECT_FALSE(trash->HasBadPlaces());
    EXPECT_TRUE(manager->TryUseBooster(BoosterType::SweetDreams));
    // One-shot boosters leave the active list at once.
    EXPECT_TRUE(Level().ActiveBoosters().empty());
}

TEST_F(BoosterManagerTest, ABoosterEndlessForTheTutorialLevelIsFree) {
    // Being free does not lift the booster's own condition, so a customer has to be available here
    // too.
    visitors->SetAvailableCustomersCount(1);
    manager->SetBoosterAsEndlessForCurrentLevel(BoosterType::SweetDreams);
    EXPECT_EQ(amountEvents.back().Reason, "activated_temporary_endless_booster");
    // Nothing was added to the stock, so the use can succeed just because of the endless state.
    EXPECT_TRUE(manager->TryUseBooster(BoosterType::SweetDreams));
    EXPECT_FALSE(activatedEvents.back().IsPurchasedBooster);
    EXPECT_FALSE(Level().IsBoosterActive(BoosterType::SweetDreams));
}

TEST_F(BoosterManagerTest, PreLevelBoostersStayActiveWithTheirEffects) {
    int doubleIncome = 0;
    QF::Events::EventManager::Subscribe<Dozered::Events::BoosterDoubleIncome>(
        this, QF::Events::Action<Dozered::Events::BoosterDoubleIncome>([&](const auto&) { ++doubleIncome; }));
    EXPECT_TRUE(manager->ActivateBooster(BoosterType::KingsFeast, false));
    // An active booster cannot be activated again, and None is refused as well. The counter stays
    // at 1, so the refused calls did not raise the income event a second time.
    EXPECT_FALSE(manager->ActivateBooster(BoosterType::KingsFeast, false));
    EXPECT_FALSE(manager->ActivateBooster(BoosterType::None, false));
    EXPECT_EQ(doubleIncome, 1);
    EXPECT_TRUE(manager->ActivateBooster(BoosterType::NonStickShield, true));
    // One booster switches on two effects, and the third stays off. They hold while it is active
    // and end with its deactivation.
    EXPECT_TRUE(manager->IsNoOvercookEnabled());
    EXPECT_TRUE(manager->IsRawFoodAutoplacementEnabled());
    EXPECT_FALSE(manager->IsInstantDozeredEnabled());
    manager->DeactivateBooster(BoosterType::NonStickShield);
    EXPECT_FALSE(manager->IsNoOvercookEnabled());
}

TEST_F(BoosterManagerTest, ATemporaryBoosterEndsAfterItsGameTime) {
    manager->ActivateTemporaryBooster(BoosterType::OrlaneLevel, 0.5f);
    EXPECT_TRUE(Level().IsBoosterActive(BoosterType::OrlaneLevel));
    // The timer and the active entry come and go together: one timer while the booster runs, none
    // once it has ended.
    EXPECT_EQ(manager->RunningTemporaryTimers(), 1u);
    ASSERT_TRUE(RunUntil([&] { return !Level().IsBoosterActive(BoosterType::OrlaneLevel); }, 60));
    EXPECT_EQ(manager->RunningTemporaryTimers(), 0u);
}

TEST_F(BoosterManagerTest, EndlessRewardsWaitWhileLockedOrBeforeTheirTutorial) {
    Dozered::Core::Config::TutorialInfo knight;
    // This row makes the booster wait for a tutorial of the same name, which is still to be
    // completed.
    knight.Name = "KitchenKnight";
    knight.Restaurant = "Common";
    knight.FromLevel = 3;  // "3-10": not passed before its last level
    knight.ToLevel = 10;
    tutorials->Tutorials.push_back(knight);

    // The booster is locked, so the hour is put aside and does not start to run.
    manager->AddEndlessBooster(BoosterType::KitchenKnight, QF::Utils::TimeDelta::FromHours(1));
    EXPECT_TRUE(Boosters().IsEndlessBoosterPending(BoosterType::KitchenKnight));
    UnlockAll();
    // Unlocked now, but the tutorial is still open, so this hour joins the first: 1 + 1 = 2 hours
    // pending. The manager's time delta reports that pending time.
    manager->AddEndlessBooster(BoosterType::KitchenKnight, QF::Utils::TimeDelta::FromHours(1));
    EXPECT_EQ(Boosters().GetEndlessBoosterPendingTime(BoosterType::KitchenKnight), std::chrono::hours(2));
    EXPECT_EQ(manager->GetEndlessBoosterTimeDelta(BoosterType::KitchenKnight), QF::Utils::TimeDelta::FromHours(2));

    Tutorials().CompleteTutorial("KitchenKnight", "Common");
    manager->AddEndlessBooster(BoosterType::KitchenKnight, QF::Utils::TimeDelta::FromHours(1));
    // With the tutorial done, this grant starts at once. The end is T0 + 1h and not T0 + 3h, so
    // the two pending hours are not part of it.
    EXPECT_EQ(Boosters().GetEndlessBoosterEndTime(BoosterType::KitchenKnight), T0 + 1h);
    EXPECT_TRUE(manager->HasBooster(BoosterType::KitchenKnight));
}

TEST_F(BoosterManagerTest, TheTickEndsAPassedPeriod) {
    Boosters().AddEndlessBooster(BoosterType::TrashCan, std::chrono::minutes(5), true);
    // Moves the clock exactly to the end of the period, which already counts as passed for the
    // tick.
    SetNow(T0 + 5min);
    // Still endless until the tick has seen the end.
    EXPECT_TRUE(manager->IsEndlessBooster(BoosterType::TrashCan));
    // The end is noticed by a tick and not by the query above, so the world is stepped until that
    // tick has come.
    ASSERT_TRUE(RunUntil([&] { return !Boosters().IsEndlessBoosterActive(BoosterType::TrashCan); }, 130));
    ASSERT_FALSE(endlessBoosterTicks.empty());
    // The last tick reports no time left, and the last event reports the booster as inactive.
    EXPECT_TRUE(endlessBoosterTicks.back().TimeDelta.IsZero());
    EXPECT_FALSE(endlessBoosterEvents.back().Active);
}

// A moment-of-need price of 0 or less falls back to the normal pack price.
TEST_F(BoosterManagerTest, MomentOfNeedPackPrice) {
    struct Case {
        int price, momentPrice, expectedMoment;
    };
    for (const Case c : {Case{25, 0, 25}, Case{25, -5, 25}, Case{300, 150, 150}}) {
        // The row is replaced on each pass and the same manager then gives the new price, so it
        // reads the config at the time of the call.
        gameplay->Boosters->Boosters = {Row(BoosterType::KingsFeast, 0, 3, c.price, c.momentPrice, 1)};
        // The flag asks for the moment-of-need price. Prices of 300 and 150 give 150 with it and
        // 300 without; 25 and -5 give 25 both ways.
        EXPECT_EQ(manager->GetBoosterPackPrice(BoosterType::KingsFeast, true), c.expectedMoment) << c.momentPrice;
        EXPECT_EQ(manager->GetBoosterPackPrice(BoosterType::KingsFeast, false), c.price) << c.momentPrice;
    }
}

TEST_F(BoosterManagerTest, BuyingAPack) {
    gameplay->Boosters->Boosters = {Row(BoosterType::AdditionalTime, 0, 3, 300, 150, 1)};
    // Drops calls held from earlier, so the single event expected below can only be this purchase.
    Dozered::Analytics::GameAnalytics::Instance().Reset();
    manager->AddBooster(BoosterType::AdditionalTime, true);
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::AdditionalTime), 1);
    EXPECT_EQ(manager->GetBoosterPackPrice(BoosterType::AdditionalTime, false), 300);
    // The config has no row for this booster: the pack count falls back to 1 and the amount to buy
    // to 0.
    EXPECT_EQ(manager->GetBoosterPackCount(BoosterType::TrashCan, false), 1);
    EXPECT_EQ(manager->GetBoostersAmountToBuy(BoosterType::TrashCan, false), 0);
    // The events among the held calls (the stock's user properties are held too).
    std::vector<Dozered::Analytics::GameAnalytics::DelayedCall> logged;
    for (const auto& call : Dozered::Analytics::GameAnalytics::Instance().DelayedEvents())
        if (call.Operation == "LogEvent") logged.push_back(call);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].Name, "purchase_boost");
    // Bought with the moment-of-need flag, so 150 was spent and not 300. Reading by type also
    // checks how a value is stored: the price as an integer, the booster count as a double.
    EXPECT_EQ(std::get<int64_t>(logged[0].Properties.at("spent_hard")), 150);
    EXPECT_EQ(std::get<double>(logged[0].Properties.at("boosts_AdditionalTime")), 1.0);
    EXPECT_EQ(std::get<std::string>(logged[0].Properties.at("type")), "AdditionalTime");
    // The analytics client's own booster record, in the same program, keeps its own
    // properties (the two once shared a class name, and with it one vtable).
    const Dozered::Analytics::BoosterPurchased client(BoosterType::AdditionalTime, 1.0f, 150);
    EXPECT_EQ(client.EventName(), "purchase_boost");
    // Both records share the event name but spell the type differently, so a mix-up of the two
    // would show here.
    EXPECT_EQ(std::get<std::string>(client.EventProperties().at("type")), "additional_time");
}

TEST_F(BoosterManagerTest, TheFirstMatchingRecommendationRowWins) {
    UnlockAll();
    Boosters().AddBoosters(BoosterType::KitchenKnight, 1, "shop");
    // A reference into the config the manager reads, so assigning to it changes the table in
    // place.
    auto& rows = recommendations->BoostersRecommendations.StartWindowRecommendation;
    // Without a level the difficulty is -2.
    rows = {
        Recommend(-5, 5, {{BoosterType::KitchenKnight, false}}, {BoosterType::TrashCan}),
        Recommend(-5, 5, {}, {BoosterType::SweetDreams}, true),
        Recommend(-5, 5, {{BoosterType::KitchenKnight, true}}, {BoosterType::KingsFeast}),
        Recommend(-5, 5, {}, {BoosterType::NonStickShield}),
    };
    // The player has a KitchenKnight, so the first row fails; the second needs a lost level; the
    // third matches. The fourth would match too but comes later.
    EXPECT_EQ(manager->GetStartLevelWindowRecommendedBoosters(false), Boosters_{BoosterType::KingsFeast});
    // After a loss the second row applies, and it stands before the third.
    EXPECT_EQ(manager->GetStartLevelWindowRecommendedBoosters(true), Boosters_{BoosterType::SweetDreams});
    // The difficulty of -2 lies below this row's minimum of 0, so nothing matches and the result
    // is empty.
    rows = {Recommend(0, 5, {}, {BoosterType::TrashCan})};
    EXPECT_TRUE(manager->GetStartLevelWindowRecommendedBoosters(false).empty());
}

TEST_F(BoosterManagerTest, LockedRecommendationsAreFilledFromUnlockedPreLevelBoosters) {
    // Writes the record directly instead of unlocking everything, because TrashCan has to stay
    // locked here.
    RecordOf<Dozered::Core::Controller::State::BoostersControllerState>(Boosters())->UnlockedBoosters = {
        BoosterType::KingsFeast, BoosterType::KitchenKnight};
    manager->SetRandomSource(std::make_shared<Dozered::Economy::RandomSource>(7));
    const Boosters_ filled =
        manager->ConstructRecommendationWithRandomBoosters({BoosterType::KingsFeast, BoosterType::TrashCan});
    // KingsFeast is kept and the locked TrashCan is replaced. KitchenKnight is the one unlocked
    // booster not yet in the list, so the result does not depend on the seed. In the next call
    // both are already there, so the third place is dropped and the list shrinks to two.
    EXPECT_EQ(filled, (Boosters_{BoosterType::KingsFeast, BoosterType::KitchenKnight}));
    // Nothing left to fill with.
    EXPECT_EQ(manager->ConstructRecommendationWithRandomBoosters(
                  {BoosterType::KingsFeast, BoosterType::KitchenKnight, BoosterType::TrashCan}),
              (Boosters_{BoosterType::KingsFeast, BoosterType::KitchenKnight}));
}

TEST_F(BoosterManagerTest, RandomFillsRepeatWithTheSameSeed) {
    // Three candidates for one place leave room for the draws to differ.
    RecordOf<Dozered::Core::Controller::State::BoostersControllerState>(Boosters())->UnlockedBoosters = {
        BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight};
    // Installs a fresh source for the seed, so each series starts from the same point. Eight draws
    // in a row also compare how the source moves on, not just its first value.
    const auto draws = [&](uint32_t seed) {
        manager->SetRandomSource(std::make_shared<Dozered::Economy::RandomSource>(seed));
        std::vector<Boosters_> all;
        for (int i = 0; i < 8; ++i) all.push_back(manager->ConstructRecommendationWithRandomBoosters({BoosterType::TrashCan}));
        return all;
    };
    const auto first = draws(42);
    EXPECT_EQ(first, draws(42));
    for (const auto& fill : first) {
        // The one requested booster is locked, so its place must be filled, and by a pre-level
        // booster.
        ASSERT_EQ(fill.size(), 1u);
        EXPECT_EQ(Dozered::Common::Enum::BoosterTypeExtensions::GetBoosterCategory(fill[0]),
                  Dozered::Common::Enum::BoosterCategory::PreLevel);
    }
}

TEST_F(BoosterManagerTest, AFreeReplayGrantIsPreselectedAndCounted) {
    // Each booster granted is selected for the next start, added to the stock with its own reason,
    // and remembered as free for that replay.
    manager->RegisterFreeBoosterForNextReplay({BoosterType::KingsFeast, BoosterType::KitchenKnight});
    EXPECT_EQ(manager->PreSelectedBoosters.size(), 2u);
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::KingsFeast), 1);
    EXPECT_EQ(amountEvents.back().Reason, "ad_booster");
    EXPECT_TRUE(Boosters().NextReplayFreeBoosters.count(BoosterType::KitchenKnight));
}

}  // namespace
}  // namespace economytest
