#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Built-in text resources by path below the resources folder, named as the
// game names them: without extension ("Configs/Main/DefsConfig", "LogSettings").
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The text of the resource; nullopt when none exists.
    static std::optional<std::string> LoadText(const std::string& path);
    static bool Exists(const std::string& path);
    // The file of the resource (pictures and videos are read from it); nullopt when none exists.
    static std::optional<std::filesystem::path> Find(const std::string& path) { return Locate(path); }

private:
    static std::optional<std::filesystem::path> Locate(const std::string& path);
};

}  // namespace engine
