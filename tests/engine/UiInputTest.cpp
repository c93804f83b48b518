/*
 * Sends taps, presses, moves and wheel steps through a headless input backend to widgets on
 * canvases, and checks who receives them and how they react. A test builds its objects, runs a
 * Step so that a frame lays them out and draws them, gives the input, and runs another Step before
 * it reads the result. Positions are screen pixels from the lower left corner of an 800 x 600
 * screen. The scroll tests build on the same helpers and add a list with fixed measures, so a
 * change to the screen, the helpers or that list moves the numbers the tests expect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using namespace engine::ui;

class UiInputTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(800, 600);
    }
    void TearDown() override {
        // The resolution is set by a static call and not on the fixture's world, so it has to be
        // put back here or it would carry over into whatever test runs next.
        engine::Screen::SetResolution(1080, 1920);
        EngineFixture::TearDown();
    }
    // Dereferences the headless backend directly, so it may be called only while an input system
    // with such a backend is current, that is between SetUp and TearDown.
    engine::input::HeadlessInputBackend& Input() { return *engine::input::InputSystem::Current().Headless(); }
    Canvas& MakeCanvas(const char* name, int order) {
        auto& canvas = GetWorld().CreateObject(name).AddComponent<Canvas>();
        canvas.SetSortingOrder(order);
        return canvas;
    }
    // A box of `size` with its lower left corner at `at` (screen pixels; the canvases fill the screen at scale 1).
    template <typename T = Image>
    T& MakeBox(GameObject& parent, const char* name, Vector2 at, Vector2 size) {
        auto& object = GetWorld().CreateObject(name);
        object.SetParent(&parent);
        auto& rect = object.AddComponent<RectTransform>();
        // With both anchors and the pivot at the parent's lower left corner, the size delta is the
        // plain size and the anchored position is the corner itself. Inside another box, `at`
        // therefore counts from that box's corner and not from the screen's.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        // The image comes before the widget, so the object has something to draw and to hit. For T
        // = Image this one is returned below and no second image is added.
        object.AddComponent<Image>();
        if constexpr (std::is_same_v<T, Image>)
            return *object.GetComponent<Image>();
        else
            return object.AddComponent<T>();
    }
};

// Boxes in pixels: `under` covers 100 to 300 on both axes, `over` 150 to 250, and `child` 100 to
// 150. So (200, 200) lies in two of them, (120, 280) in `under` alone, (110, 110) in `child` and
// its parent, and (600, 500) in none, which leaves it to the world sprite.
TEST_F(UiInputTest, APointerGoesToTheTopmostRaycastTargetInDrawOrder) {
    auto& low = MakeCanvas("low", 0);
    auto& high = MakeCanvas("high", 5);
    std::vector<std::string> clicks;
    // Drawn later in the hierarchy, yet below: its canvas sorts first.
    auto& under = MakeBox<Button>(*low.Object(), "under", {100, 100}, {200, 200});
    under.AddListener([&] { clicks.push_back("under"); });
    auto& over = MakeBox<Button>(*high.Object(), "over", {150, 150}, {100, 100});
    over.AddListener([&] { clicks.push_back("over"); });
    // Made after `over` yet on the lower canvas, so the order of creation alone cannot give the
    // expected results.
    auto& child = MakeBox<Button>(*under.Object(), "child", {0, 0}, {50, 50});  // the child draws above its parent
    child.AddListener([&] { clicks.push_back("child"); });
    // A world sprite with a handler under everything.
    GetWorld().CreateObject("camera").AddComponent<engine::Camera>();
    auto& world = GetWorld().CreateObject("crate").AddComponent<engine::render::SpriteRenderer>();
    world.SetSize({20, 20});
    auto& worldButton = world.Object()->AddComponent<Button>();
    worldButton.AddListener([&] { clicks.push_back("world"); });
    Step();

    struct Case {
        Vector2 at;
        const char* expected;
    } cases[] = {{{200, 200}, "over"}, {{120, 280}, "under"}, {{110, 110}, "child"}, {{600, 500}, "world"}};
    for (const auto& c : cases) {
        // Cleared before each tap, so the comparison with a one-element list also fails when two
        // handlers hear the same tap.
        clicks.clear();
        Input().Tap(c.at);
        Step();
        EXPECT_EQ(clicks, (std::vector<std::string>{c.expected})) << c.at.x << "," << c.at.y;
    }

    // Not blocking raycasts: the pointer passes through to what is below.
    auto& group = over.Object()->AddComponent<CanvasGroup>();
    // The tap goes to (200, 200), where `over` won before. With the group letting rays through,
    // the next target down at that point is `under`.
    group.SetBlocksRaycasts(false);
    clicks.clear();
    Input().Tap({200, 200});
    Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"under"}));

    // Not interactable: the press stops there and nothing clicks.
    group.SetBlocksRaycasts(true);
    // Blocking is switched on again first, since this case needs `over` to be hit. The empty list
    // then shows that a disabled button keeps the click from `under` instead of handing it on.
    group.SetInteractable(false);
    Step();
    clicks.clear();
    Input().Tap({200, 200});
    Step();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(over.CurrentSelectionState(), SelectionState::Disabled);

    // A blocker over everything stops the canvases and the world alike.
    auto& top = MakeCanvas("blocker", 10);
    auto& blocker = GetWorld().CreateObject("blocker");
    blocker.SetParent(top.Object());
    blocker.AddComponent<RectTransform>();
    // Order 10 puts this canvas above those at 0 and 5. The two points tapped next clicked "under"
    // and "world" earlier, so silence at both shows that the blocker stops them.
    blocker.AddComponent<InputBlocker>();
    Step();
    for (Vector2 at : {Vector2{120, 280}, Vector2{600, 500}}) {
        clicks.clear();
        Input().Tap(at);
        Step();
        EXPECT_TRUE(clicks.empty());
    }
    // Switching the blocker off and getting the world's click back proves that the silence came
    // from it and not from something left over from the steps before.
    blocker.SetActive(false);
    Step();
    Input().Tap({600, 500});
    Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"world"}));
}

TEST_F(UiInputTest, ButtonsShowTheirStatesAndTogglesAndSlidersChange) {
    auto& canvas = MakeCanvas("canvas", 0);
    auto& button = MakeBox<Button>(*canvas.Object(), "button", {0, 0}, {100, 100});
    ColorBlock colors;
    colors.pressedColor = engine::Color{0.5f, 0.5f, 0.5f, 1};
    // Without a fade the pressed colour is in place after a single Step. With one, the tint read
    // below could still be on its way between two colours.
    colors.fadeDuration = 0;
    button.SetColors(colors);
    Step();
    // Press and release are split over two frames, because a Tap would be over before the pressed
    // state could be read.
    Input().Press({50, 50});
    Step();
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(button.TargetGraphic()->TintColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    Input().Release({50, 50});
    Step();
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Normal);

    auto& toggle = MakeBox<Toggle>(*canvas.Object(), "toggle", {200, 0}, {100, 100});
    std::vector<bool> changes;
    // The toggle starts switched on, so the first tap reports false and the second true. Each tap
    // has its own Step, and the list records the order of the changes.
    toggle.OnValueChanged.Connect([&](bool on) { changes.push_back(on); });
    Step();
    Input().Tap({250, 50});
    Step();
    Input().Tap({250, 50});
    Step();
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    auto& slider = MakeBox<Slider>(*canvas.Object(), "slider", {400, 0}, {200, 20});
    auto& fill = MakeBox(*slider.Object(), "fill", {0, 0}, {0, 0});
    // The fill has no size of its own. Its width comes from the anchors the slider moves, which is
    // why the test reads the anchor and not a width.
    slider.SetFillRect(fill.GetRectTransform());
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    Step();
    Input().Press({450, 10});  // a quarter along
    Step();
    EXPECT_FLOAT_EQ(slider.Value(), 3);  // 2.5 to the nearest whole number, to even
    Input().Move({580, 10});
    Input().Release({580, 10});
    Step();
    // The slider spans x = 400 to 600, so 580 is (580 - 400) / 200 = 0.9 of the way, and 0.9 x 10
    // gives 9. The fill's right anchor is the same share, 9 / 10.
    EXPECT_FLOAT_EQ(slider.Value(), 9);
    EXPECT_FLOAT_EQ(fill.GetRectTransform()->AnchorMax().x, 0.9f);
}

TEST_F(UiInputTest, CameraCanvasesFillTheirViewAndNestedCanvasesSortAsTheirOwnUnit) {
    auto& camera = GetWorld().CreateObject("ui camera").AddComponent<engine::Camera>();
    camera.SetOrthographicSize(300);
    // Moved far from the origin so that a canvas which ignored its camera would show: its left
    // edge would be at -400 instead of 600.
    camera.GetTransform().SetPosition({1000, 0, -10});
    auto& canvas = MakeCanvas("camera canvas", 0);
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    auto& scaler = canvas.Object()->AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({400, 300});
    // Matching by height gives the scale 600 / 300 = 2, so the 100 x 50 box covers 200 x 100
    // pixels.
    scaler.SetMatchWidthOrHeight(1);
    auto& box = MakeBox(*canvas.Object(), "box", {0, 0}, {100, 50});
    Step();
    const engine::Rect screen = CanvasSystem::ScreenRect(*box.GetRectTransform());
    EXPECT_NEAR(screen.x, 0, 0.01f);
    EXPECT_NEAR(screen.y, 0, 0.01f);
    EXPECT_NEAR(screen.width, 200, 0.01f);
    EXPECT_NEAR(screen.height, 100, 0.01f);
    // Reference pixels sit in the camera's world: its view is 800 x 600 units about (1000, 0).
    const auto corners = box.GetRectTransform()->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 600, 0.01f);
    EXPECT_NEAR(corners[0].y, -300, 0.01f);
    // Switched off so that its box does not turn up among the names collected from the frame
    // below.
    canvas.Object()->SetActive(false);

    auto& back = MakeCanvas("back", 0);
    MakeBox(*back.Object(), "raised", {0, 0}, {10, 10}).Object()->AddComponent<Canvas>();
    // With its own sorting, `raised` is compared by order 5 against the canvases at 0 and 3 and
    // leaves its parent's group. It was made before `sibling` and still comes last.
    back.Object()->FindChild("raised")->GetComponent<Canvas>()->SetOverrideSorting(true);
    back.Object()->FindChild("raised")->GetComponent<Canvas>()->SetSortingOrder(5);
    MakeBox(*back.Object(), "sibling", {0, 0}, {10, 10});
    auto& middle = MakeCanvas("middle", 3);
    MakeBox(*middle.Object(), "between", {0, 0}, {10, 10});
    Step();
    std::vector<std::string> order;
    for (const auto* item : engine::render::RenderSystem::Current().LastFrame().Sorted())
        if (item->ui) order.push_back(item->name);
    EXPECT_EQ(order, (std::vector<std::string>{"sibling", "between", "raised"}));
}

// Adds the list to the fixture. The content is 1000 high in a window of 300, so it can travel 700:
// its anchored y runs from 0 with the top showing to 700 with the bottom showing.
class ScrollTest : public UiInputTest {
protected:
    // A 200 x 300 viewport at (100, 100) over a column of 10 buttons 100 high.
    void SetUp() override {
        UiInputTest::SetUp();
        auto& canvas = MakeCanvas("canvas", 0);
        scroll = &MakeBox<ScrollRect>(*canvas.Object(), "list", {100, 100}, {200, 300});
        scroll->Object()->AddComponent<RectMask2D>();
        scroll->SetHorizontal(false);
        auto& object = GetWorld().CreateObject("content");
        object.SetParent(scroll->Object());
        content = &object.AddComponent<RectTransform>();
        // Anchored and pivoted at the viewport's top edge, so a positive anchored y moves the
        // content up. The width delta of 0 makes it as wide as the viewport.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        scroll->SetContent(content);
        for (int i = 0; i < 10; ++i) {
            auto& button = MakeBox<Button>(object, "row", {0, 900 - 100.0f * static_cast<float>(i)}, {200, 100});
            // The row number is captured by value, since the loop variable is gone by the time a
            // row is clicked. Row 0 sits at 900, the topmost place in the content.
            button.AddListener([this, i] { clicked.push_back(i); });
        }
        Step();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> clicked;
};

// The content's y is (1 - position) x 700, so 0.5 gives 350. No Step runs in the loop: the setter
// has to move the content at once.
TEST_F(ScrollTest, NormalisedPositionsPlaceTheContent) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);  // the top shows
    struct Case {
        float position, contentY;
    } cases[] = {{0, 700}, {0.5f, 350}, {1, 0}};
    for (const auto& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.position);
        EXPECT_NEAR(content->AnchoredPosition().y, c.contentY, 0.01f) << c.position;
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.position, 1e-4f);
    }
}

// At the start row 0 covers y = 300 to 400 on the screen and row 1 covers 200 to 300, so the tap
// at 250 lands on row 1.
TEST_F(ScrollTest, ATapClicksARowADragScrollsWithoutClickingAndTheEdgeSpringsBack) {
    Input().Tap({200, 250});  // the second row from the top
    Step();
    EXPECT_EQ(clicked, (std::vector<int>{1}));
    clicked.clear();

    // Drag up: the drag begins past the threshold (at 200) and the content follows it, no row clicks.
    Input().Press({200, 150});
    Step();
    for (int y : {200, 250, 300}) {
        Input().Move({200, static_cast<float>(y)});
        Step();
    }
    // The finger went 150 up, but the content counts from where the drag began: 300 - 200 = 100.
    EXPECT_NEAR(content->AnchoredPosition().y, 100, 0.01f);
    Input().Release({200, 300});
    Step();
    EXPECT_TRUE(clicked.empty());
    // Released moving: it glides on, slowing down, and stops.
    const float released = content->AnchoredPosition().y;
    EXPECT_GT(released, 100);
    EXPECT_GT(scroll->Velocity().y, 0);
    Step(300);
    // Compared for equality, so the glide has to end at exactly zero within the 300 frames and not
    // merely become very slow.
    EXPECT_EQ(scroll->Velocity().y, 0);
    const float rest = content->AnchoredPosition().y;
    EXPECT_GT(rest, released);
    EXPECT_LE(rest, 700.01f);

    // Pulled past the top, it stretches less than the finger moved and springs back.
    scroll->SetVerticalNormalizedPosition(1);
    Step();
    Input().Press({200, 350});
    Step();
    Input().Move({200, 250});
    Input().Move({200, 150});
    Step();
    const float pulled = content->AnchoredPosition().y;
    // The finger moved 200 down. The content must follow, but by less than that, and after the
    // release 120 frames are allowed for it to return to within half a pixel.
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200);
    Input().Release({200, 150});
    Step(120);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollTest, AWheelScrollsTheListUnderTheMouseBySensitivity) {
    scroll->SetScrollSensitivity(50);
    Input().Scroll({200, 250}, {0, -2});  // two steps down: what is below comes up
    Step();
    // Two steps of 50 move the content by 100. After the change to Clamped, five steps the other
    // way would lead to 100 - 250 = -150, and the content stops at 0.
    EXPECT_NEAR(content->AnchoredPosition().y, 100, 0.01f);
    Input().Scroll({600, 250}, {0, -2});  // not over the list
    Step();
    EXPECT_NEAR(content->AnchoredPosition().y, 100, 0.01f);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Input().Scroll({200, 250}, {0, 5});  // up past the top: held at it
    Step();
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.01f);
}

}  // namespace
