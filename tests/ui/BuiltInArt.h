#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/Asset.h"

namespace layouttest {

// The pictures the build drew into one bundle's folder, as sprites named by their files.
inline std::vector<std::shared_ptr<engine::Sprite>> BuiltInArt(const std::filesystem::path& folder) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
        std::ifstream in(file.path(), std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        sprites.push_back(std::make_shared<engine::Sprite>(file.path().stem().string(), "png", std::move(bytes)));
    }
    return sprites;
}

}  // namespace layouttest
