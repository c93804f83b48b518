/*
 * Checks where layout puts rectangles and which shapes image fills and tiles produce, by comparing
 * them with numbers worked out by hand in tables. The layout tests build a canvas and rectangles
 * under it, let a Step, a forced canvas update or an immediate rebuild run, and then read boxes
 * back through their world corners. The screen starts at 1000 x 500, the scaler's reference size,
 * so one layout unit is one pixel until a test changes the resolution. The geometry tests need no
 * world and call the shape functions directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/LayoutGroup.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using namespace engine::ui;

// Allows a hundredth of a unit on each axis. `what` is printed on failure and names the table row,
// which the line number alone would not tell inside a loop.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

class UiLayoutTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(1000, 500);
    }
    void TearDown() override {
        // The resolution outlives the fixture's world, and two tests here change it again on their
        // own, so it is put back however a test left it.
        engine::Screen::SetResolution(1080, 1920);
        EngineFixture::TearDown();
    }
    // An overlay canvas scaled with the screen against 1000 x 500 by height.
    Canvas& MakeCanvas(const char* name = "canvas") {
        auto& object = GetWorld().CreateObject(name);
        auto& canvas = object.AddComponent<Canvas>();
        auto& scaler = object.AddComponent<CanvasScaler>();
        scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1000, 500});
        // Matching by height makes the scale the screen's height / 500, whatever its width.
        scaler.SetMatchWidthOrHeight(1);
        return canvas;
    }
    // Sets the size but leaves anchors and pivot as the component starts them. Tests that need a
    // certain corner have to set them themselves.
    RectTransform& MakeRect(GameObject& parent, const char* name, Vector2 size) {
        auto& object = GetWorld().CreateObject(name);
        object.SetParent(&parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        return rect;
    }
    static Rect WorldBox(const RectTransform& rect) {
        // Corner 0 is the lower left and corner 2 the upper right. Two opposite corners describe
        // the box only as long as the rectangle is not rotated.
        const auto c = rect.GetWorldCorners();
        return Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
};

TEST_F(UiLayoutTest, RectanglesFollowTheirAnchorsPivotSizeAndPosition) {
    auto& canvas = MakeCanvas();
    // No frame runs in this test, so the canvas is brought to the screen's size here, before
    // rectangles that are anchored to it are measured.
    Canvas::ForceUpdateCanvases();
    // Second row as an example: the anchors meet at the screen's middle (500, 250), and with the
    // pivot at the lower left the position (10, 20) puts that corner at (510, 270). In the
    // stretched row the size delta is added to the span between the anchors: 1000 - 20 = 980 wide
    // and 500 - 20 = 480 high.
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect world;  // screen pixels, the canvas filling the 1000 x 500 screen
        Vector2 offsetMin, offsetMax;
    } cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {450, 225, 100, 50}, {-50, -25}, {50, 25}},
        {"pivot at the lower left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {10, 20}, {510, 270, 100, 50}, {10, 20}, {110, 70}},
        {"stretched, inset 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10, 980, 480}, {10, 10}, {-10, -10}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, -5}, {0, 415, 1000, 80}, {0, -85}, {0, -5}},
        {"right column, pivot right", {1, 0}, {1, 1}, {1, 0.5f}, {200, 0}, {-10, 0}, {790, 0, 200, 500}, {-210, 0}, {-10, 0}},
    };
    for (const auto& c : cases) {
        auto& rect = MakeRect(*canvas.Object(), c.what, {});
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);
        const Rect box = WorldBox(rect);
        ExpectNear({box.x, box.y}, {c.world.x, c.world.y}, c.what);
        ExpectNear({box.width, box.height}, {c.world.width, c.world.height}, c.what);
        // Offsets are the distances of the lower left and upper right corners from their own
        // anchors. For the top strip the upper edge is 5 below the anchor and the lower edge 80
        // further down, hence -5 and -85.
        ExpectNear(rect.OffsetMin(), c.offsetMin, c.what);
        ExpectNear(rect.OffsetMax(), c.offsetMax, c.what);
        // Setting the offsets back gives the same rectangle.
        rect.SetOffsetMin(c.offsetMin);
        // The offsets written are the ones just read, so size and position must come out as they
        // went in. This checks that both ways of describing a rectangle agree.
        rect.SetOffsetMax(c.offsetMax);
        ExpectNear(rect.SizeDelta(), c.sizeDelta, c.what);
        ExpectNear(rect.AnchoredPosition(), c.anchoredPosition, c.what);
    }
}

// The width asks for one scale and the height for another, and the weight blends them in a
// straight line: at 1600 x 900 they are 2 and 1.5, and a weight of 0.5 gives 1.75. At 800 x 600
// both are 1, so the weight makes no difference.
TEST_F(UiLayoutTest, TheScalerMatchesWidthOrHeightByItsWeight) {
    struct Case {
        Vector2 screen;
        float match;
        ScreenMatchMode mode;
        float scale;
    } cases[] = {
        {{1600, 900}, 0, ScreenMatchMode::MatchWidthOrHeight, 2.0f},    // fits the width: 1600 / 800
        {{1600, 900}, 1, ScreenMatchMode::MatchWidthOrHeight, 1.5f},    // fits the height: 900 / 600
        {{1600, 900}, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 1.75f},
        {{1600, 900}, 0, ScreenMatchMode::Shrink, 1.5f},                // never above the height's
        {{1600, 900}, 1, ScreenMatchMode::Expand, 1.5f},
        {{600, 900}, 0, ScreenMatchMode::Expand, 1.5f},                 // never below the height's
        {{600, 900}, 0, ScreenMatchMode::MatchWidthOrHeight, 0.75f},
        {{800, 600}, 0.3f, ScreenMatchMode::MatchWidthOrHeight, 1.0f},
    };
    for (const auto& c : cases) {
        // The scaler belongs to no object here. ScaleFor takes the screen as an argument, so
        // neither the fixture's resolution nor a canvas plays a part.
        CanvasScaler scaler;
        scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({800, 600});
        scaler.SetMatchWidthOrHeight(c.match);
        scaler.SetScreenMatchMode(c.mode);
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // The factor is the blended scale relative to the height's: (1600 / 800) / (900 / 600) = 2 /
    // 1.5 = 1.3333.
    EXPECT_NEAR(CanvasScaler::MatchFactor({1600, 900}, {800, 600}, 0, ScreenMatchMode::MatchWidthOrHeight), 1.3333333f, 1e-6f);
}

TEST_F(UiLayoutTest, AResizedWindowReLaysTheCanvasOutInTheNextFrame) {
    auto& canvas = MakeCanvas();
    auto& bar = MakeRect(*canvas.Object(), "bar", {0, 100});
    // Stretched along the top edge with a width delta of 0, the bar follows the canvas in width
    // and keeps its height of 100 reference units.
    bar.SetAnchorMin({0, 1});
    bar.SetAnchorMax({1, 1});
    bar.SetPivot({0.5f, 1});
    Step();
    EXPECT_EQ(WorldBox(bar), (Rect{0, 400, 1000, 100}));
    // Only the resolution changes, and no rebuild is asked for: the Step alone has to notice it.
    // At scale 2 the bar is 200 pixels high, so its lower edge lies at 1000 - 200 = 800.
    engine::Screen::SetResolution(2000, 1000);  // twice the size: scale 2
    Step();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2);
    EXPECT_EQ(WorldBox(bar), (Rect{0, 800, 2000, 200}));
    engine::Screen::SetResolution(500, 1000);  // portrait, matched by height: scale 2, 250 reference pixels wide
    Step();
    EXPECT_EQ(WorldBox(bar), (Rect{0, 800, 500, 200}));
    // The canvas measures itself in reference units: 500 pixels / 2 = 250.
    EXPECT_FLOAT_EQ(canvas.Object()->GetComponent<RectTransform>()->GetRect().width, 250);
}

// A world-space canvas under a plain object (the kitchen's wall, a visitor's
// figure) stands where its transform puts it, at its own size, however the
// screen changes: the screen is no rectangle above it. It once counted its
// place from the screen's middle and moved off with a resized window.
TEST_F(UiLayoutTest, AWorldCanvasStaysWhereItStandsWhenTheScreenChanges) {
    auto& room = GetWorld().CreateObject("room");
    room.GetTransform().SetPosition({3, 1, 0});
    auto& object = GetWorld().CreateObject("wall");
    object.SetParent(&room);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta({2400, 1000});
    // The room stands at (3, 1), so the wall's place in the world is (3, 1 - 2) = (3, -1), which
    // is checked after each change of the screen.
    object.GetTransform().SetLocalPosition({0, -2, 0});
    object.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    object.AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
    auto& picture = MakeRect(object, "picture", {0, 0});
    picture.SetAnchorMin({0, 0});
    picture.SetAnchorMax({1, 1});
    // The first size is the one from SetUp and serves as the starting point. The others differ
    // from it in width, height and proportion.
    for (const Vector2 screen : {Vector2{1000, 500}, Vector2{1280, 720}, Vector2{1100, 700}}) {
        engine::Screen::SetResolution(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Step();
        const auto at = object.GetTransform().Position();
        EXPECT_NEAR(at.x, 3, 1e-4f) << screen.x << " x " << screen.y;
        EXPECT_NEAR(at.y, -1, 1e-4f) << screen.x << " x " << screen.y;
        // The rectangle is in the object's own units about its centred pivot, so the scale of 0.01
        // does not show in it: half of 2400 x 1000 gives the corner (-1200, -500).
        EXPECT_EQ(rect.GetRect(), (Rect{-1200, -500, 2400, 1000}));
        EXPECT_EQ(picture.GetRect(), (Rect{-1200, -500, 2400, 1000})) << "its children fill it";
    }
}

// Padding is 10, spacing 5, and the children are 50 and 30 wide. Centred in the row, they take 50
// + 5 + 30 = 85 of the inner 380, so the first starts at 10 + 295 / 2 = 157.5. Controlled and
// expanded, each gets (380 - 5) / 2 = 187.5, whatever its own size was.
TEST_F(UiLayoutTest, LayoutGroupsPlaceTheirChildren) {
    auto& canvas = MakeCanvas();
    Canvas::ForceUpdateCanvases();
    struct Case {
        const char* what;
        bool vertical, control, expand;
        TextAnchor alignment;
        std::vector<Rect> boxes;  // each child's box in the 400 x 100 row (or 100 x 400 column), from the lower left
    } cases[] = {
        {"row, sizes kept, upper left", false, false, false, TextAnchor::UpperLeft, {{10, 40, 50, 50}, {65, 60, 30, 30}}},
        {"row, sizes kept, centred", false, false, false, TextAnchor::MiddleCenter, {{157.5f, 25, 50, 50}, {212.5f, 35, 30, 30}}},
        {"row, controlled and expanded", false, true, true, TextAnchor::UpperLeft, {{10, 10, 187.5f, 80}, {202.5f, 10, 187.5f, 80}}},
        {"column, sizes kept", true, false, false, TextAnchor::UpperLeft, {{10, 340, 50, 50}, {10, 305, 30, 30}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        auto& holder = MakeRect(*canvas.Object(), c.what, c.vertical ? Vector2{100, 400} : Vector2{400, 100});
        holder.SetPivot({0, 0});
        // The holder's anchors are still at the canvas's middle, so half the screen is taken off
        // on each axis. With its corner at (0, 0), the children's world boxes can be compared with
        // the table directly.
        holder.SetAnchoredPosition({-500, -250});  // the lower left corner of the screen
        HorizontalOrVerticalLayoutGroup* group = nullptr;
        if (c.vertical)
            group = &holder.Object()->AddComponent<VerticalLayoutGroup>();
        else
            group = &holder.Object()->AddComponent<HorizontalLayoutGroup>();
        group->SetPadding({10, 10, 10, 10});
        group->SetSpacing(5);
        group->SetChildAlignment(c.alignment);
        group->SetChildControlWidth(c.control);
        group->SetChildControlHeight(c.control);
        group->SetChildForceExpandWidth(c.expand);
        group->SetChildForceExpandHeight(c.expand);
        // Made in the order in which the group is to place them. The index into this list is also
        // the index into the row's expected boxes.
        std::vector<RectTransform*> children{&MakeRect(*holder.Object(), "a", {50, 50}), &MakeRect(*holder.Object(), "b", {30, 30})};
        // Lays the holder out at once, without a Step. It comes after the settings and the
        // children, as the boxes are read straight afterwards.
        LayoutRebuilder::ForceRebuildLayoutImmediate(holder);
        for (size_t i = 0; i < children.size(); ++i) {
            const Rect box = WorldBox(*children[i]);
            ExpectNear({box.x, box.y}, {c.boxes[i].x, c.boxes[i].y}, c.what);
            ExpectNear({box.width, box.height}, {c.boxes[i].width, c.boxes[i].height}, c.what);
        }
        holder.Object()->SetActive(false);
        ++n;
    }
    // Makes sure that the loop went through the four rows of the table.
    EXPECT_EQ(n, 4);
}

// The inner width is 230 - 10 = 220. Two cells with their gap need 210 and a third would need 320,
// so five cells make three rows.
TEST_F(UiLayoutTest, AGridFillsRowsAndAFitterSizesItsContent) {
    auto& canvas = MakeCanvas();
    auto& content = MakeRect(*canvas.Object(), "content", {230, 0});
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({0, 1});
    // Hung by its upper left corner, the content grows downwards when the fitter sets its height,
    // and its top stays at 500.
    content.SetPivot({0, 1});
    auto& grid = content.Object()->AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 20});
    grid.SetPadding({5, 5, 5, 5});
    auto& fitter = content.Object()->AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&MakeRect(*content.Object(), "cell", {}));
    Step();
    // Two columns fit in 230: three rows of 50 with 20 between, and the padding.
    EXPECT_FLOAT_EQ(content.GetRect().height, 5 + 50 * 3 + 20 * 2 + 5);
    // The first row's lower edge is 500 - 5 - 50 = 445, and each further row lies 50 + 20 = 70
    // below. The second column starts at 5 + 100 + 10 = 115.
    const Vector2 expected[] = {{5, 445}, {115, 445}, {5, 375}, {115, 375}, {5, 305}};
    for (int i = 0; i < 5; ++i) {
        const Rect box = WorldBox(*cells[static_cast<size_t>(i)]);
        ExpectNear({box.x, box.y}, expected[i], "cell");
        ExpectNear({box.width, box.height}, {100, 50}, "cell size");
    }
}

// Adds up the cross products of neighbouring points, the last one joined to the first, and halves
// the sum. Its sign depends on the direction of the outline, and fabs drops it, so clockwise and
// counter-clockwise fans compare alike. The triangle (0, 0), (1, 0), (0, 1) gives 1 / 2.
float Area(const std::vector<Vector2>& fan) {
    float area = 0;
    for (size_t i = 0; i < fan.size(); ++i) {
        const Vector2 a = fan[i], b = fan[(i + 1) % fan.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return std::fabs(area) / 2;
}

// The shapes lie in a unit square, so the area is the share filled. An eighth of a turn clockwise
// from the middle of the bottom edge is the triangle between the centre, (0.5, 0) and the corner
// (0, 0), with the area 0.5 x 0.5 / 2 = 0.125.
TEST(ImageGeometryTest, FillsCoverTheirShareFromTheirOrigin) {
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        float area;
        Vector2 second;  // where the fan's edge starts
        Vector2 last;    // and where it ends
    } cases[] = {
        {"bar from the left", FillMethod::Horizontal, 0, 0.3f, true, 0.3f, {0.3f, 0}, {0, 1}},
        {"bar from the right", FillMethod::Horizontal, 1, 0.25f, true, 0.25f, {1, 0}, {0.75f, 1}},
        {"bar from the top", FillMethod::Vertical, 1, 0.5f, true, 0.5f, {1, 0.5f}, {0, 1}},
        {"quarter of a full turn from the top, clockwise", FillMethod::Radial360, 2, 0.25f, true, 0.25f, {0.5f, 1}, {1, 0.5f}},
        {"quarter from the top, counter-clockwise", FillMethod::Radial360, 2, 0.25f, false, 0.25f, {0.5f, 1}, {0, 0.5f}},
        {"eighth from the bottom reaches a corner", FillMethod::Radial360, 0, 0.125f, true, 0.125f, {0.5f, 0}, {0, 0}},
        {"three quarters from the left", FillMethod::Radial360, 3, 0.75f, true, 0.75f, {0, 0.5f}, {0.5f, 0}},
        {"whole turn", FillMethod::Radial360, 0, 1, true, 1, {0.5f, 0}, {0.5f, 0}},
        {"half of a half turn on the bottom edge", FillMethod::Radial180, 0, 0.5f, true, 0.5f, {0, 0}, {0.5f, 1}},
        {"half of a quarter turn about the lower left", FillMethod::Radial90, 0, 0.5f, true, 0.5f, {0, 1}, {1, 1}},
        {"a quarter turn about the top right, counter-clockwise", FillMethod::Radial90, 2, 1, false, 1, {0, 1}, {1, 0}},
    };
    for (const auto& c : cases) {
        const auto fan = ImageGeometry::FillShape(c.method, c.origin, c.amount, c.clockwise);
        // Has to stop the test on failure, because the checks below read the second and the last
        // point of the fan.
        ASSERT_GE(fan.size(), 3u) << c.what;
        EXPECT_NEAR(Area(fan), c.area, 1e-4f) << c.what;
        EXPECT_NEAR(fan[1].x, c.second.x, 1e-4f) << c.what;
        EXPECT_NEAR(fan[1].y, c.second.y, 1e-4f) << c.what;
        EXPECT_NEAR(fan.back().x, c.last.x, 1e-4f) << c.what;
        EXPECT_NEAR(fan.back().y, c.last.y, 1e-4f) << c.what;
    }
    // A fill of nothing gives no points at all, and an amount below zero counts as nothing.
    EXPECT_TRUE(ImageGeometry::FillShape(FillMethod::Radial360, 0, 0, true).empty());
    EXPECT_TRUE(ImageGeometry::FillShape(FillMethod::Horizontal, 0, -1, true).empty());
}

// 250 / 100 needs three columns and 120 / 100 two rows, hence six tiles, listed row by row from
// the bottom. Index 2 is the end of the first row and 5 the end of the second. The share tells how
// much of the picture a cut tile shows: 50 / 100 across and 20 / 100 up.
TEST(ImageGeometryTest, TilesRepeatFromTheLowerLeftAndCutTheLastRowAndColumn) {
    const auto tiles = ImageGeometry::Tiles({250, 120}, {100, 100});
    ASSERT_EQ(tiles.size(), 6u);
    EXPECT_EQ(tiles[2].box, (Rect{200, 0, 50, 100}));
    EXPECT_EQ(tiles[2].share, (Vector2{0.5f, 1}));
    EXPECT_EQ(tiles[5].box, (Rect{200, 100, 50, 20}));
    EXPECT_EQ(tiles[5].share, (Vector2{0.5f, 0.2f}));
    // Too many tiles stretch one instead.
    EXPECT_EQ(ImageGeometry::Tiles({1e6f, 1e6f}, {1, 1}).size(), 1u);
}

}  // namespace
