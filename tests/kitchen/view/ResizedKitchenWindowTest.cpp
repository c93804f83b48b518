#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/render/StandIn.h"
#include "engine/sdl/SdlVideo.h"
#include "engine/ui/CanvasSystem.h"
#include "foundation/events/EventManager.h"
#include "kitchen/play/KitchenEvents.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/dozered/DozeredPlaceGroup.h"
#include "kitchen/play/mechanics/KitchenMechanic.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/place/FoodProvider.h"
#include "kitchen/play/visitors/StandInSeatParts.h"
#include "kitchen/play/visitors/VisitorController.h"
#include "kitchen/play/visitors/VisitorOrderController.h"
#include "kitchen/view/scene/KitchenHudAssembler.h"
#include "kitchen/view/scene/KitchenSceneAssembler.h"
#include "kitchen/view/scene/KitchenVisitorsAssembler.h"
#include "tests/kitchen/tutorial/KitchenTutorialFixture.h"
#include "tests/kitchen/view/KitchenSceneFixture.h"
#include "tests/support/PixelNear.h"
#include "tests/support/WindowClicks.h"
#include "tutorial/controller/TutorialsController.h"
#include "tutorial/manager/TutorialsManager.h"
#include "tutorial/scripted/BaseDozeredTutorialHandler.h"
#include "tutorial/view/TutorialView.h"

// A window resized while a level plays, as a player drags its border: the
// room, the visitors, the HUD and the tutorial's overlay lay themselves out
// for the new size, and taps land where the kitchen now shows. The kitchen's
// world canvases (the wall and counter, the visitors) were placed from the
// screen's middle and flew off with a wider window, and the tutorial's ring,
// hole and tap area stayed where the first size had put them.
namespace {

using namespace kitchentutorialtest;
using Dozered::Kitchen::View::KitchenHudAssembler;
using Dozered::Kitchen::View::KitchenSceneAssembler;
using Dozered::Kitchen::Visitor::VisitorOrderController;
using testkit::Near;

class ResizedLevel : public KitchenTutorialFixture {
protected:
    ResizedLevel() { gameCamera = true; }
};

class ResizedKitchenWindowTest : public viewstest::KitchenWindowOf<ResizedLevel> {
protected:
    ResizedKitchenWindowTest() {
        windowWidth = 1280;
        windowHeight = 720;
    }
    void SetUp() override {
        KitchenWindowOf<ResizedLevel>::SetUp();
        QF::Events::EventManager::Subscribe<Dozered::Events::VisitorArrived>(this, onArrived);
    }
    void TearDown() override {
        QF::Events::EventManager::Unsubscribe<Dozered::Events::VisitorArrived>(onArrived);
        KitchenWindowOf<ResizedLevel>::TearDown();
    }

    // Resizes the window as the desktop does, and steps until the engine's screen has the size.
    void Resize(int width, int height) {
        auto* video = dynamic_cast<engine::sdl::SdlVideo*>(GetEngine().Devices().Get<engine::render::VideoBackend>().get());
        ASSERT_NE(video, nullptr);
        video->SetWindowSize(width, height);
        ASSERT_TRUE(RunUntil([&] { return engine::Screen::Width() == width && engine::Screen::Height() == height; }, 5));
    }
    // A world point's pixel in the screenshot (y down), through the kitchen's camera.
    static std::pair<int, int> PixelOf(engine::Vector3 world) {
        const engine::Vector3 p = engine::Camera::Main()->WorldToScreenPoint(world);
        return {static_cast<int>(p.x), engine::Screen::Height() - 1 - static_cast<int>(p.y)};
    }
    static bool Shows(const engine::sdl::Image& image, engine::Vector3 world, engine::Color colour, float half = 0) {
        const auto [x, y] = PixelOf(world);
        const int h = static_cast<int>(half * engine::Camera::Main()->PixelsPerUnit());
        for (int dy = -h; dy <= h; ++dy)
            for (int dx = -h; dx <= h; ++dx)
                if (x + dx >= 0 && y + dy >= 0 && x + dx < image.width && y + dy < image.height &&
                    Near(image.At(x + dx, y + dy), colour))
                    return true;
        return false;
    }
    // A left click at a world point, through the window's own events.
    static void ClickAt(engine::Vector3 world) {
        const auto [x, y] = PixelOf(world);
        testkit::ClickWindow(x, y);
    }
    static std::vector<VisitorOrderController*> Seated() {
        std::vector<VisitorOrderController*> seated;
        for (auto* seat : BaseDozeredTutorialHandler::FindVisitorOrderControllers())
            if (!seat->IsFreeOrder() && seat->HasLiveTimer()) seated.push_back(seat);
        return seated;
    }
    // The kind of the visitor on the seat (its figure's body is named after it); empty without one.
    static std::string KindOn(VisitorOrderController& seat) {
        auto* figure = seat.Figure();
        auto* visitor = figure ? figure->CurrentVisitor() : nullptr;
        if (!visitor || visitor->Object()->Children().empty()) return {};
        return visitor->Object()->Children().front()->Name();
    }
    // Where the crate of patties stands.
    engine::Vector3 Patties() const { return frying->DozeredFoodProvider->GetTransform().Position(); }

