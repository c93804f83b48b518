/*
 * Shows earned coins, tips and event items: pop-ups that float and fade, and coins that fly to a
 * counter. Pop-ups borrow copies from a TemplateCopies pool and give them back when their sequence
 * completes. FlyMoney starts its coins at once and FlyTips after a delay; both go through
 * FlyItems, which takes coins from _freeCoins and counts them in a shared FlightState. AnimateItem
 * moves each coin, and the last landing resolves the promise the caller holds. The manager's Init
 * fills _freeCoins, so it has to run before the first flight.
 */
#include "kitchen/play/flying/FlyingItemsManager.h"

#include <algorithm>
#include <string>

#include "core/state/GameState.h"
#include "economy/ui/flying/FlyingRewardBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/controller/CascadeEventController.h"
#include "events/controller/TournamentController.h"
#include "ui/common/widgets/Labels.h"

namespace Dozered::Kitchen::Visitor::Order {

namespace {
using QF::Events::EventManager;
namespace tw = engine::tween;
}  // namespace

// Reuses the copy returned last, or instantiates a new one under the owner. Either way the copy
// comes out inactive, so the caller activates it and later hands it to Return. The result is null
// when no copy waits and the pattern or owner is missing.
engine::GameObject* TemplateCopies::Take(const engine::Handle<engine::GameObject>& pattern, engine::GameObject* owner) {
    // Waiting copies may have been destroyed with their scene; dropping dead handles first ensures
    // that back() is a live object.
    std::erase_if(_free, [](const auto& h) { return !h; });
    if (!_free.empty()) {
        engine::GameObject* copy = _free.back().Get();
        _free.pop_back();
        return copy;
    }
    if (!pattern || !owner) return nullptr;
    engine::GameObject& made = engine::Engine::Current().GetWorld().Instantiate(*pattern, owner);
    made.SetActive(false);
    return &made;
}

void TemplateCopies::Return(engine::GameObject& copy) {
    copy.SetActive(false);
    // Once MaxKept copies are waiting, a further one is destroyed, which bounds the pool after a
    // burst of pop-ups.
    if (_free.size() >= MaxKept) return engine::Engine::Current().GetWorld().Destroy(copy);
    _free.push_back(copy.GetHandle());
}

void TemplateCopies::Fill(const engine::Handle<engine::GameObject>& pattern, engine::GameObject* owner, int count) {
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < count; ++i)
        if (engine::GameObject* copy = Take(pattern, owner)) made.push_back(copy);
    // Copies go back only after all have been taken. Returning each inside the first loop would
    // let the next Take hand out the same one, so a count of 3 on an empty pool would make a
    // single copy.
    for (auto* copy : made) Return(*copy);
}

void CoinsTextAnimator::Init() { _texts->Fill(CoinsAmountTemplate, Object(), InitialPoolSize); }

namespace {
// The pop-up of a floating text, smile or event item: scales in while it
// moves away (by default upwards), then its fade group (when it has one)
// fades it out; then it goes back to its copies.
struct PopUp {
    float appearTime;
    tw::Ease appearEase;
    float upDistance;
    float upTime;
    tw::Ease upEase;
    float fadeTime;
    tw::Ease fadeEase;
    // Sideways as well as up, for the event items.
    float sideways = 0;

    Utils::TweenHelper::SequencePtr Play(const engine::Component* owner, engine::GameObject& item, engine::Vector3 at,
                                         const std::shared_ptr<TemplateCopies>& copies) const {
        auto& transform = item.GetTransform();
        // Shrunk before activation, so a reused copy does not appear at the full size its last run
        // left.
        transform.SetLocalScale({0, 0, 0});
        item.SetActive(true);
        transform.SetPosition(at);
        auto* group = item.GetComponent<engine::ui::CanvasGroup>();
        // The previous run faded a reused copy to 0, and it would stay invisible without this.
        if (group) group->SetAlpha(1);
        auto sequence = Utils::TweenHelper::CreateSequence(owner);
        auto scale = tw::DOScale(transform, 1.0f, appearTime);
        scale->SetEase(appearEase);
        // The end point is built from the local position as it stands after SetPosition, so the
        // offset counts from the pop-up's start and in the parent's local units.
        auto up = tw::DOLocalMove(transform, transform.LocalPosition() + engine::Vector3{sideways, upDistance, 0}, upTime);
        up->SetEase(upEase);
        sequence->Append(scale).Join(up);
        if (group) {
            auto fade = tw::OfMember<float, engine::ui::CanvasGroup>(*group, &engine::ui::CanvasGroup::Alpha,
                                                                     &engine::ui::CanvasGroup::SetAlpha, 0.0f, fadeTime);
            fade->SetEase(fadeEase);
            sequence->Append(fade);
        }
        engine::Handle<engine::GameObject> handle = item.GetHandle();
        // The sequence does not keep the pool alive. If the animator is gone when it completes,
        // lock gives null and the copy is left alone; the handle covers a copy destroyed earlier.
        std::weak_ptr<TemplateCopies> weak = copies;
        sequence->OnComplete([weak, handle] {
            auto alive = weak.lock();
            if (alive && handle) alive->Return(*handle);
        });
        return sequence;
    }
};
}  // namespace

