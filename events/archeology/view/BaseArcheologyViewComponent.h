#pragma once

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "events/archeology/core/ArcheologySystem.h"

namespace QF::Archeology::View {

// Base of the event scene's views: the scene's starter hands each the archeology
// core once the scene starts; the views log through the core's callbacks.
class BaseArcheologyViewComponent : public engine::Component {
public:
    // A null core is a programming error (an argument-null error).
    void Init(Core::ArcheologySystem* archeologySystem);

    Core::ArcheologySystem* ArcheologySystem() const { return _system; }
    Core::ArcheologyActiveEventManager* ActiveEventManager() const {
        return _system ? &_system->ActiveEventManager() : nullptr;
    }
    const Core::ArcheologySystemExternalDependencies* ExternalDependencies() const {
        return _system ? &_system->ExternalDependencies() : nullptr;
    }

    void Log(const std::string& message) const;
    void LogWarning(const std::string& message) const;
    void LogError(const std::string& message) const;
    void LogException(std::exception_ptr exception) const;

protected:
    // The class name used in the null-core error.
    virtual const char* ViewName() const = 0;
    virtual void InitInternal() = 0;

private:
    void Write(Utils::Logger::LogType type, const std::string& message) const;
    Core::ArcheologySystem* _system = nullptr;
};

}  // namespace QF::Archeology::View
