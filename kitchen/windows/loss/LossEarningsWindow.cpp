/*
 * Runs two windows shown after a level: one shows the coins kept and can multiply them for a
 * rewarded ad, the other offers a booster to use or get. Both build their layout in code on first
 * need, from Awake or from their init call, and then fill it with data. The earnings window queues
 * its coins during Init and queues the extra ones when the ad succeeds. The booster window keeps
 * one pending action that runs when it is hidden, and its buttons change that action before the
 * window goes away. Callbacks that may outlive a window hold a handle and do nothing once it no
 * longer resolves.
 */
#include "kitchen/windows/loss/LossEarningsWindow.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/common/InternetWatcher.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "economy/manager/BoosterManager.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/common/GameStateAccess.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/windows/boosters/BoosterView.h"
#include "kitchen/windows/helper/WindowParts.h"
#include "kitchen/windows/win/CounterAnimationProvider.h"
#include "ui/common/art/UiArt.h"
#include "util/localization/behaviours/LocaleTextWithArguments.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowCanvas.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowShowHideAnimation.h"
#include "util/controller/LocaleController.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Kitchen::Windows {

using Core::State::GameState;
using ::Dozered::Manager::BoosterManager;
using ::Dozered::Manager::LevelProcessManager;

namespace {

// The button's name comes from the card, giving "LossEarnings Card Close" for the earnings card.
// It is handed to the window's controller as its hide button and gets no listener here, so without
// a controller it is only drawn.
void CloseButton(Common::UI::BaseWindow& window, engine::GameObject& card) {
    auto& close = Parts::Button(card, card.Name() + " Close", {0.35f, 0.03f}, {0.65f, 0.13f}, {0.6f, 0.6f, 0.6f, 1}, "OK");
    if (auto* controller = window.Controller()) {
        controller->HideButton = close.HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
        controller->SetCanBeHiddenByPlayer(true);
    }
}

template <typename T>
void Register(const char* name) {
    auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Has(name)) registry.Register<T>(name);
    // Added even when the name was already registered. The callers below run this once each,
    // behind a function-local static.
    engine::AssetReaders::Instance().RegisterFields<T>(name, [](T&, const nlohmann::json&, engine::AssetReadContext&) {});
}

}  // namespace

// One shared instance for the whole process, created on first use. Its hooks can be unset, so
// callers test them before calling; an unset canShowAd means no ad is offered.
RewardedAds& RewardedAds::Current() {
    static RewardedAds ads;
    return ads;
}

// ---- loss earnings ----------------------------------------------------------------

void LossEarningsWindow::RegisterTemplateType() {
    // The comma expression runs the registration and then yields true, so the static's
    // initialisation does the work exactly once, however often this method is called.
    static const bool registered = (Register<LossEarningsWindow>(ComponentName), true);
    (void)registered;
}

void LossEarningsWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void LossEarningsWindow::Build() {
    // CoinsText doubles as the "already built" mark. Awake and Init both call Build, and whichever
    // comes second must not add another card.
    if (CoinsText) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& card = *Parts::Card(self, "LossEarnings Card", {0.1f, 0.3f}, {0.9f, 0.7f}, {0.98f, 0.95f, 0.88f, 1}).Object();
    Parts::Label(card, "LossEarnings Title", {0.05f, 0.8f}, {0.95f, 0.97f}, 130, "You keep");
    // The kept coins beside their coin; the number counts up after an ad.
    auto& coin = *Parts::Panel(card, "LossEarnings Coin", {0.3f, 0.5f}, {0.42f, 0.8f}, {0.98f, 0.78f, 0.16f, 1}).Object();
    coin.GetComponent<engine::ui::Image>()->SetPreserveAspect(true);
    Common::UI::UiArtImage::Add(coin, "Coin");
    auto& coins = Parts::Label(card, "LossEarnings Coins", {0.43f, 0.45f}, {0.72f, 0.85f}, 180);
    CoinsText = coins.HandleAs<engine::ui::Text>();
    auto& counter = coins.Object()->AddComponent<CounterAnimationProvider>();
    counter.CounterText = CoinsText;
    // The label's own colour is repeated four times to fill the counter's default colour.
    counter.DefaultColor = {coins.GetColor(), coins.GetColor(), coins.GetColor(), coins.GetColor()};
    CounterAnimation = counter.HandleAs<CounterAnimationProvider>();
    auto& ads = Parts::Button(card, "LossEarnings Ad", {0.15f, 0.18f}, {0.85f, 0.38f}, {0.3f, 0.7f, 0.3f, 1}, {});
    AdsButton = ads.HandleAs<ButtonWrapper>();
    // The button was created with an empty caption. Its text component is looked up so that a
    // localised text can sit on the same object and receive the multiplier as an argument in Init.
    auto* caption = ads.Object()->GetComponentInChildren<engine::ui::Text>(true);
    auto& localized = caption->Object()->AddComponent<QF::Localization::Behaviours::LocaleTextWithArguments>();
    localized.Id = AdsButtonTextId;
    AdsButtonText = localized.HandleAs<QF::Localization::Behaviours::LocaleTextWithArguments>();
    CloseButton(*this, card);
}

// Rounds the running counter to the nearest whole coin, so 149.6 reads as 150. Gives 0 while no
// counter is attached.
int32_t LossEarningsWindow::CounterValue() const {
    const auto* counter = CounterAnimation.Get();
    return counter ? static_cast<int32_t>(std::nearbyint(counter->Value())) : 0;
}

// Decides whether the ad button is shown at all. A multiplier of 0 turns the offer off. An ad that
// merely isn't ready yet still counts as available, so the button stays visible and OnAdsButton
// checks again at the moment of the click.
bool LossEarningsWindow::IsAdOptionAvailable() const {
    if (_adMultiplier == 0) return false;
    const auto& ads = RewardedAds::Current();
    if (!ads.canShowAd) return false;
    int32_t reason = 0;
    std::string reasonName;
    return ads.canShowAd(RewardedAds::MultiplicationRewards, reason, reasonName) || reason == RewardedAds::AdNotReadyYet;
}

// Needs a reward: with null the layout is built, but texts, button and pending rewards stay as
// they were. The multiplier has to be stored before IsAdOptionAvailable is asked, because that
// method reads it.
void LossEarningsWindow::Init(std::shared_ptr<Core::Config::RewardItemInfo> coinReward, int32_t adMultiplier) {
    Build();
    if (!coinReward) return;
    _coinReward = std::move(coinReward);
    _adMultiplier = static_cast<float>(adMultiplier);
    if (auto* coins = CoinsText.Get()) coins->SetText(std::to_string(_coinReward->Value));
    // The count-up starts from the number on screen.
    if (auto* counter = CounterAnimation.Get()) counter->ForceSetCounter(_coinReward->Value);
    const bool available = IsAdOptionAvailable();
    if (auto* button = AdsButton.Get()) {
        button->Object()->SetActive(available);
        if (available) {
            if (auto* text = AdsButtonText.Get()) text->SetLocalizationArguments({adMultiplier});
            const auto self = HandleAs<LossEarningsWindow>();
            // Replacing the listeners keeps a repeated Init from stacking clicks.
            button->RemoveAllAndAddListener([self] {
                if (auto* window = self.Get()) window->OnAdsButton();
            });
        }
    }
    // The base coins are queued right away, whether or not the player later watches an ad. Each
    // call with a reward queues it anew.
    if (auto* rewards = GameState::TryGet<Core::Controller::RewardsController>())
        rewards->AddPendingRewards({_coinReward}, RewardSource, Core::Rewards::RewardsTrack::General);
}

