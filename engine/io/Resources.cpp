#include "engine/io/Resources.h"

#include <cstdlib>

#include "engine/io/FileSystem.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

fs::path& RootPath() {
    static fs::path root = [] {
        if (const char* env = std::getenv("HM_RESOURCES_DIR")) return fs::path(env);
        return fs::path("resources");
    }();
    return root;
}

bool IsSafeResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

}  // namespace

void Resources::SetRoot(fs::path root) { RootPath() = std::move(root); }

const fs::path& Resources::Root() { return RootPath(); }

std::optional<fs::path> Resources::Locate(const std::string& path) {
    if (!IsSafeResourcePath(path)) return std::nullopt;
    const fs::path exact = RootPath() / path;
    if (FileSystem::Exists(exact)) return exact;
    // Resources are named without their extension, as the engine names them.
    const fs::path dir = exact.parent_path();
    const std::string stem = exact.filename().string();
    for (const auto& file : FileSystem::ListFiles(dir))
        if (file.stem().string() == stem) return file;
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Locate(path);
    if (!file) return std::nullopt;
    return FileSystem::ReadAllText(*file);
}

bool Resources::Exists(const std::string& path) { return Locate(path).has_value(); }

}  // namespace engine
