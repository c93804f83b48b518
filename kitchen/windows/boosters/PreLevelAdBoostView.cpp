/*
 * Offers a random booster in return for a watched ad and hides itself when there is nothing to
 * offer. Init builds the list of candidate boosters and subscribes to BoosterSelected; each such
 * event then edits the list and refreshes the view. A tap goes through the ads manager, whose
 * callback has a booster picked from the list, informs the owner and refreshes again.
 */
#include "kitchen/windows/boosters/PreLevelAdBoostView.h"

#include <algorithm>

#include "ads/manager/AdvertisementManager.h"
#include "core/common/InternetWatcher.h"
#include "core/state/GameState.h"
#include "economy/boosters/BoosterTypeExtensions.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/RandomBoosterController.h"
#include "engine/core/GameObject.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace Dozered::Kitchen::Windows {

using Core::State::GameState;
using QF::Events::EventManager;

namespace {
std::shared_ptr<Manager::AdvertisementManager> Ads() {
    return GameState::TryGetManager<Manager::AdvertisementManager>(false);
}
}  // namespace

void PreLevelAdBoostView::Init(std::function<void()> onBoosterEarned) {
    _onAdBoosterEarned = std::move(onBoosterEarned);
    // Init may run again: the list is rebuilt from nothing, while the subscription below is made
    // once. Without a GameState the list stays empty and RefreshView hides the offer.
    _availableBoosters.clear();
    if (GameState* state = GameState::Instance())
        for (BoosterType type : Common::Enum::BoosterTypeExtensions::PreLevelBoosters)
            if (state->Require<Core::Controller::BoostersController>().IsBoosterUnlocked(type))
                _availableBoosters.push_back(type);
    if (!_subscribed) {
        _onBoosterSelected = QF::Events::Action<Events::BoosterSelected>::Bind(this, &PreLevelAdBoostView::OnBoosterSelected);
        EventManager::Subscribe<Events::BoosterSelected>(this, _onBoosterSelected);
        _subscribed = true;
    }
    RefreshView();
}

bool PreLevelAdBoostView::IsPlacementAvailable() const {
    const auto ads = Ads();
    // False without an ads manager, which alone is enough to keep the offer hidden.
    return ads && ads->IsPreLevelAdBoostPlacementAvailable();
}

bool PreLevelAdBoostView::HasReceivedAllAdBoosts() const {
    const auto ads = Ads();
    return ads && ads->HasEarnedAllPreLevelAdBoost();
}

void PreLevelAdBoostView::RefreshView() {
    if (Object()) Object()->SetActive(IsPlacementAvailable() && !HasReceivedAllAdBoosts() && HasBoostersToSelect());
    // Replaces the listener instead of adding one, so repeated refreshes still leave one ad
    // request per tap.
    if (auto* button = GetBoostButton.Get()) button->RemoveAllAndAddListener([this] { OnAdButtonClick(); });
}

void PreLevelAdBoostView::OnAdButtonClick() {
    if (!Common::InternetWatcher::IsInternetAvailable()) {
        Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow();
        return;
    }
    if (HasReceivedAllAdBoosts()) return;
    const auto ads = Ads();
    if (!ads) return;
    // The callback holds a handle, not this, because the result can arrive after the view is gone;
    // it then does nothing.
    const engine::Handle<PreLevelAdBoostView> self = HandleAs<PreLevelAdBoostView>();
    ads->TryShowPreLevelAdBoost([self](bool success) {
        PreLevelAdBoostView* view = self.Get();
        if (!view) return;
        if (success) {
            if (GameState* state = GameState::Instance())
                state->Require<Core::Controller::RandomBoosterController>().SelectRandomPreLeveLBooster(
                    view->_availableBoosters);
            if (view->_onAdBoosterEarned) view->_onAdBoosterEarned();
        }
        // Runs after a failed ad too, since availability may have changed meanwhile.
        view->RefreshView();
    });
}

void PreLevelAdBoostView::OnBoosterSelected(const Events::BoosterSelected& e) {
    // Keeps each type in the list at most once. From {A, B}, selecting A leaves {B}, and
    // deselecting it gives {B, A}; a repeated event changes nothing.
    const auto found = std::find(_availableBoosters.begin(), _availableBoosters.end(), e.BoosterType);
    if (e.IsSelected) {
        if (found != _availableBoosters.end()) _availableBoosters.erase(found);
    } else if (found == _availableBoosters.end()) {
        _availableBoosters.push_back(e.BoosterType);
    }
    RefreshView();
}

void PreLevelAdBoostView::OnDestroy() {
    if (_subscribed) EventManager::Unsubscribe<Events::BoosterSelected>(_onBoosterSelected);
    _subscribed = false;
}

std::shared_ptr<engine::Component> PreLevelAdBoostView::Clone() const {
    auto copy = std::make_shared<PreLevelAdBoostView>(*this);
    // The bound action points at the source view. The clone drops it and the flag, so its own Init
    // subscribes it and its OnDestroy cannot remove the source's subscription.
    copy->_onBoosterSelected = {};
    copy->_subscribed = false;
    return copy;
}

}  // namespace Dozered::Kitchen::Windows
