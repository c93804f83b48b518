/*
 * Runs dozered places frame by frame and checks how food moves from raw to ready to burnt. Food
 * put on a place starts a timed stage, the stage's end swaps the food, and the swap may start the
 * next stage; events, sounds and timers are compared at each point. Further tests change that path
 * with boosters, the end of the level, a burn factor, food added midway and a group that relays
 * its places' events. Expected frame counts take 60 frames as one second, so 3 s of cooking is
 * about 180 frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kitchen/play/KitchenEvents.h"
#include "core/events/LevelEvents.h"
#include "kitchen/play/models/FoodModelUtils.h"
#include "tests/kitchen/play/CookingFixture.h"

namespace {

using Dozered::Kitchen::BaseDozeredPlace;
using Dozered::Kitchen::DefaultDozeredPlace;
using Dozered::Kitchen::DozeredPlaceGroup;
using Dozered::Kitchen::DozeredSoundType;
using Dozered::Kitchen::FoodPlace;
using Dozered::Kitchen::SeparatedDozeredPlace;
using Dozered::Kitchen::StageSound;
using Dozered::Kitchen::Models::FoodModel;
using Dozered::Kitchen::Models::MachineModel;
using kitchentest::Foods;
using Strings = std::vector<std::string>;
namespace Events = Dozered::Events;

// A place whose level scales its burn stages by 1.5.
class HarderBurnPlace : public DefaultDozeredPlace {
protected:
    float BurnFactor() const override { return 1.5f; }
};

class DozeredPlacesTest : public kitchentest::CookingFixture {
protected:
    // The grill of the patties: cook 3 s, overcook 6 s at the first upgrade level.
    DefaultDozeredPlace& Grill() {
        // Recording starts after the place has been set up, so the log begins with what the test
        // itself does.
        auto& grill = MakeDozeredPlace("Grill");
        grill.DozeredSounds.Sounds = {{std::make_shared<Dozered::Common::SoundId>("Fry", "Common"), DozeredSoundType::Regular},
                                      {std::make_shared<Dozered::Common::SoundId>("Sizzle", "Common"), DozeredSoundType::Burning}};
        Record(grill);
        return grill;
    }
    // Frames until the place's food is in the state, at most `limit`.
    int FramesUntil(BaseDozeredPlace& place, DozeredState state, int limit = 1200) {
        // The frame is stepped before the check, so the smallest result is 1 even if the food is
        // already in the state. An empty place is skipped, and -1 reports that the limit ran out,
        // which fails any comparison with an expected frame count.
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            const auto foods = place.Place()->FoodModels();
            if (!foods.empty() && Dozered::Kitchen::Models::FoodModelUtils::FoodsDozeredState(&foods) == state) return frame;
        }
        return -1;
    }
};

TEST_F(DozeredPlacesTest, RawFoodCooksThenBurnsThenLeavesWithTheStagesEventsAndSounds) {
    auto& grill = Grill();
    int burns = 0, updates = 0;
    QF::Events::Action<Events::KitchenBurnFood> onBurn([&](const Events::KitchenBurnFood&) { ++burns; });
    QF::Events::EventManager::Subscribe<Events::KitchenBurnFood>(this, onBurn);
    QF::Events::Action<Dozered::Kitchen::DozeredTimerState> onUpdate([&](const Dozered::Kitchen::DozeredTimerState&) { ++updates; });
    grill.OnDozeredUpdate.Subscribe(this, onUpdate);

    grill.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
    // The food's new state is announced before its stage starts.
    EXPECT_EQ(log, (Strings{"state Raw", "started"}));
    EXPECT_TRUE(grill.IsDozered());
    EXPECT_EQ(Heard(), (Strings{"Fry"}));
    ASSERT_TRUE(grill.NextStateModel());
    EXPECT_EQ(grill.NextStateModel()->TimerType, Dozered::Kitchen::Models::TimerType::Regular);

    log.clear();
    const int cook = FramesUntil(grill, DozeredState::Ready);
    EXPECT_NEAR(cook, 180, 1);  // 3 s
    // Updates arrive about once per frame while the food cooks, with two frames allowed at the
    // ends of the stage.
    EXPECT_GE(updates, cook - 2);
    // The burn stage starts inside the swap, before the cook stage says it stopped.
    EXPECT_EQ(log, (Strings{"started", "stopped", "state Ready"}));
    // Sizzle comes before Bell for the same reason: the burn stage has already begun when the
    // finished food is announced.
    EXPECT_EQ(Heard(), (Strings{"Sizzle", "Bell"}));
    EXPECT_EQ(Names(*grill.Place()), "BurgerCutletsReady");
    // The two flags tell the stages apart: a place that is burning its food is overdozered but no
    // longer dozered.
    EXPECT_FALSE(grill.IsDozered());
    EXPECT_TRUE(grill.IsOverdozered());
    ASSERT_TRUE(grill.Timer() && grill.Timer()->IsActive());
    EXPECT_FLOAT_EQ(grill.Timer()->TimerState().Interval, 6.0f);

    log.clear();
    EXPECT_NEAR(FramesUntil(grill, DozeredState::Burnt), 360, 1);
    // Burnt food has no further transition, so no "started" appears this time.
    EXPECT_EQ(log, (Strings{"stopped", "state Burnt"}));
    EXPECT_EQ(burns, 1);
    EXPECT_EQ(Names(*grill.Place()), "BurgerCutletsBurnt");

    log.clear();
    grill.Place()->FreePlace(true);
    // Freeing the place logs "stopped" even though the burn stage had already ended.
    EXPECT_EQ(log, (Strings{"stopped", "state Free"}));
    EXPECT_FALSE(grill.IsOverdozered());
    // The event manager is shared beyond this test, while the action and the counter it captures
    // are locals, so the subscription must end before they go out of scope.
    QF::Events::EventManager::Unsubscribe<Events::KitchenBurnFood>(onBurn);
}

TEST_F(DozeredPlacesTest, BoostersShortenSkipCancelOrRestartTheStages) {
    struct Case {
        std::string name;
        std::function<void(DefaultDozeredPlace&)> run;
    };
    const std::vector<Case> cases{
        {"KitchenKnight active at the start: ready one frame later, then the normal burn",
         [this](DefaultDozeredPlace& grill) {
             boosters->ActivateBooster(BoosterType::KitchenKnight, false);
             grill.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
             // The active booster does not swap the food inside ReceiveFood; one frame is enough
             // for the cook stage to finish. The burn that follows keeps its full 6 s.
             Step();
             EXPECT_EQ(Names(*grill.Place()), "BurgerCutletsReady");
             EXPECT_FLOAT_EQ(grill.Timer()->TimerState().Interval, 6.0f);
         }},
        {"KitchenKnight bought while cooking: the stage ends inside the call",
         [this](DefaultDozeredPlace& grill) {
             grill.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
             Step(30);
             // Only 30 of about 180 frames have passed, and no frame is stepped before the check,
             // so the call itself must have finished the stage.
             boosters->ActivateBooster(BoosterType::KitchenKnight, true);
             EXPECT_EQ(Names(*grill.Place()), "BurgerCutletsReady");
         }},
        {"KitchenKnight bought while burning: the burn starts again",
         [this](DefaultDozeredPlace& grill) {
             grill.Place()->ReceiveFood(FoodModel("BurgerCutletsReady"), false);
             // After 240 frames, 4 s of the 6 s burn are gone. Without a restart about 120 frames
             // would be left; the check below expects the full 360.
             Step(240);
             boosters->ActivateBooster(BoosterType::KitchenKnight, true);
             EXPECT_LT(grill.Timer()->TimerState().Time, 0.05f);
             EXPECT_NEAR(FramesUntil(grill, DozeredState::Burnt), 360, 2);
         }},
        {"NonStickShield active: ready food never burns, Ready is still announced with its sounds",
         [this](DefaultDozeredPlace& grill) {
             boosters->ActivateBooster(BoosterType::NonStickShield, false);
             grill.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
             // This look discards Fry from the start of cooking, so the next one holds just the
             // sounds of the finished stage.
             Heard();
             log.clear();
             Step(185);
             // Unlike the normal run, no "started" comes first, because the shield keeps the burn
             // stage from beginning.
             EXPECT_EQ(log, (Strings{"stopped", "state Ready"}));
             EXPECT_EQ(Heard(), (Strings{"Sizzle", "Bell"}));
             // Ten seconds is well past the 6 s burn, so food still ready here was not merely slow
             // to burn.
             Step(600);
             EXPECT_EQ(Names(*grill.Place()), "BurgerCutletsReady");
         }},
        {"the hidden no-overcook booster: the same",
         [this](DefaultDozeredPlace& grill) {
             boosters->ActivateBooster(BoosterType::HiddenNoOvercook, false);
             grill.Place()->ReceiveFood(FoodModel("BurgerCutletsReady"), false);
             EXPECT_TRUE(grill.IsOverdozered());
             // With the booster active before the food arrives no timer is made at all, yet the
             // place still counts as overdozered. In the next case the timer already exists and is
             // merely inactive.
             EXPECT_FALSE(grill.Timer());
             Step(600);
             EXPECT_EQ(Names(*grill.Place()), "BurgerCutletsReady");
         }},
        {"NonStickShield bought while burning cancels the burn",
         [this](DefaultDozeredPlace& grill) {
             grill.Place()->ReceiveFood(FoodModel("BurgerCutletsReady"), false);
             Step(60);
             log.clear();
             boosters->ActivateBooster(BoosterType::NonStickShield, true);
             // Cancelling announces Ready again, although the food was ready before the booster
             // was bought.
             EXPECT_EQ(log, (Strings{"stopped", "state Ready"}));
             EXPECT_FALSE(grill.Timer()->IsActive());
             Step(600);
             EXPECT_EQ(Names(*grill.Place()), "BurgerCutletsReady");
         }},
        {"emptying a burning place stops its timer",
         [this](DefaultDozeredPlace& grill) {
             grill.Place()->ReceiveFood(FoodModel("BurgerCutletsReady"), false);
             Step(60);
             grill.Place()->FreePlace(true);
             EXPECT_FALSE(grill.Timer()->IsActive());
             Step(600);
             EXPECT_TRUE(grill.Place()->IsEmpty());
         }},
        {"the level's end leaves half-cooked food with a paused timer",
         [this](DefaultDozeredPlace& grill) {
             grill.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
             Step(60);
             // The event reaches its subscribers for the whole level and the loop below does not
             // undo it, so a case placed after this one would start in a finished level.
             QF::Events::EventManager::Fire(Events::LevelFinished{});
             Step(600);
             EXPECT_EQ(Names(*grill.Place()), "BurgerCutletsRaw");
             EXPECT_TRUE(grill.Timer()->IsPaused());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one booster manager, so a booster left active by one case would change
        // the timing of the next.
        for (auto type : {BoosterType::KitchenKnight, BoosterType::NonStickShield, BoosterType::HiddenNoOvercook})
            boosters->DeactivateBooster(type);
        auto& grill = Grill();
        c.run(grill);
        GetWorld().Destroy(*grill.Object());
        // One frame passes after the grill is destroyed and the log is cleared last, so nothing
        // from the old grill shows up in the next case.
        Step();
        log.clear();
    }
}

TEST_F(DozeredPlacesTest, TheBurnStageIsTheOvercookTimeScaledByTheLevelsBurnFactor) {
    auto& grill = MakeDozeredPlace<HarderBurnPlace>("Grill");
    // The level record is copied, changed and set back, which leaves other places' records alone.
    // An overcook time of 4 s with the factor 1.5 gives the 6 s interval checked below.
    auto level = *grill.UpgradeLevelInfo();
    level.OvercookTime = QF::Utils::TimeDelta::FromSec(4);
    grill.SetUpgradeLevelInfo(level);
    grill.Place()->ReceiveFood(FoodModel("BurgerCutletsReady"), false);
    EXPECT_FLOAT_EQ(grill.Timer()->TimerState().Interval, 6.0f);

    // Without a level record the machine does not cook.
    grill.Place()->FreePlace(true);
    // The missing record is set while the place is empty, so the raw food that follows is the
    // first to meet it.
    grill.SetUpgradeLevelInfo(std::nullopt);
    grill.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
    EXPECT_FALSE(grill.IsDozered());
}

TEST_F(DozeredPlacesTest, ASeparatedPlaceWithAdditivesKeepsItsRunningTimer) {
    auto& pot = MakeDozeredPlace<SeparatedDozeredPlace>("Pot");
    pot.AllowAdditivesDuringDozered = true;
    pot.Place()->ReceiveFood(FoodModel("FriesRaw"), false);
    Step(60);
    auto* timer = pot.Timer();
    const float elapsed = timer->TimerState().Time;
    pot.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
    // The same timer object with the same elapsed time shows that the second food joined the
    // running stage instead of starting a new one.
    EXPECT_EQ(pot.Timer(), timer);
    EXPECT_NEAR(timer->TimerState().Time, elapsed, 0.02f);
    // 60 frames before and 130 now make 190, just past the 180 needed. A timer restarted by the
    // second food would still be 50 frames short, and both foods turn ready together.
    Step(130);  // 3 s of the machine in all
    EXPECT_EQ(Names(*pot.Place()), "FriesReady,BurgerCutletsReady");
    // The finishing timer is kept for the next stage and clears itself: no burn follows.
    EXPECT_FALSE(pot.IsDozered());
    Step(600);
    EXPECT_EQ(Names(*pot.Place()), "FriesReady,BurgerCutletsReady");
}

TEST_F(DozeredPlacesTest, TheGroupRelaysStartsStopsAndReadyAndReportsPlacesWithoutADozeredPlace) {
    auto& first = MakeDozeredPlace("Pan_0");
    FoodPlace& plain = MakePlace("Pan_1");
    auto& group = MakeGroup<DozeredPlaceGroup>("Pans", {first.Place(), &plain});
    Strings relayed;
    QF::Events::Action<BaseDozeredPlace*> started([&](BaseDozeredPlace*) { relayed.push_back("started"); });
    QF::Events::Action<BaseDozeredPlace*> stopped([&](BaseDozeredPlace*) { relayed.push_back("stopped"); });
    QF::Events::Action<BaseDozeredPlace*> finished([&](BaseDozeredPlace*) { relayed.push_back("finished"); });
    group.OnDozeredStarted.Subscribe(this, started);
    group.OnDozeredStopped.Subscribe(this, stopped);
    group.OnDozeredFinished.Subscribe(this, finished);
    group.Setup(MachineModel("BurgerCutletsMachine"), std::nullopt, false, true);
    // Two places went in, but the plain one has no dozered place on its object, so one entry is
    // left.
    ASSERT_EQ(group.FryPlaces.size(), 1u);
    first.Place()->ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
    Step(185);
    // The second "started" is the burn stage, which begins inside the swap, so it precedes the
    // cook stage's "stopped". "finished" comes last, once the food is ready.
    EXPECT_EQ(relayed, (Strings{"started", "started", "stopped", "finished"}));
    // The burn is already running when the multiplier becomes 0, and 600 frames later the food is
    // still ready: zero holds the burn off rather than ending it at once.
    group.SetDozeredTimeMultiplier(0);
    Step(600);
    EXPECT_EQ(Names(*first.Place()), "BurgerCutletsReady");
}

}  // namespace
