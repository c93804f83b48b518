/*
 * Sells or gives back lives in a window with two faces: one offers a refill for coins or a life
 * for an ad, the other says the lives are full and leads on to play. Init wires the buttons and
 * subscribes to the energy events, and ShowFace picks the face from the current energy. The
 * purchases do not switch faces themselves; an EnergyChanged event does. DeInit undoes the
 * listeners and subscriptions that Init made.
 */
#include "kitchen/windows/lives/LifePurchaseWindow.h"

#include <string>

#include "ads/manager/AdvertisementManager.h"
#include "config/model/PackageRecords.h"
#include "core/common/InternetWatcher.h"
#include "core/state/GameState.h"
#include "economy/controller/CurrencyController.h"
#include "economy/controller/EnergyController.h"
#include "economy/manager/EnergyManager.h"
#include "economy/ui/dialogs/NoticeDialogLook.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/CompositeFormat.h"
#include "kitchen/level/play/PlayLevelFlowManager.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowParts.h"
#include "util/localization/TimeDeltaExtensions.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Kitchen::Windows {

namespace Parts = Common::UI::Parts;
using Common::UI::CommonWindowsHelper;
using Core::State::GameState;
using Economy::Dialogs::NoticeDialogLook;
using QF::Events::EventManager;

namespace {

// This helper and the ones below do nothing on an empty handle, so callers need not check whether
// a part was built.
void SetVisible(const ButtonHandle& button, bool visible) {
    if (auto* wrapper = button.Get()) wrapper->Object()->SetActive(visible);
}

// Replaces whatever was bound before, so running Init again does not make one tap act twice.
void BindClick(const ButtonHandle& button, std::function<void()> action) {
    if (auto* wrapper = button.Get()) wrapper->RemoveAllAndAddListener([action = std::move(action)] { action(); });
}

void Unbind(const ButtonHandle& button) {
    if (auto* wrapper = button.Get()) wrapper->RemoveAllListeners();
}

void SetLabel(const TextHandle& text, const std::string& value) {
    if (auto* label = text.Get()) label->SetText(value);
}

Core::Controller::EnergyController* Energy() {
    return GameState::TryGet<Core::Controller::EnergyController>();
}

}  // namespace

// ---- ad button -------------------------------------------------------------------

void RestoreLifeAdButton::Init(std::function<void()> action) {
    // Keeps what to do after a watched ad, captions the button and decides whether it shows at
    // all.
    _action = std::move(action);
    if (auto* text = AdButtonText.Get()) {
        text->SetText(NoticeDialogLook::Translate(AdTextId));
        text->Label().EditSettings().hAlign = engine::render::HorizontalAlign::Left;
    }
    BindClick(Button, [this] { OnClick(); });
    auto ads = GameState::TryGetManager<::Dozered::Manager::AdvertisementManager>(false);
    // The button is visible only if the manager exists, the Life placement is available and its
    // cap is not reached. This is settled once per Init, so OnClick checks the ad's status again.
    SetVisible(Button, ads && ads->IsPlacementAvailable(::Dozered::Manager::AdPlacementType::Life) &&
                           !ads->IsPlacementCapped(::Dozered::Manager::AdPlacementType::Life));
}

// Removes the listener as well as the action, since the listener captures this object by pointer.
void RestoreLifeAdButton::DeInit() {
    Unbind(Button);
    _action = nullptr;
}

// Checks the connection first, then the ad, and requests the ad only when both are there. The two
// failures open the same kind of error window with a different flag.
void RestoreLifeAdButton::OnClick() {
    if (!Common::InternetWatcher::IsInternetAvailable()) {
        CommonWindowsHelper::ShowNoInternetConnectionErrorWindow({}, false, {});
        return;
    }
    auto ads = GameState::TryGetManager<::Dozered::Manager::AdvertisementManager>(false);
    // A missing manager is treated as an unavailable placement. The check below then returns,
    // which is what makes the unguarded ads-> call further down valid.
    const auto status = ads ? ads->GetAdStatus(::Dozered::Manager::AdPlacementType::Life) : ::Dozered::Manager::AdStatus::PlacementNotAvailable;
    if (status == ::Dozered::Manager::AdStatus::NoAdAvailable || status == ::Dozered::Manager::AdStatus::PlacementNotAvailable) {
        CommonWindowsHelper::ShowNoInternetConnectionErrorWindow({}, true, {});
        return;
    }
    // The callback owns a copy of the action, so it does not depend on _action, which DeInit
    // clears. An ad that does not succeed gives nothing.
    ads->TryRequestAd_Energy([action = _action](bool success) {
        if (success && action) action();
    });
}

