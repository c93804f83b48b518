/*
 * Polls reachability on a timer and turns it into connection events. Tick is a small state machine
 * over _lastStatus, _remainingGrace and the static grace flag: a loss opens the grace period
 * silently and only its expiry fires the event, while a return fires at once if the loss had been
 * announced. The services and the reachability source are process-wide statics, so the static
 * queries work without a watcher.
 */
#include "core/common/InternetWatcher.h"

#include "core/events/AppEvents.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Common {

namespace {

InternetWatcher::Services& CurrentServices() {
    static InternetWatcher::Services services;
    return services;
}

std::function<engine::NetworkReachability()>& ReachabilitySource() {
    static std::function<engine::NetworkReachability()> source;
    return source;
}

}  // namespace

InternetWatcher::InternetWatcher() {
    // Starting from true makes a start without internet count as a loss, so the first tick opens
    // the grace period.
    _lastStatus = true;
    // Cleared before the first tick, which runs at once: clearing it after that
    // tick would cut short the grace period of a start without internet, and
    // that loss would never be announced.
    if (!IsInternetAvailable()) s_inNoInternetGracePeriod = false;
    _updater = std::make_unique<QF::Utils::AsyncUpdater::IntervalAsyncUpdater>(
        QF::Events::Action<>([this] { Tick(); }), FrequencySeconds, 0.0f);
    _updater->Start();
}

// The grace period is this watcher's to end: nobody else would.
InternetWatcher::~InternetWatcher() {
    _updater->Stop();
    s_inNoInternetGracePeriod = false;
}

engine::NetworkReachability InternetWatcher::CurrentReachability() {
    const auto& source = ReachabilitySource();
    return source ? source() : engine::GetNetworkReachability();
}

bool InternetWatcher::IsInternetAvailable() {
    return CurrentReachability() != engine::NetworkReachability::NotReachable;
}

bool InternetWatcher::ShouldUsePlayOnlyWithInternetMode() {
    const auto& playOnly = CurrentServices().playOnlyWithInternet;
    return playOnly && playOnly() && !IsInternetAvailable();
}

bool InternetWatcher::TryShowPlayOnlyWithInternetSync() {
    if (!ShouldUsePlayOnlyWithInternetMode()) return false;
    // True means that the rule applies, even if no window function is set and nothing is shown.
    if (const auto& show = CurrentServices().showNoInternetWindow) show();
    return true;
}

engine::Task<bool> InternetWatcher::TryShowPlayOnlyWithInternetAsync() {
    if (!ShouldUsePlayOnlyWithInternetMode()) co_return false;
    // A copy, not a reference: it stays alive across the suspension even if SetServices replaces
    // the original meanwhile.
    if (const auto show = CurrentServices().showNoInternetWindowAsync) co_await show();
    co_return true;
}

void InternetWatcher::SetServices(Services services) { CurrentServices() = std::move(services); }
bool InternetWatcher::HasServices() {
    const auto& services = CurrentServices();
    return services.playOnlyWithInternet && services.showNoInternetWindow && services.showNoInternetWindowAsync;
}

void InternetWatcher::SetReachabilitySource(std::function<engine::NetworkReachability()> source) {
    ReachabilitySource() = std::move(source);
}

void InternetWatcher::Tick() {
    const bool available = IsInternetAvailable();
    if (!s_inNoInternetGracePeriod) {
        if (available == _lastStatus) return;
        _lastStatus = available;
        if (available) {
            QF::Events::EventManager::Fire(Events::InternetConnectionStatusChanged{true});
        } else {
            // 5 seconds at 0.1 per tick gives about 50 ticks; the event waits until they run out.
            _remainingGrace = GracePeriodDuration;
            s_inNoInternetGracePeriod = true;
        }
        return;
    }
    if (available) {
        // The loss was never announced, so neither is its end.
        s_inNoInternetGracePeriod = false;
        // Back to true, or the next tick would see a change and announce a return.
        _lastStatus = available;
        return;
    }
    _remainingGrace -= FrequencySeconds;
    if (_remainingGrace <= 0) {
        // Cleared first, so a listener that asks InNoInternetGracePeriod gets false. _lastStatus
        // is already false, so the next return is announced.
        s_inNoInternetGracePeriod = false;
        QF::Events::EventManager::Fire(Events::InternetConnectionStatusChanged{false});
    }
}

}  // namespace Dozered::Common
