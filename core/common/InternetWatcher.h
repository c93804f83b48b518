#pragma once

#include <functional>
#include <memory>

#include "engine/async/Task.h"
#include "engine/net/NetworkReachability.h"
#include "foundation/engine/IntervalAsyncUpdater.h"

namespace Dozered::Common {

// Whether the internet is reachable now, changes of it announced through
// InternetConnectionStatusChanged, and the play-only-with-internet rule. A loss
// is announced only once it has lasted a grace period, a return at once.
class InternetWatcher {
public:
    static constexpr float FrequencySeconds = 0.1f;
    static constexpr float GracePeriodDuration = 5.0f;

    // What the watcher asks of the configuration and the window system.
    struct Services {
        // The features configuration's "play_only_with_internet".
        std::function<bool()> playOnlyWithInternet;
        // The no-internet window without a hide action, not an ad error, no details.
        std::function<void()> showNoInternetWindow;
        // Its awaitable form: completes when the window is hidden.
        std::function<engine::Task<>()> showNoInternetWindowAsync;
    };

    InternetWatcher();
    ~InternetWatcher();
    InternetWatcher(const InternetWatcher&) = delete;
    InternetWatcher& operator=(const InternetWatcher&) = delete;

    static bool IsInternetAvailable();
    // The device's reachability now, from the source below.
    static engine::NetworkReachability CurrentReachability();
    static bool InNoInternetGracePeriod() { return s_inNoInternetGracePeriod; }
    static bool ShouldUsePlayOnlyWithInternetMode();
    static bool TryShowPlayOnlyWithInternetSync();
    static engine::Task<bool> TryShowPlayOnlyWithInternetAsync();

    static void SetServices(Services services);
    static bool HasServices();
    // The engine's reachability unless replaced (tests, simulated devices); an empty function restores it.
    static void SetReachabilitySource(std::function<engine::NetworkReachability()> source);

    // One poll; the periodic tick calls it every FrequencySeconds.
    void Tick();

private:
    bool _lastStatus = true;
    float _remainingGrace = 0;
    std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _updater;

    static inline bool s_inNoInternetGracePeriod = false;
};

}  // namespace Dozered::Common
