/*
 * Shows an order in a bubble of dish slots, passes served dishes to them and closes the bubble
 * when the order ends. The controller is a thin door that forwards to the view and turns the
 * callbacks of view and slots into events. Init has to run first, since it collects the slots and
 * wires those callbacks; Setup then fills the slots in order and starts the appearance.
 * FinishOrder waits for dishes still being served, fails the other open ones, and resolves its
 * promise after the closing animation. Showing and hiding share one sequence, so starting either
 * replaces the other.
 */
#include "kitchen/play/bubble/OrderView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/logging/Log.h"
#include "progress/common/GameStateAccess.h"
#include "kitchen/play/effects/KitchenKnightEffect.h"
#include "kitchen/play/flying/FlyingItemsManager.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Kitchen::Visitor::Order {

namespace {
namespace tw = engine::tween;
using Common::Enum::BoosterType;

// Resolves `done` once every promise of the list has settled.
void WhenAllSettled(const std::vector<engine::Promise<void>>& promises, engine::Promise<void> done) {
    // The counter is shared by all copies of settle. A rejected promise is logged and counted too,
    // so one failure can't keep the rest waiting: three promises take it from 3 to 0, and the last
    // one resolves done.
    auto left = std::make_shared<size_t>(promises.size());
    if (*left == 0) return done.Resolve();
    for (const auto& promise : promises) {
        auto settle = [left, done]() mutable {
            if (--*left == 0 && done.IsPending()) done.Resolve();
        };
        promise.Then(settle).Catch([settle](std::exception_ptr error) mutable {
            QF::Utils::Logger::Log::TracePromiseException(error);
            settle();
        });
    }
}
}  // namespace

bool OrderView::IsBoosterActive(BoosterType type) { return Place::IsBoosterActive(type); }

void OrderView::Init(KitchenStarterBase& starter) {
    // Cleared so that a repeated Init doesn't list the slots twice. The order found here matters:
    // it pairs slots with dishes in Setup and sets the delays in CompleteItem.
    _items.clear();
    if (Object())
        for (auto* item : Object()->GetComponentsInChildren<OrderItemController>(true)) _items.push_back(item);
    if (auto* slider = Slider.Get()) slider->Init(this);
    _flyingItemsManager = starter.FlyingItemsManager();
}

std::vector<OrderItemController*> OrderView::Setup(const OrderModel& order) {
    return Setup(order.OrderItems ? *order.OrderItems : std::vector<OrderItemModel>{});
}

// Two dishes in a bubble of three slots open slots 0 and 1 and hide slot 2. Surplus dishes are
// only logged, so the returned list never has more entries than there are slots.
std::vector<OrderItemController*> OrderView::Setup(const std::vector<OrderItemModel>& orderItems) {
    std::vector<OrderItemController*> opened;
    for (size_t i = 0; i < _items.size(); ++i) {
        if (i < orderItems.size()) opened.push_back(&_items[i]->Setup(orderItems[i]));
        else _items[i]->Hide();
    }
    if (orderItems.size() > _items.size())
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Visitor, Object(), "The order has more dishes than the bubble has slots");
    Show();
    return opened;
}

void OrderView::PrepareWave() {
    if (auto* particles = OrderWaveParticles.Get()) particles->Stop();
    auto* wave = OrderWaveAnimation.Get();
    if (!wave || !wave->Object()) return;
    wave->Object()->SetActive(true);
    wave->RewindToStartFrame();
    wave->SetupPause(true);
}

void OrderView::TryRunBoosterAnimation() {
    if (!IsCompleteAllOrderBoosterActive()) return;
    if (auto* wave = OrderWaveAnimation.Get(); wave && wave->Object()) {
        wave->Object()->SetActive(true);
        wave->SetupPause(false);
        wave->PlayFirstAnimation(false);
    }
    if (auto* particles = OrderWaveParticles.Get()) {
        if (particles->Object()) particles->Object()->SetActive(true);
        particles->Play();
    }
}

void OrderView::TrySetupCustomBubble() {
    if (!IsBoosterActive(BoosterType::OrlaneLevel)) return;
    // Both sizes must be above zero, so the default of {0, 0} keeps the bubble's own size while
    // the background can still change.
    if (BubbleRoot && CustomBubbleSize.x > 0 && CustomBubbleSize.y > 0) BubbleRoot->SetSizeDelta(CustomBubbleSize);
    if (auto* back = BubbleBack.Get(); back && CustomBubbleBack) {
        back->SetSprite(CustomBubbleBack);
        back->SetType(engine::ui::Image::Type::Sliced);
        back->SetColor(engine::Color::White());
        back->SetEnabled(true);
    }
}

