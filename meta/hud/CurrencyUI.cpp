/*
 * Keeps an animated number in step with one balance of the currency manager. ManualInit shows the
 * balance at once and subscribes; from then on a currency change counts up or down from the shown
 * value, while a shown reward or a newly selected screen sets the number without counting. While
 * the manager freezes views, the change handler stands back: SetupCounterAnimation winds the
 * number back and StartCounterAnimation lets it run to the balance. Update makes up any difference
 * left once the freeze and the main flow are over.
 */
#include "meta/hud/CurrencyUI.h"
#include "economy/ui/rewards/RewardItemShown.h"

#include "core/events/EconomyEvents.h"
#include "core/state/GameState.h"
#include "economy/manager/CurrencyManager.h"
#include "economy/ui/rewards/RewardsFlow.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "foundation/events/EventManager.h"
#include "meta/manager/MetaScreenManager.h"
#include "ui/common/widgets/AnimatedCounter.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Meta::Hud {

using Core::State::GameState;
using QF::Events::EventManager;
using Utils::TweenHelper;

namespace {
std::shared_ptr<Manager::CurrencyManager> Currencies() { return GameState::TryGetManager<Manager::CurrencyManager>(false); }
}  // namespace

void CurrencyUI::Init() {
    if (DisableBaseInit) return;
    SetupUi();
    ManualInit();
}

// Gives 0 when there is no currency manager, so callers need no check of their own, but 0 does not
// prove an empty balance.
int32_t CurrencyUI::CurrentValue() const {
    auto currency = Currencies();
    return currency ? currency->GetCurrencyValue(Currency) : 0;
}

int32_t CurrencyUI::ShownCount() const {
    auto* view = CountView.Get();
    return view ? view->Value : 0;
}

void CurrencyUI::SetCountText(int32_t count) {
    auto* view = CountView.Get();
    if (!view) return;
    // A count in progress is ended first, so that it does not run on over the values set below.
    view->ForceCompleteAnimation();
    view->SetupStartCount(count);
    // Start and end are equal, which leaves the view no distance to count.
    view->SetupEndCount(count);
    view->SetupText(count);
}

void CurrencyUI::UpdateCountText(int32_t count) {
    auto* view = CountView.Get();
    if (!view) return;
    view->ForceCompleteAnimation();
    // The start is read after the forced completion, so a change arriving in mid-count continues
    // from the value which that completion leaves.
    view->SetupStartCount(view->Value);
    view->SetupEndCount(count);
    view->StartAnimation(CountDuration);
}

void CurrencyUI::ManualInit() {
    SetCountText(CurrentValue());
    if (auto* button = Button.Get()) {
        // ManualInit may run again on the same button; without the clearing, one tap would call
        // the store once for each run.
        button->RemoveAllListeners();
        // The listener keeps a handle instead of this and resolves it on the tap, so a tap after
        // the counter is gone does nothing. Currency and SourceForShop are read at that moment
        // too, so later changes to them count.
        const auto self = HandleAs<CurrencyUI>();
        button->AddListener([self] {
            auto* ui = self.Get();
            auto currency = Currencies();
            if (ui && currency) currency->ShowCurrencyStoreWindow(ui->Currency, -1, ui->SourceForShop);
        });
    }
    Subscribe();
}

void CurrencyUI::Subscribe() {
    // A repeated ManualInit stops here. The actions are kept as members because Unsubscribe has to
    // pass the same ones back.
    if (_subscribed) return;
    _subscribed = true;
    _onChanged = QF::Events::Action<Events::CurrencyChanged>::Bind(this, &CurrencyUI::OnCurrencyChanged);
    _onRewardShown = QF::Events::Action<Events::RewardItemShown>(
        [this](const Events::RewardItemShown&) { SetCountText(CurrentValue()); });
    _onScreen = QF::Events::Action<MetaScreenSelected>([this](const MetaScreenSelected&) { SetCountText(CurrentValue()); });
    EventManager::Subscribe<Events::CurrencyChanged>(this, _onChanged);
    EventManager::Subscribe<Events::RewardItemShown>(this, _onRewardShown);
    if (auto screens = GameState::TryGetManager<Manager::MetaScreenManager>(false))
        screens->OnMetaScreenSelected.Subscribe(this, _onScreen);
}

