#include "ads/controller/AdvertisementController.h"

#include <algorithm>

#include "core/controller/TimeController.h"
#include "core/events/AdEvents.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Core::Controller {

AdvertisementController::AdvertisementController(Core::State::GameState& owner) : BaseStateController(owner) {}

AdvertisementController::DateTime AdvertisementController::Now() const {
    return Owner().Require<TimeController>().InterpolatedTime();
}

bool AdvertisementController::IsNoAdsActive() const { return _noAdsEndTime >= Now(); }

bool AdvertisementController::IsEndlessNoAdsActive() const {
    return _noAdsEndTime - Now() > std::chrono::hours(24 * 365);
}

void AdvertisementController::AddNoAdsTime(QF::Utils::TimeDelta duration) {
    if (IsEndlessNoAdsActive()) return;
    _noAdsEndTime = std::max(Now(), _noAdsEndTime) +
                    std::chrono::duration_cast<DateTime::duration>(duration.Span());
    QF::Events::EventManager::Fire(::Dozered::Events::NoAdsTimeAdded{duration});
}

}  // namespace Dozered::Core::Controller
