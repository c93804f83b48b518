/*
 * Copies a bundle's drawn pictures into a folder named after the view id and writes its art
 * container there, renamed. Without a picture folder the loop is empty, because the iterator
 * reports through the error code; the container must exist, since parsing an unopened stream
 * throws.
 */
#include "tests/events/EventArtFolder.h"

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

namespace eventarttest {

fs::path BuiltInEventArt(const fs::path& into, const std::string& bundle, const std::string& trackFolder,
                         const std::string& container, const std::string& viewId) {
    const fs::path folder = into / viewId;
    fs::create_directories(folder);
    std::error_code error;
    for (const auto& file : fs::directory_iterator(fs::path(HM_BUILTIN_ART_DIR) / bundle, error))
        fs::copy_file(file.path(), folder / file.path().filename(), error);
    const char* resourcesDir = std::getenv("HM_RESOURCES_DIR");
    std::ifstream in(fs::path(resourcesDir ? resourcesDir : "resources") / trackFolder / bundle / (container + ".prefab.json"));
    auto prefab = nlohmann::json::parse(in);
    prefab["name"] = viewId;
    std::ofstream(folder / (viewId + ".prefab.json")) << prefab.dump();
    return folder;
}

}  // namespace eventarttest