void OrderView::Show() {
    if (Object()) Object()->SetActive(true);
    if (RootCanvasGroup && RootCanvasGroup->Object()) RootCanvasGroup->Object()->SetActive(true);
    auto& transform = GetTransform();
    // The scale at rest is taken at the first showing only: a bubble shown again
    // while it still grows away or pops up would keep that passing scale.
    if (!_haveRestScale) {
        _restScale = transform.LocalScale();
        _haveRestScale = true;
    }
    _sequence = Utils::TweenHelper::ReplaceSequence(this, _sequence, false);
    // Zero is set only after the rest scale has been read; the other way round, the first showing
    // would store zero and the bubble would grow to nothing.
    transform.SetLocalScale({0, 0, 0});
    auto appear = tw::DOScale(transform, _restScale, AppearDuration);
    appear->SetEase(AppearAnim);
    _sequence->Append(appear);
    PrepareWave();
    TrySetupCustomBubble();
    if (auto* slider = Slider.Get()) {
        slider->HideTastyTimeBar();
        slider->AnimateHeartsAppearance();
    }
    if (OrderWaveAnimation && OrderWaveAnimation->Object()) OrderWaveAnimation->Object()->SetActive(false);
    if (ShowSound && ShowSound->IsValid()) Utils::Sound::SoundHelper::PlaySound(*ShowSound);
}

bool OrderView::CompleteItem(OrderItemController* item, Place::IOrderItemCompleter* sender) {
    const auto found = std::find(_items.begin(), _items.end(), item);
    if (found == _items.end()) return false;
    const auto index = static_cast<float>(found - _items.begin());
    // Hidden slots count too: with three slots the first waits 0.6 s.
    const float delay = IsCompleteAllOrderBoosterActive()
                            ? (static_cast<float>(_items.size()) - index) * ItemAnimationDelay
                            : 0.0f;
    return item->CompleteOrderItem(sender, delay);
}

// Also true for a bubble without slots. A slot whose check mark is still playing counts as free.
bool OrderView::IsFree() const {
    return std::all_of(_items.begin(), _items.end(), [](const OrderItemController* item) { return item->IsFree(); });
}

bool OrderView::OrderAboutToBeCompleted() const {
    return std::count_if(_items.begin(), _items.end(), [](const OrderItemController* item) { return !item->IsFree(); }) == 1;
}

void OrderView::InitHearts(int count) {
    _initialHeartsCount = count;
    if (auto* slider = Slider.Get()) slider->InitializeHearts(count);
}

void OrderView::PlayStartPositiveEffect() {
    if (auto* slider = Slider.Get()) slider->AnimateTastyTime(_initialHeartsCount);
}

void OrderView::UpdateSliderValue(float value) {
    if (auto* slider = Slider.Get()) slider->SetSliderValue(value);
}

void OrderView::HideContainer() {
    if (RootCanvasGroup && RootCanvasGroup->Object()) RootCanvasGroup->Object()->SetActive(false);
}

engine::Promise<void> OrderView::FinishOrder() {
    // Read before the loop, because failing a slot also frees it, and a failed order would then
    // look like a served one and pay tips.
    const bool isFree = IsFree();
    engine::Promise<void> done;
    std::vector<engine::Promise<void>> waits;
    for (auto* item : _items) {
        if (!item->Object() || !item->Object()->ActiveSelf()) continue;
        // A dish being served finishes its animation; any other dish fails.
        waits.push_back(item->CurrentlyCompletingOrderItem.IsPending() ? item->CurrentlyCompletingOrderItem
                                                                        : item->FinishOrder());
    }
    if (!waits.empty()) TryRunBoosterAnimation();
    engine::Promise<void> settled;
    WhenAllSettled(waits, settled);
    engine::Handle<OrderView> self = HandleAs<OrderView>();
    // The handle covers the view being destroyed during the wait; done is then resolved without an
    // animation, so the caller is not left waiting.
    settled.Then([self, done]() mutable {
        if (self) self->Hide(done);
        else if (done.IsPending()) done.Resolve();
    });
    // Tips are paid only for a fully served order. With 2 hearts left and 5 coins a heart, 10
    // coins fly; without a slider the amount is 0.
    if (isFree) {
        auto* slider = Slider.Get();
        if (slider) slider->AnimateHeartHide(true);
        const int amount = (slider ? slider->LeftHeartsCount() : 0) * Progress::CoinsFromHearts();
        if (_flyingItemsManager) {
            engine::Transform* from = BubbleRoot ? &BubbleRoot->GetTransform() : &GetTransform();
            _flyingItemsManager->FlyTips(from, amount, IsCompleteAllOrderBoosterActive());
        }
    }
    return done;
}