// Goes from the broadest obstacle to the narrowest: no connection, hooks not set, ad refused. The
// first and last open a message window, while unset hooks end the click silently. Only then is the
// ad requested.
void LossEarningsWindow::OnAdsButton() {
    if (!Common::InternetWatcher::IsInternetAvailable()) {
        Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow();
        return;
    }
    const auto& ads = RewardedAds::Current();
    if (!ads.canShowAd || !ads.tryShowAd) return;
    int32_t reason = 0;
    std::string reasonName;
    // Asked afresh, since the answer may have changed after Init. The "not ready yet" case that
    // kept the button visible ends here, with the reason's name passed to the message.
    if (!ads.canShowAd(RewardedAds::MultiplicationRewards, reason, reasonName)) {
        Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow({}, true, reasonName);
        return;
    }
    const auto self = HandleAs<LossEarningsWindow>();
    const bool started = ads.tryShowAd(RewardedAds::MultiplicationRewards, [self](bool success) {
        if (auto* window = self.Get()) window->OnAdCompleted(success);
    });
    // Hidden only once the ad has really started, so it can't be pressed again meanwhile. If the
    // start fails, the button stays for another try.
    if (started)
        if (auto* button = AdsButton.Get()) button->Object()->SetActive(false);
}

// A failed ad brings the button back; a successful one leaves it hidden.
void LossEarningsWindow::OnAdCompleted(bool success) {
    if (auto* button = AdsButton.Get()) button->Object()->SetActive(!success);
    if (!success || !_coinReward) return;
    // Read before the reward is overwritten below, because both results are worked out from the
    // amount before the ad. With 50 coins and a multiplier of 3, the counter climbs to 150.
    const float value = static_cast<float>(_coinReward->Value);
    const auto total = static_cast<int32_t>(std::ceil(_adMultiplier * value));
    // The count-up runs on by itself.
    if (auto* counter = CounterAnimation.Get()) counter->PlayCounterIncreaseAnimation(total, 0).Forget();
    // Only the part above the base amount: with 50 coins and a multiplier of 3 this is 100, since
    // Init has already queued the 50.
    _coinReward->Value = static_cast<int32_t>(std::ceil((_adMultiplier - 1.0f) * value));
    if (auto* rewards = GameState::TryGet<Core::Controller::RewardsController>())
        rewards->AddPendingRewards({_coinReward}, RewardSource, Core::Rewards::RewardsTrack::General);
}

// ---- booster recommendation ---------------------------------------------------------

void PostLevelBoosterRecommendationWindow::RegisterTemplateType() {
    static const bool registered = (Register<PostLevelBoosterRecommendationWindow>(ComponentName), true);
    (void)registered;
}

void PostLevelBoosterRecommendationWindow::Awake() {
    BaseManagedWindow::Awake();
    Build();
}

void PostLevelBoosterRecommendationWindow::Build() {
    // UseButton marks the layout as built, as CoinsText does in the earnings window.
    if (UseButton) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& card = *Parts::Card(self, "Recommendation Card", {0.1f, 0.3f}, {0.9f, 0.7f}, {0.98f, 0.95f, 0.88f, 1}).Object();
    BoosterName = Parts::Label(card, "Recommendation Booster", {0.05f, 0.7f}, {0.95f, 0.95f}, 130).HandleAs<engine::ui::Text>();
    BoosterAmount = Parts::Label(card, "Recommendation Amount", {0.3f, 0.55f}, {0.7f, 0.7f}, 110, "+1").Object()->GetHandle();
    // Use and Buy occupy the same rectangle. InitForBooster activates exactly one of them,
    // depending on whether the player owns the booster.
    UseButton = Parts::Button(card, "Recommendation Use", {0.15f, 0.2f}, {0.85f, 0.45f}, {0.3f, 0.7f, 0.3f, 1}, "Use")
                    .HandleAs<ButtonWrapper>();
    BuyButton = Parts::Button(card, "Recommendation Buy", {0.15f, 0.2f}, {0.85f, 0.45f}, {0.25f, 0.6f, 0.9f, 1}, "Get")
                    .HandleAs<ButtonWrapper>();
    // The booster's icon between its name and its amount.
    auto& icon = *Parts::Panel(card, "Recommendation Icon", {0.05f, 0.5f}, {0.28f, 0.95f}, {1, 1, 1, 1}).Object();
    icon.GetComponent<engine::ui::Image>()->SetPreserveAspect(true);
    Common::UI::UiArtImage::Add(icon, "");
    BoosterAnimationView = icon.AddComponent<Windows::BoosterAnimationView>().HandleAs<Windows::BoosterAnimationView>();
    CloseButton(*this, card);
}