    // The room's wall and counter reach the view's sides, every seated
    // visitor shows its figure and its bubble, and the goal panel sits in the
    // view's top left corner.
    void ExpectTheKitchen(const engine::sdl::Image& image) {
        for (const float side : {-8.6f, 8.6f}) {
            EXPECT_TRUE(Shows(image, {side, 3.5f, 0}, KitchenSceneAssembler::WallColor)) << "the wall at x " << side;
            EXPECT_TRUE(Shows(image, {side, -1.2f, 0}, KitchenSceneAssembler::CounterColor)) << "the counter at x " << side;
        }
        const auto seated = Seated();
        EXPECT_FALSE(seated.empty()) << "a visitor at a seat";
        const float unit = Dozered::Kitchen::View::KitchenVisitorsAssembler::UnitsPerPixel;
        for (auto* seat : seated) {
            const engine::Vector3 p = seat->GetTransform().Position();
            const std::string kind = KindOn(*seat);
            ASSERT_FALSE(kind.empty()) << "a figure on the seat at " << p.x;
            EXPECT_TRUE(Shows(image, {p.x - 30 * unit, p.y + 85 * unit, 0}, engine::render::StandIn::ColorFor(kind), 20 * unit))
                << kind << " on the seat at " << p.x;
            EXPECT_TRUE(Shows(image, {p.x - 90 * unit, p.y + 270 * unit, 0}, Dozered::Kitchen::Visitor::StandInSeatParts::BubbleColor,
                              8 * unit))
                << "the bubble over the seat at " << p.x;
        }
        // The HUD's 1280 x 720 layout over the kitchen's view.
        const engine::Rect view = engine::Camera::Main()->PixelRect();
        const float scale = view.width / KitchenHudAssembler::ReferenceWidth;
        const int left = static_cast<int>(view.x), top = engine::Screen::Height() - static_cast<int>(view.y + view.height);
        const auto px = [&](float reference) { return static_cast<int>(reference * scale); };
        int bar = 0;
        for (int y = top; y < top + px(50); ++y)
            for (int x = left + px(125); x < left + px(235); ++x) bar += Near(image.At(x, y), KitchenHudAssembler::BarColor) ? 1 : 0;
        EXPECT_GT(bar, px(110) * px(50) / 2) << "the goal panel in the view's top left corner";
    }

