#pragma once

#include <filesystem>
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

// The top folders below `root` holding sources that have no layer.
std::vector<std::string> FoldersWithoutLayer(const std::filesystem::path& root);

}  // namespace layering