// Fills the window for one booster and can be run again on the same window, which OnBuy relies on
// to refresh it. Without a booster manager it stops after building, leaving the buttons unbound
// and the hide action untouched.
void PostLevelBoosterRecommendationWindow::InitForBooster(BoosterType boosterType) {
    Build();
    const auto boosters = GameState::TryGetManager<BoosterManager>(false);
    if (!boosters) return;
    _boosterType = boosterType;
    const bool has = boosters->HasBooster(boosterType);
    if (auto* amount = BoosterAmount.Get()) amount->SetActive(!has);
    if (auto* buy = BuyButton.Get()) buy->Object()->SetActive(!has);
    if (auto* use = UseButton.Get()) use->Object()->SetActive(has);
    if (auto* icon = BoosterAnimationView.Get()) {
        // The booster's drawn picture from the common windows' pictures, shown as soon as they are in.
        const std::string picture =
            Common::UI::UiArt::BoosterPicture(::Dozered::Common::BoosterTypeFactoryExtensions::ConvertToString(boosterType));
        // The view takes its pictures from a holder, so a fresh one is made with this single
        // booster in it. Active and inactive states share the same sprite.
        auto holder = std::make_shared<BoosterAssetsHolder>();
        BoosterAsset asset;
        asset.Type = boosterType;
        asset.Sprite = Common::UI::UiArt::Find(picture);
        asset.InactiveSprite = asset.Sprite;
        holder->AssetHolderItems = {asset};
        icon->AssetsHolder = holder;
        icon->SetupDefaultView(boosterType);
        if (auto* art = icon->Object()->GetComponent<Common::UI::UiArtImage>()) art->Show(picture);
    }
    if (auto* name = BoosterName.Get()) {
        // The booster's name in the player's language, as the shop names it.
        const std::string id =
            "Windows.ShopWindow.Boosters." + ::Dozered::Common::BoosterTypeFactoryExtensions::ConvertToString(boosterType) + ".Name";
        GameState* state = GameState::Instance();
        // Without a game state there is no translator, and the text id itself is shown.
        name->SetText(state ? state->Require<Core::Controller::LocaleController>().Translate(id) : id);
    }
    const auto self = HandleAs<PostLevelBoosterRecommendationWindow>();
    if (auto* buy = BuyButton.Get())
        buy->RemoveAllAndAddListener([self] {
            if (auto* window = self.Get()) window->OnBuy();
        });
    if (auto* use = UseButton.Get())
        use->RemoveAllAndAddListener([self] {
            if (auto* window = self.Get()) window->OnUse();
        });
    // The default outcome: closing the window without using the booster completes the level the
    // ordinary way. OnUse replaces this action and OnBuy clears it.
    _hideAction = [] {
        if (const auto process = GameState::TryGetManager<LevelProcessManager>(false)) process->StartCompleteLevel(true);
    };
    // Keeps a single wait on the hide at a time. InitForBooster may run again while the window is
    // still up, and a second wait would call WhenHidden twice for one hide. WhenHidden lowers the
    // flag, so the next init can wait again.
    if (!_waitingForHide)
        if (auto* controller = Controller()) {
            _waitingForHide = true;
            controller->Hidden().Then([self] {
                if (auto* window = self.Get()) window->WhenHidden();
            });
        }
}