void CoinsTextAnimator::ShowCoinsText(int32_t amount, engine::Vector3 startPos) {
    engine::GameObject* text = _texts->Take(CoinsAmountTemplate, Object());
    if (!text) return;
    if (auto* label = text->GetComponentInChildren<engine::ui::Text>(true)) {
        label->SetFontSize(OrderCoinsTextFontSize);
        label->SetText("+" + std::to_string(amount));
    }
    const PopUp popUp{OrderCoinsTextAppearanceTime, AppearanceEase, OrderCoinsTextFloatingUpDistance,
                      OrderCoinsTextFloatingUpDuration, FloatingUpEase, OrderCoinsTextDisappearanceTime,
                      DisappearanceEase};
    _sequence = popUp.Play(this, *text, startPos + OrderCoinsTextOffset, _texts);
}

void CoinsTextAnimator::OnDestroy() {
    _texts->Clear();
    _sequence = Utils::TweenHelper::ResetSequence(_sequence, true);
}

void TipsSmileAnimator::ShowTipsSmile(engine::Vector3 position) {
    engine::GameObject* smile = _smiles->Take(TipsSmileTemplate, Object());
    if (!smile) return;
    const PopUp popUp{TipsSmileAppearanceTime, AppearanceEase, TipsSmileFloatingUpDistance, TipsSmileFloatingUpTime,
                      FloatingUpEase, TipsSmileDisappearanceTime, DisappearanceEase};
    _sequence = popUp.Play(this, *smile, position + TipsSmileOffset, _smiles);
}

void TipsSmileAnimator::OnDestroy() {
    _smiles->Clear();
    _sequence = Utils::TweenHelper::ResetSequence(_sequence, false);
}

// Picks the sprite that CreateAndAnimateEventItem reads from _currentSprite, so it has to succeed
// first. False means no running event, and nothing is shown. Missing art still returns true with a
// null sprite, so the items fly without an icon of their own.
bool EventItemsAnimator::TryChooseIcon() {
    using namespace Core::Controller;
    if (IsTournamentItem) {
        const auto* tournament = Core::State::GameState::TryGet<TournamentController>();
        if (!tournament || !tournament->IsEventActive() || tournament->IsEventTimeCompleted()) return false;
        const auto art = tournament->GetCurrentEventResources();
        _currentSprite = art ? art->EventWindowIcon : nullptr;
        return true;
    }
    const auto* cascade = Core::State::GameState::TryGet<CascadeEventController>();
    if (!cascade || !cascade->IsEventActive()) return false;
    const auto art = cascade->GetCurrentEventResources();
    _currentSprite = art ? art->EventWindowIcon : nullptr;
    return true;
}

void EventItemsAnimator::ShowEventItems(engine::Vector3 position, int32_t amount) {
    // Nothing earned flies nothing.
    if (amount <= 0 || !TryChooseIcon()) return;
    const float x = EventItemFinalPositionX;
    const float y = EventItemFinalPositionY;
    // The second item takes the remainder, so no unit is lost: 5 splits into 2 and 3, and 2 into 1
    // and 1. The two move in opposite directions.
    if (amount >= 2) {
        CreateAndAnimateEventItem(position, amount / 2, x, y);
        CreateAndAnimateEventItem(position, amount - amount / 2, -x, -y);
        return;
    }
    // A lone item changes side with each call; only x is mirrored, so it keeps the same vertical
    // direction.
    CreateAndAnimateEventItem(position, amount, EventItemLeftDirection ? -x : x, y);
    EventItemLeftDirection = !EventItemLeftDirection;
}

