/*
 * Builds the built-in kitchen and its HUD, then checks the outcome in two ways: by inspecting
 * objects and tap zones, and by comparing pixels of screenshots. The pixel tests add a camera,
 * cache pictures where drawn art is wanted, build, step some frames so the scene is rendered, and
 * only then take the shot. They turn world positions into pixels with a scale written for their
 * window's size, so a change to the window, the camera or the layout's positions means changing
 * those numbers too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/controller/TemplatesController.h"
#include "economy/buttons/BoosterAmountView.h"
#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "engine/input/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RectTransform.h"
#include "engine/render/StandIn.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "kitchen/play/common/KitchenLayout.h"
#include "kitchen/play/common/KitchenPoolsHolder.h"
#include "kitchen/play/data/KitchenPlayTypes.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/place/FoodProvider.h"
#include "kitchen/play/place/IPlace.h"
#include "kitchen/view/boosters/SimpleBoosterButton.h"
#include "kitchen/view/scene/KitchenHudAssembler.h"
#include "kitchen/view/scene/KitchenSceneAssembler.h"
#include "tests/support/PixelNear.h"
#include "tests/kitchen/view/KitchenSceneFixture.h"

// The window tests run under xvfb-run; the headless ones check the assembly itself.
namespace {

namespace fs = std::filesystem;
using Dozered::Kitchen::View::KitchenSceneAssembler;
using viewstest::KitchenSceneFixture;

using testkit::Near;
// The fill of the bun's picture.
constexpr engine::Color BunColour{0xe8 / 255.0f, 0xa2 / 255.0f, 0x4a / 255.0f, 1};

TEST_F(KitchenSceneFixture, TheBuiltInLayoutBecomesProvidersAndPlates) {
    int machines = 0, seats = 0;
    // A copy, not a reference: the hooks are shared state, and the counting lambdas set below
    // capture this test's local variables. The copy goes back right after Assemble(), ahead of the
    // first ASSERT, because a failed ASSERT returns at once and would leave lambdas pointing at
    // dead counters.
    const auto hooks = KitchenSceneAssembler::CurrentHooks();
    KitchenSceneAssembler::CurrentHooks().machine = [&](engine::GameObject&, Dozered::Kitchen::KitchenStarterBase&) { ++machines; };
    KitchenSceneAssembler::CurrentHooks().seat = [&](engine::GameObject&, Dozered::Kitchen::KitchenStarterBase&) { ++seats; };
    const auto result = Assemble();
    KitchenSceneAssembler::CurrentHooks() = hooks;
    ASSERT_NE(result.layout, nullptr);
    std::vector<std::string> foods;
    for (auto* provider : result.providers) foods.push_back(provider->FoodName);
    // Vectors compare element by element, so this fixes the order of the providers as well as
    // their names. Reordering the sources in the layout fails here.
    EXPECT_EQ(foods, (std::vector<std::string>{"Bun", "Cheese", "BurgerCutletsRaw", "FriesRaw", "SodaRaw"}));
    for (auto* provider : result.providers) {
        EXPECT_TRUE(provider->IsSetup());
        EXPECT_EQ(provider->FoodModels.size(), 1u) << provider->FoodName << " refills itself";
        EXPECT_NE(provider->ViewRoot.Get(), nullptr);
    }
    EXPECT_EQ(result.plates.size(), 3u);
    EXPECT_EQ(machines, 3);
    EXPECT_EQ(seats, 4);
    result.plates[0]->ReceiveFood(Dozered::Kitchen::Models::FoodModel("Bun"), false);

}

// The trash and the machines tapped as a whole are hit by outlines of their
// pictures, not by the boxes around them.
TEST_F(KitchenSceneFixture, TheTrashAndTheMachinesHavePolygonTapZones) {
    const auto result = Assemble();
    ASSERT_NE(result.layout, nullptr);
    auto* trash = result.layout->FindChild("Trash");
    ASSERT_NE(trash, nullptr);
    const auto* bin = trash->GetComponent<engine::input::PolygonCollider2D>();
    ASSERT_NE(bin, nullptr);
    // The samples are offsets from the trash's own position, so moving the trash in the layout
    // does not disturb them; only a new outline or size does.
    const engine::Vector3 at = trash->GetTransform().Position();
    const auto near = [&](float x, float y) { return engine::Vector3{at.x + x, at.y + y, 0}; };
    EXPECT_TRUE(bin->OverlapPoint(near(0, 0))) << "the bin's middle";
    EXPECT_TRUE(bin->OverlapPoint(near(0, 0.45f))) << "the lid's knob";
    // This point and the next lie inside the picture's bounding box but outside its outline. A box
    // collider would report both as hits, so these two checks are what tells a polygon from a box.
    EXPECT_FALSE(bin->OverlapPoint(near(-0.42f, 0.47f))) << "the picture's corner beside the knob";
    EXPECT_FALSE(bin->OverlapPoint(near(-0.4f, -0.45f))) << "the picture's corner beside the tapering body";

    auto* machines = result.layout->FindChild("Machines");
    ASSERT_NE(machines, nullptr);
    // Counted because a loop over no children would pass without checking anything; the total of 3
    // after the loop rules that out.
    int zoned = 0;
    for (const auto& machine : machines->Children()) {
        const auto* zone = machine->GetComponent<engine::input::PolygonCollider2D>();
        ASSERT_NE(zone, nullptr) << machine->Name();
        ++zoned;
        const auto* body = machine->FindChild("Body");
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(zone->OverlapPoint(body->GetTransform().Position())) << machine->Name() << "'s body";
        for (const auto& place : machine->Children())
            if (place.get() != body && place->GetComponent<engine::render::Renderer>()) {
                // Places carrying a renderer must be tappable through the machine's single zone,
                // since a tap on a place counts as a tap on the machine. Children without a
                // renderer are skipped, and the body was checked above.
                EXPECT_TRUE(zone->OverlapPoint(place->GetTransform().Position())) << machine->Name() << "/" << place->Name();
            }
        // Beside the row of places, over the body's end: outside.
        const auto& path = zone->GetPath(0);
        // Must stay an ASSERT: path[7] is read next, and a shorter outline would be indexed past
        // its end.
        ASSERT_EQ(path.size(), 8u) << machine->Name() << ": the body and the row above it";
        // Path points are in the machine's local space, so the sample is shifted there and then
        // taken to world space for OverlapPoint. It sits 0.02 right of and 0.05 above the last
        // vertex, in the notch that a plain rectangle round body and row would fill.
        const engine::Vector3 corner = machine->GetTransform().TransformPoint({path[7].x + 0.02f, path[7].y + 0.05f, 0});
        EXPECT_FALSE(zone->OverlapPoint(corner)) << machine->Name();
    }
    EXPECT_EQ(zoned, 3);
}

// Clearing the template cache takes the layout away before Build runs. The result must then have a
// null layout, and the root must stay childless, so a failed build leaves no half-made scene
// behind.
TEST_F(KitchenSceneFixture, WithoutALayoutNothingIsBuilt) {
    Dozered::Core::State::GameState::Instance()
        ->Require<::Dozered::Core::Controller::TemplatesController>()
        .ClearCache();
    auto& root = GetWorld().CreateObject("Kitchen");
    const auto result = KitchenSceneAssembler::Build(starter, &root);
    EXPECT_EQ(result.layout, nullptr);
    EXPECT_TRUE(root.Children().empty());
}

// The same kitchen in a real window.
class KitchenSceneScreenshotTest : public viewstest::KitchenWindowFixture {
protected:
    // The HUD built with the drawn pictures under a camera, two frames on; none (a failure added) without the pictures.
    Dozered::Kitchen::View::KitchenHud* DrawnHud() {
        GetWorld().CreateObject("Main Camera").AddComponent<engine::Camera>();
        if (viewstest::CacheBuiltInKitchenArt() == 0) {
            // gtest's ASSERT macros return without a value, so they cannot be used in a function
            // that returns a pointer. The failure is recorded here instead, and the null result
            // makes the caller's own ASSERT end the test.
            ADD_FAILURE() << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
            return nullptr;
        }
        Dozered::Kitchen::View::KitchenHud* hud = Dozered::Kitchen::View::KitchenHudAssembler::Build(nullptr);
        Step(2);
        return hud;
    }
};

TEST_F(KitchenSceneScreenshotTest, TheBuiltInKitchenDrawsItsStationsOnItsBackground) {
    GetWorld().CreateObject("Main Camera").AddComponent<engine::Camera>();
    // The foods are drawn from their pictures; the furniture stays as its stand-ins.
    ASSERT_EQ(viewstest::CacheBuiltInBurgerPictures({"Bun"}), 1u) << "the build drew no bun into " << HM_BUILTIN_ART_DIR;
    const auto result = Assemble();
    ASSERT_NE(result.layout, nullptr);
    result.plates[1]->ReceiveFood(Dozered::Kitchen::Models::FoodModel("Bun"), false);
    Step(30);

    const auto image = testkit::TakeScreenshot(DataDir() / "kitchen.png");
    ASSERT_TRUE(image);
    using engine::render::StandIn;
    // World (x, y) to pixels: 36 a unit from the screen's centre, y up.
    auto at = [&](float x, float y) { return image->At(static_cast<int>(320 + x * 36), static_cast<int>(180 - y * 36)); };
    EXPECT_TRUE(Near(at(0, 4), KitchenSceneAssembler::WallColor)) << "the kitchen's wall";
    EXPECT_TRUE(Near(at(7.5f, -1.2f), KitchenSceneAssembler::CounterColor)) << "the counter";
    EXPECT_TRUE(Near(at(-5.5f, -3.45f), StandIn::ColorFor("Bun"))) << "the crate of buns";
    EXPECT_TRUE(Near(at(4.6f, -3.45f), StandIn::ColorFor("SodaRaw"))) << "the soda source";
    // The plates stand 0.8 apart, at x = -5.8, -5.0 and -4.2. The two empty ones are sampled 0.25
    // off their centres, towards the middle plate: x = -5.55 becomes pixel 320 - 199.8, cut to
    // 120, and y = -1.5 becomes row 234.
    EXPECT_TRUE(Near(at(-5.8f + 0.25f, -1.5f), KitchenSceneAssembler::PlateColor)) << "the empty first plate";
    // The bun's picture: some pixel of its box has the bun's colour.
    bool bunDrawn = false;
    // A step of 0.03 units is 1.08 pixels, so the scan looks at nearly every pixel of a box 0.6 by
    // 0.3 units. One match is enough and ends both loops, which leaves the bun's exact shape and
    // shading free to change.
    for (float dx = -0.3f; dx <= 0.3f && !bunDrawn; dx += 0.03f)
        for (float dy = -0.15f; dy <= 0.15f && !bunDrawn; dy += 0.03f) bunDrawn = Near(at(-5.0f + dx, -1.5f + dy), BunColour);
    EXPECT_TRUE(bunDrawn) << "the bun on the middle plate";
    EXPECT_TRUE(Near(at(-4.2f - 0.25f, -1.5f), KitchenSceneAssembler::PlateColor)) << "the empty last plate";
    EXPECT_TRUE(Near(at(-2.8f, -1.5f), KitchenSceneAssembler::SlotColor)) << "a slot of the cutlet machine";
    EXPECT_TRUE(Near(at(-1.0f, 2.5f), KitchenSceneAssembler::SeatColor)) << "a seat";
    EXPECT_TRUE(Near(at(-6.8f, -3.35f), StandIn::ColorFor("Trash"))) << "the trash";
}

// The HUD over it with the drawn icons: each booster's name, in each
// language, fits the box right of its icon at a size it can shrink to.
TEST_F(KitchenSceneScreenshotTest, EveryLanguagesBoosterNameFitsBesideItsIcon) {
    Dozered::Kitchen::View::KitchenHud* hud = DrawnHud();
    ASSERT_TRUE(hud && !hud->Boosters.empty());
    for (const auto& entry : hud->Boosters) {
        auto* button = entry.Button.Get();
        ASSERT_NE(button, nullptr);
        engine::GameObject* iconObject = button->Object()->FindChild("Icon");
        engine::GameObject* name = button->Object()->FindChild("Name");
        ASSERT_TRUE(iconObject && name);
        ASSERT_TRUE(iconObject->GetComponent<engine::ui::Image>()->Enabled()) << "the build drew the booster's icon";
        auto* label = name->GetComponent<engine::ui::Text>();
        ASSERT_NE(label, nullptr);
        const auto* box = name->GetComponent<engine::RectTransform>();
        const engine::Vector2 size = box->SizeDelta();
        const auto* icon = iconObject->GetComponent<engine::RectTransform>();
        // The name's left edge must not lie before the icon's right edge; touching is allowed.
        // Half widths are taken off and added to the anchored positions, which fits centred
        // pivots. With made-up numbers, a name at 30 that is 80 wide starts at -10, and an icon at
        // -30 that is 40 wide ends at -10, which passes.
        EXPECT_GE(box->AnchoredPosition().x - size.x / 2, icon->AnchoredPosition().x + icon->SizeDelta().x / 2);
        // Every name is tried in every booster's box, whichever booster it belongs to, so a box
        // has to hold the longest of the nine.
        for (const char* shown : {"Clean bin", "Serve all", "Sweet dreams", "Sauberer Eimer", "Alle bedienen",
                                  "Süße Träume", "Чистое ведро", "Обслужить всех", "Сладкие сны"}) {
            // Works on a copy of the label's settings, so font and size limits are those of the
            // real label while its shown text stays as it was. The layout is built directly and
            // needs no frame to be stepped.
            engine::text::TextSettings settings = label->Label().Settings();
            settings.text = shown;
            const engine::text::TextInfo laid =
                engine::text::TextLayout::Build(settings, {-size.x / 2, -size.y / 2, size.x, size.y}, label->Label().GetFont());
            EXPECT_FALSE(laid.truncated) << shown;
            EXPECT_LE(laid.size.x, size.x) << shown << " at " << laid.fontSize << " px";
        }
    }
}

// A booster turned endless shows its sign in place of the count, at the
// button's right: the name ("Clean bin") keeps every pixel it had, the sign is seen.
TEST_F(KitchenSceneScreenshotTest, TheEndlessSignLeavesTheBoostersNameUncovered) {
    Dozered::Kitchen::View::KitchenHud* hud = DrawnHud();
    ASSERT_TRUE(hud && !hud->Boosters.empty());
    auto* button = hud->Boosters.front().Button.Get();
    ASSERT_TRUE(button && button->EndlessRoot && button->Amount && button->PlusIcon);
    engine::GameObject* name = button->Object()->FindChild("Name");
    engine::GameObject* time = button->EndlessRoot->FindChild("Time");
    ASSERT_TRUE(name && time);
    // Both texts are fixed before the first shot, so the two pictures differ by the switch from
    // count to sign and not by a changed string.
    name->GetComponent<engine::ui::Text>()->SetText("Clean bin");
    time->GetComponent<engine::ui::Text>()->SetText("23h 59m");
    button->Amount->Object()->SetActive(true);
    button->PlusIcon->SetActive(false);
    button->EndlessRoot->SetActive(false);
    Step(2);
    const auto counted = testkit::TakeScreenshot(DataDir() / "booster_counted.png");
    ASSERT_TRUE(counted);
    // Endless: the count gives way to the sign and its time.
    button->Amount->Object()->SetActive(false);
    button->EndlessRoot->SetActive(true);
    Step(2);
    const auto endless = testkit::TakeScreenshot(DataDir() / "booster_endless.png");
    ASSERT_TRUE(endless);

    // Screen boxes are y up from the bottom; the image's rows run down from the top.
    auto changed = [&](const engine::GameObject& object) {
        const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*object.GetComponent<engine::RectTransform>());
        int n = 0;
        // The box is clipped to the image, as a rect reaching off the screen would otherwise index
        // outside the pixels. The upper bounds are exclusive.
        for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(endless->height, static_cast<int>(box.y + box.height)); ++y)
            for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(endless->width, static_cast<int>(box.x + box.width)); ++x) {
                // Flips the row: in an image 360 high, y = 0 reads row 359 and y = 359 reads row
                // 0.
                const int row = endless->height - 1 - y;
                const uint32_t before = counted->At(x, row);
                // Pixels are packed with red in the top byte, then green, then blue; the lowest
                // byte is ignored and alpha is set to 1. For example 0xE8A24AFF gives red 0xE8,
                // green 0xA2 and blue 0x4A. Pixels that Near does not match add one to the count.
                n += Near(endless->At(x, row), engine::Color{((before >> 24) & 0xFF) / 255.0f, ((before >> 16) & 0xFF) / 255.0f,
                                                          ((before >> 8) & 0xFF) / 255.0f, 1})
                         ? 0
                         : 1;
            }
        return n;
    };
    EXPECT_EQ(changed(*name), 0) << "the endless sign covers the booster's name";
    EXPECT_GT(changed(*button->EndlessRoot.Get()), 40) << "the endless sign is not seen";
}

// A window wider than 16:9, up to the widest the camera shows before it
// letterboxes (2.29:1): the wall and the counter reach its sides.
class WideKitchenWindowTest : public KitchenSceneScreenshotTest {
protected:
    // Set in the constructor because gtest runs it before SetUp, so the size is in place before
    // any fixture set-up. 800 by 350 is 2.286:1, just under the limit where letterboxing starts.
    WideKitchenWindowTest() {
        windowWidth = 800;
        windowHeight = 350;
    }
};

TEST_F(WideKitchenWindowTest, TheWallAndCounterReachTheWindowsSides) {
    GetWorld().CreateObject("Main Camera").AddComponent<engine::Camera>();
    ASSERT_NE(Assemble().layout, nullptr);
    Step(10);
    const auto image = testkit::TakeScreenshot(DataDir() / "kitchen_wide.png");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 800);
    // 35 pixels a unit from the screen's centre, y up: the window is 22.9 units wide.
    auto at = [&](int x, float y) { return image->At(x, static_cast<int>(175 - y * 35)); };
    // At this height a 16:9 picture would be about 622 pixels wide, covering columns 89 to 711.
    // The four columns lie outside it, two on either side, so a backdrop made only for 16:9 fails.
    // The wall is read at row 35 and the counter at row 217.
    for (int x : {1, 60, 740, 798}) {
        EXPECT_TRUE(Near(at(x, 4), KitchenSceneAssembler::WallColor)) << "the wall at pixel " << x;
        EXPECT_TRUE(Near(at(x, -1.2f), KitchenSceneAssembler::CounterColor)) << "the counter at pixel " << x;
    }
}

}  // namespace
