/*
 * Gives the scene's views their link to the archeology core and a way to log through it. Init
 * stores the core with a weak lifetime token and then hands over to the view's InitInternal. Log
 * calls go to the core's callbacks when they can be reached and otherwise to the common log, so a
 * view can log before Init or after the core is gone.
 */
#include "events/archeology/view/BaseArcheologyViewComponent.h"

#include <stdexcept>

#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace QF::Archeology::View {

using Utils::Logger::LogType;

namespace {

// The argument-null error of the component's set-up.
class ArgumentNullException : public std::invalid_argument {
public:
    // The message becomes what(), and Argument keeps the parameter's name; handlers of
    // std::invalid_argument catch this type too.
    ArgumentNullException(const std::string& argument, const std::string& message)
        : std::invalid_argument(message), Argument(argument) {}
    std::string Argument;
};

}  // namespace

void BaseArcheologyViewComponent::Init(Core::ArcheologySystem* archeologySystem) {
    if (!archeologySystem)
        throw ArgumentNullException("archeologySystem", std::string(ViewName()) + ".Init: archeologySystem is null");
    _system = archeologySystem;
    _systemLifetime = archeologySystem->Lifetime();
    // Must come last: InitInternal already uses ActiveEventManager(), which returns null until the
    // pointer and its lifetime token are both set.
    InitInternal();
}

void BaseArcheologyViewComponent::Write(LogType type, const std::string& message) const {
    const auto* dependencies = ExternalDependencies();
    // Either a lost core or an unset callback leads to the fallback below.
    if (dependencies && dependencies->LogCallback) {
        dependencies->LogCallback(type, message);
        return;
    }
    Utils::Logger::Log::TraceError(Dozered::DarividIvuDov::ArcheologyEvent,
                                   std::string(ViewName()) + ": archeologySystem is missing");
    Utils::Logger::Log::Trace(Dozered::DarividIvuDov::ArcheologyEvent, type, message);
}

void BaseArcheologyViewComponent::Log(const std::string& message) const { Write(LogType::Log, message); }
void BaseArcheologyViewComponent::LogWarning(const std::string& message) const { Write(LogType::Warning, message); }
void BaseArcheologyViewComponent::LogError(const std::string& message) const { Write(LogType::Error, message); }

void BaseArcheologyViewComponent::LogException(std::exception_ptr exception) const {
    const auto* dependencies = ExternalDependencies();
    if (dependencies && dependencies->LogExceptionCallback) {
        dependencies->LogExceptionCallback(exception);
        return;
    }
    Utils::Logger::Log::TraceError(Dozered::DarividIvuDov::ArcheologyEvent,
                                   std::string(ViewName()) + ": archeologySystem is missing");
    Utils::Logger::Log::TraceException(exception, true);
}

}  // namespace QF::Archeology::View
