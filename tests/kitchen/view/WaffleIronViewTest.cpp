/*
 * Plays the waffle iron by clicking scene objects and reading back what its places and plates
 * hold. The flow under test is batter to iron, baking over time, iron to plate, and plate to a
 * served order. A shared template supplies the reading and baking helpers to two fixtures, one
 * that checks the held food by name and one that looks for colours in screenshots. Each test
 * starts its own level, because the iron's presence depends on the level number.
 */
#include <gtest/gtest.h>

#include <string>

#include "kitchen/play/mechanics/KitchenMechanic.h"
#include "tests/kitchen/view/PancakeLevelFixture.h"

// The pancake house's kitchen as the program assembles it for its third level,
// clicked through the engine's input: the waffle iron bakes the batter, and a
// baked waffle reaches the iron's plate as the waffle with berries, which is served.
namespace {

using Dozered::Kitchen::Mechanics::ReadyFoodReplacementMechanic;
using engine::GameObject;
using viewstest::PancakeLevel;
using viewstest::PancakeScene;

// Ends in a slash so that a place or plate name can be appended directly, as in "Place_0".
const std::string Iron = "Machines/Machine_WaffleIron/";
const std::string Batter = "FoodSources/FoodSource_WafflesRaw";
// The third level, the first with the waffle iron.
constexpr int WaffleLevel = 2;

// The base is a parameter so that the same steps run in the plain scene and in the windowed one.
// Inherited names need this-> here because they depend on that parameter.
template <class Base>
class IronLevel : public PancakeLevel<Base> {
protected:
    // An empty place reads as an empty string, and several foods on one object are joined with
    // commas.
    std::string Pan(int n) { return this->Held(Iron + "Place_" + std::to_string(n)); }
    std::string Plate(int n) { return this->Held(Iron + "Ready_" + std::to_string(n)); }
    // Batter on the first iron, baked through.
    void BakeOne() {
        // The batter goes to a free iron, so the first one must be empty when this is called. A
        // failed ASSERT leaves only this helper, not the test that called it.
        this->Click(Batter);
        ASSERT_EQ(Pan(0), "WafflesRaw");
        ASSERT_TRUE(this->RunUntil([&] { return Pan(0) == "WafflesReady"; }, 400)) << Pan(0);
    }
};

class WaffleIronViewTest : public IronLevel<PancakeScene> {
protected:
    void SetUp() override { PancakeScene::SetUp(); }
};

TEST_F(WaffleIronViewTest, TheSecondLevelShowsNoIronAndNoBatter) {
    // Levels count from zero: 2 - 1 = 1 is the second level.
    StartLevel(WaffleLevel - 1, false);
    GameObject* iron = Find("Machines/Machine_WaffleIron");
    // The iron is part of the scene even before its level; it is switched off rather than left
    // out.
    ASSERT_NE(iron, nullptr);
    EXPECT_FALSE(iron->ActiveSelf());
    EXPECT_FALSE(Find(Batter)->ActiveSelf());
}

TEST_F(WaffleIronViewTest, ABakedWaffleGoesOntoThePlateWithBerriesAndIsServed) {
    StartLevel(WaffleLevel, false);
    auto* iron = Find("Machines/Machine_WaffleIron")->GetComponent<ReadyFoodReplacementMechanic>();
    ASSERT_TRUE(iron && iron->IsMachineUnlocked());
    EXPECT_EQ(Plate(0) + "|" + Plate(1), "WafflePlate|WafflePlate");
    // A lone separator means that both irons are empty, while the plates are already laid out.
    EXPECT_EQ(Pan(0) + "|" + Pan(1), "|");

    BakeOne();
    // Still raw, the second iron's batter ignores a tap.
    Click(Batter);
    // The first iron still holds its baked waffle, so this batter lands on the second.
    ASSERT_EQ(Pan(1), "WafflesRaw");
    Click(Iron + "Place_1");
    EXPECT_EQ(Pan(1), "WafflesRaw");
    EXPECT_EQ(Plate(0) + "|" + Plate(1), "WafflePlate|WafflePlate");

    // The baked waffle leaves the iron; its plate gets the waffle with berries, never the plain waffle.
    Click(Iron + "Place_0");
    EXPECT_EQ(Pan(0), "");
    EXPECT_EQ(Plate(0) + "|" + Plate(1), "WafflePlate,WafflesBerries|WafflePlate");

    // The old count doubles as the index of the order about to be served.
    const auto before = orders.served.size();
    Click(Iron + "Ready_0");
    Step(2);
    ASSERT_EQ(orders.served.size(), before + 1);
    EXPECT_EQ(Served(before), "WafflePlate,WafflesBerries");
    EXPECT_EQ(Plate(0), "WafflePlate") << "a fresh plate where it was served";
}

TEST_F(WaffleIronViewTest, WithBothPlatesTakenABakedWaffleStaysOnTheIron) {
    StartLevel(WaffleLevel, false);
    for (int n = 0; n < 2; ++n) {
        BakeOne();
        // Moving the waffle off frees the first iron for the next round. Round 0 fills the first
        // plate and round 1 the second.
        Click(Iron + "Place_0");
    }
    ASSERT_EQ(Plate(0) + "|" + Plate(1), "WafflePlate,WafflesBerries|WafflePlate,WafflesBerries");
    BakeOne();
    Click(Iron + "Place_0");
    EXPECT_EQ(Pan(0), "WafflesReady") << "no plate to take it";
}

#ifdef HM_BUILTIN_ART_DIR
class WaffleIronScreenshotTest : public IronLevel<viewstest::KitchenWindowOf<PancakeScene>> {
protected:
    void SetUp() override {
        KitchenWindowOf::SetUp();
        // A skip raised in the base set-up returns only from that function, so without this check
        // the level would still start in a skipped test.
        if (IsSkipped()) return;
        StartLevel(WaffleLevel, true);
    }
};

TEST_F(WaffleIronScreenshotTest, TheIronItsBatterAndTheWaffleWithBerriesOnItsPlateAreDrawn) {
    const unsigned ironBody = 0x8a5a36, plateRim = 0xd94b3b, batter = 0xf6e0b0, berryPurple = 0x7a4fb8, waffleGold = 0xe8a24a;
    auto image = testkit::TakeScreenshot(this->DataDir() / "iron.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(Drawn(*image, At("Machines/Machine_WaffleIron"), ironBody, 0.8f)) << "the iron's body";
    EXPECT_TRUE(Drawn(*image, At(Iron + "Ready_0"), plateRim)) << "a bare plate's rim";
    // Uses the same colour and last argument as the later check for berries, so the two results
    // differ only by what is on the plate.
    EXPECT_FALSE(Drawn(*image, At(Iron + "Ready_0"), berryPurple, 0.35f)) << "nothing on the plate yet";
    EXPECT_TRUE(Drawn(*image, At(Batter), batter, 0.5f)) << "the batter's jug";

    BakeOne();
    image = testkit::TakeScreenshot(this->DataDir() / "baked.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(Drawn(*image, At(Iron + "Place_0"), waffleGold)) << "the baked waffle on the iron";

    Click(Iron + "Place_0");
    Step(2);
    ASSERT_EQ(Plate(0), "WafflePlate,WafflesBerries");
    image = testkit::TakeScreenshot(this->DataDir() / "berries_on_plate.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(Drawn(*image, At(Iron + "Ready_0"), berryPurple, 0.35f)) << "the berries on the first plate";
    // Looking for the gold again where it was found earlier shows that the waffle moved and was
    // not merely copied to the plate.
    EXPECT_FALSE(Drawn(*image, At(Iron + "Place_0"), waffleGold, 0.2f)) << "the iron is empty again";
}
#endif

}  // namespace
