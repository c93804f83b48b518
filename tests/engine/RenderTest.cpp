/*
 * Runs the engine one simulated frame at a time and checks what it would draw, how pointer presses
 * are routed and how picture headers are read. The scene tests build cameras and renderers in the
 * fixture's world, step a frame and inspect the draw list that the headless renderer kept, so
 * positions are exact pixels on a 1000 x 500 screen. Reading a frame also moves time on, which
 * matters wherever an animation or effect is measured. The picture tests at the end need no world:
 * they feed encoded or hand-built bytes to the header reader and the decoder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/UIParticleSystem.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StandIn.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/text/WorldText.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using namespace engine::render;

// Fixes the screen size and the sorting layers that the expected numbers and orders below rely on.
// The helpers name each object, and the draw items carry that name, which is how the tests
// recognise them.
class RenderTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // With a camera at the origin, size 5 gives 500 / (2 * 5) = 50 pixels a unit and size 2.5
        // gives 100. The expected rectangles are worked out from these two scales.
        engine::Screen::SetResolution(1000, 500);
        // Listed from back to front: "Background" draws first and "Front" last, whatever the
        // orders within them.
        SortingLayers::Define({"Background", "Default", "Front"});
    }
    void TearDown() override {
        // The layers are set through a static call rather than on the world, so they are emptied
        // here and not left for the next test.
        SortingLayers::Define({});
        EngineFixture::TearDown();
    }

    Camera& MakeCamera(const std::string& name, float depth = 0) {
        auto& camera = GetWorld().CreateObject(name).AddComponent<Camera>();
        camera.SetDepth(depth);
        return camera;
    }
    SpriteRenderer& MakeSprite(const std::string& name, const std::string& layer, int order,
                               GameObject* parent = nullptr) {
        auto& object = GetWorld().CreateObject(name);
        if (parent) object.SetParent(parent);
        auto& sprite = object.AddComponent<SpriteRenderer>();
        sprite.SetSortingLayerName(layer);
        sprite.SetSortingOrder(order);
        return sprite;
    }
    // Steps one frame and returns that frame's list, so changes made before the call are visible
    // in it. A second call moves time on again; take copies of values that must be compared across
    // frames.
    const DrawList& Frame() {
        Step();
        return RenderSystem::Current().Headless()->LastFrame();
    }
    // The names of the drawn shapes (stand-in labels left out), in drawing order.
    std::vector<std::string> ShapeOrder() {
        std::vector<std::string> names;
        // Sorted() gives the drawing order, whereas Items() is used below where the order does not
        // matter.
        for (const DrawItem* item : Frame().Sorted())
            if (item->kind != DrawItem::Kind::Text) names.push_back(item->name);
        return names;
    }
};

// Each case gives one world point and the pixel it must land on, then goes back through the
// inverse conversions to see that nothing is lost. For the third case, 50 pixels a unit puts (10,
// -5) at 500 + 10 * 50 = 1000 and 250 - 5 * 50 = 0, the bottom right corner.
TEST_F(RenderTest, CamerasConvertBetweenWorldViewportAndScreen) {
    struct Case {
        const char* what;
        Vector3 cameraAt;
        float size;
        Rect viewport;
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {"the camera's position is the viewport's centre", {0, 0, -10}, 5, {0, 0, 1, 1}, {0, 0, 0}, {500, 250, 0}},
        {"size is half the height in units", {0, 0, 0}, 5, {0, 0, 1, 1}, {0, 5, 0}, {500, 500, 0}},
        {"units are square: the aspect follows the pixels", {0, 0, 0}, 5, {0, 0, 1, 1}, {10, -5, 0}, {1000, 0, 0}},
        {"a moved camera", {2, 1, 0}, 2.5f, {0, 0, 1, 1}, {2, 1, 0}, {500, 250, 0}},
        {"a smaller size zooms in", {0, 0, 0}, 2.5f, {0, 0, 1, 1}, {1, 1, 0}, {600, 350, 0}},
        {"the right half of the screen", {0, 0, 0}, 5, {0.5f, 0, 0.5f, 1}, {0, 0, 0}, {750, 250, 0}},
        {"z passes through", {0, 0, 0}, 5, {0, 0, 1, 1}, {0, 0, 3}, {500, 250, 3}},
    };
    // The right-half case has a viewport 500 pixels wide starting at 500, so its centre is 500 +
    // 250 = 750.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& camera = MakeCamera(c.what);
        camera.GetTransform().SetPosition(c.cameraAt);
        camera.SetOrthographicSize(c.size);
        camera.SetViewportRect(c.viewport);
        const Vector3 screen = camera.WorldToScreenPoint(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3);
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3);
        EXPECT_NEAR(screen.z, c.screen.z, 1e-3);
        const Vector3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-3);
        EXPECT_NEAR(back.y, c.world.y, 1e-3);
        // Viewport points are relative to the camera's own rectangle, not to the screen, so this
        // round trip must use the same camera both ways.
        const Vector3 viewport = camera.ScreenToViewportPoint(screen);
        const Vector3 again = camera.ViewportToScreenPoint(viewport);
        EXPECT_NEAR(again.x, screen.x, 1e-3);
        // The camera's own position is the middle of its viewport, 0.5, even in the case whose
        // viewport covers just half the screen.
        EXPECT_NEAR(camera.WorldToViewportPoint(c.cameraAt).x, 0.5f, 1e-4);
        // A fresh camera is made for each case, so a viewport or size set for one cannot carry
        // over to the next.
        GetWorld().Destroy(*camera.Object());
    }
}

// The sort compares layer first, then order, then submission. A group enters that comparison as
// one unit with its own layer and order, and its members' layers and orders count only among
// themselves. In the group case G stands at 5, between "low" at 4 and "lone" at 6; inside it g2
// (Background) comes before g1 (Front).
TEST_F(RenderTest, DrawOrderFollowsLayersOrdersGroupsAndSubmission) {
    // Each case builds its renderers in the order given (the hierarchy order).
    struct Sprite {
        const char* name;
        const char* layer;
        int order;
        const char* group = nullptr;  // the sorting group object it sits under
    };
    // Becomes an object with a SortingGroup and no renderer of its own, so a group's name does not
    // appear among the expected shapes.
    struct Group {
        const char* name;
        const char* layer;
        int order;
    };
    struct Case {
        const char* what;
        std::vector<Group> groups;
        std::vector<Sprite> sprites;
        std::vector<std::string> expected;
    } cases[] = {
        {"submission order breaks ties", {}, {{"a", "Default", 0}, {"b", "Default", 0}}, {"a", "b"}},
        {"higher orders draw later", {}, {{"a", "Default", 3}, {"b", "Default", -1}}, {"b", "a"}},
        {"layers beat orders",
         {},
         {{"front", "Front", -5}, {"back", "Background", 9}, {"mid", "Default", 0}},
         {"back", "mid", "front"}},
        {"an unknown layer sorts as Default", {}, {{"x", "Nowhere", 1}, {"d", "Default", 0}}, {"d", "x"}},
        {"a group sorts at its own layer and order, its members together",
         {{"G", "Default", 5}},
         {{"g1", "Front", 9, "G"}, {"lone", "Default", 6}, {"g2", "Background", 0, "G"}, {"low", "Default", 4}},
         {"low", "g2", "g1", "lone"}},
        {"two groups at one order stay apart in submission order",
         {{"A", "Default", 0}, {"B", "Default", 0}},
         {{"a1", "Default", 0, "A"}, {"b1", "Default", 0, "B"}, {"a2", "Default", 1, "A"}},
         {"a1", "a2", "b1"}},
    };
    MakeCamera("camera");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GameObject*> made;
        // Found by name when the sprites are made, so a sprite's group must match one listed in
        // the same case; an unlisted name would yield a null parent and leave the sprite
        // ungrouped.
        std::map<std::string, GameObject*> groups;
        for (const auto& g : c.groups) {
            auto& object = GetWorld().CreateObject(g.name);
            auto& group = object.AddComponent<SortingGroup>();
            group.SetSortingLayerName(g.layer);
            group.SetSortingOrder(g.order);
            groups[g.name] = &object;
            made.push_back(&object);
        }
        // Groups are created before the sprites so that the parents exist. The sprites follow in
        // table order, which is the submission order that settles ties.
        for (const auto& s : c.sprites)
            made.push_back(MakeSprite(s.name, s.layer, s.order, s.group ? groups[s.group] : nullptr).Object());
        EXPECT_EQ(ShapeOrder(), c.expected);
        // Only roots are destroyed by hand; a sprite under a group goes with its parent.
        for (GameObject* o : made)
            if (!o->Parent()) GetWorld().Destroy(*o);
        Step();
    }
}

// The front camera is made first but has the greater depth, so drawing order must come from depth
// and not from creation.
TEST_F(RenderTest, CamerasDrawInDepthOrderWithWhatTheirMasksShow) {
    auto& front = MakeCamera("front", 5);
    front.SetClearFlags(ClearFlags::Nothing);
    // The mask has one bit for each object layer: 1u << 5 admits layer 5 alone, so this camera
    // leaves out "world". The other camera keeps its default mask and shows both sprites.
    front.SetCullingMask(1u << 5);
    MakeCamera("back", -1);
    MakeSprite("world", "Default", 0);
    MakeSprite("hud", "Default", 0).Object()->SetLayer(5);

    const DrawList& list = Frame();
    ASSERT_EQ(list.Passes().size(), 2u);
    std::vector<std::string> passNames;
    // PassOrder() holds indexes into Passes() in drawing order. The passes themselves need not be
    // stored in that order, so look them up through the index.
    for (uint32_t pass : list.PassOrder()) passNames.push_back(list.Passes()[pass].name);
    EXPECT_EQ(passNames, (std::vector<std::string>{"back", "front"}));
    // An object seen by two cameras is submitted once for each, so "hud" is expected twice, once
    // under each pass.
    std::vector<std::pair<std::string, std::string>> drawn;  // camera, object
    for (const DrawItem* item : list.Sorted())
        if (item->kind != DrawItem::Kind::Text) drawn.emplace_back(list.Passes()[item->key.pass].name, item->name);
    EXPECT_EQ(drawn, (std::vector<std::pair<std::string, std::string>>{
                         {"back", "world"}, {"back", "hud"}, {"front", "hud"}}));
    // The pass drawn first clears the screen; the front one was set to Nothing, so it leaves the
    // back camera's picture standing.
    EXPECT_EQ(list.Passes()[list.PassOrder()[0]].clear, ClearFlags::SolidColor);
}

// The overlay's depth of -50 is below the camera's 100, yet it must come last: the kind of pass is
// compared before the depth.
TEST_F(RenderTest, OverlayPassesDrawAfterEveryCamera) {
    MakeCamera("camera", 100);
    MakeSprite("world", "Front", 1000);
    auto& system = RenderSystem::Current();
    const uint64_t id = system.AddOverlaySource([](DrawList& list) {
        RenderPass pass;
        pass.kind = RenderPass::Kind::Overlay;
        pass.depth = -50;
        pass.viewport = Rect{0, 0, 1000, 500};
        // The pass has to be begun before an item is submitted, since the item belongs to the pass
        // that is open.
        list.BeginPass(pass);
        DrawItem item;
        item.kind = DrawItem::Kind::FilledQuad;
        item.name = "canvas";
        list.Submit(item);
    });
    EXPECT_EQ(ShapeOrder(), (std::vector<std::string>{"world", "canvas"}));
    // The source adds its items again for each frame while it is registered, so after the removal
    // the next frame holds the sprite alone.
    system.RemoveOverlaySource(id);
    EXPECT_EQ(ShapeOrder(), (std::vector<std::string>{"world"}));
}

// The picture is 40 x 20 pixels at 20 a unit, so 2 x 1 units, or 200 x 100 on screen. The object
// at (1, 1) stands at pixel (600, 350), and with its pivot at the picture's corner the box starts
// there.
TEST_F(RenderTest, SpritesArePlacedByPivotAndPixelsPerUnit) {
    MakeCamera("camera").SetOrthographicSize(2.5f);  // 100 screen pixels a unit on 1000x500
    auto image = std::make_shared<engine::Sprite>("crate", "png", engine::sdl::EncodePng(40, 20, Color::White()));
    ASSERT_EQ(image->Width(), 40);
    ASSERT_EQ(image->Height(), 20);
    image->SetPixelsPerUnit(20);  // 2 x 1 units
    image->SetPivot(0, 0);
    auto& sprite = MakeSprite("crate", "Default", 0);
    sprite.SetSprite(image);
    sprite.SetColor(Color{1, 0, 0, 0.5f});
    sprite.SetFlipX(true);
    sprite.GetTransform().SetPosition({1, 1, 0});
    // A negative x scale mirrors the box about the pivot, so it runs from 600 back to 400. It also
    // counts as a flip, which cancels SetFlipX(true) in the item.
    sprite.GetTransform().SetLocalScale({-1, 1, 1});

    const DrawList& list = Frame();
    ASSERT_EQ(list.Items().size(), 1u);
    const DrawItem& item = list.Items()[0];
    EXPECT_EQ(item.kind, DrawItem::Kind::Quad);
    EXPECT_EQ(item.sprite, image);
    // Mirrored by its scale: the box extends left of the pivot, and the flips cancel.
    EXPECT_EQ(item.rect, (Rect{400, 350, 200, 100}));
    EXPECT_FALSE(item.flipX);
    EXPECT_EQ(item.color, (Color{1, 0, 0, 0.5f}));

    sprite.GetTransform().SetLocalScale({1, 1, 1});
    sprite.SetDrawMode(SpriteDrawMode::Sliced);
    sprite.SetSize({3, 2});
    // Sliced mode takes its size from SetSize and not from the picture: 3 x 2 units make 300 x 200
    // pixels. The scale is positive again, so the box extends right from 600.
    const DrawItem& sliced = Frame().Items()[0];
    EXPECT_EQ(sliced.kind, DrawItem::Kind::SlicedQuad);
    EXPECT_EQ(sliced.rect, (Rect{600, 350, 300, 200}));
    EXPECT_FLOAT_EQ(sliced.borderScale, 5.0f);  // 100 screen pixels a unit over 20 image pixels a unit
}

// With no sprite set, the renderer submits two items, a rounded and outlined box and a text over
// it. SetSize gives the box its 2 x 1 units, 200 x 100 pixels about the screen's centre.
TEST_F(RenderTest, AViewWithoutArtDrawsItsNameOnAColourOfItsName) {
    MakeCamera("camera").SetOrthographicSize(2.5f);
    auto& sprite = MakeSprite("Oven", "Default", 0);
    sprite.SetSize({2, 1});
    const DrawList& list = Frame();
    ASSERT_EQ(list.Items().size(), 2u);
    const auto sorted = list.Sorted();
    EXPECT_EQ(sorted[0]->kind, DrawItem::Kind::FilledQuad);
    EXPECT_EQ(sorted[0]->color, StandIn::ColorFor("Oven"));
    EXPECT_EQ(sorted[0]->rect, (Rect{400, 200, 200, 100}));
    EXPECT_GT(sorted[0]->cornerRadius, 0);
    EXPECT_GT(sorted[0]->outlineWidth, 0);
    EXPECT_EQ(sorted[1]->kind, DrawItem::Kind::Text);
    EXPECT_EQ(sorted[1]->text, "Oven");

    // Stable, and spread over the palette.
    EXPECT_EQ(StandIn::ColorFor("Oven"), StandIn::ColorFor(std::string("Ov") + "en"));
    // Color is split into a tuple because a std::set needs an ordering. Eight names must give at
    // least five colours, so a few may share one.
    std::set<std::tuple<float, float, float>> colours;
    for (const char* name : {"Oven", "Grill", "Table", "Visitor", "Coin", "Cake", "Soda", "Fryer"}) {
        const Color c = StandIn::ColorFor(name);
        colours.emplace(c.r, c.g, c.b);
    }
    EXPECT_GE(colours.size(), 5u);
}

TEST_F(RenderTest, AnimationStandInsShowTheAnimationAndItsProgress) {
    MakeCamera("camera");
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->animations.push_back({"cook", 2.0f, {}});
    auto& skeleton = GetWorld().CreateObject("Grill").AddComponent<engine::anim::SkeletonAnimation>();
    // The data goes in before the animation is started, because SetAnimation looks "cook" up by
    // its name.
    skeleton.SetData(data);
    skeleton.State()->SetAnimation(0, "cook", true);
    Step(30);  // half a second of two

    // Each call steps a frame, so the time spent here counts towards the progress checked further
    // down.
    auto texts = [&] {
        std::vector<std::string> out;
        for (const DrawItem* item : Frame().Sorted())
            if (item->kind == DrawItem::Kind::Text) out.push_back(item->text);
        return out;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"Grill", "cook"}));
    const DrawItem* bar = nullptr;
    for (const DrawItem* item : Frame().Sorted())
        if (item->kind == DrawItem::Kind::FilledQuad) bar = item;  // the last shape: the progress bar
    ASSERT_NE(bar, nullptr);
    // By now 30 steps plus one for texts() and one for the loop have run: 32 / 60 of a second is
    // 0.533, over two seconds 0.267. The tolerance leaves room for the extra frames.
    EXPECT_NEAR(bar->fill, 0.26f, 0.015f);  // about half a second into two
    // A transparent one (an effect waiting for its turn) shows neither its box, nor its words, nor its bar.
    skeleton.SetColor({1, 1, 1, 0});
    Step();
    // The items may still be submitted, but each must have an alpha of exactly zero, text and bar
    // included.
    for (const DrawItem* item : Frame().Sorted()) EXPECT_EQ(item->color.a, 0.0f) << item->text;
    skeleton.SetColor({1, 1, 1, 1});

    auto& smoke = GetWorld().CreateObject("Smoke").AddComponent<engine::anim::ParticleSystem>();
    smoke.SetDuration(1);
    Step();
    EXPECT_EQ(texts(), (std::vector<std::string>{"Grill", "cook"}));  // not playing: nothing drawn
    smoke.Play();
    EXPECT_EQ(texts(), (std::vector<std::string>{"Grill", "cook", "Smoke", "once"}));
}

// A canvas's particle effect draws its sparks only while it plays: evenly
// round its middle, flying out to its rectangle's edge, whole for the first
// half of the way, then fading; one that does not loop stops by itself.
TEST_F(RenderTest, UiSparksFlyOutToTheirRectanglesEdgeWhileTheyPlay) {
    auto& canvasObject = GetWorld().CreateObject("Canvas");
    canvasObject.AddComponent<engine::ui::Canvas>();
    auto& object = GetWorld().CreateObject("Sparks");
    object.SetParent(&canvasObject);
    // The edge lies 100 pixels left and right of the middle and 50 above and below it, the two
    // distances used in the expected positions.
    object.AddComponent<engine::RectTransform>().SetSizeDelta({200, 100});
    auto& sparks = object.AddComponent<engine::anim::UIParticleSystem>();
    sparks.SetCount(4);
    sparks.SetSparkSize({20, 20});
    sparks.SetDuration(1);
    // Lays the canvas out at once, so the rectangle has its place on the screen before the first
    // frame is drawn.
    engine::ui::Canvas::ForceUpdateCanvases();
    auto drawn = [&] {
        std::vector<const DrawItem*> items;
        for (const DrawItem* item : Frame().Sorted())
            if (item->name == "Sparks") items.push_back(item);
        return items;
    };
    EXPECT_TRUE(drawn().empty()) << "not playing: nothing drawn";
    sparks.Play();
    Step(30);  // half way: each spark half way from the middle to the edge, still whole
    auto items = drawn();
    // Four sparks set evenly round the middle reach furthest out both across and up and down,
    // which lets the maxima below stand for the two axes.
    ASSERT_EQ(items.size(), 4u);
    const Vector2 middle{500, 250};  // the canvas fills the 1000 x 500 screen
    float farthestX = 0, farthestY = 0;
    for (const DrawItem* item : items) {
        const Vector2 at{item->rect.x + item->rect.width / 2, item->rect.y + item->rect.height / 2};
        farthestX = std::max(farthestX, std::abs(at.x - middle.x));
        farthestY = std::max(farthestY, std::abs(at.y - middle.y));
        // A spark shrinks as it flies: at half way 20 becomes 15, and after 31 steps, at about
        // 0.517, it is near 14.8, within the tolerance.
        EXPECT_NEAR(item->rect.width, 15, 0.5f) << "shrinking to three quarters of its size";
        EXPECT_GT(item->color.a, 0.95f);
    }
    // Read after drawn() with no step between, so this progress belongs to the same frame as the
    // items.
    const float p = sparks.Progress(), half = items.front()->rect.width / 2;
    EXPECT_NEAR(p, 0.5f, 0.03f);
    // The spark's outer side, not its centre, meets the edge at the end, so its centre travels 100
    // less half its width. With p = 0.517 that is about (100 - 7.4) * 0.517 = 47.9 pixels.
    EXPECT_NEAR(farthestX, (100 - half) * p, 0.5f) << "left and right";
    EXPECT_NEAR(farthestY, (50 - half) * p, 0.5f) << "up and down";
    Step(14);  // three quarters: fading
    items = drawn();
    ASSERT_EQ(items.size(), 4u);
    // Past half way alpha falls as 2 * (1 - p), which is 1 at 0.5 and 0 at the end. At 46 steps p
    // is about 0.767 and alpha about 0.47.
    EXPECT_NEAR(items.front()->color.a, 2 * (1 - sparks.Progress()), 0.01f);
    EXPECT_LT(items.front()->color.a, 0.6f);
    // This takes the total past 60 steps, the effect's one second; it does not loop, so it has to
    // stop without a call to Stop().
    Step(20);
    EXPECT_FALSE(sparks.IsPlaying());
    EXPECT_TRUE(drawn().empty());
}

// Takes pointer presses.
class Pressed : public engine::Component, public engine::input::PointerHandler {
public:
    // Counts up over the whole test and is not reset between cases.
    int clicks = 0;
    void OnPointerClick(const engine::input::PointerEventData&) override { ++clicks; }
};

// At 100 pixels a unit "under" covers x 300 to 700 and y 50 to 450, and "over" covers x 400 to 600
// and y 150 to 350. So (320, 250) hits "under" alone and (50, 50) misses both.
TEST_F(RenderTest, APointerGoesToTheTopmostDrawnObjectUnderIt) {
    MakeCamera("camera").SetOrthographicSize(2.5f);
    auto& under = MakeSprite("under", "Default", 1);
    under.SetSize({4, 4});
    auto& over = MakeSprite("over", "Default", 0);
    over.SetSize({2, 2});
    auto& onUnder = under.Object()->AddComponent<Pressed>();
    // A child without a handler passes the press to its parent's.
    auto& overParent = GetWorld().CreateObject("overParent");
    over.Object()->SetParent(&overParent);
    // The parent has a handler but draws nothing; the hit is found on the drawn child and then
    // handed up the hierarchy.
    auto& onOver = overParent.AddComponent<Pressed>();
    auto& input = engine::input::InputSystem::Current();
    Step();

    // The expected clicks are running totals, so the cases depend on their order: the third raises
    // "under" from 1 to 2, and the last leaves both unchanged.
    struct Case {
        int overOrder;
        Vector2 at;
        int underClicks, overClicks;
    } cases[] = {
        {0, {500, 250}, 1, 0},  // "under" sorts above
        {2, {500, 250}, 1, 1},  // now "over" does
        {2, {320, 250}, 2, 1},  // outside "over": only "under" is there
        {2, {50, 50}, 2, 1},    // nothing there
    };
    for (const auto& c : cases) {
        over.SetSortingOrder(c.overOrder);
        // The changed order needs a frame of its own before the tap, so the hit is tested against
        // what is drawn now; the step after the tap lets the press be handled before the counts
        // are read.
        Step();
        input.Headless()->Tap(c.at);
        Step();
        EXPECT_EQ(onUnder.clicks, c.underClicks);
        EXPECT_EQ(onOver.clicks, c.overClicks);
    }
}

TEST_F(RenderTest, TheRenderStepComesAfterLateUpdateAndBeforeTheEndOfFrame) {
    std::vector<std::string> order;
    // The hooks are added in the reverse of the expected order, so the result can come only from
    // the phases and not from the order of registration.
    GetEngine().AddFrameHook(engine::FramePhase::EndOfFrame, [&] { order.push_back("end"); });
    GetEngine().AddFrameHook(engine::FramePhase::Render, [&] { order.push_back("render"); });
    GetEngine().AddFrameHook(engine::FramePhase::LateUpdate, [&] { order.push_back("late"); });
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"late", "render", "end"}));
}

TEST(SpriteHeader, SizesComeFromPngAndJpegHeaders) {
    EXPECT_EQ(engine::Sprite::HeaderSize(engine::sdl::EncodePng(7, 3, Color::Black())), (std::pair<int, int>{7, 3}));
    // A JPEG's frame header after an application segment.
    const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11,
                                       0x08, 0x00, 0x20, 0x00, 0x40, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    // JPEG stores the height before the width, while the pair returned is width first.
    EXPECT_EQ(engine::Sprite::HeaderSize(jpeg), (std::pair<int, int>{64, 32}));
    EXPECT_EQ(engine::Sprite::HeaderSize({1, 2, 3}), (std::pair<int, int>{0, 0}));
    std::vector<uint8_t> truncated = engine::sdl::EncodePng(7, 3, Color::Black());
    // Twenty bytes end right after a PNG's width: 8 of signature, 8 of chunk length and type, 4 of
    // width. With the height missing the answer is {0, 0}, not a half-filled {7, 0}.
    truncated.resize(20);
    EXPECT_EQ(engine::Sprite::HeaderSize(truncated), (std::pair<int, int>{0, 0}));
}

// A picture's size is read from its header and checked before it is decoded:
// a few bytes that claim 15000 x 15000 pixels are refused for their size (a
// decode would have failed on the missing data instead, after taking the
// memory), and so is a real picture one pixel past the bound.
TEST(SpriteHeader, APictureLargerThanTheBoundIsRefusedBeforeItIsDecoded) {
    // Builds just the start of a PNG, with no pixel data. Each side is written as four bytes,
    // highest first, as PNG requires: 15000 is 0x3A98 and becomes 00 00 3A 98.
    const auto header = [](uint32_t width, uint32_t height) {
        std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        for (const uint32_t side : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(side >> shift));
        for (const uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) bytes.push_back(b);  // RGBA, 8 bits; a CRC
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string reason;  // empty: decodes
    };
    // The bound applies to each side and not to the area, so 8193 x 1 is refused, and it is
    // inclusive, so 8192 passes. A side of 70000 is reported as a header that gives no size
    // instead of as too large.
    const Case cases[] = {
        {"a header of 15000 x 15000", header(15000, 15000), "the image is 15000x15000 pixels, larger than 8192 a side"},
        {"a header of 8193 x 1", header(8193, 1), "the image is 8193x1 pixels, larger than 8192 a side"},
        {"a picture of 1 x 8193", engine::sdl::EncodePng(1, 8193, Color::Black()),
         "the image is 1x8193 pixels, larger than 8192 a side"},
        {"a header of 70000 x 1", header(70000, 1), "the image is no PNG or JPEG whose header gives its size"},
        {"no picture", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "the image is no PNG or JPEG whose header gives its size"},
        {"a picture of 8192 x 1", engine::sdl::EncodePng(8192, 1, Color::Black()), ""},
    };
    for (const Case& c : cases) {
        std::string reason;
        const auto size = engine::sdl::DecodedImageSize(c.bytes, &reason);
        if (c.reason.empty()) {
            EXPECT_TRUE(size.has_value()) << c.name << ": " << reason;
            continue;
        }
        EXPECT_FALSE(size.has_value()) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
        // The decoder and the texture loader must refuse the same bytes as the size check, so
        // neither can be used to get round the bound.
        EXPECT_FALSE(engine::sdl::DecodeRgba(c.bytes).has_value()) << c.name;
        engine::render::Texture2D texture(2, 2);
        EXPECT_FALSE(engine::sdl::LoadImage(texture, c.bytes)) << c.name;
        // A failed load leaves the texture at the 2 pixels of width it was made with.
        EXPECT_EQ(texture.Width(), 2) << c.name;
    }
}

TEST_F(RenderTest, ATextInTheSceneSitsAtItsObjectAndSortsAmongTheSprites) {
    Camera& camera = MakeCamera("camera");
    // The camera keeps its default size, so the tolerances are expressed through its scale rather
    // than as fixed pixel counts.
    const float ppu = camera.PixelsPerUnit();
    MakeSprite("counter", "Default", 5);
    auto& object = GetWorld().CreateObject("price");
    object.GetTransform().SetPosition({2, 1, 0});
    auto& text = object.AddComponent<engine::text::WorldText>();
    text.SetText("$12");
    text.SetSortingLayerName("Front");
    text.SetSortingOrder(-3);
    // The box is in label units, 100 to a world unit, and is centred on the object because it
    // starts at minus half its size.
    text.SetBox({-100, -25, 200, 50});  // two units by half a unit about its origin
    text.GetLabel().EditSettings().hAlign = HorizontalAlign::Center;
    text.GetLabel().EditSettings().vAlign = VerticalAlign::Middle;

    const DrawList& frame = Frame();
    const Vector3 centre = camera.WorldToScreenPoint({2, 1, 0});
    std::vector<const DrawItem*> glyphs;
    for (const DrawItem& item : frame.Items())
        if (item.name == "price") glyphs.push_back(&item);
    ASSERT_EQ(glyphs.size(), 1u);  // one face: one mesh
    const DrawItem& mesh = *glyphs[0];
    EXPECT_EQ(mesh.kind, DrawItem::Kind::Mesh);
    EXPECT_EQ(mesh.key.layer, SortingLayers::Value("Front"));
    EXPECT_EQ(mesh.key.order, -3);
    // Each glyph is a quad of four vertices, so "$12" gives 3 * 4 = 12.
    ASSERT_EQ(mesh.vertices.size(), 12u);  // three glyphs
    // Starts from extremes that the first vertex replaces, then grows into the bounds of the whole
    // text.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const auto& v : mesh.vertices) {
        left = std::min(left, v.position.x), right = std::max(right, v.position.x);
        bottom = std::min(bottom, v.position.y), top = std::max(top, v.position.y);
    }
    // Centred on the object, inside its two units by half a unit.
    EXPECT_NEAR((left + right) / 2, centre.x, ppu * 0.1f);
    EXPECT_NEAR((bottom + top) / 2, centre.y, ppu * 0.15f);
    EXPECT_LT(right - left, 2 * ppu);
    EXPECT_LT(top - bottom, 0.5f * ppu);
    // Above the sprite of the lower layer.
    const auto sorted = frame.Sorted();
    // "Front" is a later layer than "Default", so the text draws last although its order of -3 is
    // below the sprite's 5.
    EXPECT_EQ(sorted.back()->name, "price");
}

// A skeleton draws its animation's picture for its skin, the animation's own
// for a skin without one; a particle effect with a picture draws it rising and
// fading over each of its loops, and nothing once stopped.
TEST_F(RenderTest, SkinsAndParticleEffectsDrawTheirPictures) {
    MakeCamera("camera");
    const auto picture = [](const std::string& name) {
        return std::make_shared<engine::Sprite>(name, "png", engine::sdl::EncodePng(8, 8, Color::White()));
    };
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->animations = {{"idle", 1.0f, {}}};
    data->animations[0].picture = picture("rim");
    data->animations[0].skinPictures = {{"shield", picture("rim_shield")}};
    auto& skeleton = GetWorld().CreateObject("pan").AddComponent<engine::anim::SkeletonAnimation>();
    skeleton.SetData(data);
    skeleton.State()->SetAnimation(0, "idle", true);
    const auto drawn = [&](const std::string& object) -> const DrawItem* {
        for (const DrawItem* item : Frame().Sorted())
            if (item->name == object && item->sprite) return item;
        return nullptr;
    };
    // No skin and "gold" have no entry among the skin pictures and fall back to the animation's
    // own; "shield" has one and uses it.
    for (const auto& [skin, shown] : std::vector<std::pair<std::string, std::string>>{{"", "rim"}, {"shield", "rim_shield"}, {"gold", "rim"}}) {
        skeleton.GetSkeleton().skin = skin;
        const DrawItem* item = drawn("pan");
        ASSERT_NE(item, nullptr) << skin;
        EXPECT_EQ(item->sprite->Name(), shown) << skin;
    }

    auto& steam = GetWorld().CreateObject("steam").AddComponent<engine::anim::ParticleSystem>();
    steam.SetPicture(picture("puff"));
    steam.SetLoop(true);
    steam.SetDuration(1);
    EXPECT_EQ(drawn("steam"), nullptr) << "not started";
    steam.Play();
    const DrawItem* first = drawn("steam");
    ASSERT_NE(first, nullptr);
    // Copied now because the steps that follow replace the frame that `first` points into.
    const float firstAlpha = first->color.a, firstY = first->rect.y;
    // With the frame drawn() adds on each side, the second look comes about half a second into the
    // one-second loop. A wait past the loop's end would start the fade afresh and spoil the
    // comparison.
    Step(28);
    const DrawItem* later = drawn("steam");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->sprite->Name(), "puff");
    EXPECT_LT(later->color.a, firstAlpha) << "it fades";
    EXPECT_NE(later->rect.y, firstY) << "it rises";
    steam.Stop();
    EXPECT_EQ(drawn("steam"), nullptr);
}

}  // namespace
