#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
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
        engine::Screen::SetResolution(1080, 1920);
        EngineFixture::TearDown();
    }
    HeadlessInputBackend& Input() { return *InputSystem::Current().Headless(); }

    // A box of the world drawn at (x, y) with a listener that records its taps by name.
    GameObject& Station(const std::string& name, Vector2 at, Vector2 size, int order, GameObject* parent = nullptr) {
        auto& object = GetWorld().CreateObject(name);
        if (parent) object.SetParent(parent);
        object.GetTransform().SetLocalPosition({at.x, at.y, 0});
        auto& sprite = object.AddComponent<engine::render::SpriteRenderer>();
        sprite.SetSize(size);
        sprite.SetSortingOrder(order);
        Listen(object.AddComponent<TapListener>(), name);
        return object;
    }
    void Listen(TapListener& listener, const std::string& name) {
        listener.OnTap.Connect([this, name](const PointerEventData&) { taps.push_back(name); });
    }
    // Taps at the screen pixel on the frame after the one that drew the scene.
    std::vector<std::string> TapAt(Vector2 pixel) {
        taps.clear();
        Step();
        Input().Tap(pixel);
        Step();
        return taps;
    }

    engine::Camera* camera = nullptr;
    std::vector<std::string> taps;
};

TEST_F(WorldInputTest, ATapOnADrawnObjectReachesItsListenerOnce) {
    Station("provider", {-2, 0}, {1, 1}, 0);
    Station("plate", {2, 0}, {1, 1}, 0);
    EXPECT_EQ(TapAt({300, 500}), (std::vector<std::string>{"provider"}));
    EXPECT_EQ(TapAt({740, 540}), (std::vector<std::string>{"plate"}));
    EXPECT_TRUE(TapAt({500, 500}).empty()) << "between the stations";
    EXPECT_TRUE(TapAt({300, 651}).empty()) << "just above the provider";
}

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
        Step();
    }
}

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
    Station("provider", {0, 0}, {4, 4}, 100);
    auto& button = GetWorld().CreateObject("button");
    auto& rect = button.AddComponent<engine::RectTransform>();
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
    camera->Object()->GetTransform().SetLocalPosition({20, 0, -10});
    EXPECT_TRUE(TapAt({500, 500}).empty());
    camera->Object()->GetTransform().SetLocalPosition({0, 0, -10});
    EXPECT_EQ(TapAt({500, 500}), (std::vector<std::string>{"provider"}));
}

}  // namespace