    int arrived = 0;
    QF::Events::Action<Dozered::Events::VisitorArrived> onArrived{[this](const Dozered::Events::VisitorArrived&) { ++arrived; }};
};

// 800 x 720 to 1280 x 720 in the first tutorial: the ring, the hole and the
// tap area follow the crate of patties, a tap on it goes through to it, and
// after the skip the level's own visitors come and show.
class ResizedTutorialWindowTest : public ResizedKitchenWindowTest {
protected:
    ResizedTutorialWindowTest() {
        windowWidth = 800;
        windowHeight = 720;
    }
};

TEST_F(ResizedTutorialWindowTest, TheOverlayFollowsItsTargetAndTheLevelPlaysOnAfterTheSkip) {
    StartKitchen();
    ASSERT_TRUE(RunUntil([&] { return handler->SpawnedVisitors() && handler->GetCustomerWithOrder("SodaAlias"); }, 60 * 20));
    ASSERT_EQ(handler->CurrentStepIndex(), 0);
    auto* view = manager->TutorialView();
    ASSERT_TRUE(view && view->IsActive() && view->Circle());
    const auto ring = [&] {
        const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*view->Circle()->Object()->GetComponent<engine::RectTransform>());
        const engine::Vector3 crate = engine::Camera::Main()->WorldToScreenPoint(Patties());
        return engine::Vector2{box.x + box.width / 2 - crate.x, box.y + box.height / 2 - crate.y};
    };
    const engine::Vector2 before = ring();

    Resize(1280, 720);
    Step(10);
    const engine::Vector2 after = ring();
    EXPECT_NEAR(after.x, before.x, 2) << "the ring keeps to the crate of patties";
    EXPECT_NEAR(after.y, before.y, 2);
    auto image = testkit::TakeScreenshot(DataDir() / "resized_tutorial.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1280);
    EXPECT_TRUE(Shows(*image, Patties(), engine::render::StandIn::ColorFor("BurgerCutletsRaw"), 0.3f))
        << "the crate of patties in the hole";

    ClickAt(Patties());
    Step(2);
    EXPECT_GE(handler->CurrentStepIndex(), 1) << "the tap went through the hole to the crate: a cutlet on the grill";

    view->PressSkipButton();
    EXPECT_FALSE(manager->IsActiveTutorial());
    const int arrivedBefore = arrived;
    ASSERT_TRUE(RunUntil([&] { return arrived > arrivedBefore; }, 60 * 40)) << "the level's visitors come after the skip";
    Step(30);
    image = testkit::TakeScreenshot(DataDir() / "resized_after_skip.png");
    ASSERT_TRUE(image);
    ExpectTheKitchen(*image);
}

// 1280 x 720 to 1100 x 700 in the sixth level: the kitchen shows whole in a
// band across the narrower window, and a tap on a food source lands.
TEST_F(ResizedKitchenWindowTest, ANarrowerWindowShowsTheKitchenInABandAndTakesItsTaps) {
    AtLevel(5);
    // A player this far has seen the first level's tutorial; no other runs here.
    auto& tutorials = State().Require<Dozered::Core::Controller::TutorialsController>();
    tutorials.CompleteTutorial("BurgerFirstPlay", "BurgerPicnicParty");
    for (const char* common : {"TrashCan", "Tips"}) tutorials.CompleteTutorial(common, "Common");
    StartKitchen();
    ASSERT_TRUE(RunUntil([&] { return arrived > 0; }, 60 * 40)) << "a visitor at a seat";
    Step(30);
    EXPECT_FALSE(manager->IsActiveTutorial());

    Resize(1100, 700);
    Step(10);
    const auto image = testkit::TakeScreenshot(DataDir() / "resized_narrower.png");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 1100);
    // 1100 x 619 pixels of 16:9 across the middle, black above and below.
    const engine::Rect view = engine::Camera::Main()->PixelRect();
    EXPECT_NEAR(view.height, 1100 * 9.0f / 16, 1);
    for (const int y : {4, 695}) EXPECT_TRUE(Near(image->At(550, y), engine::Color::Black())) << "black at row " << y;
    ExpectTheKitchen(*image);

    ClickAt(Patties());
    Step(2);
    bool cooking = false;
    for (auto* pan : frying->DozeredPlaces->FryPlaces) cooking = cooking || (pan->Place() && !pan->Place()->IsEmpty());
    EXPECT_TRUE(cooking) << "the tap on the crate of patties laid a cutlet on the grill";
}

}  // namespace
