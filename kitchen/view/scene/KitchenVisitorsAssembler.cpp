#include "kitchen/view/scene/KitchenVisitorsAssembler.h"

#include <memory>
#include <vector>

#include "core/state/GameState.h"
#include "economy/ui/flying/FlyingRewardBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/controller/VisitorsController.h"
#include "kitchen/play/bubble/OrderHearts.h"
#include "kitchen/play/bubble/OrderView.h"
#include "kitchen/play/bubble/StandInShape.h"
#include "kitchen/play/flying/FlyingItemsManager.h"
#include "kitchen/play/visitors/StandInSeatParts.h"
#include "kitchen/play/visitors/VisitorController.h"
#include "kitchen/play/visitors/VisitorOrderController.h"
#include "kitchen/play/visitors/VisitorsHolder.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/view/scene/KitchenSceneAssembler.h"
#include "ui/common/widgets/Labels.h"
#include "ui/views/DrawnViewParts.h"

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

// A switched-off pattern under `owner` that its animator copies.
engine::GameObject& Pattern(engine::GameObject& owner, const std::string& name, engine::Vector2 size) {
    auto& pattern = V::StandInSeatParts::Box(owner, name, {0, 0}, size);
    pattern.AddComponent<engine::ui::CanvasGroup>();
    pattern.SetActive(false);
    return pattern;
}

// The floating "+N" of a dish's coins or of the tips, in gold over the bubble.
O::CoinsTextAnimator& AddCoinsText(engine::GameObject& root, const std::string& name, float fontSize) {
    auto& object = V::StandInSeatParts::Box(root, name, {0, 0}, {0, 0});
    auto& texts = object.AddComponent<O::CoinsTextAnimator>();
    auto& pattern = Pattern(object, "CoinsAmount", {200, 60});
    auto& text = Common::UI::DrawnViewParts::Label(pattern, "Amount", {0, 0}, {200, 60}, fontSize, engine::render::HorizontalAlign::Center,
                                                   Self::CoinColor);
    Common::UI::DrawnViewParts::Outlined(text, Self::TextOutlineColor);
    texts.CoinsAmountTemplate = pattern.GetHandle();
    texts.OrderCoinsTextFontSize = fontSize;
    return texts;
}

// The smile over a tipping visitor: its picture, or a yellow disc without one.
O::TipsSmileAnimator& AddTipsSmile(engine::GameObject& root) {
    auto& object = V::StandInSeatParts::Box(root, "TipsSmile", {0, 0}, {0, 0});
    auto& smiles = object.AddComponent<O::TipsSmileAnimator>();
    auto& pattern = Pattern(object, "Smile", {56, 56});
    auto& image = pattern.AddComponent<engine::ui::Image>();
    image.SetRaycastTarget(false);
    if (auto picture = KitchenArt::Find(Self::TipsSmilePicture)) image.SetSprite(std::move(picture));
    else image.SetColor(Self::CoinColor);
    smiles.TipsSmileTemplate = pattern.GetHandle();
    // Rising at the bubble's right edge (the bubbles sit near the top of the
    // screen), clear of the dishes' amounts over the slots.
    smiles.TipsSmileOffset = {1.0f, -0.35f, 0};
    return smiles;
}

// The kitchen's coin flights: ten coins, which the bubbles send to the coin
// counter, with the floating amounts of dishes and tips and the tips' smile.
void AddFlyingItems(engine::GameObject& group, KitchenStarterBase& starter) {
    auto& root = WorldCanvas(group, "FlyingItems", {0, 0});
    // Over the seats' figures and bubbles.
    root.GetComponent<engine::ui::Canvas>()->SetSortingOrder(Self::FlyingItemsOrder);
    auto& flights = root.AddComponent<O::FlyingItemsManager>();
    for (int i = 0; i < O::FlyingItemsManager::CoinsForOneOrder; ++i)
    {
        auto& coin = V::StandInSeatParts::Shape(root, "Coin", {0, 0}, {24, 24}, Self::CoinColor);
        coin.SetPicture(KitchenArt::Find(V::StandInSeatParts::CoinPicture));
        // The reward flight every flying coin of the game takes to its counter.
        auto& flight = coin.Object()->AddComponent<Economy::UI::Flying::FlyingRewardBehaviour>();
        flight.RewardMoveDuration = flights.CoinFlightDuration;
        flight.MovementEase = engine::tween::Ease::InQuad;
        // The flight starts the coin from nothing: it is back to full size soon after it leaves.
        flight.ScaleEase = engine::tween::Ease::OutQuint;
        flights.OrderCoins.push_back(coin.Object()->GetHandle());
    }
    auto& dish = AddCoinsText(root, "OrderCoinsText", 40);
    // In world units: from under the served dish, rising over it (the bubbles sit near the top of the screen).
    dish.OrderCoinsTextOffset = {0, -0.4f, 0};
    flights.OrderCoinsTextAnimator = dish.HandleAs<O::CoinsTextAnimator>();
    auto& tips = AddCoinsText(root, "TipsCoinsText", 48);
    // The tips' amount rises beside the smile.
    tips.OrderCoinsTextOffset = {0.5f, -0.35f, 0};
    flights.TipsCoinsTextAnimator = tips.HandleAs<O::CoinsTextAnimator>();
    flights.TipsSmile = AddTipsSmile(root).HandleAs<O::TipsSmileAnimator>();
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

O::EventItemsAnimator& KitchenVisitorsAssembler::AddEventItems(engine::GameObject& parent, const std::string& name, bool tournament) {
    auto& object = V::StandInSeatParts::Box(parent, name, {0, 0}, {0, 0});
    auto& items = object.AddComponent<O::EventItemsAnimator>();
    items.IsTournamentItem = tournament;
    items.ShowAmountText = tournament;
    auto& pattern = Pattern(object, "EventItem", {44, 44});
    auto& icon = pattern.AddComponent<engine::ui::Image>();
    icon.SetRaycastTarget(false);
    icon.SetPreserveAspect(true);
    auto& amount = Common::UI::DrawnViewParts::Label(pattern, "Amount", {0, -30}, {90, 30}, 24, engine::render::HorizontalAlign::Center);
    Common::UI::DrawnViewParts::Outlined(amount, Self::TextOutlineColor);
    pattern.AddComponent<Common::UI::Text::EventItemText>().Text = amount.HandleAs<engine::ui::Text>();
    items.EventItemTemplate = pattern.GetHandle();
    return items;
}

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
    // The hearts' event items fly over the bubble, and outlive its hiding.
    if (auto* slider = bubble.Object()->GetComponentInChildren<O::OrderSlider>(true))
        slider->EventItemsAnimator = AddEventItems(canvas, "HeartEventItems", false).HandleAs<O::EventItemsAnimator>();
    auto& order = seat.AddComponent<V::VisitorOrderController>();
    order.SetParts(&bubble, &figure);
}

}  // namespace Dozered::Kitchen::View
