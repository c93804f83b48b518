/*
 * Keeps one process-wide list of layer names, whose positions serve as the layers' sort values.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine::render {
namespace {

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}

}  // namespace

void SortingLayers::Define(std::vector<std::string> backToFront) {
    // Defining Back and Front gives Default 0, Back 1 and Front 2; a list that names Default
    // itself keeps it where it stands.
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
        backToFront.insert(backToFront.begin(), "Default");
    Layers() = std::move(backToFront);
}

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }

int SortingLayers::Value(const std::string& name) {
    const auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    // Define guarantees this entry, so the second search succeeds and the index is in range.
    if (it == layers.end()) it = std::find(layers.begin(), layers.end(), "Default");
    return static_cast<int>(it - layers.begin());
}

const std::string* SortingLayers::NameAt(int id) {
    const auto& layers = Layers();
    return id >= 0 && id < static_cast<int>(layers.size()) ? &layers[static_cast<size_t>(id)] : nullptr;
}

}  // namespace engine::render
