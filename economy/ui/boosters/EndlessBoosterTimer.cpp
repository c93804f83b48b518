/*
 * Drives a text that shows how long an endless booster lasts. Setup reads the remaining time from
 * the booster manager and then subscribes to tick events, which rewrite the text through
 * SetupTime; SetupStaticTimer writes a reward's fixed duration without subscribing. Destruction
 * ends the subscription.
 */
#include "economy/ui/boosters/EndlessBoosterTimer.h"

#include "core/state/GameState.h"
#include "economy/manager/BoosterManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "util/localization/TimeDeltaExtensions.h"
#include "util/localization/TimePrecision.h"

namespace Dozered::Economy::Boosters {

using QF::Events::EventManager;
using QF::Localization::Utils::TimePrecision;

std::string EndlessBoosterTimer::PrettyTimer(QF::Utils::TimeDelta delta) {
    return QF::Localization::Utils::TimeDeltaExtensions::GetTimeString(delta, 2, TimePrecision::Seconds, TimePrecision::Month);
}

void EndlessBoosterTimer::SetupTime(QF::Utils::TimeDelta delta) {
    if (auto* text = TextWrapper.Get()) text->SetText(delta.IsZero() ? std::string(Endless) : PrettyTimer(delta));
}

void EndlessBoosterTimer::SetVisible(bool visible) {
    if (auto* object = Object()) object->SetActive(visible);
}

void EndlessBoosterTimer::Setup(BoosterType type) {
    auto boosters = Core::State::GameState::TryGetManager<::Dozered::Manager::BoosterManager>(false);
    if (!boosters || !boosters->IsEndlessBooster(type)) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    SetupTime(boosters->GetEndlessBoosterTimeDelta(type));
    _type = type;
    // Must come before _onTick is replaced, since Unsubscribe hands the stored action to the event
    // manager to remove it.
    Unsubscribe();
    _onTick = QF::Events::Action<Events::EndlessBoosterTick>(
        [self = HandleAs<EndlessBoosterTimer>()](const Events::EndlessBoosterTick& tick) {
            auto* timer = self.Get();
            // The tick names its booster type, so ticks for another type are ignored; the handle
            // check covers a timer that is already gone.
            if (timer && tick.BoosterType == timer->_type) timer->SetupTime(tick.TimeDelta);
        });
    EventManager::Subscribe<Events::EndlessBoosterTick>(this, _onTick);
    _subscribed = true;
}

void EndlessBoosterTimer::SetupStaticTimer(const ::Dozered::Core::Config::RewardItemInfo* reward) {
    const bool endless = reward && reward->Type == ::Dozered::Core::Config::RewardItemType::EndlessBooster;
    SetVisible(endless);
    // A reward with zero duration shows the infinity sign here.
    if (endless) SetupTime(reward->Duration);
}

void EndlessBoosterTimer::Unsubscribe() {
    // With the flag, a repeated call or one before any Setup does nothing.
    if (!_subscribed) return;
    EventManager::Unsubscribe<Events::EndlessBoosterTick>(_onTick);
    _subscribed = false;
}

void EndlessBoosterTimer::OnDestroy() { Unsubscribe(); }

}  // namespace Dozered::Economy::Boosters
