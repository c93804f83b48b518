#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The upgrades window shows each upgrade's picture by the name its restaurant's
// "<Restaurant>_UpgradesSpriteSetup" record gives; a name the build drew no
// picture for shows the flat generated tile. Every built-in restaurant's
// pictures must be drawn ones.
namespace upgradepicturestest {
namespace {

namespace fs = std::filesystem;

fs::path Resources() {
    const char* dir = std::getenv("HM_RESOURCES_DIR");
    return dir ? fs::path(dir) : fs::path("resources");
}

bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, sizeof magic);
    return in && std::string(magic + 1, 3) == "PNG";
}

TEST(UpgradePicturesTest, EveryUpgradePictureOfTheBuiltInRestaurantsIsDrawn) {
    for (const char* bundle : {"meta_burgerpicnicparty", "meta_bellissimo", "meta_sushi", "meta_pancakes"}) {
        SCOPED_TRACE(bundle);
        std::vector<fs::path> records;
        std::error_code error;
        for (const auto& file : fs::directory_iterator(Resources() / "BuiltInBundles" / bundle, error))
            if (file.path().filename().string().ends_with("_UpgradesSpriteSetup.asset.json")) records.push_back(file.path());
        ASSERT_EQ(records.size(), 1u) << "the bundle's upgrade pictures record";
        std::ifstream in(records.front());
        const auto record = nlohmann::json::parse(in);
        int pictures = 0;
        for (const auto& preview : record.at("UpgradePreviews"))
            for (const auto& level : preview.at("LevelPreviews")) {
                const auto name = level.at("Active").get<std::string>();
                const fs::path drawn = fs::path(HM_BUILTIN_ART_DIR) / bundle / (name + ".png");
                EXPECT_TRUE(IsPng(drawn)) << preview.at("Upgrade").get<std::string>() << ": no drawn " << drawn;
                ++pictures;
            }
        EXPECT_GT(pictures, 0);
    }
}

}  // namespace
}  // namespace upgradepicturestest
