/*
 * Shows the remaining time of one booster's endless period and hides itself when the period is not
 * active. Init subscribes to the change and tick events and sets the first state from the
 * controller; after that, changes switch the view on or off and ticks update its text.
 * MetaLevelOpening is separate and passes the scene's opening on to the booster and progress
 * controllers.
 */
#include "meta/scene/EndlessBoosterView.h"

#include "core/events/BoosterEvents.h"
#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "progress/controller/ProgressController.h"
#include "util/localization/TimeDeltaExtensions.h"
#include "util/localization/behaviours/LocalizedTimeDeltaText.h"

namespace Dozered::Meta {

using QF::Events::EventManager;
using QF::Localization::Behaviours::LocalizedTimeDeltaText;
using QF::Localization::Utils::TimeDeltaExtensions;
using QF::Localization::Utils::TimePrecision;

std::string EndlessBoosterView::TimerString(const QF::Utils::TimeDelta& left) {
    return TimeDeltaExtensions::GetTimeString(left, 2, TimePrecision::Seconds, TimePrecision::Month);
}

void EndlessBoosterView::SetVisible(bool visible) {
    if (Object()) Object()->SetActive(visible);
}

void EndlessBoosterView::Init(Meta::MetaStarterBase&) {
    auto* state = Core::State::GameState::Instance();
    auto* boosters = state ? state->Get<Core::Controller::BoostersController>() : nullptr;
    // Subscribed first: the view switches itself off, and the events must still reach it.
    if (!_subscribed) {
        _onChanged = QF::Events::Action<Events::BoosterEndlessChanged>([this](const Events::BoosterEndlessChanged& e) {
            // The events cover all booster types, so each view filters for its own.
            if (e.BoosterType == BoosterType) SetVisible(e.Active);
        });
        _onTick = QF::Events::Action<Events::EndlessBoosterTick>([this](const Events::EndlessBoosterTick& e) {
            if (e.BoosterType != BoosterType) return;
            if (auto* text = TimerText.Get()) LocalizedTimeDeltaText::Of(*text).SetTimeDelta(e.TimeDelta);
        });
        EventManager::Subscribe<Events::BoosterEndlessChanged>(this, _onChanged);
        EventManager::Subscribe<Events::EndlessBoosterTick>(this, _onTick);
        // A second Init only refreshes the visibility and does not subscribe twice.
        _subscribed = true;
    }
    // Events report only later changes, so a period that is already running has to be read here.
    // Without a controller the view stays hidden.
    SetVisible(boosters && boosters->IsEndlessBoosterActive(BoosterType));
}

void EndlessBoosterView::OnDestroy() {
    // Both actions capture this and must not outlive it in the event manager.
    if (_subscribed) {
        EventManager::Unsubscribe<Events::BoosterEndlessChanged>(_onChanged);
        EventManager::Unsubscribe<Events::EndlessBoosterTick>(_onTick);
        _subscribed = false;
    }
    BaseMetaComponent::OnDestroy();
}

void MetaLevelOpening::Record(const std::string& restaurantName) {
    auto* state = Core::State::GameState::Instance();
    if (!state) return;
    // The two steps are independent: a missing controller skips only its own.
    if (auto* boosters = state->Get<Core::Controller::BoostersController>()) boosters->UpdateUnlocks();
    if (auto* progress = state->Get<Core::Controller::ProgressController>()) progress->TryMarkEpisodeAsStarted(restaurantName);
}

}  // namespace Dozered::Meta
