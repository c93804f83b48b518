/*
 * Runs one dish slot of the order bubble, from showing a dish to paying for it or failing it. The
 * controller keeps the dish's models and the pooled food objects; the view places those objects
 * and plays the check mark, shock wave and coins. Setup fills the slot, then CompleteOrderItem or
 * FinishOrder empties it. On completion the slot is freed at once while the view's animation goes
 * on, so IsFree tells about the dish and CurrentlyCompletingOrderItem about the animation.
 */
#include "kitchen/play/bubble/OrderItem.h"

#include "config/codecs/BoosterType.h"
#include "kitchen/play/KitchenEvents.h"
#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "engine/render/RectTransform.h"
#include "foundation/logging/Log.h"
#include "progress/controller/PauseController.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/play/food/FoodController.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/play/effects/KitchenKnightEffect.h"
#include "kitchen/play/flying/FlyingItemsManager.h"
#include "util/sound/SoundHelper.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::Visitor::Order {

namespace {
using Common::Enum::BoosterType;
using QF::Events::EventManager;
}  // namespace

void OrderItemView::Init(KitchenStarterBase& starter) {
    ResetAnimationSequences();
    if (!_subscribed) {
        _onPause = QF::Events::Bind(this, &OrderItemView::OnPauseChanged);
        EventManager::Subscribe<Events::OnPauseChanged>(this, _onPause);
        _subscribed = true;
    }
    _flyingItemsManager = starter.FlyingItemsManager();
}

// A time scale of 0 holds the running sequence where it is, so the remaining delays go on from the
// same point after the pause.
void OrderItemView::OnPauseChanged(const Events::OnPauseChanged& e) {
    if (_sequence && _sequence->IsActive()) _sequence->SetTimeScale(e.IsPaused ? 0.0f : 1.0f);
}

// The created root is kept as a handle, so later calls find it again. Null only when no root is
// set and the component has no object.
engine::GameObject* OrderItemView::Foods() {
    engine::GameObject* root = FoodsRoot.Get();
    if (!root) {
        if (!Object()) return nullptr;
        root = &engine::Engine::Current().GetWorld().CreateObject("Foods", Object()->GetScene());
        root->SetParent(Object());
        FoodsRoot = root->GetHandle();
    }
    // The foods sort above the bubble they stand in.
    if (!root->GetComponent<Kitchen::Food::GraphicsOrderer>())
        root->AddComponent<Kitchen::Food::GraphicsOrderer>().StartIndex = FoodsSortingOrder;
    return root;
}

void OrderItemView::Show(const std::vector<Kitchen::Food::FoodController*>& foods) {
    if (engine::GameObject* root = Foods()) {
        // The order's box (MaxWidthOrder of the foods' pixels) spans FoodsWidth of the bubble's.
        const float scale = FoodsWidth * PixelsPerUnit / Kitchen::Food::FoodController::MaxWidthOrder;
        root->GetTransform().SetLocalPosition({FoodsAt.x, FoodsAt.y, 0});
        root->GetTransform().SetLocalScale({scale, scale, 1});
        const auto* orderer = root->GetComponent<Kitchen::Food::GraphicsOrderer>();
        for (auto* food : foods)
            if (food) food->ShowOrder(foods, orderer);
    }
    ResetAnimationSequences();
    if (Object()) Object()->SetActive(true);
}

const std::string& OrderItemView::CheckmarkSkin() const {
    return Place::IsBoosterActive(BoosterType::KingsFeast) ? KingsFeastSkin : DefaultSkin;
}

// The sequence goes first, so that none of its callbacks can switch an effect on again after
// ResetEffects has put it at rest.
void OrderItemView::ResetAnimationSequences() {
    _sequence = Utils::TweenHelper::ResetSequence(_sequence, false);
    ResetEffects();
}

void OrderItemView::ResetEffects() {
    if (auto* check = CheckmarkAnimation.Get(); check && check->Object()) {
        check->RewindToStartFrame();
        check->SetupPause(true);
        check->Object()->SetActive(false);
    }
    if (auto* particles = BoosterShockwaveParticles.Get()) particles->Stop();
    if (auto* wave = BoosterShockwave.Get(); wave && wave->Object()) {
        wave->RewindToStartFrame();
        wave->SetupPause(true);
        wave->Object()->SetActive(false);
    }
}

