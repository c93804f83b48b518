/*
 * Registers a set-up callback with the context; the crash reporter is added when the context runs
 * it on its logger.
 */
#include "game/kitchen/CrashReportWiring.h"

#include "analytics/platform/FirebaseController.h"
#include "core/context/HearthmereContext.h"
#include "core/logging/CompositeExtendedLogger.h"

namespace Dozered::Game {

void InstallCrashReportLogger() {
    Context::HearthmereContext::SetLoggerSetUp([](Logging::CompositeExtendedLogger& logger) {
        Context::FirebaseController::Instance().AddCrashlyticsToLogger(logger);
    });
}

}  // namespace Dozered::Game
