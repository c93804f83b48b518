/*
 * Builds the scene the visitor tests act on and wires it through one shared starter. SetUp makes
 * the canvas, the coin flights and the figure pool; MakeSeat then adds a seat with its bubble and
 * runs their Init and PostInit with that starter. A test that wants foods in its bubbles calls
 * MakeFoodPool before MakeSeat, because that call puts the pools holder into the starter the seats
 * are initialised with.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "kitchen/play/bubble/OrderView.h"
#include "kitchen/play/bubble/StandInShape.h"
#include "kitchen/play/common/KitchenPoolsHolder.h"
#include "kitchen/play/pool/FoodPools.h"
#include "kitchen/play/flying/FlyingItemsManager.h"
#include "kitchen/play/visitors/StandInSeatParts.h"
#include "kitchen/play/visitors/VisitorController.h"
#include "kitchen/view/food/FoodLooks.h"
#include "tests/kitchen/play/KitchenFixture.h"
#include "tests/support/EngineFixture.h"

namespace visitortest {

namespace V = Dozered::Kitchen::Visitor;
namespace O = Dozered::Kitchen::Visitor::Order;

// A kitchen's visitor side without art, on a screen canvas in pixels from its
// middle: a pool of visitor figures, seats with their bubbles, the coin flights.
class VisitorsFixture : public testkit::EngineFixture {
protected:
    // Plain pointers to components on world objects: a Seat owns nothing, can be copied freely and
    // is of use only while the world lives.
    struct Seat {
        V::VisitorController* visitor = nullptr;
        O::OrderController* order = nullptr;
        O::OrderView* bubble = nullptr;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        canvas = &GetWorld().CreateObject("Visitors");
        canvas->AddComponent<engine::ui::Canvas>();
        auto& flying = Box(*canvas, "FlyingItems", {0, 0}, {0, 0});
        flights = &flying.AddComponent<O::FlyingItemsManager>();
        for (int i = 0; i < 10; ++i) Shape(flying, "Coin", {0, 0}, {16, 16}, {1.0f, 0.82f, 0.1f, 1});
        // The coins are listed before Init, so that it finds all ten in place.
        for (auto& child : flying.Children()) flights->OrderCoins.push_back(child->GetHandle());
        flights->Init();
        // Has to happen before a MakeSeat, which passes the starter on to the components' Init.
        starter.SetFlyingItemsManager(flights);

        // The figures: one template, copied by the pool; draws come in order.
        auto& pool = Box(*canvas, "VisitorPool", {0, 0}, {0, 0});
        visitorPool = &pool.AddComponent<V::PoolVisitorView>();
        // Each draw gives its lower bound, whatever the upper one, so the picks are the same on
        // every run.
        visitorPool->SetRandomRange([](int lo, int) { return lo; });
        auto& figure = V::StandInSeatParts::MakeFigure(*canvas, "Visitor", "Mila");
        auto& item = *figure.GetComponent<V::VisitorViewPoolItem>();
        // The template sits on the visible canvas itself, so it is switched off and only the
        // pool's copies are seen.
        figure.SetActive(false);
        visitorPool->Initialize(&item, canvas, "VisitorPool", 2);
    }

    engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                            engine::Vector2 size) {
        return V::StandInSeatParts::Box(parent, name, at, size);
    }
    O::StandInShape& Shape(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                           engine::Vector2 size, engine::Color colour) {
        return V::StandInSeatParts::Shape(parent, name, at, size, colour);
    }

    // The kitchen's food pool, with foods drawn as flat pictures in their
    // colours by the kitchen's own views: a dish layer (its depth set) through its
    // dish and order views at orderScale, any other food through its food view. Before MakeSeat.
    struct PooledFood {
        std::string name;
        engine::Color colour;
        int width = 0;
        int height = 0;
        // Unset means the food is not a dish layer. Zero is a real depth, that of the lowest
        // layer: the bun has 0 and the cutlet on it 1.
        std::optional<int> depth;
    };
    void MakeFoodPool(const std::vector<PooledFood>& foods, float orderScale) {
        auto& pools = GetWorld().CreateObject("Pools");
        auto& holder = pools.AddComponent<Dozered::Kitchen::KitchenPoolsHolder>();
        auto& foodPools = GetWorld().CreateObject("FoodPools");
        foodPools.SetParent(&pools);
        auto& foodHolder = foodPools.AddComponent<Dozered::Kitchen::Pools::FoodPoolsHolder>();
        starter.SetPoolsHolder(&holder);
        std::vector<Dozered::Kitchen::Food::FoodController*> controllers;
        for (const auto& food : foods) {
            auto object = engine::GameObject::CreateTemplate("Food_" + food.name);
            auto& controller = object->AddComponent<Dozered::Kitchen::Food::FoodController>();
            controller.Food = Dozered::Kitchen::Models::FoodModel(food.name);
            auto picture = std::make_shared<engine::Sprite>(food.name, "png", engine::sdl::EncodePng(food.width, food.height, food.colour));
            Dozered::Kitchen::View::FoodLooks::Dress(controller, {picture}, food.depth, orderScale);
            // The fixture keeps the owning pointer, since controllers holds only bare pointers
            // into these objects and they must outlive this call.
            foodTemplates.push_back(object);
            controllers.push_back(&controller);
        }
        foodHolder.InitByObjects(controllers, nullptr);
    }

    // A seat at x with its bubble above it: three dish slots, a patience bar and five hearts.
    Seat MakeSeat(float x, bool left) {
        Seat seat;
        auto& seatObject = Box(*canvas, left ? "SeatLeft" : "SeatRight", {x, -60}, {0, 0});
        seat.visitor = &seatObject.AddComponent<V::VisitorController>();
        seat.visitor->Left = left;
        // Seats share one set of offsets, so figures leaving from different seats take their back
        // layers from the same place.
        seat.visitor->LayerOffsets = &layers;

        seat.order = &V::StandInSeatParts::MakeBubble(*canvas, left ? "BubbleLeft" : "BubbleRight", {x, 110});
        auto& bubbleObject = *seat.order->Object();
        seat.bubble = bubbleObject.GetComponent<O::OrderView>();

        // The three main parts are initialised in a fixed order, the seat first and the order
        // controller last.
        for (Dozered::Kitchen::BaseKitchenComponent* c :
             std::vector<Dozered::Kitchen::BaseKitchenComponent*>{seat.visitor, seat.bubble, seat.order})
            c->Init(starter);
        // Passing true takes in inactive children too, such as parts that are hidden at the start.
        // The two components done above are left out.
        for (auto* item : bubbleObject.GetComponentsInChildren<Dozered::Kitchen::BaseKitchenComponent>(true))
            if (item != seat.bubble && item != seat.order) item->Init(starter);
        // The view's first Init ran before its children had theirs; this call runs with them
        // ready.
        seat.bubble->Init(starter);
        // PostInit follows every Init above, so the seat and the order can count on partners that
        // are already initialised.
        seat.visitor->PostInit(starter);
        seat.order->PostInit(starter);
        return seat;
    }

    // Each inner list is one dish and its strings are that dish's foods: {{"Bun",
    // "BurgerCutletsReady"}, {"Cola"}} makes two items, the first of two foods.
    static O::OrderModel Order(const std::vector<std::vector<std::string>>& dishes) {
        std::vector<O::OrderItemModel> items;
        for (const auto& dish : dishes) items.emplace_back(kitchentest::Foods(dish));
        return O::OrderModel(QF::Utils::TimeDelta{}, items, false);
    }

    engine::GameObject* canvas = nullptr;
    O::FlyingItemsManager* flights = nullptr;
    V::PoolVisitorView* visitorPool = nullptr;
    V::ComeOutLayerOffsets layers;
    kitchentest::TestStarter starter;
    std::vector<std::shared_ptr<engine::GameObject>> foodTemplates;
};

}  // namespace visitortest
