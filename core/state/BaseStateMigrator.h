#pragma once

#include <string>

#include "foundation/json/JsonSerializer.h"
#include "foundation/util/WrapperException.h"

namespace Dozered::Core::State {

// One format step of one controller's record: rewrites the record's object
// from InputStateVersion to InputStateVersion + 1, in place.
class BaseStateMigrator {
public:
    using Json = QF::Utils::Serializers::Json;

    virtual ~BaseStateMigrator() = default;
    virtual std::string TargetControllerName() const = 0;
    virtual int InputStateVersion() const = 0;
    // Throws InvalidArgumentException for a token that is no object, and an
    // error for a record of an unexpected shape.
    virtual Json& Migrate(Json& token) = 0;

protected:
    // A "cfg_ver" that is there becomes the output version; none is added.
    void UpdateStateVersion(Json& token) const;
    // The record object; throws for anything else.
    Json& RequireObject(Json& token) const;
};

// "Cannot migrate state of controller with name '<name>': <message>"
class StateMigrationException : public QF::Utils::Exceptions::WrapperException {
public:
    StateMigrationException(const std::string& controllerName, const std::string& message);
};

}  // namespace Dozered::Core::State