void EventItemsAnimator::CreateAndAnimateEventItem(engine::Vector3 position, int32_t amount, float x, float y) {
    engine::GameObject* item = _items->Take(EventItemTemplate, Object());
    if (!item) return;
    // Copies keep no references into their template: the amount's text is the copy's own.
    if (auto* label = item->GetComponentInChildren<Common::UI::Text::EventItemText>(true)) {
        if (auto* text = item->GetComponentInChildren<engine::ui::Text>(true)) label->Text = text->HandleAs<engine::ui::Text>();
        label->Init();
        if (ShowAmountText) label->SetupText("+" + std::to_string(amount));
    }
    if (auto* icon = item->GetComponent<engine::ui::Image>()) icon->SetSprite(_currentSprite);
    // The vertical offset goes in as upDistance, so the second half of a split, called with -y,
    // moves down when y is positive.
    PopUp popUp{EventItemAppearanceTime, AppearanceEase, y, EventItemMovingTime, MovingEase, EventItemDisappearanceTime,
                DisappearanceEase};
    popUp.sideways = x;
    _sequence = popUp.Play(this, *item, position, _items);
}

void EventItemsAnimator::OnDestroy() {
    _items->Clear();
    _sequence = Utils::TweenHelper::ResetSequence(_sequence, false);
}

// Shared by the callbacks of one FlyItems call, which keep it alive through their shared_ptr. The
// running field counts coins that have set off and not yet landed.
struct FlyingItemsManager::FlightState {
    int running = 0;
    bool started = false;
    engine::Promise<void> done;

    void Finish() {
        // A settled promise makes a repeated call do nothing, so the finish event goes out at most
        // once per flight, before the promise is resolved.
        if (!done.IsPending()) return;
        EventManager::Fire(Events::CoinsDeliveryFinished{});
        done.Resolve();
    }
};

void FlyingItemsManager::Init() {
    // Init may be called again: the subscription is made once, while the free list is rebuilt from
    // OrderCoins so that no coin is listed twice.
    if (!_subscribed) {
        _onTarget = QF::Events::Bind(this, &FlyingItemsManager::SetupTarget);
        EventManager::Subscribe<Events::CoinsTargetSet>(this, _onTarget);
        _subscribed = true;
    }
    _freeCoins.clear();
    for (const auto& coin : OrderCoins) {
        if (!coin) continue;
        coin->SetActive(false);
        _freeCoins.push_back(coin);
    }
    for (auto* text : {OrderCoinsTextAnimator.Get(), TipsCoinsTextAnimator.Get()})
        if (text) text->Init();
    if (auto* smile = TipsSmile.Get()) smile->Init();
}

void FlyingItemsManager::SetupTarget(const Events::CoinsTargetSet& e) {
    // An event without a target clears the stored one; Target then returns null and coins land
    // where they are.
    _coinsTargetPoint = e.CoinsTarget ? e.CoinsTarget->Object().GetHandle() : engine::Handle<engine::GameObject>{};
}

engine::Transform* FlyingItemsManager::Target() const {
    return _coinsTargetPoint ? &_coinsTargetPoint->GetTransform() : nullptr;
}

engine::Promise<void> FlyingItemsManager::FlyMoney(engine::Vector3 startPos, int32_t amount) {
    if (auto* text = OrderCoinsTextAnimator.Get()) text->ShowCoinsText(amount, startPos);
    return FlyItems(OrderFlight, startPos, amount);
}

engine::Promise<void> FlyingItemsManager::FlyTips(engine::Transform* bubble, int32_t amount, bool isCompleteByBooster) {
    // Read now, because the bubble may no longer exist when the delay ends.
    const engine::Vector3 startPos = bubble ? bubble->Position() : engine::Vector3{};
    const float wait = TipsBlockAppearanceDelay + (isCompleteByBooster ? CompleteByBoosterDelay : 0.0f);
    engine::Promise<void> done;
    auto delay = Utils::TweenHelper::CreateSequence(this);
    delay->AppendInterval(wait);
    delay->AppendCallback([this, startPos, amount, done]() mutable {
        if (auto* text = TipsCoinsTextAnimator.Get()) text->ShowCoinsText(amount, startPos);
        if (auto* smile = TipsSmile.Get()) smile->ShowTipsSmile(startPos);
        // The promise given to the caller covers both the wait and the flight, as it resolves only
        // when the inner one does.
        FlyItems(TipsFlight, startPos, amount).Then([done]() mutable { done.Resolve(); });
    });
    Track(delay);
    return done;
}

