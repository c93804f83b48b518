/*
 * Builds the booster recommendation window in code and fills it for each showing. Build creates
 * one hidden block per possible number of boosters; Init picks the types, shows the block of that
 * size and decides on the ad button. From there the player either activates owned boosters, is
 * sent to get a missing one, or watches an ad, and the first and last of these hide the window.
 * Counters follow the owned amounts through an event subscription, which lasts from their Init to
 * Deinit or destruction.
 */
#include "kitchen/windows/boosters/BoosterRecommendationWindow.h"

#include <algorithm>

#include "ads/manager/AdvertisementManager.h"
#include "analytics/client/GameAnalytics.h"
#include "config/model/GameplayConfig.h"
#include "core/state/GameState.h"
#include "core/view/AssetHolders.h"
#include "economy/controller/RewardsController.h"
#include "economy/manager/BoosterManager.h"
#include "kitchen/windows/boosters/BoosterTextGetter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "progress/common/GameStateAccess.h"
#include "progress/controller/ProgressController.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowParts.h"
#include "util/wrappers/ButtonWrapper.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::Windows {

namespace Parts = Common::UI::Parts;
using Core::State::GameState;
using Manager::BoosterManager;
using QF::Events::EventManager;
using QF::Utils::Logger::Log;

namespace {

// May be null; the callers test it and leave early or skip the step.
std::shared_ptr<BoosterManager> Boosters() { return GameState::TryGetManager<BoosterManager>(false); }

std::string NameOf(BoosterType type) { return Common::BoosterTypeFactoryExtensions::ConvertToString(type); }

}  // namespace

// ---- counter

void BoosterCounterView::Init(BoosterType type) {
    // Drops an earlier subscription first, so a counter given a new type does not listen twice.
    Deinit();
    _type = type;
    // Kept in a member because Deinit must hand the same action to Unsubscribe.
    _onAmountChanged = QF::Events::Action<Events::BoosterAmountChanged>(
        [self = HandleAs<BoosterCounterView>()](const Events::BoosterAmountChanged& changed) {
            // The event is sent for any booster, so changes to other types are filtered out.
            if (auto* view = self.Get(); view && changed.BoosterType == view->_type) view->UpdateView();
        });
    EventManager::Subscribe<Events::BoosterAmountChanged>(this, _onAmountChanged);
    _subscribed = true;
    // The event only reports changes, so the starting amount has to be drawn here.
    UpdateView();
}

void BoosterCounterView::UpdateView() {
    const auto boosters = Boosters();
    if (!boosters) {
        Log::TraceError(DarividIvuDov::Behaviour, "BoosterCounterView - Can't get booster manager");
        return;
    }
    const int32_t count = boosters->GetBoosterAmount(_type);
    // An amount of 3 shows the count root with "3", an amount of 0 shows the plus root instead.
    if (auto* has = HasBoosterRoot.Get()) has->SetActive(count > 0);
    if (auto* none = NoBoosterRoot.Get()) none->SetActive(count == 0);
    if (auto* label = BoosterCount.Get()) label->SetText(std::to_string(count));
}

void BoosterCounterView::Deinit() {
    // Makes repeated calls harmless: the window may deinit a counter that OnDestroy deinits again.
    if (!_subscribed) return;
    EventManager::Unsubscribe<Events::BoosterAmountChanged>(_onAmountChanged);
    _subscribed = false;
}

// ---- view and block

void BoosterRecommendationView::Init(const std::vector<BoosterSprite>& sprites, BoosterType type) {
    const auto found = std::find_if(sprites.begin(), sprites.end(), [type](const BoosterSprite& s) { return s.Type == type; });
    // A type with no picture clears the icon, so no image of an earlier booster stays behind.
    if (auto* icon = BoosterIcon.Get()) icon->SetSprite(found == sprites.end() ? nullptr : found->Icon);
    if (auto* counter = CounterView.Get()) counter->Init(type);
}

void BoosterRecommendationView::Deinit() {
    if (auto* counter = CounterView.Get()) counter->Deinit();
}

void BoosterBlock::Init(const std::vector<BoosterSprite>& sprites, const std::vector<BoosterType>& types) {
    // The shorter list sets the limit; the window picks a block whose size equals the number of
    // types, so there both run out together.
    for (size_t i = 0; i < BoosterViews.size() && i < types.size(); ++i)
        if (auto* view = BoosterViews[i].Get()) view->Init(sprites, types[i]);
}

