#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace eventarttest {

namespace fs = std::filesystem;

// A built-in event's art as a bundle folder under another view id: the
// pictures the build drew for the bundle (HM_BUILTIN_ART_DIR) and its art
// container renamed to the view id. Returns the folder; it holds no
// "window_header.png" when the build drew nothing.
inline fs::path BuiltInEventArt(const fs::path& into, const std::string& bundle, const std::string& trackFolder,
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