// Grows the bubble to DisappearScale while it fades, both over 0.3 s by default, then puts it back
// at rest. It doesn't switch the object off; HideContainer does that for the content.
engine::Promise<void> OrderView::Hide(engine::Promise<void> done) {
    _sequence = Utils::TweenHelper::ReplaceSequence(this, _sequence, false);
    auto& transform = GetTransform();
    const engine::Vector3 rest = _haveRestScale ? _restScale : transform.LocalScale();
    auto grow = tw::DOScale(transform, DisappearScale, DisappearDuration);
    grow->SetEase(tw::Ease::OutSine);
    _sequence->Append(grow);
    if (auto* group = RootCanvasGroup.Get()) {
        auto fade = tw::OfMember<float, engine::ui::CanvasGroup>(*group, &engine::ui::CanvasGroup::Alpha,
                                                                 &engine::ui::CanvasGroup::SetAlpha, 0.0f,
                                                                 DisappearDuration);
        fade->SetEase(tw::Ease::OutSine);
        _sequence->Join(fade);
    }
    engine::Handle<engine::ui::CanvasGroup> group = RootCanvasGroup;
    _sequence->AppendCallback([this, group, rest, done]() mutable {
        // Show doesn't touch alpha, so without this the next bubble would stay transparent. The
        // promise resolves last, once the scale and the wave are back at rest.
        if (group) group->SetAlpha(1);
        GetTransform().SetLocalScale(rest);
        PrepareWave();
        if (done.IsPending()) done.Resolve();
    });
    return done;
}

// The hiding callback uses this, so the sequence must not outlive the view.
void OrderView::OnDestroy() { _sequence = Utils::TweenHelper::ResetSequence(_sequence, false); }

void OrderController::Init(KitchenStarterBase&) {
    if (Object())
        if (auto* view = Object()->GetComponent<OrderView>()) _orderView = view->HandleAs<OrderView>();
    OrderView* view = _orderView.Get();
    if (!view || !Object()) return;
    view->OnHeartCountChanged = [this](int count) { OnHeartCountChanged.Fire(count); };
    // A slot holds a single handler, so running Init again replaces it rather than adding a second
    // report of the same failure.
    for (auto* item : Object()->GetComponentsInChildren<OrderItemController>(true))
        item->OnFailed = [this](OrderItemController* slot) { OnItemFailed.Fire(slot); };
}

void OrderController::HideContainer() {
    if (auto* view = _orderView.Get()) view->HideContainer();
}

void OrderController::InitHearts(int count) {
    if (_orderView) _orderView->InitHearts(count);
}

void OrderController::PlayStartPositiveEffect() {
    if (_orderView) _orderView->PlayStartPositiveEffect();
}

void OrderController::PostInit(KitchenStarterBase&) {
    // Named through the base because OrderView's own Hide takes a promise and covers the inherited
    // name; the closing sequence is not played here.
    if (auto* view = _orderView.Get()) view->GameComponent::Hide();
}

std::vector<OrderItemController*> OrderController::Setup(const OrderModel& order) {
    return _orderView ? _orderView->Setup(order) : std::vector<OrderItemController*>{};
}

bool OrderController::CompleteItem(OrderItemController* item, Place::IOrderItemCompleter* sender) {
    return item && _orderView && _orderView->CompleteItem(item, sender);
}

// Without a view the promise comes back resolved, so a caller waiting on it still goes on.
engine::Promise<void> OrderController::FinishOrder() {
    return _orderView ? _orderView->FinishOrder() : engine::Promise<void>::Resolved();
}

void OrderController::SliderProgress(float value) {
    if (_orderView) _orderView->SliderProgress(value);
}

bool OrderController::IsFree() const { return !_orderView || _orderView->IsFree(); }

}  // namespace Dozered::Kitchen::Visitor::Order