void BoosterBlock::Deinit() {
    for (auto& handle : BoosterViews)
        if (auto* view = handle.Get()) view->Deinit();
}

void BoosterBlock::SetShown(bool shown) {
    if (auto* root = Root.Get()) root->SetActive(shown);
}

// ---- analytics

BoosterRecommendationShownEvent::BoosterRecommendationShownEvent(const std::vector<BoosterType>& types,
                                                                 bool adSelectionAvailable)
    : _adSelectionAvailable(adSelectionAvailable) {
    // The separator goes before every name but the first: two types give "first;second", none
    // gives an empty string.
    for (size_t i = 0; i < types.size(); ++i) _boosterNames += (i ? ";" : "") + NameOf(types[i]);
}

QF::Analytics::AnalyticsProperties BoosterRecommendationShownEvent::EventProperties() const {
    return {{"booster_name", _boosterNames}, {"ad_selection_available", _adSelectionAvailable}};
}

// ---- window

void BoosterRecommendationWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void BoosterRecommendationWindow::Build() {
    // The button doubles as the "already built" mark. Awake and Init both call Build, and without
    // this test the second call would add the blocks and sprites again.
    if (ActivateBoosterButton) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& card = *Parts::Card(self, "Recommendation Card", {0.12f, 0.2f}, {0.88f, 0.8f}, {0.98f, 0.95f, 0.88f, 1}).Object();
    Parts::Label(card, "Recommendation Title", {0.05f, 0.84f}, {0.95f, 0.97f}, 120,
                 Parts::Translate("Windows.BoosterRecommendationWindow.Title"));
    // Created without text; Init fills it in when there is a single booster.
    Description = Parts::Label(card, "Recommendation Description", {0.06f, 0.3f}, {0.94f, 0.42f}, 72)
                      .HandleAs<engine::ui::Text>();

    // One block per number of boosters, the icons side by side.
    for (int count = 1; count <= MaxBlockSize; ++count) {
        // Blocks are added in order of size, so the block at index 0 has one view and the one at
        // index 2 has three.
        BoosterBlock block;
        auto& root = Parts::Child(card, "Recommendation Block " + std::to_string(count), {0.05f, 0.44f}, {0.95f, 0.82f});
        block.Root = root.GetHandle();
        const float width = 1.0f / static_cast<float>(MaxBlockSize);
        // Centres the row while a slot stays one third wide. One booster starts at 0.33, two start
        // at 0.17 and 0.5, three start at 0.
        const float left = 0.5f - width * static_cast<float>(count) / 2;
        for (int i = 0; i < count; ++i) {
            const float x = left + width * static_cast<float>(i);
            // The 0.02 taken off either side leaves a gap of 0.04 between neighbours.
            auto& slot = Parts::Child(root, root.Name() + " Booster " + std::to_string(i), {x + 0.02f, 0}, {x + width - 0.02f, 1});
            auto& icon = Parts::Panel(slot, slot.Name() + " Icon", {0.1f, 0.22f}, {0.9f, 1}, {1, 1, 1, 1});
            icon.SetPreserveAspect(true);
            auto& view = slot.AddComponent<BoosterRecommendationView>();
            view.BoosterIcon = icon.HandleAs<engine::ui::Image>();
            auto& counter = slot.AddComponent<BoosterCounterView>();
            // This panel and the "None" panel below fill the same rectangle; UpdateView switches
            // between them, so they must not be shown together.
            auto& has = Parts::Panel(slot, slot.Name() + " Has", {0.3f, 0}, {0.7f, 0.2f}, {0.30f, 0.66f, 0.32f, 1});
            Parts::Dress(has, "Button_Green", Common::UI::UiLook::ButtonBorder);
            counter.HasBoosterRoot = has.Object()->GetHandle();
            counter.BoosterCount =
                Parts::Label(*has.Object(), slot.Name() + " Count", {0, 0}, {1, 1}, 80, {}, {1, 1, 1, 1}).HandleAs<engine::ui::Text>();
            auto& none = Parts::Panel(slot, slot.Name() + " None", {0.3f, 0}, {0.7f, 0.2f}, {0.25f, 0.6f, 0.9f, 1});
            Parts::Dress(none, "Button_Blue", Common::UI::UiLook::ButtonBorder);
            Parts::Label(*none.Object(), slot.Name() + " Plus", {0, 0}, {1, 1}, 90, "+", {1, 1, 1, 1});
            counter.NoBoosterRoot = none.Object()->GetHandle();
            view.CounterView = counter.HandleAs<BoosterCounterView>();
            block.BoosterViews.push_back(view.HandleAs<BoosterRecommendationView>());
        }
        // Blocks overlap on the card, so all start hidden until Init shows one.
        root.SetActive(false);
        Blocks.push_back(std::move(block));
    }

    ActivateBoosterButton = Parts::Button(card, "Recommendation Activate", {0.08f, 0.06f}, {0.48f, 0.24f},
                                          {0.30f, 0.66f, 0.32f, 1}, Parts::Translate("Windows.BoosterRecommendationWindow.Take"))
                                .HandleAs<ButtonWrapper>();
    AdButton = Parts::Button(card, "Recommendation Ad", {0.52f, 0.06f}, {0.92f, 0.24f}, {0.95f, 0.55f, 0.15f, 1},
                             Parts::Translate("Windows.BoosterRecommendationWindow.Free"))
                   .HandleAs<ButtonWrapper>();
    // Hidden until Init finds that the offer applies and an ad can be shown.
    AdButton->Object()->SetActive(false);
    auto& close = Parts::CloseButton(card, "Recommendation Close", {0.86f, 0.86f}, {0.98f, 0.98f});
    if (auto* controller = Controller()) {
        // Hands the close button to the controller, which does the hiding; without a controller it
        // is left unconnected.
        controller->HideButton = close.HandleAs<ButtonWrapper>();
        controller->SetCanBeHiddenByPlayer(true);
    }

    // The pictures are the rewards' booster badges.
    auto* rewards = GameState::TryGet<Core::Controller::RewardsController>();
    // Each link may be missing. Sprites then stays empty and the icons are set to no picture.
    const auto* assets = rewards && rewards->RewardAssetsHolder ? rewards->RewardAssetsHolder->BoosterAssetsHolder.get() : nullptr;
    if (assets)
        for (const auto& asset : assets->AssetHolderItems) Sprites.push_back({asset.Type, asset.Sprite});
}

