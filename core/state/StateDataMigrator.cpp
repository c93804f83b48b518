/*
 * Brings outdated controller records up to date by running each through a chain of single-version
 * steps. Migrate gets a record's chain from GetMigrators, which looks up every step by controller
 * name and input version among the migrators created in the constructor. Each step receives the
 * token that the step before it returned.
 */
#include "core/state/StateDataMigrator.h"

#include "core/state/migration/StateMigrators.h"
#include "foundation/util/CompositeFormat.h"
#include "foundation/util/InvalidArgumentException.h"

namespace Dozered::Core::State {

using QF::Utils::Serializers::Json;

StateMigrationException::StateMigrationException(const std::string& controllerName, const std::string& message)
    : WrapperException("Cannot migrate state of controller with name '" + controllerName + "': " + message) {}

void BaseStateMigrator::UpdateStateVersion(Json& token) const {
    // A token that is no object or has no "cfg_ver" stays as it is; with input version 3, an
    // existing value becomes 4.
    if (!token.is_object()) return;
    const auto version = token.find("cfg_ver");
    if (version != token.end()) *version = InputStateVersion() + 1;
}

Json& BaseStateMigrator::RequireObject(Json& token) const {
    if (!token.is_object())
        throw QF::Utils::Exceptions::InvalidArgumentException("token", "no object", TargetControllerName());
    return token;
}

StateDataMigrator::StateDataMigrator() : _migrators(StateMigration::CreateAllMigrators()) {}

void StateDataMigrator::Migrate(Json& stateObject, OrderedMap<RawControllerStateInfo>& controllersToMigrate) {
    (void)stateObject;  // the records are reached through their tokens
    for (auto& [key, info] : controllersToMigrate) {
        // The whole chain is built before its first step runs, so a missing step throws while this
        // record is still unchanged, though earlier records are already migrated.
        for (BaseStateMigrator* migrator : GetMigrators(info)) {
            if (!info.StateToken) throw QF::Utils::Exceptions::InvalidArgumentException::Null("token", key);
            info.StateToken = &migrator->Migrate(*info.StateToken);
        }
    }
}

std::vector<BaseStateMigrator*> StateDataMigrator::GetMigrators(const RawControllerStateInfo& controllerState) const {
    std::vector<BaseStateMigrator*> chain;
    // From version 2 to current version 5 this collects the steps for inputs 2, 3 and 4; a record
    // at or above the current version gets an empty chain.
    for (int fromVersion = controllerState.RawStateVersion; fromVersion < controllerState.CurrentVersion;
         ++fromVersion) {
        BaseStateMigrator* migrator = GetMigrator(controllerState.ControllerName, fromVersion);
        if (!migrator)
            throw StateMigrationException(
                controllerState.ControllerName,
                QF::Utils::Format("Cannot find controller migrator from version {0} to version {1}", fromVersion,
                                  controllerState.CurrentVersion));
        chain.push_back(migrator);
    }
    return chain;
}

BaseStateMigrator* StateDataMigrator::GetMigrator(const std::string& controllerName, int fromVersion) const {
    for (const auto& migrator : _migrators)
        if (migrator->TargetControllerName() == controllerName && migrator->InputStateVersion() == fromVersion)
            return migrator.get();
    return nullptr;
}

}  // namespace Dozered::Core::State
