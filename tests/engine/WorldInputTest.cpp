/*
 * Taps screen pixels over objects in the world and checks whose listener hears them, then tests
 * the polygon functions behind the zones on their own. A camera showing ten units on a 1000 x 1000
 * screen ties the two measures together: a world point is (pixel - 500) / 100 on each axis.
 * Listeners add their names to one shared list, which the tap helper empties before each tap and
 * returns afterwards, so a test can compare who was reached and how often.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PolygonCollider2D.h"
#include "engine/input/TapListener.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

// Pointers on objects the cameras draw: the kitchen's stations are such objects.
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace engine::input;

class WorldInputTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(1000, 1000);
        camera = &GetWorld().CreateObject("Main Camera").AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5);  // 100 pixels a unit, the origin at (500, 500)
    }
    void TearDown() override {
        // Put back because the resolution is not part of the fixture's world and would otherwise
        // reach the next test.
        engine::Screen::SetResolution(1080, 1920);
        EngineFixture::TearDown();
    }
    HeadlessInputBackend& Input() { return *InputSystem::Current().Headless(); }

    // A box of the world drawn at (x, y) with a listener that records its taps by name.
    GameObject& Station(const std::string& name, Vector2 at, Vector2 size, int order, GameObject* parent = nullptr) {
        auto& object = GetWorld().CreateObject(name);
        // The parent comes first, since the position set next is local and is meant relative to
        // it.
        if (parent) object.SetParent(parent);
        object.GetTransform().SetLocalPosition({at.x, at.y, 0});
        auto& sprite = object.AddComponent<engine::render::SpriteRenderer>();
        sprite.SetSize(size);
        sprite.SetSortingOrder(order);
        Listen(object.AddComponent<TapListener>(), name);
        return object;
    }
    void Listen(TapListener& listener, const std::string& name) {
        // The name is copied into the handler. The parameter is a reference to the caller's
        // string, which may be gone when a tap arrives.
        listener.OnTap.Connect([this, name](const PointerEventData&) { taps.push_back(name); });
    }
    // Taps at the screen pixel on the frame after the one that drew the scene.
    std::vector<std::string> TapAt(Vector2 pixel) {
        // The first Step gives changes made just before the call, such as a disabled listener or a
        // moved camera, a frame to be drawn in. The second one handles the tap. The list is
        // emptied ahead of both.
        taps.clear();
        Step();
        Input().Tap(pixel);
        Step();
        return taps;
    }

    engine::Camera* camera = nullptr;
    std::vector<std::string> taps;
};

// The provider covers the pixels 250 to 350 across and 450 to 550 up, the plate 650 to 750 across
// at the same height. The tap at (740, 540) is off the plate's centre, close to its corner.
// Comparing whole lists also catches a listener that is called twice.
TEST_F(WorldInputTest, ATapOnADrawnObjectReachesItsListenerOnce) {
    Station("provider", {-2, 0}, {1, 1}, 0);
    Station("plate", {2, 0}, {1, 1}, 0);
    EXPECT_EQ(TapAt({300, 500}), (std::vector<std::string>{"provider"}));
    EXPECT_EQ(TapAt({740, 540}), (std::vector<std::string>{"plate"}));
    EXPECT_TRUE(TapAt({500, 500}).empty()) << "between the stations";
    EXPECT_TRUE(TapAt({300, 651}).empty()) << "just above the provider";
}

// `lower` covers 400 to 600 across and `upper` 450 to 650, so 560 lies in both and 420 in `lower`
// alone.
TEST_F(WorldInputTest, OverlappingObjectsGiveTheTapToTheTopmostDrawn) {
    struct Case {
        int lowerOrder, upperOrder;
        const char* expected;
    };
    for (const Case& c : {Case{0, 1, "upper"}, Case{1, 0, "lower"}, Case{0, 0, "upper"}}) {
        // With equal orders the later sibling is drawn over the earlier one.
        auto& lower = Station("lower", {0, 0}, {2, 2}, c.lowerOrder);
        auto& upper = Station("upper", {0.5f, 0}, {2, 2}, c.upperOrder);
        EXPECT_EQ(TapAt({560, 500}), (std::vector<std::string>{c.expected})) << c.lowerOrder << " under " << c.upperOrder;
        EXPECT_EQ(TapAt({420, 500}), (std::vector<std::string>{"lower"})) << "where only the lower one is";
        GetWorld().Destroy(lower);
        GetWorld().Destroy(upper);
        // Lets a frame pass after the pair is destroyed, so that the next round, which uses the
        // same names, does not meet the old objects.
        Step();
    }
}

// The machine draws nothing itself. Its body covers (350, 375) to (650, 425) and has no listener,
// so the tap there goes up to the parent. The search starts at the object that was hit and ends at
// the first enabled listener, which is why disabling the slot's hands its taps to the machine.
TEST_F(WorldInputTest, APartDrawnByAChildTakesTheTapForItsListeningParent) {
    auto& machine = GetWorld().CreateObject("machine");
    Listen(machine.AddComponent<TapListener>(), "machine");
    auto& body = GetWorld().CreateObject("body");
    body.SetParent(&machine);
    body.GetTransform().SetLocalPosition({0, -1, 0});
    body.AddComponent<engine::render::QuadRenderer>().SetSize({3, 0.5f});
    auto& slot = Station("slot", {1, 0}, {0.5f, 0.5f}, 1, &machine);
    EXPECT_EQ(TapAt({500, 400}), (std::vector<std::string>{"machine"}));
    EXPECT_EQ(TapAt({600, 500}), (std::vector<std::string>{"slot"})) << "the slot's own listener is nearer";
    slot.GetComponent<TapListener>()->SetEnabled(false);
    EXPECT_EQ(TapAt({600, 500}), (std::vector<std::string>{"machine"})) << "a slot without a live listener is part of its machine";
}

TEST_F(WorldInputTest, UserInterfaceAboveTheWorldTakesTheTapFirst) {
    // The high sorting order is there on purpose: it must not lift a world object above the
    // interface.
    Station("provider", {0, 0}, {4, 4}, 100);
    auto& button = GetWorld().CreateObject("button");
    auto& rect = button.AddComponent<engine::RectTransform>();
    // The button has no parent, so its anchors are shares of the screen: 0.4 and 0.6 of 1000 put
    // them at pixels 400 and 600.
    rect.SetAnchorMin({0.4f, 0.4f});
    rect.SetAnchorMax({0.6f, 0.6f});
    Listen(button.AddComponent<TapListener>(), "button");
    EXPECT_EQ(TapAt({500, 500}), (std::vector<std::string>{"button"}));
    EXPECT_EQ(TapAt({350, 350}), (std::vector<std::string>{"provider"}));
    button.SetActive(false);
    EXPECT_EQ(TapAt({500, 500}), (std::vector<std::string>{"provider"}));
}

TEST_F(WorldInputTest, AnObjectOutsideTheCamerasViewIsNotHit) {
    Station("provider", {0, 0}, {1, 1}, 0);
    // The middle of the screen now shows the world at x = 20, and the view reaches from 15 to 25,
    // far from the provider at 0. Moving the camera back makes the same pixel hit again.
    camera->Object()->GetTransform().SetLocalPosition({20, 0, -10});
    EXPECT_TRUE(TapAt({500, 500}).empty());
    camera->Object()->GetTransform().SetLocalPosition({0, 0, -10});
    EXPECT_EQ(TapAt({500, 500}), (std::vector<std::string>{"provider"}));
}

// A polygon zone on a station: the zone, not the picture, is what a tap hits.
TEST_F(WorldInputTest, AStationWithAPolygonZoneIsHitInsideItsZoneOnly) {
    // Lies under the whole scene, from pixel 100 to 900, so that a tap which misses the bin is
    // heard by someone and the miss can be told from a lost tap.
    Station("floor", {0, 0}, {8, 8}, 0);
    auto& bin = Station("bin", {0, 0}, {2, 2}, 1);
    // A triangle over the picture's left half, its point reaching a unit past the picture's top.
    bin.AddComponent<PolygonCollider2D>().SetPath(0, {{-1, -1}, {0, -1}, {-1, 2}});
    struct Case {
        const char* what;
        Vector2 pixel;
        const char* expected;
    } cases[] = {
        {"inside the zone, on the picture", {420, 430}, "bin"},
        {"on the picture, outside the zone", {580, 560}, "floor"},
        {"inside the zone, above the picture", {402, 680}, "bin"},
        {"on the zone's border", {450, 400}, "bin"},
        {"outside both", {700, 300}, "floor"},
    };
    for (const Case& c : cases) EXPECT_EQ(TapAt(c.pixel), (std::vector<std::string>{c.expected})) << c.what;
    // In pixels the zone's corners were (400, 400), (500, 400) and (400, 700), which left (580,
    // 560) outside. Disabled, the zone no longer counts and the picture's own box, 400 to 600, is
    // used again.
    bin.GetComponent<PolygonCollider2D>()->SetEnabled(false);
    EXPECT_EQ(TapAt({580, 560}), (std::vector<std::string>{"bin"})) << "without its zone the picture is hit";
}

// The zone covers 300 to 700 on both axes and `other` 550 to 650 across, 450 to 550 up. At (600,
// 500) both are hit and the sorting orders decide, while (400, 650) lies in the zone alone.
TEST_F(WorldInputTest, AZoneStandsInTheDrawingOrderWhereItsObjectDraws) {
    struct Case {
        int zoneOrder, otherOrder;
        const char* expected;
    };
    for (const Case& c : {Case{0, 1, "other"}, Case{1, 0, "zoned"}}) {
        auto& zoned = Station("zoned", {0, 0}, {1, 1}, c.zoneOrder);
        zoned.AddComponent<PolygonCollider2D>().SetPath(0, {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}});
        auto& other = Station("other", {1, 0}, {1, 1}, c.otherOrder);
        EXPECT_EQ(TapAt({600, 500}), (std::vector<std::string>{c.expected})) << c.zoneOrder;
        EXPECT_EQ(TapAt({400, 650}), (std::vector<std::string>{"zoned"})) << "the zone alone, past its picture";
        GetWorld().Destroy(zoned);
        GetWorld().Destroy(other);
        Step();
    }
    // A zone on an object that draws nothing lies below every drawing.
    auto& hidden = GetWorld().CreateObject("hidden");
    Listen(hidden.AddComponent<TapListener>(), "hidden");
    auto& zone = hidden.AddComponent<PolygonCollider2D>();
    // The offset moves the triangle to (1, -1), (3, -1), (2, 1) in the world. Without it the
    // origin would be inside, which the last tap of this test rules out.
    zone.SetOffset({2, 0});
    zone.SetPath(0, {{-1, -1}, {1, -1}, {0, 1}});
    // Even an order of -50 is enough to be above the zone, because the hidden object has no
    // drawing that could give it a place.
    Station("over", {2, 0}, {0.5f, 0.5f}, -50);
    EXPECT_EQ(TapAt({700, 500}), (std::vector<std::string>{"over"}));
    EXPECT_EQ(TapAt({700, 430}), (std::vector<std::string>{"hidden"}));
    EXPECT_TRUE(TapAt({500, 500}).empty()) << "the zone's path lies around its offset";
}

// The slot covers 375 to 425 across and lies inside the machine's zone as well. The machine's lamp
// has order 10 and the slot order 1, yet the lamp must not pull the whole zone above the slot. On
// the lamp itself, which has no listener, the tap goes to the machine.
TEST_F(WorldInputTest, ASlotWithItsOwnListenerInsideItsMachinesZoneKeepsItsTaps) {
    auto& machine = Station("machine", {0, 0}, {3, 1}, 0);
    machine.AddComponent<PolygonCollider2D>().SetPath(0, {{-1.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 1}, {-1.5f, 1}});
    // The machine draws over the slot elsewhere: its lamp, high in the order.
    auto& lamp = GetWorld().CreateObject("lamp");
    lamp.SetParent(&machine);
    lamp.GetTransform().SetLocalPosition({1, 0.5f, 0});
    auto& light = lamp.AddComponent<engine::render::SpriteRenderer>();
    light.SetSize({0.4f, 0.4f});
    light.SetSortingOrder(10);
    Station("slot", {-1, 0}, {0.5f, 0.5f}, 1, &machine);
    EXPECT_EQ(TapAt({400, 500}), (std::vector<std::string>{"slot"}));
    EXPECT_EQ(TapAt({500, 500}), (std::vector<std::string>{"machine"}));
    EXPECT_EQ(TapAt({600, 550}), (std::vector<std::string>{"machine"})) << "the lamp is the machine's";
}

// The path is an L: a foot of 2 x 1 with an upright of 1 x 1 on its left half. Points on an edge
// or a corner count as inside, and the direction of the path does not matter. With two points, (1,
// 1) lies right on the line between them and is still outside, as fewer than three points enclose
// nothing.
TEST(PolygonZoneTest, APointIsInsideAPathByItsOutline) {
    const std::vector<Vector2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    std::vector<Vector2> clockwise(ell.rbegin(), ell.rend());
    struct Case {
        const char* what;
        std::vector<Vector2> path;
        Vector2 point;
        bool inside;
    } cases[] = {
        {"in the foot", ell, {1.5f, 0.5f}, true},
        {"in the upright", ell, {0.5f, 1.5f}, true},
        {"in the notch", ell, {1.5f, 1.5f}, false},
        {"on an edge", ell, {1, 0}, true},
        {"on an inner corner", ell, {1, 1}, true},
        {"outside", ell, {-0.1f, 1}, false},
        {"a clockwise path", clockwise, {1.5f, 0.5f}, true},
        {"a clockwise path's notch", clockwise, {1.5f, 1.5f}, false},
        {"two points enclose nothing", {{0, 0}, {2, 2}}, {1, 1}, false},
        {"no points", {}, {0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PolygonCollider2D::PathContains(c.path, c.point), c.inside) << c.what;
}

TEST(PolygonZoneTest, AnOutlineIsFilledByTrianglesThatCoverItOnce) {
    const std::vector<Vector2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (const auto& path : {ell, std::vector<Vector2>(ell.rbegin(), ell.rend())}) {
        const auto triangles = PolygonCollider2D::Triangulate(path);
        // An outline of n points is cut into n - 2 triangles with three indices each: 12 indices
        // for these six points. The loop reads them in threes and relies on this count.
        ASSERT_EQ(triangles.size(), 3u * (path.size() - 2));
        float area = 0;
        for (size_t i = 0; i < triangles.size(); i += 3) {
            const Vector2 a = path[triangles[i]], b = path[triangles[i + 1]], c = path[triangles[i + 2]];
            // Half the cross product of two sides is the triangle's area, and abs makes it
            // independent of the direction. The L has the area 2 + 1 = 3: a sum above that would
            // mean an overlap or a triangle reaching outside, a sum below it a gap.
            area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
            const Vector2 middle{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
            // The sum alone could hide an overlap that makes up for a gap, so the centre of each
            // triangle must also lie inside the outline. In the notch of the L it would not.
            EXPECT_TRUE(PolygonCollider2D::PathContains(path, middle)) << "a triangle outside the outline";
        }
        EXPECT_NEAR(area, 3, 1e-5);
    }
    // Two points give no triangle, and the result is an empty list.
    EXPECT_TRUE(PolygonCollider2D::Triangulate({{0, 0}, {1, 1}}).empty());
}

}  // namespace