// ---- restore face ----------------------------------------------------------------

void RestoreLivesSubWindow::Init(std::function<void()> hideWindow) {
    // Stored before the ad button is wired, because OnAdCompleted calls it at the end.
    _hideWindow = std::move(hideWindow);
    AdButton.Init([this] { OnAdCompleted(); });
    BindClick(BuyLifeButton, [this] { OnBuyButton(); });
    auto* energy = Energy();
    // Without an energy controller the price reads 0 and the timer starts from zero.
    SetLabel(PriceView, std::to_string(energy ? energy->AllLivesPrice() : 0));
    RefreshTimer(energy ? energy->GetDeliveryTimeDelta() : QF::Utils::TimeDelta::Zero);
}

void RestoreLivesSubWindow::Deinit() {
    AdButton.DeInit();
    Unbind(BuyLifeButton);
}

// Called once by Init and then on each EnergyTick, so the countdown follows the event and needs no
// clock of its own.
void RestoreLivesSubWindow::RefreshTimer(QF::Utils::TimeDelta untilNextLife) {
    SetLabel(Timer, QF::Utils::Format(Parts::Translate("Windows.LifePurchaseWindow.NextLifeIn"),
                                     QF::Localization::Utils::TimeDeltaExtensions::GetOfferTimeString(untilNextLife)));
}

void RestoreLivesSubWindow::OnBuyButton() {
    auto manager = GameState::TryGetManager<::Dozered::Manager::EnergyManager>(false);
    auto* energy = Energy();
    if (!manager || !energy) return;
    // The package holds just the lives that are missing: with 2 of 5 left it is for 3. The price
    // is the one for a full refill and does not shrink with that number.
    const Core::Config::EnergyPackageInfo package(manager->MaxEnergy() - manager->CurrentEnergy(),
                                                  energy->AllLivesPrice(), false);
    // The window stays open whatever comes of the purchase; a change in energy brings ShowFace
    // through the event.
    manager->TryBuyPackage(&package, false);
}

// Grants the life earned by the ad and then closes the window. Without an energy manager no life
// is granted, but the window still closes.
void RestoreLivesSubWindow::OnAdCompleted() {
    if (auto manager = GameState::TryGetManager<::Dozered::Manager::EnergyManager>(false)) {
        // One life at a price of 0, in contrast to the paid package above.
        const Core::Config::EnergyPackageInfo package(1, 0, true);
        manager->TryBuyPackage(&package, true);
    }
    if (_hideWindow) _hideWindow();
}

// ---- restored face ---------------------------------------------------------------

void AllLivesRestoredSubWindow::Init(std::function<void()> hideWindow) {
    _hideWindow = std::move(hideWindow);
    BindClick(PlayButton, [this] { OnPlay(); });
}

void AllLivesRestoredSubWindow::Deinit() { Unbind(PlayButton); }

// Asks the window to hide before the play flow starts, so that whatever the flow opens comes after
// that request.
void AllLivesRestoredSubWindow::OnPlay() {
    if (_hideWindow) _hideWindow();
    if (auto flow = GameState::TryGetManager<::Dozered::Manager::PlayLevelFlowManager>(false)) flow->PlayButtonFlow();
}

// ---- window ----------------------------------------------------------------------

void LifePurchaseWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void LifePurchaseWindow::OnDestroy() {
    // Unsubscribes here too, for a window destroyed without DeInit; after a DeInit the call does
    // nothing. It comes before the base's own clean-up.
    Unsubscribe();
    BaseWindow::OnDestroy();
}