void CurrencyUI::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    EventManager::Unsubscribe<Events::CurrencyChanged>(_onChanged);
    EventManager::Unsubscribe<Events::RewardItemShown>(_onRewardShown);
    if (auto screens = GameState::TryGetManager<Manager::MetaScreenManager>(false))
        screens->OnMetaScreenSelected.Unsubscribe(_onScreen);
}

void CurrencyUI::OnCurrencyChanged(const Events::CurrencyChanged& event) {
    if (event.Type != Currency) return;
    auto currency = Currencies();
    // A reward animation counts the frozen balance up itself.
    if (currency && currency->FreezeViews()) return;
    UpdateCountText(event.Value);
    // The sound goes with a count the player can see: an inactive counter still takes the new
    // value, but silently.
    if (Object() && Object()->ActiveInHierarchy() && PlayAddCurrencySound && CoinCounterSound) {
        ++_coinSounds;
        Utils::Sound::SoundHelper::PlaySound(*CoinCounterSound);
    }
}

void CurrencyUI::Update() {
    // A change made while the views were frozen for a reward flow is counted by
    // that flow's flight; one no flight brought (a flow that animated nothing or
    // gave up) would leave the counter behind the balance for good.
    if (!_subscribed) return;
    auto* view = CountView.Get();
    // While a count runs, Value still differs from the balance. Without this check each frame
    // would end the count and start it again.
    if (!view || view->IsPlaying()) return;
    auto currency = Currencies();
    if (!currency || currency->FreezeViews() || Economy::UI::Rewards::RewardsFlow::RunningMainFlow()) return;
    const int32_t balance = currency->GetCurrencyValue(Currency);
    if (view->Value != balance) UpdateCountText(balance);
}

void CurrencyUI::SetInteractable(bool enable) {
    FlyingRewardTarget::SetInteractable(enable);
    if (auto* plus = PlusIcon.Get()) plus->SetActive(enable);
    // Enabling the counter does not make it tappable by itself; one that must not lead to the shop
    // stays inert.
    if (auto* button = Button.Get()) button->SetInteractable(enable && NeedToRedirectToShop);
}

void CurrencyUI::OnFlyingItemAcquired() {
    PlayRewardItemCollectedEffect();
    engine::GameObject* point = RewardTarget.Get();
    if (!point) point = Object();
    if (!point) return;
    engine::Transform* target = &point->GetTransform();
    // Each landing icon collapses the target to nothing and lets it grow back to full size within
    // TargetAnimDuration, 0.05 seconds by default.
    target->SetLocalScale({0, 0, 0});
    engine::tween::DOScale(*target, 1.0f, TargetAnimDuration);
}

// Expects the balance to include the reward already. With a balance of 130 and a change of 30, the
// view shows 100 and has 130 as its end, but does not move until StartCounterAnimation.
void CurrencyUI::SetupCounterAnimation(RewardItemType itemType, int32_t changeAmount) {
    if (itemType != RewardItemType::Currency) return;
    auto* view = CountView.Get();
    if (!view) return;
    view->ForceCompleteAnimation();
    const int32_t balance = CurrentValue();
    // The counter waits at the old value while the icons fly.
    view->SetupStartCount(balance - changeAmount);
    view->SetupEndCount(balance);
    view->SetupText(balance - changeAmount);
}

void CurrencyUI::StartAnimation(RewardItemType) {
    if (!Object()) return;
    _sequence = TweenHelper::ReplaceSequence(this, _sequence, true, false);
    _sequence->Append(engine::tween::DOPunchScale(Object()->GetTransform(), {0.15f, 0.15f, 0.15f}, 0.5f, 3, 1));
}

void CurrencyUI::StartCounterAnimation(RewardItemType itemType) {
    if (itemType != RewardItemType::Currency) return;
    auto* view = CountView.Get();
    if (!view) return;
    // The balance is read again here, so a change made during the flight is included in the end
    // value.
    view->SetupEndCount(CurrentValue());
    view->StartAnimation(CountDuration);
}

// Can be called more than once, as Unsubscribe returns when nothing is subscribed. OnDestroy
// relies on it to drop the callbacks that hold this.
void CurrencyUI::Deinit() {
    _sequence = TweenHelper::ResetSequence(_sequence, true, false);
    Unsubscribe();
}

void CurrencyUI::OnDestroy() {
    Deinit();
    FlyingRewardTarget::OnDestroy();
}

}  // namespace Dozered::Meta::Hud
