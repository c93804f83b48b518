/*
 * Drives the pastry counter with simulated taps and reads the outcome back as text: the foods on
 * each plate place and the foods of each served order. StartLevel has to run before anything else,
 * since Find, Click and Held all work on the layout it leaves in result. The screenshot test,
 * built only with HM_BUILTIN_ART_DIR, clicks the same basket in a window and looks for colours
 * around the same world points.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/state/GameState.h"
#include "kitchen/play/mechanics/OrderedMechanics.h"
#include "tests/kitchen/view/PancakeLevelFixture.h"

// The pancake house's kitchen as the program assembles it for its second level,
// clicked through the engine's input: the pastry counter's plates take a muffin
// and a croissant from their baskets and serve two orders, one plate each.
namespace {

using Dozered::Kitchen::FoodPlace;
using Dozered::Kitchen::Mechanics::MultiInstantFoodServeMechanic;
using engine::GameObject;

using viewstest::PancakeLevel;
using viewstest::PancakeScene;

template <class Base>
class CounterLevel : public PancakeLevel<Base> {
protected:
    // A missing place reads as "?", so it shows up in the compared text instead of ending the test
    // on a null pointer.
    std::string Plate(int n) { return this->Held("Machines/Machine_PastryCounter/Ready_" + std::to_string(n)); }
};

class PastryCounterViewTest : public CounterLevel<PancakeScene> {
protected:
    // The level is not started here because the tests need different ones: index 0 without the
    // counter, index 1 with it.
    void SetUp() override { PancakeScene::SetUp(); }
};

TEST_F(PastryCounterViewTest, TheFirstLevelShowsNoCounterAndNoBaskets) {
    StartLevel(0, false);
    GameObject* counter = Find("Machines/Machine_PastryCounter");
    ASSERT_NE(counter, nullptr);
    // The counter is part of the layout on this level too, only inactive, so the null check above
    // and this one tell a missing object from a hidden one.
    EXPECT_FALSE(counter->ActiveSelf());
    EXPECT_FALSE(Find("FoodSources/FoodSource_Muffin")->ActiveSelf());
    EXPECT_FALSE(Find("FoodSources/FoodSource_Croissant")->ActiveSelf());
}

TEST_F(PastryCounterViewTest, TwoPlatesFilledFromTheBasketsServeTwoOrdersAndTakeTheirPlatesBack) {
    StartLevel(1, false);
    auto* counter = Find("Machines/Machine_PastryCounter")->GetComponent<MultiInstantFoodServeMechanic>();
    ASSERT_TRUE(counter && counter->IsMachineUnlocked());
    EXPECT_EQ(Plate(0) + "|" + Plate(1) + "|" + Plate(2), "PastryPlate|PastryPlate|PastryPlate");

    Click("FoodSources/FoodSource_Muffin");
    Click("FoodSources/FoodSource_Croissant");
    EXPECT_EQ(Plate(0) + "|" + Plate(1) + "|" + Plate(2), "PastryPlate,Muffin|PastryPlate,Croissant|PastryPlate");

    // Dishes are counted from here, so anything served earlier does not shift the indices: dish(0)
    // is served[before].
    const auto before = orders.served.size();
    // The plates are clicked in the reverse of the order they were filled in, so the croissant has
    // to come out first: the dish follows the clicked plate.
    Click("Machines/Machine_PastryCounter/Ready_1");
    Click("Machines/Machine_PastryCounter/Ready_0");
    this->Step(2);
    ASSERT_EQ(orders.served.size(), before + 2) << "one order for each plate";
    auto dish = [&](std::size_t i) { return Served(before + i); };
    EXPECT_EQ(dish(0), "PastryPlate,Croissant");
    EXPECT_EQ(dish(1), "PastryPlate,Muffin");
    EXPECT_EQ(Plate(0) + "|" + Plate(1), "PastryPlate|PastryPlate") << "a fresh plate where each was served";
}

#ifdef HM_BUILTIN_ART_DIR
class PastryCounterScreenshotTest : public CounterLevel<viewstest::KitchenWindowOf<PancakeScene>> {
protected:
    void SetUp() override {
        KitchenWindowOf::SetUp();
        // A skip in the base's SetUp returns only from that function, so it is checked before a
        // level is started without a window.
        if (IsSkipped()) return;
        StartLevel(1, true);
    }
};

TEST_F(PastryCounterScreenshotTest, TheCountersPlatesShowTheMuffinPutOnThem) {
    const unsigned muffinTop = 0x8a5a36, plateBlue = 0x4aa3df, croissantGold = 0xe8a24a;
    auto image = testkit::TakeScreenshot(this->DataDir() / "counter.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(Drawn(*image, At("Machines/Machine_PastryCounter/Ready_0"), plateBlue)) << "a bare plate's rim";
    // The same 0.35 box is searched again after the click, so finding the colour then can be put
    // down to the muffin.
    EXPECT_FALSE(Drawn(*image, At("Machines/Machine_PastryCounter/Ready_0"), muffinTop, 0.35f)) << "nothing on the plate yet";
    EXPECT_TRUE(Drawn(*image, At("FoodSources/FoodSource_Muffin"), muffinTop, 0.5f)) << "the muffins' basket";
    EXPECT_TRUE(Drawn(*image, At("FoodSources/FoodSource_Croissant"), croissantGold, 0.5f)) << "the croissants' basket";

    Click("FoodSources/FoodSource_Muffin");
    this->Step(2);
    ASSERT_EQ(Plate(0), "PastryPlate,Muffin");
    image = testkit::TakeScreenshot(this->DataDir() / "muffin_on_plate.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(Drawn(*image, At("Machines/Machine_PastryCounter/Ready_0"), muffinTop, 0.35f)) << "the muffin on the first plate";
}
#endif

}  // namespace
