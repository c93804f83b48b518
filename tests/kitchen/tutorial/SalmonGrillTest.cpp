#include <gtest/gtest.h>

#include <string>

#include "core/state/GameState.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/mechanics/AutoMechanics.h"
#include "kitchen/play/mechanics/KitchenMechanic.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/place/FoodProvider.h"
#include "kitchen/play/place/PlaceGroup.h"
#include "kitchen/view/scene/KitchenProviderLooks.h"
#include "tests/kitchen/tutorial/KitchenTutorialFixture.h"
#include "tutorial/controller/TutorialsController.h"
#include "tutorial/scripted/BaseDozeredTutorialHandler.h"

// The sushi bar's salmon grill on the kitchen the game builds for its third level:
// a tap sears a batch of salmon, a tap on the seared batch stocks the salmon's
// crate (which no longer refills itself), and a batch left on the grill burns.
namespace {

using Dozered::Kitchen::FoodProvider;
using Dozered::Kitchen::Mechanics::AddingCanBurnMechanic;
using Dozered::Kitchen::Mechanics::AutoDozeredMechanic;
using kitchentutorialtest::BaseDozeredPlace;
using kitchentutorialtest::BaseDozeredTutorialHandler;
using kitchentutorialtest::FoodPlace;
using kitchentutorialtest::TutorialsController;

class SalmonGrillTest : public kitchentutorialtest::KitchenTutorialFixture {
protected:
    SalmonGrillTest() { restaurantName = "Sushi"; }
    void Start(int level) {
        AtLevel(level);
        for (const char* tutorial : {"Sushi", "Gyoza"}) State().Require<TutorialsController>().CompleteTutorial(tutorial, restaurantName);
        StartKitchen();
        rice = BaseDozeredTutorialHandler::FindUnlockedMechanic<AutoDozeredMechanic>("RiceMachine");
        ASSERT_NE(rice, nullptr);
        salmon = rice->Addings[0].Provider.Get();
        ASSERT_NE(salmon, nullptr);
        grill = BaseDozeredTutorialHandler::FindUnlockedMechanic<AddingCanBurnMechanic>("SalmonGrill");
    }
    void Tap(FoodPlace* place) { place->OnTap.Fire(place); }

    AutoDozeredMechanic* rice = nullptr;
    FoodProvider* salmon = nullptr;
    AddingCanBurnMechanic* grill = nullptr;
};

TEST_F(SalmonGrillTest, BeforeTheThirdLevelTheSalmonsCrateRefillsItselfAndNoGrillStands) {
    Start(1);
    EXPECT_EQ(grill, nullptr);
    EXPECT_TRUE(salmon->AutoFill);
    ASSERT_EQ(salmon->FoodModels.size(), 1u);
    salmon->RemoveProvidedFood();
    EXPECT_EQ(salmon->FoodModels.size(), 1u) << "refilled at once";
}

TEST_F(SalmonGrillTest, ASearedBatchStocksTheCrateAndABatchLeftOnTheGrillBurns) {
    Start(2);
    ASSERT_NE(grill, nullptr) << "the grill opens at the third level";
    BaseDozeredPlace* place = grill->DozeredPlace.Get();
    ASSERT_TRUE(place && place->Place());
    EXPECT_FALSE(salmon->AutoFill) << "the crate holds what the grill gives it";
    // What the crate held when the level started, then emptied onto the rice.
    while (!salmon->FoodModels.empty()) salmon->RemoveProvidedFood();
    EXPECT_TRUE(salmon->FoodModels.empty()) << "no salmon comes by itself";

    Tap(place->Place());
    EXPECT_EQ(Names(*place->Place()), "SalmonRaw");
    EXPECT_TRUE(place->IsDozered());
    Tap(place->Place());
    EXPECT_EQ(Names(*place->Place()), "SalmonRaw") << "a tap while it sears changes nothing";
    ASSERT_TRUE(RunUntil([&] { return Names(*place->Place()) == "Salmon"; }, 60 * 4)) << "seared in 2.5 s";
    Tap(place->Place());
    EXPECT_TRUE(place->Place()->IsEmpty()) << "the batch left the grill";
    EXPECT_EQ(salmon->FoodModels.size(), 2u) << "the grill's two portions";

    // The next batch, left on the grill, burns; a tap on it does nothing, the crate keeps its stock.
    Tap(place->Place());
    ASSERT_TRUE(RunUntil([&] { return Names(*place->Place()) == "SalmonBurnt"; }, 60 * 12));
    Tap(place->Place());
    EXPECT_EQ(Names(*place->Place()), "SalmonBurnt");
    EXPECT_EQ(salmon->FoodModels.size(), 2u);
    place->Place()->TryThrowAway();
    ASSERT_TRUE(RunUntil([&] { return place->Place()->IsEmpty(); }, 60 * 3)) << "thrown away";

    // A full crate takes no more: the seared batch still leaves the grill.
    salmon->ReceiveFood({Dozered::Kitchen::Models::FoodModel("Salmon")});
    Tap(place->Place());
    ASSERT_TRUE(RunUntil([&] { return Names(*place->Place()) == "Salmon"; }, 60 * 4));
    Tap(place->Place());
    EXPECT_TRUE(place->Place()->IsEmpty());
    EXPECT_EQ(salmon->FoodModels.size(), 3u) << "at most three in the crate";
}

// The crate the grill stocks is dressed by what it holds: empty, or one skin a portion;
// a tap on a stocked crate plays its take.
TEST_F(SalmonGrillTest, TheStockedCrateShowsThePortionsItHolds) {
    using Dozered::Kitchen::View::KitchenProviderLooks;
    Start(2);
    ASSERT_NE(grill, nullptr);
    engine::GameObject* look = salmon->Object()->FindChild(KitchenProviderLooks::StockName);
    ASSERT_NE(look, nullptr);
    auto* skeleton = look->GetComponent<engine::anim::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    const auto skin = [&] { return skeleton->GetSkeleton().skin; };
    const auto playing = [&] {
        const auto* entry = skeleton->State() ? skeleton->State()->GetCurrent(0) : nullptr;
        return entry ? entry->GetAnimation().name : std::string();
    };
    // What the crate held when the level began shows from the start.
    ASSERT_EQ(salmon->FoodModels.size(), 1u);
    EXPECT_EQ(skin(), "portions_1");
    salmon->RemoveProvidedFood();
    EXPECT_EQ(skin(), "default") << "the last portion taken: the empty crate";
    salmon->OnTap.Fire(salmon);
    EXPECT_NE(playing(), KitchenProviderLooks::LookAnimation) << "an empty crate plays no take";

    salmon->ReceiveFood({Dozered::Kitchen::Models::FoodModel("Salmon"), Dozered::Kitchen::Models::FoodModel("Salmon"),
                         Dozered::Kitchen::Models::FoodModel("Salmon")});
    EXPECT_EQ(skin(), "portions_3");
    salmon->OnTap.Fire(salmon);
    EXPECT_EQ(playing(), KitchenProviderLooks::LookAnimation);
    salmon->RemoveProvidedFood();
    EXPECT_EQ(skin(), "portions_2");
}

}  // namespace