void OrderItemView::RunAnimations(bool boosted) {
    if (auto* check = CheckmarkAnimation.Get(); check && check->Object()) {
        check->Object()->SetActive(true);
        check->SetupPause(false);
        check->PlayAnimation(AnimationName, false, 0);
    }
    if (boosted) TryPlayBoosterAnimation();
}

void OrderItemView::TryPlayBoosterAnimation() {
    if (auto* wave = BoosterShockwave.Get(); wave && wave->Object()) {
        wave->Object()->SetActive(true);
        wave->SetupPause(false);
        wave->PlayAnimation(BoosterShockwaveAnimationName, false);
    }
    if (auto* particles = BoosterShockwaveParticles.Get()) {
        if (particles->Object()) particles->Object()->SetActive(true);
        particles->Play();
    }
}

// Builds the whole timeline up front. With a delay of 0.6 the check mark starts at 0.6 s, the
// coins fly at 0.6 + 0.5 = 1.1 s, and at 1.1 + 1.5 = 2.6 s the effects are reset and the promise
// resolves.
engine::Promise<void> OrderItemView::ShowCompleteOrderAnimation(float animationDelay, int32_t dishRewardValue) {
    engine::Promise<void> done;
    if (BubbleTipSound && BubbleTipSound->IsValid()) Utils::Sound::SoundHelper::PlaySound(*BubbleTipSound);
    if (auto* check = CheckmarkAnimation.Get()) {
        check->SetupSkin(CheckmarkSkin());
        check->SetupTimeScale(CheckmarkTimeScale);
    }
    _sequence = Utils::TweenHelper::ReplaceSequence(this, _sequence, false);
    EventManager::Fire(Events::KitchenStartCompleteOrderItem{});
    // The booster is used up as soon as it has finished its order, before the
    // staggered slots play: whether it ran is taken now.
    const bool boosted = Place::IsBoosterActive(BoosterType::CompleteAllOrders);
    _sequence->AppendInterval(animationDelay);
    _sequence->AppendCallback([this, boosted] { RunAnimations(boosted); });
    _sequence->AppendInterval(CoinsAfter);
    _sequence->AppendCallback([this, dishRewardValue] {
        if (_flyingItemsManager) _flyingItemsManager->FlyMoney(GetTransform().Position(), dishRewardValue);
    });
    _sequence->AppendInterval(ResetAfter);
    _sequence->AppendCallback([this, done]() mutable {
        ResetEffects();
        done.Resolve();
    });
    // OnPauseChanged reaches only a sequence that is active when the event fires, so one built
    // during a pause has to be stopped here; the event at the end of the pause sets it going.
    auto* pause = ::Dozered::Core::Controller::PauseController::Instance();
    if (pause && pause->IsPaused()) _sequence->SetTimeScale(0);
    return done;
}

void OrderItemView::OnDisable() { ResetAnimationSequences(); }

void OrderItemView::OnDestroy() {
    if (_subscribed) EventManager::Unsubscribe<Events::OnPauseChanged>(_onPause);
    _subscribed = false;
    _sequence = Utils::TweenHelper::ResetSequence(_sequence, false);
}

void OrderItemController::Init(KitchenStarterBase& starter) {
    FoodPoolGetterBase::Init(starter);
    View();
    if (_subscribed) return;
    _onBooster = QF::Events::Bind(this, &OrderItemController::OnBoosterActivated);
    EventManager::Subscribe<Events::BoosterActivated>(this, _onBooster);
    _subscribed = true;
}

void OrderItemController::OnDestroy() {
    if (_subscribed) EventManager::Unsubscribe<Events::BoosterActivated>(_onBooster);
    _subscribed = false;
}

// The foods take the booster's look.
void OrderItemController::OnBoosterActivated(const Events::BoosterActivated& e) {
    // A slot whose check mark is playing is already free and is left alone. That matters because
    // Show resets the sequence and would cut the animation short before its promise resolves.
    if (e.BoosterType != BoosterType::KingsFeast || IsFree()) return;
    if (auto* view = View()) view->Show(_foodsItem.Foods);
}

