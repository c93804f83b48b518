#include <gtest/gtest.h>

#include <string>

#include "core/state/GameState.h"
#include "kitchen/play/mechanics/KitchenMechanic.h"
#include "kitchen/play/mechanics/OrderedMechanics.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/place/FoodProvider.h"
#include "kitchen/play/place/PlaceGroup.h"
#include "tests/kitchen/tutorial/KitchenTutorialFixture.h"
#include "tutorial/controller/TutorialsController.h"
#include "tutorial/scripted/BaseDozeredTutorialHandler.h"

// The pancake house's pastry counter on the kitchen the game builds for its second
// level: a tap on the muffins' or the croissants' basket puts one on a bare plate of
// the counter at once, each plate holding one; with every plate taken a tap changes nothing.
namespace {

using Dozered::Kitchen::FoodProvider;
using Dozered::Kitchen::Mechanics::MultiInstantFoodServeMechanic;
using kitchentutorialtest::BaseDozeredTutorialHandler;
using kitchentutorialtest::FoodPlace;
using kitchentutorialtest::TutorialsController;

class PastryCounterTest : public kitchentutorialtest::KitchenTutorialFixture {
protected:
    PastryCounterTest() { restaurantName = "Pancakes"; }
    void Start(int level) {
        AtLevel(level);
        for (const char* tutorial : {"PancakesFirstPlay", "PancakesAddon"})
            State().Require<TutorialsController>().CompleteTutorial(tutorial, restaurantName);
        StartKitchen();
        counter = BaseDozeredTutorialHandler::FindUnlockedMechanic<MultiInstantFoodServeMechanic>("PastryCounter");
    }
    FoodProvider* Source(const std::string& food) const {
        for (const auto& variant : counter->DozeredVariants)
            if (variant.RawFood.ToString() == food) return variant.FoodProvider.Get();
        return nullptr;
    }
    std::string Plates() const {
        std::string text;
        for (auto* plate : counter->ReadyPlaces.Get()->AvailablePlaces()) text += "[" + Names(*plate) + "]";
        return text;
    }

    MultiInstantFoodServeMechanic* counter = nullptr;
};

TEST_F(PastryCounterTest, TheFirstLevelHasNoCounter) {
    Start(0);
    EXPECT_EQ(counter, nullptr);
}

TEST_F(PastryCounterTest, EachBasketTapPutsItsFoodOnABarePlateAtOnceUntilEveryPlateIsTaken) {
    Start(1);
    ASSERT_NE(counter, nullptr) << "the counter opens at the second level";
    ASSERT_NE(counter->ReadyPlaces.Get(), nullptr);
    FoodProvider* muffins = Source("Muffin");
    FoodProvider* croissants = Source("Croissant");
    ASSERT_TRUE(muffins && croissants);
    EXPECT_EQ(Plates(), "[PastryPlate][PastryPlate][PastryPlate]");

    // Nothing cooks: the food is on the plate in the frame of the tap.
    muffins->OnTap.Fire(muffins);
    EXPECT_EQ(Plates(), "[PastryPlate,Muffin][PastryPlate][PastryPlate]");
    croissants->OnTap.Fire(croissants);
    muffins->OnTap.Fire(muffins);
    EXPECT_EQ(Plates(), "[PastryPlate,Muffin][PastryPlate,Croissant][PastryPlate,Muffin]");

    // No plate takes another: the basket keeps its stock.
    const auto stock = croissants->FoodModels.size();
    croissants->OnTap.Fire(croissants);
    EXPECT_EQ(croissants->FoodModels.size(), stock);
    EXPECT_EQ(Plates(), "[PastryPlate,Muffin][PastryPlate,Croissant][PastryPlate,Muffin]");
}

}  // namespace
