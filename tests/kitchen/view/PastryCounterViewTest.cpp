#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/controller/TemplatesController.h"
#include "core/events/LevelEvents.h"
#include "core/state/GameState.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "foundation/events/EventManager.h"
#include "kitchen/play/mechanics/OrderedMechanics.h"
#include "kitchen/play/place/FoodPlace.h"
#include "tests/kitchen/play/CookingFixture.h"
#include "tests/kitchen/view/KitchenSceneFixture.h"
#include "tests/support/PixelNear.h"

// The pancake house's kitchen as the program assembles it for its second level,
// clicked through the engine's input: the pastry counter's plates take a muffin
// and a croissant from their baskets and serve two orders, one plate each.
namespace {

using Dozered::Kitchen::FoodPlace;
using Dozered::Kitchen::Mechanics::MultiInstantFoodServeMechanic;
using engine::GameObject;

using PancakeScene = viewstest::KitchenSceneOf<kitchentest::CookingFixture>;

template <class Base>
class PancakeLevel : public Base {
protected:
    PancakeLevel() { this->restaurantName = "Pancakes"; }

    // The kitchen of the level (from 0), every dish it serves taken by the fixture's orders (no seats).
    void StartLevel(int levelIndex, bool inWindow) {
#ifdef HM_BUILTIN_ART_DIR
        if (inWindow) {
            ASSERT_GT(viewstest::CacheBuiltInKitchenArt({"kitchens_pancakes_prefabs", "kitchens_common"}), 0u) << "no pictures in " << HM_BUILTIN_ART_DIR;
        }
#endif
        resized = !inWindow;
        if (resized) engine::Screen::SetResolution(1280, 720);
        const Dozered::Common::LevelId level("Pancakes", levelIndex, Dozered::Common::LevelHandlerType::Normal);
        QF::Events::EventManager::Fire(Dozered::Events::UpdateProgress{level});
        if (auto& input = engine::input::InputSystem::Current(); !input.Headless()) input.SetBackend(nullptr);
        this->GetWorld().CreateObject("Main Camera").template AddComponent<engine::Camera>().SetOrthographicSize(5);
        auto& seat = Dozered::Kitchen::View::KitchenSceneAssembler::CurrentHooks().seat;
        const auto kept = std::exchange(seat, nullptr);
        result = this->Assemble(true);
        seat = kept;
        ASSERT_NE(result.layout, nullptr);
        this->Step();
    }
    void TearDown() override {
        if (resized) engine::Screen::SetResolution(1080, 1920);
        Base::TearDown();
    }
    // The world point on a 1280 x 720 screen ten units high, y down.
    static engine::Vector2 Pixel(engine::Vector3 world) {
        const float unit = engine::Screen::Height() / 10.0f;
        return {engine::Screen::Width() / 2.0f + world.x * unit, engine::Screen::Height() / 2.0f - world.y * unit};
    }
    void Click(const std::string& path) {
        const engine::Vector3 world = At(path);
        const float unit = engine::Screen::Height() / 10.0f;
        engine::input::InputSystem::Current().Headless()->Tap(
            {engine::Screen::Width() / 2.0f + world.x * unit, engine::Screen::Height() / 2.0f + world.y * unit});
        this->Step();
    }
    GameObject* Find(const std::string& path) { return result.layout->FindChild(path); }
    engine::Vector3 At(const std::string& path) {
        GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->GetTransform().Position() : engine::Vector3{};
    }
    std::string Plate(int n) {
        GameObject* object = Find("Machines/Machine_PastryCounter/Ready_" + std::to_string(n));
        const FoodPlace* place = object ? object->GetComponent<FoodPlace>() : nullptr;
        if (!place) return "?";
        std::string text;
        for (const auto& food : place->FoodModels()) text += (text.empty() ? "" : ",") + food.ToString();
        return text;
    }

    Dozered::Kitchen::View::KitchenSceneAssembler::Result result;
    bool resized = false;
};

class PastryCounterViewTest : public PancakeLevel<PancakeScene> {
protected:
    void SetUp() override { PancakeScene::SetUp(); }
};

TEST_F(PastryCounterViewTest, TheFirstLevelShowsNoCounterAndNoBaskets) {
    StartLevel(0, false);
    GameObject* counter = Find("Machines/Machine_PastryCounter");
    ASSERT_NE(counter, nullptr);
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

    const auto before = orders.served.size();
    Click("Machines/Machine_PastryCounter/Ready_1");
    Click("Machines/Machine_PastryCounter/Ready_0");
    this->Step(2);
    ASSERT_EQ(orders.served.size(), before + 2) << "one order for each plate";
    auto dish = [&](std::size_t i) {
        std::string text;
        for (const auto& food : orders.served[before + i]) text += (text.empty() ? "" : ",") + food.ToString();
        return text;
    };
    EXPECT_EQ(dish(0), "PastryPlate,Croissant");
    EXPECT_EQ(dish(1), "PastryPlate,Muffin");
    EXPECT_EQ(Plate(0) + "|" + Plate(1), "PastryPlate|PastryPlate") << "a fresh plate where each was served";
}

#ifdef HM_BUILTIN_ART_DIR
class PastryCounterScreenshotTest : public PancakeLevel<viewstest::KitchenWindowOf<PancakeScene>> {
protected:
    void SetUp() override {
        KitchenWindowOf::SetUp();
        if (IsSkipped()) return;
        StartLevel(1, true);
    }
    // Whether some pixel of the small box around the world point has the colour.
    static bool Drawn(const engine::sdl::Image& image, engine::Vector3 world, unsigned rgb, float half = 0.25f) {
        const engine::Color color{((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
        for (float dx = -half; dx <= half; dx += 0.02f)
            for (float dy = -half; dy <= half; dy += 0.02f) {
                const engine::Vector2 p = Pixel({world.x + dx, world.y + dy, 0});
                if (testkit::Near(image.At(static_cast<int>(p.x), static_cast<int>(p.y)), color)) return true;
            }
        return false;
    }
};

TEST_F(PastryCounterScreenshotTest, TheCountersPlatesShowTheMuffinPutOnThem) {
    const unsigned muffinTop = 0x8a5a36, plateBlue = 0x4aa3df, croissantGold = 0xe8a24a;
    auto image = testkit::TakeScreenshot(this->DataDir() / "counter.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(Drawn(*image, At("Machines/Machine_PastryCounter/Ready_0"), plateBlue)) << "a bare plate's rim";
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