// The list is copied before Clear empties it; by the time the pools get the objects, the slot no
// longer refers to them.
void OrderItemController::ReturnFoods() {
    const std::vector<Kitchen::Food::FoodController*> foods = _foodsItem.Foods;
    _foodsItem.Clear();
    ReturnToPool(&foods);
}

void OrderItemController::FreeOrderItem() {
    ReturnFoods();
    _foods.reset();
}

OrderItemView* OrderItemController::View() {
    if (!_view && Object())
        if (auto* view = Object()->GetComponent<OrderItemView>()) _view = view->HandleAs<OrderItemView>();
    return _view.Get();
}

OrderItemController& OrderItemController::Setup(const OrderItemModel& model) {
    Model = model;
    // A model without a food list still gives a set but empty vector, so the slot counts as held:
    // IsFree tests whether the optional is set, not whether it has foods.
    _foods = model.Foods ? *model.Foods : std::vector<Models::FoodModel>{};
    ReturnFoods();
    OrderItemView* view = View();
    engine::GameObject* root = view ? view->Foods() : Object();
    for (auto* food : GetFoods(*_foods, root))
        if (food) _foodsItem.Foods.push_back(food);
    if (view) view->Show(_foodsItem.Foods);
    // Already resolved, because OrderView::FinishOrder reads a pending promise as a dish being
    // served and would wait for it instead of failing the slot.
    CurrentlyCompletingOrderItem = engine::Promise<void>::Resolved();
    Show();
    return *this;
}

bool OrderItemController::Equals(const Place::FoodsItem* other) const {
    return other && !other->IsEmpty() && _foods && other->Equals(*_foods);
}

// Serves the dish; false when the slot is free. CompleteOrder frees the slot before it returns, so
// a second call for the same dish is refused even while the check mark still plays.
bool OrderItemController::CompleteOrderItem(Place::IOrderItemCompleter* sender, float animationDelay) {
    if (IsFree()) return false;
    CurrentlyCompletingOrderItem = engine::Promise<void>();
    if (sender) sender->OnOrderComplete(&GetTransform());
    engine::Handle<OrderItemController> self = HandleAs<OrderItemController>();
    // The continuation resolves this copy, not the member, since a later Setup may have put
    // another promise there. The handle covers the component being destroyed first; the promise is
    // then still resolved.
    engine::Promise<void> completing = CurrentlyCompletingOrderItem;
    CompleteOrder(animationDelay).Then([self, completing]() mutable {
        if (self) self->Hide();
        if (completing.IsPending()) completing.Resolve();
    });
    return true;
}

engine::Promise<void> OrderItemController::CompleteOrder(float animationDelay) {
    const std::vector<Models::FoodModel> foods = _foods ? *_foods : std::vector<Models::FoodModel>{};
    if (foods.empty()) QF::Utils::Logger::Log::TraceError(DarividIvuDov::Visitor, Object(), "Food is empty");
    auto list = Place::MakeFoodModelList(foods);
    EventManager::Fire(Events::OrderCompleteOrderItem{list});
    int32_t reward = 0;
    if (auto level = ::Dozered::Core::State::GameState::TryGetManager<::Dozered::Manager::LevelProcessManager>(false)) {
        // Price and bonus are paid as one sum: 20 and 5 fly as 25. Without a level manager the
        // reward stays 0 and the animation still runs.
        const auto [price, bonus] = level->CalculateMoneyForFoods(*list);
        reward = price + bonus;
    }
    OrderItemView* view = View();
    engine::Promise<void> animation = view ? view->ShowCompleteOrderAnimation(animationDelay, reward)
                                           : engine::Promise<void>::Resolved();
    // The slot counts as free while its animation still runs.
    FreeOrderItem();
    return animation;
}

// Fails the dish. The event and OnFailed come before FreeOrderItem, so their handlers can still
// read the slot's foods. The returned promise is already resolved when no completion is running.
engine::Promise<void> OrderItemController::FinishOrder() {
    EventManager::Fire(Events::OrderFailedOrderItem{this});
    if (OnFailed) OnFailed(this);
    if (auto* view = View()) view->ResetAnimationSequences();
    FreeOrderItem();
    return CurrentlyCompletingOrderItem;
}

}  // namespace Dozered::Kitchen::Visitor::Order
