#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StandIn.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/text/Font.h"
#include "kitchen/play/common/KitchenPoolsHolder.h"
#include "kitchen/play/data/KitchenPlayTypes.h"
#include "kitchen/view/food/FoodLooks.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/place/FoodProvider.h"
#include "tests/support/PixelNear.h"
#include "tests/kitchen/play/KitchenFixture.h"
#include "tests/support/TempDir.h"
#include "meta/scene/UpgradeSpritePresenter.h"

// Runs in a real window: ctest starts it under xvfb-run.
namespace {

namespace fs = std::filesystem;
using Dozered::Kitchen::FoodPlace;
using Dozered::Kitchen::FoodProvider;
using Dozered::Kitchen::Food::FoodController;

using testkit::Near;

engine::render::SpriteRenderer& Shape(engine::GameObject& object, engine::Vector2 size, int order) {
    auto& sprite = object.AddComponent<engine::render::SpriteRenderer>();
    sprite.SetSize(size);
    sprite.SetSortingOrder(order);
    return sprite;
}

TEST(PlacesScreenshotTest, FoodPlacesAndASourceDrawTheirFoodInTheKitchen) {
    // Skipping comes before anything is registered or opened, so a machine without a display
    // reports a skip and not a failure.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
    Dozered::Kitchen::KitchenPlayTypes::Register();
    // The layout's upgrade pictures.
    Dozered::Meta::Scene::UpgradeLevelSprites::RegisterTemplateTypes();
    testkit::TempDir data;
    engine::sdl::WindowSettings settings;
    settings.width = 640;
    settings.height = 360;
    settings.frameRateCap = 0;
    settings.keepLastFrame = true;
    std::string error;
    auto backends = engine::sdl::OpenWindow(settings, &error);
    ASSERT_TRUE(backends) << error;
    engine::EngineSettings engineSettings;
    // With a fixed step of 1/60 s the picture does not depend on how fast the machine runs: 30
    // steps are half a second of game time anywhere.
    engineSettings.fixedDeltaTime = 1.0f / 60.0f;
    engineSettings.dataDir = data.Path();
    // The backends are moved out of the optional-like result, so it must not be used after this
    // line; the assertion above has made sure that it holds something.
    engineSettings.backends = std::move(*backends);
    auto fonts = engine::sdl::OpenDejaVuSans(&error);
    ASSERT_TRUE(fonts) << error;
    engine::text::Fonts::SetDefault(fonts);
    // Held by pointer so that the test can destroy the engine at a chosen moment instead of at the
    // end of the scope.
    auto running = std::make_unique<engine::Engine>(engineSettings);
    auto& world = running->GetWorld();

    // A camera of 36 pixels a unit over the kitchen's floor.
    world.CreateObject("Main Camera").AddComponent<engine::Camera>();
    // The window shows about 17.8 x 10 units, and the floor's 16 x 9 units cover 576 x 324 pixels
    // in its middle.
    Shape(world.CreateObject("Kitchen"), {16, 9}, -10);

    // The food pool: a bun (a dish's bottom layer) and a cutlet (the layer over
    // it), each a flat picture of 1.6 x 0.8 units in a colour of its own.
    const engine::Color bunColour{0.91f, 0.64f, 0.29f, 1};
    const engine::Color cutletColour{0.54f, 0.29f, 0.16f, 1};
    std::vector<std::shared_ptr<engine::GameObject>> templates;
    std::vector<FoodController*> foods;
    // Counts up with the list below, so the bun gets depth 0 and the cutlet depth 1. Swapping the
    // two entries would put the bun on top.
    int depth = 0;
    for (const auto& [name, colour] : {std::pair{std::string("Bun"), bunColour}, std::pair{std::string("BurgerCutletsReady"), cutletColour}}) {
        auto food = engine::GameObject::CreateTemplate("Food_" + name);
        auto& controller = food->AddComponent<FoodController>();
        controller.Food = Dozered::Kitchen::Models::FoodModel(name);
        // 160 x 80 pixels for 1.6 x 0.8 units means 100 pixels of the picture to a unit.
        auto picture = std::make_shared<engine::Sprite>(name, "png", engine::sdl::EncodePng(160, 80, colour));
        Dozered::Kitchen::View::FoodLooks::Dress(controller, {picture}, depth++, 1);
        templates.push_back(food);
    }
    auto& pools = world.CreateObject("Pools");
    auto& holder = pools.AddComponent<Dozered::Kitchen::KitchenPoolsHolder>();
    world.CreateObject("FoodPools").SetParent(&pools);
    // Takes the child added on the line above, so nothing else may be parented to the pools object
    // in between.
    pools.Children().back()->AddComponent<Dozered::Kitchen::Pools::FoodPoolsHolder>();
    kitchentest::TestStarter starter;
    starter.SetPoolsHolder(&holder);
    // These are plain pointers into the templates; the shared pointers in the templates vector
    // keep the objects alive for the pool.
    for (auto& food : templates) foods.push_back(food->GetComponent<FoodController>());
    holder.FoodPoolsHolder()->InitByObjects(foods, nullptr);

    // Three plates: one bun, a burger of bun and cutlet, an empty one; and a crate of buns.
    std::vector<FoodPlace*> places;
    for (int i = 0; i < 3; ++i) {
        auto& plate = world.CreateObject("Plate_" + std::to_string(i));
        // The plates' centres come out at x = -5, -1 and 3. At 3 units wide they leave a gap of
        // one unit between neighbours, so no plate covers a probe meant for another.
        plate.GetTransform().SetPosition({-5.0f + 4.0f * static_cast<float>(i), 1, 0});
        Shape(plate, {3, 2}, -5);
        places.push_back(&plate.AddComponent<FoodPlace>());
        places.back()->Init(starter);
        // From here on, food laid in the place starts a shake, which is one reason to step half a
        // second before the picture is taken.
        places.back()->SetInitFinished(true);
    }
    places[0]->ReceiveFood(Dozered::Kitchen::Models::FoodModel("Bun"), false);
    places[1]->ReceiveFoods(kitchentest::Foods({"Bun", "BurgerCutletsReady"}), false);
    auto& crate = world.CreateObject("FoodSource_Bun");
    crate.GetTransform().SetPosition({5, -2.5f, 0});
    Shape(crate, {2, 2}, -5);
    crate.AddComponent<FoodProvider>().Setup("Bun", "");
    for (int i = 0; i < 30; ++i) running->Step();

    const auto image = testkit::TakeScreenshot(data.Path() / "places.png");
    ASSERT_TRUE(image);
    using engine::render::StandIn;
    // World (x, y) to pixels: 36 a unit from the screen's centre, y up.
    auto at = [&](float x, float y) { return image->At(static_cast<int>(320 + x * 36), static_cast<int>(180 - y * 36)); };
    // Probes away from the shapes' labels and outlines.
    EXPECT_TRUE(Near(at(-5.6f, 0.75f), bunColour)) << "the bun on the first plate";
    // For example, (-5.6, 1.3) becomes pixel (118, 133): 320 - 201.6 and 180 - 46.8, cut to whole
    // numbers. With the probe at y = 0.75 it covers most of the bun's height of 0.8.
    EXPECT_TRUE(Near(at(-5.6f, 1.3f), bunColour)) << "the lone bun keeps its place: nothing lies over it";
    EXPECT_TRUE(Near(at(-6.2f, 1.8f), StandIn::ColorFor("Plate_0"))) << "the first plate around its bun";
    EXPECT_TRUE(Near(at(-1.6f, 0.65f), bunColour)) << "the burger's bun";
    // The point lies above the 1.4 that a 0.8 high picture centred on the plate at y = 1 would
    // reach, so it shows the cutlet only because that layer is raised.
    EXPECT_TRUE(Near(at(-1.6f, 1.45f), cutletColour)) << "the cutlet a layer above, over the bun";
    EXPECT_TRUE(Near(at(-1.6f, 1.55f), StandIn::ColorFor("Plate_1"))) << "the plate above the raised cutlet";
    EXPECT_TRUE(Near(at(1.8f, 1.8f), StandIn::ColorFor("Plate_2"))) << "the empty plate";
    // The crate covers x from 4 to 6 and y from -3.5 to -1.5; the probe sits in its lower left
    // corner, clear of the bun in the middle.
    EXPECT_TRUE(Near(at(4.3f, -3.2f), StandIn::ColorFor("FoodSource_Bun"))) << "the crate of buns";
    EXPECT_TRUE(Near(at(0, -3.5f), StandIn::ColorFor("Kitchen"))) << "the kitchen's floor";

    // World, holder, places and crate are references or pointers into the engine, so none of them
    // may be used after this. The font goes second because the engine was created with it as the
    // default.
    running.reset();
    engine::text::Fonts::SetDefault(nullptr);
}

}  // namespace
