#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "kitchen/play/bubble/OrderView.h"
#include "kitchen/play/bubble/StandInShape.h"
#include "kitchen/play/flying/FlyingItemsManager.h"
#include "kitchen/play/visitors/VisitorController.h"
#include "tests/kitchen/play/KitchenFixture.h"
#include "tests/support/EngineFixture.h"

namespace visitortest {

namespace V = Dozered::Kitchen::Visitor;
namespace O = Dozered::Kitchen::Visitor::Order;

// A kitchen's visitor side without art, on a screen canvas in pixels from its
// middle: a pool of visitor figures, seats with their bubbles, the coin flights.
class VisitorsFixture : public testkit::EngineFixture {
protected:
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
        for (auto& child : flying.Children()) flights->OrderCoins.push_back(child->GetHandle());
        flights->Init();
        starter.SetFlyingItemsManager(flights);

        // The figures: one template, copied by the pool; draws come in order.
        auto& pool = Box(*canvas, "VisitorPool", {0, 0}, {0, 0});
        visitorPool = &pool.AddComponent<V::PoolVisitorView>();
        visitorPool->SetRandomRange([](int lo, int) { return lo; });
        auto& figure = Box(*canvas, "Visitor", {0, 0}, {110, 170});
        figure.AddComponent<engine::ui::Canvas>().SetOverrideSorting(true);
        figure.AddComponent<V::VisitorView>();
        auto& item = figure.AddComponent<V::VisitorViewPoolItem>();
        auto& body = Box(figure, "Mila", {0, 0}, {110, 170});
        auto& graphic = body.AddComponent<engine::anim::SkeletonGraphic>();
        auto data = std::make_shared<engine::anim::SkeletonData>();
        data->name = "visitor";
        data->animations = {{"idle", 1.0f, {}}, {"happy", 0.5f, {}}, {"wait", 0.5f, {}}, {"angry", 0.5f, {}}};
        graphic.SetData(data);
        body.AddComponent<V::SkeletalGraphicWrapper>();
        figure.SetActive(false);
        visitorPool->Initialize(&item, canvas, "VisitorPool", 2);
    }

    engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                            engine::Vector2 size) {
        auto& object = GetWorld().CreateObject(name);
        object.SetParent(&parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        return object;
    }
    O::StandInShape& Shape(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                           engine::Vector2 size, engine::Color colour) {
        auto& shape = Box(parent, name, at, size).AddComponent<O::StandInShape>();
        shape.ColourFromLabel = false;
        shape.SetColor(colour);
        return shape;
    }

    // A seat at x with its bubble above it: three dish slots, a patience bar and five hearts.
    Seat MakeSeat(float x, bool left) {
        Seat seat;
        auto& seatObject = Box(*canvas, left ? "SeatLeft" : "SeatRight", {x, -60}, {0, 0});
        seat.visitor = &seatObject.AddComponent<V::VisitorController>();
        seat.visitor->Left = left;
        seat.visitor->LayerOffsets = &layers;

        auto& bubbleObject = Box(*canvas, left ? "BubbleLeft" : "BubbleRight", {x, 110}, {230, 120});
        seat.bubble = &bubbleObject.AddComponent<O::OrderView>();
        seat.order = &bubbleObject.AddComponent<O::OrderController>();
        auto& content = Box(bubbleObject, "Content", {0, 0}, {230, 120});
        seat.bubble->RootCanvasGroup = content.AddComponent<engine::ui::CanvasGroup>().HandleAs<engine::ui::CanvasGroup>();
        auto& back = Shape(content, "BubbleBack", {0, 0}, {230, 120}, {0.97f, 0.97f, 0.94f, 1});
        seat.bubble->BubbleRoot = back.Object()->GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
        for (int i = 0; i < 3; ++i) {
            auto& slot = Box(content, "Slot_" + std::to_string(i), {-70.0f + 70.0f * static_cast<float>(i), 10}, {64, 80});
            slot.AddComponent<O::OrderItemController>();
            auto& view = slot.AddComponent<O::OrderItemView>();
            view.FoodSize = {60, 20};
            auto& check = Shape(slot, "Check", {20, 28}, {18, 18}, {0.2f, 0.75f, 0.3f, 1});
            view.CheckmarkAnimation = check.Object()->GetHandle();
        }
        auto& bar = Box(content, "Patience", {0, -44}, {200, 14});
        Shape(bar, "BarBack", {0, 0}, {200, 14}, {0.35f, 0.35f, 0.35f, 1});
        auto& fill = Shape(bar, "BarFill", {0, 0}, {0, 0}, {0.3f, 0.8f, 0.35f, 1});
        auto& slider = bar.AddComponent<engine::ui::Slider>();
        slider.SetFillRect(fill.Object()->GetComponent<engine::RectTransform>());
        auto& orderSlider = bar.AddComponent<O::OrderSlider>();
        auto& frame = Box(content, "Frame", {0, -44}, {208, 20});
        frame.SetSiblingIndex(bar.SiblingIndex());  // under the bar
        frame.AddComponent<engine::ui::Image>().SetColor({0.9f, 0.15f, 0.15f, 1});
        orderSlider.Frame = frame.AddComponent<Dozered::Utils::ComponentWrappers::AlphaAnimationImageWrapper>()
                                .HandleAs<Dozered::Utils::ComponentWrappers::AlphaAnimationImageWrapper>();
        for (int i = 0; i < 5; ++i) {
            auto& heart = Shape(bar, "Heart_" + std::to_string(i), {80.0f - 40.0f * static_cast<float>(i), 0}, {14, 14},
                                {0.92f, 0.2f, 0.35f, 1});
            orderSlider.Hearts.push_back(heart.Object()->AddComponent<O::OrderHeart>().HandleAs<O::OrderHeart>());
        }
        seat.bubble->Slider = orderSlider.HandleAs<O::OrderSlider>();

        for (Dozered::Kitchen::BaseKitchenComponent* c :
             std::vector<Dozered::Kitchen::BaseKitchenComponent*>{seat.visitor, seat.bubble, seat.order})
            c->Init(starter);
        for (auto* item : bubbleObject.GetComponentsInChildren<Dozered::Kitchen::BaseKitchenComponent>(true))
            if (item != seat.bubble && item != seat.order) item->Init(starter);
        seat.bubble->Init(starter);
        seat.visitor->PostInit(starter);
        seat.order->PostInit(starter);
        return seat;
    }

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
};

}  // namespace visitortest
