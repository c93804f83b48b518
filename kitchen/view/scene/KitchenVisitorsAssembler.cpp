#include "kitchen/view/scene/KitchenVisitorsAssembler.h"

#include <memory>
#include <vector>

#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "progress/controller/VisitorsController.h"
#include "kitchen/play/bubble/OrderView.h"
#include "kitchen/play/bubble/StandInShape.h"
#include "kitchen/play/flying/FlyingItemsManager.h"
#include "kitchen/play/visitors/StandInSeatParts.h"
#include "kitchen/play/visitors/VisitorController.h"
#include "kitchen/play/visitors/VisitorOrderController.h"
#include "kitchen/play/visitors/VisitorsHolder.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/view/scene/KitchenSceneAssembler.h"

namespace Dozered::Kitchen::View {

namespace {

namespace V = Visitor;
namespace O = Visitor::Order;
using Self = KitchenVisitorsAssembler;

constexpr const char* FigurePoolName = "VisitorPool";
constexpr const char* VisitorPrefix = "Visitor_";
// The bubble's middle over the seat, in canvas pixels: above the figure's head.
constexpr float BubbleHeight = 240;

engine::World& World() { return engine::Engine::Current().GetWorld(); }

// A canvas in the world under `parent`, in pixels of UnitsPerPixel units.
engine::GameObject& WorldCanvas(engine::GameObject& parent, const std::string& name, engine::Vector2 size) {
    auto& object = World().CreateObject(name, parent.GetScene());
    object.SetParent(&parent);
    object.AddComponent<engine::RectTransform>().SetSizeDelta(size);
    object.GetTransform().SetLocalPosition({0, 0, 0});
    object.GetTransform().SetLocalScale({Self::UnitsPerPixel, Self::UnitsPerPixel, 1});
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas.SetRenderMode(engine::ui::RenderMode::WorldSpace);
    canvas.SetSortingOrder(Self::SeatCanvasOrder);
    return object;
}

// The kitchen's coin flights: ten coins, which the bubbles send to the coin counter.
void AddFlyingItems(engine::GameObject& group, KitchenStarterBase& starter) {
    auto& root = WorldCanvas(group, "FlyingItems", {0, 0});
    auto& flights = root.AddComponent<O::FlyingItemsManager>();
    for (int i = 0; i < O::FlyingItemsManager::CoinsForOneOrder; ++i)
    {
        auto& coin = V::StandInSeatParts::Shape(root, "Coin", {0, 0}, {24, 24}, Self::CoinColor);
        coin.SetPicture(KitchenArt::Find(V::StandInSeatParts::CoinPicture));
        flights.OrderCoins.push_back(coin.Object()->GetHandle());
    }
    flights.Init();
    starter.SetFlyingItemsManager(&flights);
}

// The holder's figures: copies of the restaurant's cached visitor templates,
// or of stand-ins of its visitor kinds.
void FillFigurePool(V::PoolVisitorView& pool, engine::GameObject& poolObject, const std::string& restaurant) {
    std::vector<const V::VisitorViewPoolItem*> templates;
    const auto standIn = [&](const std::string& name) {
        const std::string kind = name.rfind(VisitorPrefix, 0) == 0 ? name.substr(std::string(VisitorPrefix).size()) : name;
        auto& figure = V::StandInSeatParts::MakeFigure(poolObject, VisitorPrefix + kind, kind);
        figure.SetActive(false);
        templates.push_back(figure.GetComponent<V::VisitorViewPoolItem>());
    };
    auto* state = Core::State::GameState::Instance();
    if (state) {
        auto& visitors = state->Require<Core::Controller::VisitorsController>();
        // A template without a drawn body (the built-in bundles hold none) names
        // its kind, and the kind's stand-in figure takes its place.
        for (auto* figure : visitors.GetVisitors(restaurant)) {
            const auto* item = figure ? figure->GetComponent<V::VisitorViewPoolItem>() : nullptr;
            if (!item) continue;
            if (figure->GetComponentsInChildren<engine::anim::SkeletonGraphic>(true).empty()) standIn(figure->Name());
            else templates.push_back(item);
        }
        if (templates.empty())
            for (const auto& name : visitors.GetVisitorNames(restaurant)) standIn(name);
    }
    if (templates.empty()) {
        auto& figure = V::StandInSeatParts::MakeFigure(poolObject, "Visitor", "Visitor");
        figure.SetActive(false);
        templates.push_back(figure.GetComponent<V::VisitorViewPoolItem>());
    }
    pool.Initialize(const_cast<V::VisitorViewPoolItem*>(templates.front()), 0, true);
    for (int i = 0; i < Self::StandInFiguresPerKind; ++i) pool.AddFromList(templates);
}

// The seats' holder on the seat group, with its figure pool and the coin flights.
V::VisitorsHolder& HolderOf(engine::GameObject& group, KitchenStarterBase& starter) {
    if (auto* holder = group.GetComponent<V::VisitorsHolder>()) return *holder;
    AddFlyingItems(group, starter);
    auto& holder = group.AddComponent<V::VisitorsHolder>();
    auto& poolObject = World().CreateObject(FigurePoolName, group.GetScene());
    poolObject.SetParent(&group);
    auto& pool = poolObject.AddComponent<V::PoolVisitorView>();
    FillFigurePool(pool, poolObject, starter.RestaurantName());
    return holder;
}

}  // namespace

void KitchenVisitorsAssembler::AddSeat(engine::GameObject& seat, KitchenStarterBase& starter) {
    engine::GameObject* group = seat.Parent();
    if (!group) return;
    auto& holder = HolderOf(*group, starter);
    auto* pool = group->FindChild(FigurePoolName) ? group->FindChild(FigurePoolName)->GetComponent<V::PoolVisitorView>() : nullptr;

    // The figure stands on the seat, the bubble over its head. Parts first:
    // the starter sets up components in the order they came, and the seat's
    // order controller sets up its bubble.
    auto& canvas = WorldCanvas(seat, "SeatVisitor", {300, 400});
    auto& figureObject = V::StandInSeatParts::Box(canvas, "Visitor", {0, V::StandInSeatParts::FigureSize.y / 2}, {0, 0});
    auto& figure = figureObject.AddComponent<V::VisitorController>();
    figure.LayerOffsets = &holder.LayerOffsets();
    if (pool) figure.Pool = pool->HandleAs<V::PoolVisitorView>();
    auto& bubble = V::StandInSeatParts::MakeBubble(canvas, "OrderBubble", {0, BubbleHeight});
    auto& order = seat.AddComponent<V::VisitorOrderController>();
    order.SetParts(&bubble, &figure);
}

}  // namespace Dozered::Kitchen::View
