#include "analytics/platform/FirebaseController.h"

#include "analytics/platform/CustomCrashlyticsLogger.h"
#include "core/context/Configs.h"
#include "core/logging/CompositeExtendedLogger.h"
#include "engine/core/Engine.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "foundation/util/EnumDescription.h"

namespace Dozered::Context {

using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

FirebaseController::FirebaseController() { EnsureUpdater(); }

FirebaseController::~FirebaseController() = default;

// Never destroyed: the crash-report logger and the updater outlive every engine of the process.
FirebaseController& FirebaseController::Instance() {
    static auto* instance = new FirebaseController();
    return *instance;
}

bool FirebaseController::IsFirebaseSupported() { return Configs::IsIos() || Configs::IsAndroid(); }

bool FirebaseController::IsMessagingSupported() { return Configs::IsIos() || Configs::IsGoogle(); }

void FirebaseController::AddCrashlyticsToLogger(Logging::CompositeExtendedLogger& compositeLogger) {
    if (!IsFirebaseSupported()) return;
    // The answer comes on a worker thread, possibly while the program is still
    // setting up its logging: the line is written from the main thread's queue.
    // It is an error line whatever the status, so that it reaches the crash
    // reports; the program's clean-run checks know the "Available" one.
    compositeLogger.AddLogger(std::make_shared<CustomCrashlyticsLogger>([this](Firebase::DependencyStatus status) {
        Post([status] {
            Log::TraceError(LogTag::Crashlytics,
                            "Firebase init finished. Status: " + std::string(QF::Utils::Enums::MemberName(status)));
        });
    }));
}

void FirebaseController::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(_lock);
    _actions.push_back(std::move(action));
}

void FirebaseController::RunQueuedActions() {
    EnsureUpdater();
    std::deque<std::function<void()>> actions;
    {
        std::lock_guard lock(_lock);
        actions.swap(_actions);
    }
    for (auto& action : actions) {
        try {
            action();
        } catch (...) {
            Log::TraceException(std::current_exception(), true);
        }
    }
}

// The drain needs a running engine; it is made again when the engine it ran on has ended.
void FirebaseController::EnsureUpdater() {
    if ((_updater && _updater->IsActive()) || !engine::Engine::TryCurrent()) return;
    _updater = std::make_unique<QF::Utils::AsyncUpdater::IntervalAsyncUpdater>([this] { RunQueuedActions(); }, 1.0f, 0.0f);
    _updater->Start();
}

}  // namespace Dozered::Context
