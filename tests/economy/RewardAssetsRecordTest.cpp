/*
 * Checks that reward pictures survive the way from a bundle builder through a bundle file to a
 * typed record, and that malformed records are turned down. Both tests go through Read, which
 * writes the bundle to a temporary folder, loads it back and asks for the record asset. One test
 * packs the real picture folder, the other hand-written JSON. Loaded bundles are shared state, so
 * they are unloaded after each test and between the JSON cases.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/codecs/BoosterType.h"
#include "config/codecs/CurrencyType.h"
#include "core/view/AssetHolders.h"
#include "economy/rewards/RewardAssetsRecord.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleBuilder.h"
#include "tests/economy/RewardPictures.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Dozered::Common::Enum::BoosterType;
using Dozered::Common::Enum::CurrencyType;
using Dozered::Core::Rewards::RewardAssetsRecord;

fs::path RewardsFolder() { return rewardstest::RewardPictures::Folder(); }

class RewardAssetsRecordTest : public ::testing::Test {
protected:
    // The reader is registered before any bundle is loaded, as Read expects the asset to come back
    // as a RewardAssetsRecord.
    void SetUp() override { Dozered::Core::Rewards::RegisterRewardAssetsReader(); }
    void TearDown() override { engine::AssetBundle::UnloadAllAssetBundles(); }

    // The bundle packed from the builder and its record read as the game reads it.
    std::shared_ptr<RewardAssetsRecord> Read(const engine::BundleBuilder& builder, std::string& error) {
        // Each step that fails returns null and leaves its reason in error, which the tests print
        // with their failure.
        if (!builder.Write(folder / "rewards", error)) return nullptr;
        auto bundle = engine::AssetBundle::LoadFromFile(folder / "rewards", &error);
        if (!bundle) return nullptr;
        return bundle->LoadAsset(RewardAssetsRecord::AssetName, &error).As<RewardAssetsRecord>();
    }

    testkit::TempDir folder;
};

TEST_F(RewardAssetsRecordTest, TheBuiltInBundleHasAPictureForEveryRewardAndBooster) {
    std::string error;
    auto builder = engine::BundleBuilder::FromFolder(RewardsFolder(), RewardAssetsRecord::BundleName, error);
    // An assertion that ends the test, because the builder is dereferenced next.
    ASSERT_TRUE(builder) << error;
    const auto record = Read(*builder, error);
    ASSERT_TRUE(record) << error;
    const auto& holder = *record->Holder;
    EXPECT_TRUE(holder.NoAds && holder.Energy && holder.Pickaxe);
    ASSERT_TRUE(holder.CurrencyAssetsHolder);
    for (const auto type : {CurrencyType::Soft, CurrencyType::Prestige}) {
        const auto* asset = holder.CurrencyAssetsHolder->CurrencyAsset(type);
        // The number of the type is printed, since the loop would otherwise not tell which picture
        // is missing.
        EXPECT_TRUE(asset && asset->Sprite) << static_cast<int>(type);
    }
    ASSERT_TRUE(holder.BoosterAssetsHolder);
    for (const auto type : {BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight,
                            BoosterType::AdditionalTime, BoosterType::AdditionalVisitors, BoosterType::AdVisitor,
                            BoosterType::AdTime, BoosterType::CompleteAllOrders, BoosterType::SweetDreams,
                            BoosterType::TrashCan}) {
        const auto* asset = holder.BoosterAssetsHolder->BoosterAsset(type);
        // A booster needs two pictures, the normal and the inactive one; a currency needs just
        // one.
        EXPECT_TRUE(asset && asset->Sprite && asset->InactiveSprite) << static_cast<int>(type);
    }
}

TEST_F(RewardAssetsRecordTest, ABadRecordIsRefusedAndUnknownKindsAreLeftOut) {
    std::string many = R"({"$type": "RewardAssetsHolder", "Boosters": [)";
    // Builds an array of 65 valid boosters, with a comma before each but the first. Every element
    // is fine on its own, so only their number can get the record refused.
    for (int i = 0; i < 65; ++i) many += std::string(i ? "," : "") + R"({"Type": "TrashCan"})";
    many += "]}";
    struct Case {
        std::string json;
        bool read;
    };
    // In order: an object where a list is expected, a number where a currency object is expected,
    // the list of 65, and a list with one unknown and one known type. Only the last is read.
    const Case cases[] = {
        {R"({"$type": "RewardAssetsHolder", "Boosters": {"Type": "TrashCan"}})", false},
        {R"({"$type": "RewardAssetsHolder", "Currencies": [7]})", false},
        {many, false},
        {R"({"$type": "RewardAssetsHolder", "Boosters": [{"Type": "Unheard"}, {"Type": "TrashCan"}]})", true},
    };
    for (const Case& c : cases) {
        engine::BundleBuilder builder(RewardAssetsRecord::BundleName);
        builder.AddData(RewardAssetsRecord::AssetName, c.json);
        std::string error;
        const auto record = Read(builder, error);
        // The JSON is cut to 80 characters to keep the list of 65 out of the message.
        EXPECT_EQ(record != nullptr, c.read) << c.json.substr(0, 80) << ": " << error;
        if (record) {
            ASSERT_TRUE(record->Holder->BoosterAssetsHolder);
            // Unheard is dropped and TrashCan kept, so an unknown kind costs its own item and not
            // the whole record.
            EXPECT_EQ(record->Holder->BoosterAssetsHolder->AssetHolderItems.size(), 1u);
        }
        // The next case writes a bundle of the same name to the same path, so this one is unloaded
        // first.
        engine::AssetBundle::UnloadAllAssetBundles();
    }
}

}  // namespace