engine::Promise<void> FlyingItemsManager::FlyItems(const Flight& flight, engine::Vector3 startCentre, int32_t amount) {
    auto state = std::make_shared<FlightState>();
    // The cap limits the coins, not the text, which shows the full amount. If CoinsForOneOrder
    // were 5, an amount of 12 would fly 5 coins and an amount of 3 would fly 3; zero or less skips
    // the loop.
    const int n = std::min(amount, CoinsForOneOrder);
    for (int i = 0; i < n; ++i) {
        std::erase_if(_freeCoins, [](const auto& h) { return !h; });
        if (_freeCoins.empty()) continue;  // every coin is flying: this one is skipped
        engine::GameObject& coin = *_freeCoins.front();
        // Removed before it is animated, so an overlapping flight cannot take the same coin.
        // Landing coins join at the back, so they are used in turn.
        _freeCoins.erase(_freeCoins.begin());
        coin.GetTransform().SetLocalScale({0, 0, 0});
        coin.SetActive(true);
        coin.GetTransform().SetPosition(startCentre + flight.Offset);
        ++state->running;
        AnimateItem(coin, flight, i, state);
    }
    // With nothing to earn or every coin already in the air, no landing will ever finish the
    // flight, so it finishes here, before the caller receives the promise.
    if (state->running == 0) state->Finish();
    return state->done;
}

void FlyingItemsManager::AnimateItem(engine::GameObject& coin, const Flight& flight, int index,
                                     const std::shared_ptr<FlightState>& state) {
    auto& transform = coin.GetTransform();
    // The pop-in: scale up while floating a little upwards.
    _sequence = Utils::TweenHelper::CreateSequence(this);
    auto scale = tw::DOScale(transform, 1.0f, flight.AppearanceTime);
    scale->SetEase(flight.AppearanceEase);
    // FlyItems has already placed the coin at its start plus the flight's offset, so the float
    // begins there.
    auto up = tw::DOLocalMove(transform, transform.LocalPosition() + engine::Vector3{0, flight.FloatingUpDistance, 0},
                              flight.FloatingUpDuration);
    up->SetEase(flight.FloatingUpEase);
    _sequence->Append(scale).Join(up);

    // The flight to the counter, one fly step after the coin before it.
    auto fly = Utils::TweenHelper::CreateSequence(this);
    // This sequence runs beside the pop-in rather than after it. With FirstFlyDelay 0.5 and
    // FlyStep 0.1, coins 0, 1 and 2 leave at 0.5, 0.6 and 0.7 seconds.
    fly->AppendInterval(flight.FirstFlyDelay + flight.FlyStep * static_cast<float>(index));
    engine::Handle<engine::GameObject> handle = coin.GetHandle();
    const float duration = CoinFlightDuration;
    fly->AppendCallback([this, handle, duration, state] {
        if (!handle) return;  // the coin went with its scene: the flight ends quietly
        // Looked up at departure, so a target set during the wait is the one used.
        engine::Transform* target = Target();
        auto land = [this, handle, state] {
            if (!handle) return;
            handle->SetActive(false);
            handle->GetTransform().SetLocalScale({0, 0, 0});
            // Back in the free list before the events fire, so a handler that starts another
            // flight can already use this coin.
            _freeCoins.push_back(handle);
            EventManager::Fire(Events::CoinDeliveryFinished{});
            // Three coins take the count through 2 and 1 to 0, and only the landing that reaches 0
            // finishes the flight.
            if (--state->running == 0) state->Finish();
        };
        // Without a target the coin still lands and is counted, so the promise resolves.
        if (!target) return land();
        // A coin with a reward flight of its own follows its path there; a plain one moves straight.
        if (auto* behaviour = handle->GetComponent<Economy::UI::Flying::FlyingRewardBehaviour>()) {
            // When the behaviour gives no animation, control falls through to the straight move.
            if (auto flight = behaviour->GetFlyingAnimation(target)) {
                flight->AppendCallback(land);
                return;
            }
        }
        // The position is read once, so a counter that moves during the flight is not followed.
        auto move = tw::DOMove(handle->GetTransform(), target->Position(), duration);
        move->SetEase(tw::Ease::InQuad);
        move->OnComplete(land);
        Track(move);
    });
    Track(fly);
}

void FlyingItemsManager::Track(const std::shared_ptr<engine::tween::Tween>& tween) {
    // Finished tweens are dropped on each call, so the list holds little more than what is still
    // running.
    std::erase_if(_running, [](const auto& t) { return !t || !t->IsActive(); });
    _running.push_back(tween);
}

void FlyingItemsManager::OnDestroy() {
    if (_subscribed) EventManager::Unsubscribe<Events::CoinsTargetSet>(_onTarget);
    _subscribed = false;
    _sequence = Utils::TweenHelper::ResetSequence(_sequence, false);
    // The tracked callbacks capture a bare this, so their tweens are reset while the manager still
    // exists.
    for (auto& tween : _running) Utils::TweenHelper::ResetTween(tween, false);
    _running.clear();
}

}  // namespace Dozered::Kitchen::Visitor::Order
