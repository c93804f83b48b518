#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/state/BaseStateMigrator.h"
#include "core/state/OrderedMap.h"
#include "core/state/RawControllerStateInfo.h"

namespace Dozered::Core::State {

// Runs every record that needs it through its chain of migrators, one format
// version per step, up to the controller's current version.
class StateDataMigrator {
public:
    StateDataMigrator();

    void Migrate(QF::Utils::Serializers::Json& stateObject, OrderedMap<RawControllerStateInfo>& controllersToMigrate);
    // Throws StateMigrationException when a step is missing.
    std::vector<BaseStateMigrator*> GetMigrators(const RawControllerStateInfo& controllerState) const;
    BaseStateMigrator* GetMigrator(const std::string& controllerName, int fromVersion) const;

private:
    std::vector<std::unique_ptr<BaseStateMigrator>> _migrators;
};

}  // namespace Dozered::Core::State
