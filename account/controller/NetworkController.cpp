/*
 * Finds changes of the device's connection kind by polling. PostInit takes a first reading as the
 * baseline; Update then compares a fresh reading with it when the interval has passed, and fires
 * an event if they differ. A change that is undone between two checks goes unseen.
 */
#include "account/controller/NetworkController.h"

#include "config/model/DefsConfig.h"
#include "core/common/InternetWatcher.h"
#include "core/controller/TimeController.h"
#include "core/events/SettingsEvents.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Core::Controller {

NetworkController::NetworkController(Core::State::GameState& owner, DefsController& defs)
    : BaseStateController(owner), _defsController(&defs) {}

bool NetworkController::IsAvailable() const {
    return ::Dozered::Common::InternetWatcher::CurrentReachability() != engine::NetworkReachability::NotReachable;
}

std::chrono::system_clock::duration NetworkController::CheckInterval() const {
    const auto common = _defsController->CommonInfo();
    // Without the config the interval is zero, so the next check is due at once.
    if (!common) return {};
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(common->NetworkCheckInterval.Span());
}

void NetworkController::PostInit() {
    BaseStateController::PostInit();
    _lastNetworkReachability = ::Dozered::Common::InternetWatcher::CurrentReachability();
    _checkNetworkTime = TimeController::DeviceUtcNow() + CheckInterval();
}

void NetworkController::Update() {
    BaseStateController::Update();
    const auto now = TimeController::DeviceUtcNow();
    if (now < _checkNetworkTime) return;
    // Set before the comparison, so an unchanged reading also waits a full interval, and counted
    // from now, so a late Update is not followed by catch-up checks.
    _checkNetworkTime = now + CheckInterval();
    const auto current = ::Dozered::Common::InternetWatcher::CurrentReachability();
    if (current == _lastNetworkReachability) return;
    _lastNetworkReachability = current;
    QF::Events::EventManager::Fire(Events::NetworkReachabilityChanged{current});
}

}  // namespace Dozered::Core::Controller
