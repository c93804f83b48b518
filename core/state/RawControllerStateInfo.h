#pragma once

#include <optional>
#include <string>

#include "foundation/json/JsonFwd.h"

namespace Dozered::Core::State {

// A record of a document being read that is older than its controller's
// format and must be migrated.
struct RawControllerStateInfo {
    std::string ControllerName;  // the key in "states"
    int RawStateVersion = 0;     // "cfg_ver" of the record, 0 when missing
    int CurrentVersion = 0;      // the controller's format version for this kind of record
    bool IsLocalStateController = false;
    QF::Utils::Serializers::Json* StateToken = nullptr;  // the record inside the parsed document
    std::optional<std::string> ControllerType;           // the full name "$type" gave
};

}  // namespace Dozered::Core::State