void PostLevelBoosterRecommendationWindow::WhenHidden() {
    _waitingForHide = false;
    // The action is moved out before it runs, so it runs at most once and may itself lead to a new
    // one being set. An empty action, as left by OnBuy, means the hide has no consequence.
    auto action = std::exchange(_hideAction, {});
    if (action) action();
}

void PostLevelBoosterRecommendationWindow::OnBuy() {
    const auto boosters = GameState::TryGetManager<BoosterManager>(false);
    if (!boosters) return;
    // Going to the booster window must not finish the level, so a hide that happens meanwhile
    // finds nothing to run. InitForBooster puts the default action back when the controller
    // reports the window shown.
    _hideAction = {};
    const auto self = HandleAs<PostLevelBoosterRecommendationWindow>();
    const BoosterType type = _boosterType;
    if (auto* controller = Controller())
        controller->Shown().Then([self, type] {
            if (auto* window = self.Get()) window->InitForBooster(type);
        });
    // Comes last, after the hide action is cleared and the wait for the window's return is in
    // place.
    boosters->ShowBoosterWindow(type, false);
}

// Takes one of two ways to the same end. With an active skeleton animation, the finish and the
// hide wait for its completion; otherwise both happen at once. Without a booster manager the click
// is ignored.
void PostLevelBoosterRecommendationWindow::OnUse() {
    if (!GameState::TryGetManager<BoosterManager>(false)) return;
    auto* icon = BoosterAnimationView.Get();
    auto* skeleton = icon ? icon->SkeletalGraphic.Get() : nullptr;
    // Drops a subscription left from an earlier click before making a new one, so two quick clicks
    // don't finish the window twice.
    if (skeleton && skeleton->IsAnimationStateActive()) {
        // The window goes once the icon's select animation has played.
        skeleton->OnCompleteAnimation.Unsubscribe(_selectCompleted);
        _selectCompleted = QF::Events::Action<>::Bind(this, &PostLevelBoosterRecommendationWindow::OnSelectAnimationCompleted);
        skeleton->OnCompleteAnimation.Subscribe(this, _selectCompleted);
    } else {
        // The action has to be swapped before Hide, because WhenHidden runs whatever is stored at
        // that time.
        SetRecommendedFinish();
        if (auto* controller = Controller()) controller->Hide();
    }
    // Follows the subscription above, so a completion raised from this call onwards is not missed.
    // It is also called when the window is already being hidden.
    if (icon) icon->OnSelectView(_boosterType);
}

// Unsubscribes first, so later animations on the same skeleton don't trigger another hide, and
// then ends the window just as the direct branch of OnUse does.
void PostLevelBoosterRecommendationWindow::OnSelectAnimationCompleted() {
    if (auto* icon = BoosterAnimationView.Get())
        if (auto* skeleton = icon->SkeletalGraphic.Get()) skeleton->OnCompleteAnimation.Unsubscribe(_selectCompleted);
    SetRecommendedFinish();
    if (auto* controller = Controller()) controller->Hide();
}

// Only stores what should happen; the level is completed later, from WhenHidden. The booster type
// is copied into the action, while the level manager is looked up when it runs, and nothing
// happens if there is none by then.
void PostLevelBoosterRecommendationWindow::SetRecommendedFinish() {
    const BoosterType type = _boosterType;
    _hideAction = [type] {
        if (const auto process = GameState::TryGetManager<LevelProcessManager>(false))
            process->StartCompleteLevelWithRecommendation(type);
    };
}

// Unbinds both buttons; InitForBooster binds them again on the next use. The stored hide action is
// left alone here.
void PostLevelBoosterRecommendationWindow::DeInitWindow() {
    if (auto* use = UseButton.Get()) use->RemoveAllListeners();
    if (auto* buy = BuyButton.Get()) buy->RemoveAllListeners();
}

}  // namespace Dozered::Kitchen::Windows