void LifePurchaseWindow::Build() {
    // CoinsCounter tells whether the layout exists, which lets both Awake and Init call Build.
    if (CoinsCounter) return;
    auto& card = NoticeDialogLook::BuildCard(*this, "Lives", {0.86f, 0.27f, 0.36f, 1});
    if (auto* title = NoticeDialogLook::Title(card, "Lives").Get())
        title->SetText(Parts::Translate("Windows.LifePurchaseWindow.Title"));
    auto& heartImage = Parts::Panel(card, "Lives Heart", {0.06f, 0.56f}, {0.26f, 0.76f}, {0.9f, 0.2f, 0.3f, 1});
    Common::UI::UiArtImage::Add(*heartImage.Object(), "Heart");
    // "n / max lives" beside the heart, dark on the card: wider than the heart, it would run
    // off the picture onto the cream.
    LivesCounter = Parts::Label(card, "Lives Count", {0.28f, 0.56f}, {0.6f, 0.76f}, 100, {}, Parts::Ink)
                       .HandleAs<engine::ui::Text>();
    LivesCounter->Label().EditSettings().hAlign = engine::render::HorizontalAlign::Left;
    auto& coins = *Parts::Inset(card, "Lives Coins", {0.62f, 0.6f}, {0.94f, 0.74f}, {0.96f, 0.78f, 0.2f, 1}).Object();
    CoinsCounter = Parts::Label(coins, "Lives Coins Count", {0, 0}, {1, 1}, 90).HandleAs<engine::ui::Text>();

    // The two faces fill the same lower part of the card, so only one may be active at a time.
    // ShowFace sees to that through their Root handles.
    auto& restore = Parts::Child(card, "Lives Restore", {0, 0}, {1, 0.55f});
    RestoreLives.Root = restore.GetHandle();
    RestoreLives.Timer = Parts::Label(restore, "Lives Timer", {0.05f, 0.7f}, {0.95f, 0.95f}, 80).HandleAs<engine::ui::Text>();
    auto& buy = Parts::Button(restore, "Lives Buy", {0.05f, 0.38f}, {0.95f, 0.66f}, NoticeDialogLook::Confirm,
                              Parts::Translate("Windows.LifePurchaseWindow.RefillAll"));
    RestoreLives.BuyLifeButton = buy.HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    // The caption keeps to the left of the price box.
    if (auto* caption = buy.Object()->GetComponentInChildren<engine::ui::Text>(true))
        if (auto* rect = caption->Object()->GetComponent<engine::RectTransform>()) {
            rect->SetAnchorMin({0.03f, 0.1f});
            rect->SetAnchorMax({0.7f, 0.9f});
        }
    auto& price = *Parts::Inset(*buy.Object(), "Lives Price", {0.72f, 0.1f}, {0.97f, 0.9f}, {0.96f, 0.78f, 0.2f, 1}).Object();
    RestoreLives.PriceView = Parts::Label(price, "Lives Price Text", {0, 0}, {1, 1}, 90).HandleAs<engine::ui::Text>();
    auto& ad = Parts::Button(restore, "Lives Ad", {0.05f, 0.06f}, {0.95f, 0.34f}, {0.26f, 0.5f, 0.85f, 1}, {});
    RestoreLives.AdButton.Button = ad.HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    // The button is made with an empty caption; the ad button's Init writes the text through this
    // handle.
    RestoreLives.AdButton.AdButtonText = ad.Object()->GetComponentInChildren<engine::ui::Text>(true)->HandleAs<engine::ui::Text>();

    auto& restored = Parts::Child(card, "Lives Restored", {0, 0}, {1, 0.55f});
    RestoredSubWindow.Root = restored.GetHandle();
    Parts::Label(restored, "Lives Restored Text", {0.05f, 0.5f}, {0.95f, 0.95f}, 100,
                 Parts::Translate("Windows.LifePurchaseWindow.AllRestored"));
    RestoredSubWindow.PlayButton = Parts::Button(restored, "Lives Play", {0.2f, 0.08f}, {0.8f, 0.42f},
                                                 NoticeDialogLook::Confirm, Parts::Translate("Windows.StartLevelWindow.PlayText"))
                                       .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    // Starts hidden so the faces do not overlap before Init has run ShowFace.
    restored.SetActive(false);
    // The close button in the title bar, the only way out when no life is wanted.
    CloseButton = Parts::CloseButton(card, "Lives Close", {0.86f, 0.81f}, {0.97f, 0.97f})
                      .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    if (auto* controller = Controller()) controller->SetCanBeHiddenByPlayer(true);
}

