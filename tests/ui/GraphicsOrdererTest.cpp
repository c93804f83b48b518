/*
 * Tests how an orderer numbers the graphics of an object tree: it walks from its own node, gives
 * the graphics rising sorting orders from a start index and puts them on its layer. The fixture
 * builds small trees, and the tests read the orders back from the graphics. Adding an orderer
 * numbers the tree at once, so settings made afterwards need another reorder. The handlers sit in
 * a static collection, to which the fixture adds a counting one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/text/WorldText.h"
#include "tests/support/EngineFixture.h"
#include "foundation/logging/EngineConsole.h"
#include "ui/orderers/GraphicsComponentHandlers.h"
#include "ui/orderers/GraphicsOrderer.h"
#include "ui/orderers/SortingGroupHandler.h"

namespace {

using namespace QF::Utils::GraphicsOrderers;
using engine::GameObject;
using engine::render::SpriteRenderer;

// A graphic of its own kind whose handler counts what it writes.
struct CountingSprite : engine::render::Renderer {
    void Submit(engine::render::RenderContext&) const override {}
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<CountingSprite>(*this); }
};
// Kept outside the handler because the tests hold no pointer to the one they register. A single
// test makes CountingSprite graphics, so the count starts there at 0.
int writes = 0;
class CountingHandler final : public RendererHandler<CountingSprite> {
public:
    bool TryReorderComponent(engine::Component* c, const std::string& name, int id, int order) override {
        // The base class does the reordering and tells whether it changed anything; the bool then
        // adds 1 or 0 to the count.
        const bool changed = RendererHandler::TryReorderComponent(c, name, id, order);
        writes += changed;
        return changed;
    }
};

class GraphicsOrdererTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::render::SortingLayers::Define({"Default", "Kitchen", "Food", "Top"});
        HandlerCollection::AddHandler(std::make_shared<CountingHandler>());
    }
    GameObject& Node(const char* name, GameObject* parent = nullptr, bool sprite = true) {
        GameObject& object = GetWorld().CreateObject(name);
        if (parent) object.SetParent(parent);
        if (sprite) object.AddComponent<SpriteRenderer>();
        return object;
    }
    static int OrderOf(GameObject& node) { return node.GetComponent<SpriteRenderer>()->SortingOrder(); }
    static std::string LayerOf(GameObject& node) { return node.GetComponent<SpriteRenderer>()->SortingLayerName(); }

    // A (the orderer's node) with children B (child D) and C.
    void MakeTree() {
        a = &Node("A");
        b = &Node("B", a);
        d = &Node("D", b);
        c = &Node("C", a);
    }
    GraphicsOrderer& Orderer(GameObject& node, int start, const char* layer = "Kitchen") {
        // The orderer has already run with its default settings when the start index and layer are
        // set below, so these reach the sprites only when the test reorders.
        auto& orderer = node.AddComponent<GraphicsOrderer>();
        orderer.StartIndex = start;
        orderer.SortingLayer = layer;
        return orderer;
    }

    GameObject *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
};

TEST_F(GraphicsOrdererTest, TreeOrderNumbersEveryNodeFromTheStartIndex) {
    MakeTree();
    auto& orderer = Orderer(*a, 10);
    EXPECT_EQ(orderer.ReorderSprites(*a, 10), 14);
    // D comes before C because the walk is depth first: B's child is numbered before B's sibling.
    // Four nodes take 10 to 13, and the 14 returned above is the next free index.
    for (auto [node, order] : {std::pair{a, 10}, {b, 11}, {d, 12}, {c, 13}}) {
        EXPECT_EQ(OrderOf(*node), order) << node->Name();
        EXPECT_EQ(LayerOf(*node), "Kitchen");
    }
}

TEST_F(GraphicsOrdererTest, InactiveNodesAreSkippedWhenAskedAndBareNodesUseAnIndex) {
    MakeTree();
    b->SetActive(false);
    auto& orderer = Orderer(*a, 10);
    orderer.IgnoreInactive = true;
    // The orderer ran once before IgnoreInactive was set, so B and D may hold numbers from that
    // run. Zero lies outside the range from 10 up, so a visit to either node would show. D is
    // itself active and is skipped for its parent's sake.
    for (GameObject* skipped : {b, d}) skipped->GetComponent<SpriteRenderer>()->SetSortingOrder(0);
    orderer.ReorderSprites();
    EXPECT_EQ(OrderOf(*a), 10);
    EXPECT_EQ(OrderOf(*c), 11);
    EXPECT_EQ(OrderOf(*b), 0);
    EXPECT_EQ(OrderOf(*d), 0);

    // A node without graphics between A and its child still takes an index.
    GameObject& bare = Node("bare", c, false);
    GameObject& e = Node("E", &bare);
    orderer.ReorderSprites();
    EXPECT_EQ(OrderOf(e), 13);
}

TEST_F(GraphicsOrdererTest, StaticOrdersAndNestedOrderersTakeTheirOwnTerms) {
    MakeTree();
    auto& fixed = b->AddComponent<GraphicsStaticOrder>();
    fixed.SortingLayer = "Top";
    fixed.OrderInLayer = 5;
    auto& orderer = Orderer(*a, 10);
    orderer.ReorderSprites();
    EXPECT_EQ(OrderOf(*b), 5);
    EXPECT_EQ(LayerOf(*b), "Top");
    // B's fixed order replaces its number but not its place: index 11 is still used up, so D gets
    // 12.
    EXPECT_EQ(OrderOf(*d), 12);
    GetWorld().Destroy(fixed);
    Step();

    // A nested orderer that lets the outer one continue through it.
    auto& nested = Orderer(*b, 0, "Food");
    nested.AllowOverride = true;
    // A takes 10, the nested orderer uses up 11, then B, D and C follow with 12, 13 and 14. The
    // nested start index and layer are passed over.
    orderer.ReorderSprites();
    EXPECT_EQ(OrderOf(*b), 12);
    EXPECT_EQ(OrderOf(*d), 13);
    EXPECT_EQ(LayerOf(*d), "Kitchen");
    EXPECT_EQ(OrderOf(*c), 14);

    // One that numbers its subtree on its own.
    nested.AllowOverride = false;
    nested.StartIndex = 0;
    nested.SortingLayer = "Food";
    // B and D count 0 and 1 from the nested start. The nested subtree costs the outer count one
    // index, 11, so C gets 12.
    orderer.ReorderSprites();
    EXPECT_EQ(OrderOf(*b), 0);
    EXPECT_EQ(LayerOf(*b), "Food");
    EXPECT_EQ(OrderOf(*d), 1);
    EXPECT_EQ(OrderOf(*c), 12);
}

TEST_F(GraphicsOrdererTest, TopDownOrdersByHeightUnderTheCameraHalfHeight) {
    auto& camera = GetWorld().CreateObject("camera").AddComponent<engine::Camera>();
    camera.SetOrthographicSize(6.5f);
    GameObject& root = Node("floor");
    struct Case {
        float y;
        int order;
    } cases[] = {{2.7f, 4}, {-2.7f, 8}, {0.4f, 6}};
    std::vector<GameObject*> nodes;
    for (const Case& c : cases) {
        GameObject& node = Node("visitor", &root);
        node.GetTransform().SetPosition({0, c.y, 0});
        nodes.push_back(&node);
    }
    // The nodes must be placed and parented before this line, since adding the orderer is what
    // numbers them here. The order is the half height less y cut toward zero: 6 - 2 = 4 for 2.7, 6
    // + 2 = 8 for -2.7, and 6 - 0 = 6 for 0.4.
    auto& orderer = root.AddComponent<TopDownGraphicsOrderer>();
    EXPECT_EQ(orderer.ScreenHalfHeight(), 6);
    for (size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(OrderOf(*nodes[i]), cases[i].order) << cases[i].y;
}

TEST_F(GraphicsOrdererTest, ASecondReorderOfAnUnchangedTreeWritesNothing) {
    GameObject& root = GetWorld().CreateObject("root");
    for (int i = 0; i < 3; ++i) GetWorld().CreateObject("piece").SetParent(&root);
    for (const auto& child : root.Children()) child->AddComponent<CountingSprite>();
    auto& orderer = root.AddComponent<GraphicsOrderer>();  // orders once when added
    EXPECT_EQ(writes, 3);
    writes = 0;
    orderer.ReorderSprites();
    orderer.ForceClearBeforeReorder = false;
    orderer.ReorderSprites();
    EXPECT_EQ(writes, 0);
}

TEST_F(GraphicsOrdererTest, HandlersRegisterOncePerClassAndANullOneIsLogged) {
    const size_t before = HandlerCollection::Handlers().size();
    HandlerCollection::AddHandler(std::make_shared<Dozered::Utils::SortingGroupHandler>());
    HandlerCollection::AddHandler(std::make_shared<Dozered::Utils::SortingGroupHandler>());
    // At most one more, not exactly one, since a handler of this class may already be registered.
    EXPECT_LE(HandlerCollection::Handlers().size(), before + 1);
    std::vector<std::string> errors;
    const auto listener = QF::Utils::Logger::EngineConsole::AddListener(
        [&](const QF::Utils::Logger::EngineConsole::Entry& entry) { errors.push_back(entry.message); });
    HandlerCollection::AddHandler(nullptr);
    // The listener holds a reference to the local errors, so it has to go before they do.
    QF::Utils::Logger::EngineConsole::RemoveListener(listener);
    EXPECT_EQ(errors, (std::vector<std::string>{"HandlerCollection: handler is null"}));

    // Sorting groups are ordered like any graphic.
    GameObject& root = GetWorld().CreateObject("shelf");
    auto& group = GetWorld().CreateObject("stack").AddComponent<engine::render::SortingGroup>();
    group.Object()->SetParent(&root);
    Orderer(root, 3, "Food").ReorderSprites();
    EXPECT_EQ(group.SortingOrder(), 4);
    EXPECT_EQ(group.SortingLayerName(), "Food");
}

TEST_F(GraphicsOrdererTest, ATextInTheSceneIsNumberedLikeTheSpritesAroundIt) {
    MakeTree();
    auto& label = Node("price", b, false).AddComponent<engine::text::WorldText>();
    label.SetText("12");
    auto& orderer = Orderer(*a, 10, "Food");
    // A, B, then B's children D and the label, then C.
    EXPECT_EQ(orderer.ReorderSprites(*a, 10), 15);
    EXPECT_EQ(label.SortingOrder(), 13);
    EXPECT_EQ(label.SortingLayerName(), "Food");
    EXPECT_EQ(label.SortingLayerID(), engine::render::SortingLayers::Value("Food"));
    EXPECT_EQ(OrderOf(*d), 12);
    EXPECT_EQ(OrderOf(*c), 14);
    // An id of no layer changes nothing.
    label.SetSortingLayerID(99);
    EXPECT_EQ(label.SortingLayerName(), "Food");
}

}  // namespace