// Prefers what the player can use at once: if two of three recommended boosters are owned, those
// two are returned. With none owned it offers a single booster, and only if no favourite is
// recommended does it return the full list, which may be empty.
std::vector<BoosterType> BoosterRecommendationWindow::GetBoostersToShow() {
    const auto boosters = Boosters();
    if (!boosters) return {};
    const auto recommended = boosters->GetLoseLevelBoosterWindowRecommendedBooster();
    std::vector<BoosterType> owned;
    for (const auto type : recommended)
        if (boosters->HasBooster(type)) owned.push_back(type);
    if (!owned.empty()) return owned;
    // The order is the priority: the first of these three that is recommended wins, wherever it
    // stands in the recommended list.
    for (const auto type : {BoosterType::KingsFeast, BoosterType::KitchenKnight, BoosterType::NonStickShield})
        if (std::find(recommended.begin(), recommended.end(), type) != recommended.end()) return {type};
    return recommended;
}

void BoosterRecommendationWindow::Init() {
    // Does nothing if Awake has already built the window.
    Build();
    const auto boosters = Boosters();
    if (!boosters) return;
    _types = GetBoostersToShow();

    if (auto* description = Description.Get()) {
        // The text describes one booster, so it is hidden for none or for several.
        description->Object()->SetActive(_types.size() == 1);
        if (_types.size() == 1) description->SetText(BoosterTextGetter::GetDescription(_types.front()));
    }

    // Resets all blocks before choosing, because a second Init may need another size and the old
    // block's counters must stop listening.
    _selected = -1;
    for (auto& block : Blocks) {
        block.SetShown(false);
        block.Deinit();
    }
    for (size_t i = 0; i < Blocks.size(); ++i)
        if (Blocks[i].BoosterViews.size() == _types.size()) {
            // Two types select index 1. With no types, or more than MaxBlockSize, nothing matches:
            // _selected stays -1 and no block is shown.
            _selected = static_cast<int>(i);
            Blocks[i].SetShown(true);
            Blocks[i].Init(Sprites, _types);
            break;
        }

    if (auto* ad = AdButton.Get()) {
        ad->Object()->SetActive(false);
        // GetBoostersToShow returns either owned boosters only or none that are owned, so in
        // effect the ad is offered when the player has none of the recommended ones.
        const bool missing = std::any_of(_types.begin(), _types.end(), [&](BoosterType t) { return !boosters->HasBooster(t); });
        const auto balance = Progress::Balance();
        // Without the config the minimum is 0, so the number of attempts does not hold the ad
        // back.
        const int32_t minAttempts = balance && balance->ReplayBoosterRecommendation
                                        ? balance->ReplayBoosterRecommendation->MinLevelAttemptsToShowRecommendationAdPlacement
                                        : 0;
        auto* progress = GameState::TryGet<Core::Controller::ProgressController>();
        const int32_t attempts = progress ? progress->LevelTryAttempts() : 0;
        // With a minimum of 3, a player on 2 attempts sees no ad button; from 3 on it can appear.
        if (missing && attempts >= minAttempts) {
            // It shows itself only while the placement can show an ad.
            const auto ads = GameState::TryGetManager<Manager::AdvertisementManager>(false);
            if (ads && ads->CanShowAd(Manager::AdPlacementType::ReplayBoosterRecommendation)) ad->Object()->SetActive(true);
            ad->RemoveAllAndAddListener([self = HandleAs<BoosterRecommendationWindow>()] {
                if (auto* window = self.Get()) window->OnAdButton();
            });
        }
    }
    if (auto* activate = ActivateBoosterButton.Get())
        activate->RemoveAllAndAddListener([self = HandleAs<BoosterRecommendationWindow>()] {
            if (auto* window = self.Get()) window->OnBoosterActivationClicked();
        });
    // Has to come last: the event records whether the ad button is visible, which is settled only
    // above.
    Analytics::GameAnalytics::Instance().LogEvent(BoosterRecommendationShownEvent(_types, IsAdButtonActive()));
}

