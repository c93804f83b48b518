#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace layering {

// The layer order of the source tree, lowest first; a folder may include only
// its own layer and the layers below it (README.md, "Layers").
struct Layer {
    int rank;
    std::string name;
    std::vector<std::string> folders;
};

const std::vector<Layer>& LayerOrder();

// The layer of a path from the repository root ("core/state/GameState.h"):
// the one whose folder is the longest prefix of it; none when no folder matches.
std::optional<Layer> LayerOf(const std::string& path);

struct UpwardInclude {
    std::string file;      // from the repository root
    int line;
    std::string included;  // as written
    std::string fileLayer;
    std::string includedLayer;
};

// Every #include "..." of the sources below `root` (.h and .cpp files outside
// the folders that are no library: tests, bench, tools, resources, cmake and
// build output) that names a file of a higher layer.
std::vector<UpwardInclude> FindUpwardIncludes(const std::filesystem::path& root);

// Whether the path lies below the folder ("core/state/X.h" below "core", not below "cor").
bool StartsWithFolder(const std::string& path, const std::string& folder);

// Every file below the top folders of `root` that hold library code (not tests,
// bench, tools, resources, cmake or build output), with its path from the root.
void ForEachLayeredFile(const std::filesystem::path& root,
                        const std::function<void(const std::filesystem::path&, const std::string&)>& visit);

// The whole text of a file ("" when it can't be read).
std::string ReadText(const std::filesystem::path& path);

// The top folders below `root` holding sources that have no layer.
std::vector<std::string> FoldersWithoutLayer(const std::filesystem::path& root);

}  // namespace layering
