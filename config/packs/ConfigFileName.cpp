/*
 * Forms the names of saved configuration files and the asset paths of built-in ones and their
 * schemas. Build and TryParse undo each other for a non-empty name without "_", as long as neither
 * part holds a "." or a path separator.
 */
#include "config/packs/ConfigFileName.h"

#include <vector>

namespace QF::Configs {

std::string ConfigFileName::Build(std::string_view configName, std::string_view variant) {
    std::string name;
    name.reserve(configName.size() + variant.size() + 5);
    name += configName;
    if (!variant.empty()) {
        name += '_';
        name += variant;
    }
    name += ".xml";
    return name;
}

// Both outputs are cleared first, so a refused name leaves them empty.
bool ConfigFileName::TryParse(std::string_view fileName, std::string& configName, std::string& variant) {
    configName.clear();
    variant.clear();
    if (fileName.find_first_of("/\\") != std::string_view::npos) return false;
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0; start <= fileName.size();) {
        std::size_t dot = fileName.find('.', start);
        if (dot == std::string_view::npos) dot = fileName.size();
        // Skipping empty pieces lets "Shop..xml" parse like "Shop.xml", while "Shop.old.xml" gives
        // three pieces and is refused.
        if (dot > start) pieces.push_back(fileName.substr(start, dot - start));
        start = dot + 1;
    }
    if (pieces.size() != 2 || pieces[1] != "xml") return false;
    const std::string_view stem = pieces[0];
    // "Shop_a_b.xml" gives "Shop" and "a_b"; without an underscore the npos length takes the whole
    // stem.
    const std::size_t underscore = stem.find('_');
    configName = stem.substr(0, underscore);
    if (underscore != std::string_view::npos) variant = stem.substr(underscore + 1);
    return true;
}

std::string ConfigFileName::EmbeddedPath(std::string_view packText, std::string_view configName,
                                         std::string_view variant) {
    std::string path = "Configs/";
    path += packText;
    path += '/';
    path += configName;
    if (!variant.empty()) {
        path += '_';
        path += variant;
    }
    return path;
}

std::string ConfigFileName::SchemaPath(std::string_view configName) { return "ConfigSchemas/" + std::string(configName); }

}  // namespace QF::Configs