bool BoosterRecommendationWindow::IsAdButtonActive() const {
    auto* ad = AdButton.Get();
    // Reads the button's own active flag and does not ask the ad manager again.
    return ad && ad->Object()->ActiveSelf();
}

void BoosterRecommendationWindow::OnAdButton() {
    const auto ads = GameState::TryGetManager<Manager::AdvertisementManager>(false);
    if (!ads) return;
    // The ad may outlast the window, so the result goes through a handle and is dropped if the
    // window is gone.
    ads->TryShowAd(Manager::AdPlacementType::ReplayBoosterRecommendation,
                   [self = HandleAs<BoosterRecommendationWindow>()](bool success) {
                       if (auto* window = self.Get()) window->OnAdEnded(success);
                   });
}

void BoosterRecommendationWindow::OnBoosterActivationClicked() {
    const auto boosters = Boosters();
    if (!boosters) return;
    // All shown boosters must be owned before any is preselected. If the first is owned and the
    // second is not, the booster window opens for the second and PreSelectedBoosters is left
    // unchanged.
    for (const auto type : _types)
        if (!boosters->HasBooster(type)) {
            // The window stays: after buying the player taps again.
            boosters->ShowBoosterWindow(type, false);
            return;
        }
    for (const auto type : _types) boosters->PreSelectedBoosters.insert(type);
    if (auto* controller = Controller()) controller->Hide();
}

void BoosterRecommendationWindow::OnAdEnded(bool success) {
    // A failed ad changes nothing and leaves the window open, so the player can still choose.
    if (!success) return;
    // Registers all shown types at once, without looking at which are owned.
    if (const auto boosters = Boosters()) boosters->RegisterFreeBoosterForNextReplay(_types);
    if (auto* controller = Controller()) controller->Hide();
}

void BoosterRecommendationWindow::DeInit() {
    // Only the chosen block has listening counters, as Init has deinited the rest. The test also
    // keeps -1 from being cast to a huge index.
    if (_selected >= 0) Blocks[static_cast<size_t>(_selected)].Deinit();
}

}  // namespace Dozered::Kitchen::Windows
