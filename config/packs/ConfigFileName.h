#pragma once

#include <string>
#include <string_view>

namespace QF::Configs {

// The naming rules of configuration files (all case-sensitive).
struct ConfigFileName {
    // name + "_" + variant (when not empty) + ".xml".
    static std::string Build(std::string_view configName, std::string_view variant);
    // Split at "." without empty pieces: exactly a name piece and "xml". The
    // name piece splits at its first "_" into name and variant. A name with a
    // path separator is refused: it would leave the configuration folder.
    static bool TryParse(std::string_view fileName, std::string& configName, std::string& variant);
    // "Configs/" + pack + "/" + name, then "_" + variant when not empty.
    static std::string EmbeddedPath(std::string_view packText, std::string_view configName, std::string_view variant);
    // "ConfigSchemas/" + name: variants share their type's schema.
    static std::string SchemaPath(std::string_view configName);
};

}  // namespace QF::Configs
