#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace QF::Utils::AsyncUpdater {
class IntervalAsyncUpdater;
}
namespace Dozered::Logging {
class CompositeExtendedLogger;
}

namespace Dozered::Context {

// Crash reporting and the mobile analytics service: whether the platform has
// them, the crash-report logger in the application logger, and a queue of
// actions run on the main thread once a second.
class FirebaseController {
public:
    FirebaseController();
    ~FirebaseController();
    FirebaseController(const FirebaseController&) = delete;
    FirebaseController& operator=(const FirebaseController&) = delete;

    // Made once, when the program installs its logger.
    static FirebaseController& Instance();

    // iOS and Android.
    static bool IsFirebaseSupported();
    // iOS, or a Google Play build (never Amazon).
    static bool IsMessagingSupported();

    // Adds a new crash-report logger to the composite where crash reporting is supported.
    void AddCrashlyticsToLogger(Logging::CompositeExtendedLogger& compositeLogger);
    void SetNotificationState(bool) {}

    // Queues an action for the main thread; any thread.
    void Post(std::function<void()> action);
    // Runs the queued actions in turn; one that throws is logged and the next runs.
    void RunQueuedActions();

private:
    void EnsureUpdater();

    std::mutex _lock;
    std::deque<std::function<void()>> _actions;
    std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _updater;
};

}  // namespace Dozered::Context
