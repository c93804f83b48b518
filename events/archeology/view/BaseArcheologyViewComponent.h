#pragma once

#include <exception>
#include <memory>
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

    // Null before the set-up and once the core is gone (the scene may outlive
    // the game state at shutdown).
    Core::ArcheologySystem* ArcheologySystem() const { return _systemLifetime.expired() ? nullptr : _system; }
    Core::ArcheologyActiveEventManager* ActiveEventManager() const {
        auto* system = ArcheologySystem();
        return system ? &system->ActiveEventManager() : nullptr;
    }
    const Core::ArcheologySystemExternalDependencies* ExternalDependencies() const {
        const auto* system = ArcheologySystem();
        return system ? &system->ExternalDependencies() : nullptr;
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
    std::weak_ptr<const void> _systemLifetime;
};

}  // namespace QF::Archeology::View
