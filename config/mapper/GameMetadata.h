#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/mapper/VersionInfo.h"

namespace QF::Core::Utils {

// One configuration of a build's content (element "config_data").
struct ConfigMetadata {
    std::string Name;      // "name"
    std::string PackName;  // "pack_name"
};

// What a build's content holds (root element "root"). Part of the
// framework's model; nothing in the game fills or reads it yet.
struct GameMetadata {
    int32_t ClientVerMajor = 0;     // "game_ver_major"
    int32_t ClientVerMinor = 0;     // "game_ver_minor"
    int32_t ClientVerRevision = 0;  // "game_ver_revision"
    std::string BranchName;         // "branch_name"
    ConfigSerializer::SerializationContext SerializerContext;  // "serialization_context"
    std::string BaseConfigSchemaName;                     // "base_schema_name"
    std::map<std::string, std::string> EncodedSchemas;   // "schema" under "encoded_schemas"
    std::vector<ConfigMetadata> Configs;                  // "config" under "available_configs"
    std::map<std::string, std::string> EmbeddedConfigs;  // "config" under "embedded_configs"

    std::map<std::string, std::vector<uint8_t>> GetContentFiles() const { return {}; }
    void OnAfterParsing() {}
    std::string ClientShortVerString() const {
        return std::to_string(ClientVerMajor) + "." + std::to_string(ClientVerMinor) + "." +
               std::to_string(ClientVerRevision);
    }
};

}  // namespace QF::Core::Utils