// Without an energy manager the lives count as full, so the window shows the face that offers no
// purchase.
bool LifePurchaseWindow::IsFullLives() {
    auto manager = GameState::TryGetManager<::Dozered::Manager::EnergyManager>(false);
    return !manager || manager->IsMaxEnergy();
}

// Prepares the window for a showing and can be called repeatedly: listeners are replaced, and old
// subscriptions are dropped before new ones are made.
void LifePurchaseWindow::Init() {
    Build();
    // The callbacks below capture a handle and look the window up when they run, so one that comes
    // after its destruction does nothing.
    const auto self = HandleAs<LifePurchaseWindow>();
    const auto hide = [self] {
        if (auto* window = self.Get()) window->Hide();
    };
    RestoreLives.Init(hide);
    RestoredSubWindow.Init(hide);
    BindClick(CloseButton, hide);
    // Has to run before the two actions are assigned: Unsubscribe passes the stored actions, and
    // once overwritten the old ones could no longer be removed.
    Unsubscribe();
    _onEnergyChanged = QF::Events::Action<Events::EnergyChanged>([self](const Events::EnergyChanged&) {
        if (auto* window = self.Get()) window->ShowFace();
    });
    _onEnergyTick = QF::Events::Action<Events::EnergyTick>([self](const Events::EnergyTick& tick) {
        if (auto* window = self.Get()) window->RestoreLives.RefreshTimer(tick.TimeDelta);
    });
    EventManager::Subscribe<Events::EnergyChanged>(this, _onEnergyChanged);
    EventManager::Subscribe<Events::EnergyTick>(this, _onEnergyTick);
    _subscribed = true;
    // Called once by hand, because the events report only later changes and the first face has to
    // be chosen now.
    ShowFace();
}

// Activates one face and deactivates the other from a single reading, then refreshes the coin and
// life counters. Init and the EnergyChanged listener both use it.
void LifePurchaseWindow::ShowFace() {
    const bool full = IsFullLives();
    if (auto* root = RestoredSubWindow.Root.Get()) root->SetActive(full);
    if (auto* root = RestoreLives.Root.Get()) root->SetActive(!full);
    auto* state = GameState::Instance();
    // Without a game state the faces are still switched and the counters keep their last text.
    if (state) {
        SetLabel(CoinsCounter, std::to_string(state->Require<Core::Controller::CurrencyController>().GetCurrencyValue(
                                  Dozered::Common::Enum::CurrencyType::Soft)) +
                                  " coins");
        SetLabel(LivesCounter,
                std::to_string(state->Require<Core::Controller::EnergyController>().EnergyAmount()) + " / " +
                    std::to_string(state->Require<Core::Controller::EnergyController>().MaxEnergy()) + " lives");
    }
}

void LifePurchaseWindow::Unsubscribe() {
    // The flag makes repeated calls harmless, as Init, DeInit and OnDestroy may each get here for
    // the same subscription.
    if (!_subscribed) return;
    EventManager::Unsubscribe<Events::EnergyChanged>(_onEnergyChanged);
    EventManager::Unsubscribe<Events::EnergyTick>(_onEnergyTick);
    _subscribed = false;
}

// Releases the buttons of both faces before the event subscriptions. The layout stays, so a later
// Init only has to wire it again.
void LifePurchaseWindow::DeInit() {
    RestoreLives.Deinit();
    RestoredSubWindow.Deinit();
    Unsubscribe();
}

}  // namespace Dozered::Kitchen::Windows
