#pragma once

#include <memory>
#include <string>

#include "events/archeology/core/ArcheologyActiveEventManager.h"
#include "events/archeology/core/ArcheologyConfigManager.h"
#include "events/archeology/core/ArcheologyFinishedEventsManager.h"
#include "events/archeology/core/ArcheologyResourcesManager.h"
#include "events/archeology/core/ArcheologySystemExternalDependencies.h"

namespace QF::Archeology::Core {

// The archeology event's rules as their host holds them: at most one active
// event on a grid of cells, the events finished so far, and the stage art, kept
// in one JSON text the host saves. It knows nothing of the game beyond its
// dependencies, pays nothing and shows nothing.
class ArcheologySystem {
public:
    explicit ArcheologySystem(ArcheologySystemExternalDependencies dependencies);
    ArcheologySystem(const ArcheologySystem&) = delete;
    ArcheologySystem& operator=(const ArcheologySystem&) = delete;

    const ArcheologySystemExternalDependencies& ExternalDependencies() const { return *_dependencies; }
    ArcheologyConfigManager& ConfigManager() { return *_configManager; }
    ArcheologyFinishedEventsManager& FinishedEventsManager() { return *_finishedEventsManager; }
    const ArcheologyFinishedEventsManager& FinishedEventsManager() const { return *_finishedEventsManager; }
    ArcheologyActiveEventManager& ActiveEventManager() { return *_activeEventManager; }
    const ArcheologyActiveEventManager& ActiveEventManager() const { return *_activeEventManager; }
    ArcheologyResourcesManager& ResourcesManager() { return *_resourcesManager; }

    // Replaces everything from a saved text; a damaged one is reported and leaves an empty state.
    void LoadState(const std::string& stateStr);
    std::string GetState() const;
    void UpdateConfig(std::shared_ptr<const ArcheologyConfigManager::RootInfo> config);
    // Files the active event among the finished ones and clears it.
    void FinishActiveEvent();
    // The debug menu's form; the filed reason stays the one the event was concluded with.
    void FinishActiveEvent(ArcheologyEventFinishReason finishReason);
    // Forgets configuration, active event, finished events and held bundles, without saving.
    void Reset();

    // Expires when the system goes: a scene's views may outlive it at shutdown.
    std::weak_ptr<const void> Lifetime() const { return _lifetime; }

private:
    void Log(Utils::Logger::LogType type, const std::string& message) const;
    void Fault(std::exception_ptr fault) const;
    void FileActiveEvent();

    // Held apart, so that the managers' pointers to it stay valid.
    std::unique_ptr<ArcheologySystemExternalDependencies> _dependencies;
    std::unique_ptr<ArcheologyConfigManager> _configManager;
    std::unique_ptr<ArcheologyFinishedEventsManager> _finishedEventsManager;
    std::unique_ptr<ArcheologyActiveEventManager> _activeEventManager;
    std::unique_ptr<ArcheologyResourcesManager> _resourcesManager;
    std::shared_ptr<const void> _lifetime = std::make_shared<char>();
};

}  // namespace QF::Archeology::Core

namespace Dozered::Core {
// The game reaches the archeology core under its own name.
namespace Archeology = ::QF::Archeology::Core;
}  // namespace Dozered::Core
