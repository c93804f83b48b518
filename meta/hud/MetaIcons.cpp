/*
 * Drives the shop icon and the no-ads icon of the meta screen. Init wires the button, draws the
 * current state and subscribes to events; the event handlers then redraw from the controllers, so
 * neither icon caches a state of its own. The handlers capture this, which is why OnDestroy must
 * unsubscribe them. Taps hold no reference to the icon and look up what they need through
 * GameState at that moment.
 */
#include "meta/hud/MetaIcons.h"

#include "core/events/AdEvents.h"
#include "core/events/LevelEvents.h"
#include "ui/windows/WindowEvents.h"
#include "core/state/GameState.h"
#include "economy/rewards/RewardCollected.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/events/EventManager.h"
#include "kitchen/level/flows/LossWindowFlowManager.h"
#include "shop/controller/FreebieController.h"
#include "shop/controller/ShopController.h"
#include "shop/manager/ShopManagers.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowHelperHolder.h"

namespace Dozered::Meta::Hud {

using Core::State::GameState;
using QF::Events::EventManager;

namespace {

void SetIconShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

// Matches by the name of the window's object, so renaming that object without changing
// ShopIcon::ShopWindow would stop the redraws. A null controller or object counts as another
// window.
bool IsShopWindow(const Common::UI::WindowController* window) {
    return window && window->Object() && window->Object()->Name() == ShopIcon::ShopWindow;
}

}  // namespace

void ShopIcon::Init(Meta::MetaStarterBase&) {
    if (auto* button = Button.Get()) {
        // Init may run again on the same icon; clearing first keeps one tap from opening the shop
        // twice.
        button->RemoveAllListeners();
        button->AddListener([] {
            if (GameState::TryGetManager<Common::UI::WindowHelperHolder>(false))
                Common::UI::CommonWindowsHelper::TryShowShopWindow(nullptr, "meta_icon");
        });
    }
    // Stands before the guard below, so a repeated Init still redraws although it does not
    // subscribe again.
    UpdateView();
    if (_subscribed) return;
    _subscribed = true;
    _onProgress = QF::Events::Action<Events::UpdateProgress>([this](const Events::UpdateProgress&) { UpdateView(); });
    _onShow = QF::Events::Action<Events::WindowShow>([this](const Events::WindowShow& e) {
        if (IsShopWindow(e.WindowController)) UpdateView();
    });
    _onHide = QF::Events::Action<Events::WindowHide>([this](const Events::WindowHide& e) {
        if (IsShopWindow(e.WindowController)) UpdateView();
    });
    _onCollected = QF::Events::Action<Events::RewardCollected>([this](const Events::RewardCollected&) { UpdateView(); });
    EventManager::Subscribe<Events::UpdateProgress>(this, _onProgress);
    EventManager::Subscribe<Events::WindowShow>(this, _onShow);
    EventManager::Subscribe<Events::WindowHide>(this, _onHide);
    EventManager::Subscribe<Events::RewardCollected>(this, _onCollected);
}

void ShopIcon::UpdateView() {
    auto* state = GameState::Instance();
    if (!state) return;
    // The two flags are independent: the notification object is switched by the freebie alone,
    // even when the shop icon is inactive.
    SetIconShown(Icon, state->Require<Core::Controller::ShopController>().IsShopIconActive());
    SetIconShown(NotificationIcon, state->Require<Core::Controller::FreebieController>().IsRewardReadyToClaim());
}

void ShopIcon::OnDestroy() {
    // An icon destroyed before its Init has run has nothing to unsubscribe.
    if (_subscribed) {
        EventManager::Unsubscribe<Events::UpdateProgress>(_onProgress);
        EventManager::Unsubscribe<Events::WindowShow>(_onShow);
        EventManager::Unsubscribe<Events::WindowHide>(_onHide);
        EventManager::Unsubscribe<Events::RewardCollected>(_onCollected);
    }
    _subscribed = false;
    BaseMetaComponent::OnDestroy();
}

void MetaNoAdsIcon::UpdateVisibility() {
    // Without an offers manager the icon is hidden, the same as when no offer is available.
    auto offers = GameState::TryGetManager<Manager::NoAdsOfferManager>(false);
    SetIconShown(Icon, offers && offers->IsNoAdsOfferAvailableOnMeta());
}

namespace {

// The no-ads offer, then the reward window of what it sold: a bought pack's
// rewards wait on the purchases' track until the offer has closed.
engine::Task<> RunNoAdsFlow(std::shared_ptr<Common::UI::CommonWindowsHelper> helper) {
    // The helper is taken by value and so lives in the coroutine's frame: the caller forgets the
    // task, and nothing else here would keep the helper alive until the offer window closes. The
    // second callback receives the track whose rewards are to be shown.
    auto flow = Manager::NoAdsWindowFlow::RunFlow(
        [helper] { return helper->ShowNoAdsOfferWindowAsync(); },
        [](Core::Rewards::RewardsTrack track) {
            return Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow(engine::CancellationToken{}, {}, track);
        });
    co_await flow;
}

}  // namespace

void MetaNoAdsIcon::Init(Meta::MetaStarterBase&) {
    UpdateVisibility();
    if (auto* button = Button.Get()) {
        button->RemoveAllListeners();
        button->AddListener([] {
            // Either the holder or its meta helper may be missing; the tap then does nothing.
            auto holder = GameState::TryGetManager<Common::UI::WindowHelperHolder>(false);
            auto helper = holder ? holder->MetaHelper<Common::UI::CommonWindowsHelper>() : nullptr;
            if (helper) RunNoAdsFlow(std::move(helper)).Forget();
        });
    }
    if (_subscribed) return;
    _subscribed = true;
    _onNoAds = QF::Events::Action<Events::NoAdsTimeAdded>([this](const Events::NoAdsTimeAdded& e) {
        // An event that adds zero time is ignored, as it gives no reason to ask about the offer
        // again.
        if (!e.AddedTime.IsZero()) UpdateVisibility();
    });
    EventManager::Subscribe<Events::NoAdsTimeAdded>(this, _onNoAds);
}

void MetaNoAdsIcon::OnDestroy() {
    if (_subscribed) EventManager::Unsubscribe<Events::NoAdsTimeAdded>(_onNoAds);
    _subscribed = false;
    BaseMetaComponent::OnDestroy();
}

}  // namespace Dozered::Meta::Hud
