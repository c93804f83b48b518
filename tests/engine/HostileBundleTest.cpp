#include <gtest/gtest.h>
#include <zip.h>

#include <string>

#include "engine/bundles/AssetBundle.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/InputLimits.h"
#include "tests/engine/BundleTestSupport.h"
#include "tests/support/ZeroZipSource.h"

namespace {

using engine::AssetBundle;
using engine::BundleBuilder;
using engine::InputLimits;

using testzip::Zeros;
using testzip::ZeroSource;

class HostileBundleTest : public bundletest::BundleFixture {
protected:
    // A bundle of one text asset "big" (entry "assets/0.txt"), changed by `edit` through libzip.
    std::filesystem::path Tampered(const std::function<void(zip_t*)>& edit) {
        const auto file = DataDir() / "hostile";
        bundletest::WriteBundle(BundleBuilder("hostile").AddText("big", "small"), file);
        int code = 0;
        zip_t* archive = zip_open(file.c_str(), 0, &code);
        EXPECT_TRUE(archive);
        edit(archive);
        EXPECT_EQ(zip_close(archive), 0) << zip_strerror(archive);
        return file;
    }
};

TEST_F(HostileBundleTest, AnEntryInflatingBeyondTheLimitIsRefusedWhileInflating) {
    Zeros zeros{InputLimits::MaxBundleEntryBytes + 1};
    const auto file = Tampered([&](zip_t* archive) {
        zip_source_t* source = zip_source_function(archive, ZeroSource, &zeros);
        ASSERT_GE(zip_file_replace(archive, zip_name_locate(archive, "assets/0.txt", 0), source, 0), 0);
        zip_set_file_compression(archive, zip_name_locate(archive, "assets/0.txt", 0), ZIP_CM_DEFLATE, 9);
    });
    // A few hundred kilobytes on disk.
    EXPECT_LT(std::filesystem::file_size(file), 2u << 20);
    std::string error;
    auto bundle = AssetBundle::LoadFromFile(file, &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_FALSE(bundle->LoadAsset("big", &error));
    EXPECT_NE(error.find("inflates to more than 256 MiB"), std::string::npos) << error;
}

TEST_F(HostileBundleTest, AnArchiveWithTooManyEntriesIsNotOpened) {
    const auto file = Tampered([](zip_t* archive) {
        for (int64_t i = 0; i < InputLimits::MaxArchiveEntries; ++i) {
            zip_source_t* source = zip_source_buffer(archive, "x", 1, 0);
            zip_file_add(archive, ("filler/" + std::to_string(i)).c_str(), source, 0);
        }
    });
    std::string error;
    EXPECT_FALSE(AssetBundle::LoadFromFile(file, &error));
    EXPECT_NE(error.find("entries, more than 10000"), std::string::npos) << error;
}

TEST_F(HostileBundleTest, ADeeplyNestedDataDocumentFailsItsAssetAndNothingElse) {
    // An unknown "$type" keeps the document as it is, copying it whole.
    std::string deep = std::string(20'000, '[') + std::string(20'000, ']');
    std::string fine = "[[[1]]]";
    const auto file = DataDir() / "docs";
    bundletest::WriteBundle(BundleBuilder("docs")
                                .AddData("deep", R"({"$type": "Unknown.Kind", "v": )" + deep + "}")
                                .AddData("fine", R"({"$type": "Unknown.Kind", "v": )" + fine + "}"),
                            file);
    std::string error;
    auto bundle = AssetBundle::LoadFromFile(file, &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_FALSE(bundle->LoadAsset("deep", &error));
    EXPECT_NE(error.find("nests deeper than 256 levels"), std::string::npos) << error;
    EXPECT_TRUE(bundle->LoadAsset("fine", &error)) << error;
}

TEST(BoundedJsonTest, NestingIsBoundedAndEverythingElseReadsAsTheLibraryReadsIt) {
    struct Case {
        std::string text;
        bool read;
        const char* reason;
    };
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const Case cases[] = {
        {nested(InputLimits::MaxJsonDepth), true, ""},
        {nested(InputLimits::MaxJsonDepth + 1), false, "nests deeper than 256 levels"},
        {std::string(200'000, '['), false, "nests deeper than 256 levels"},
        {R"({"a": [1, 2.5, "x", null, true, {"b": {}}]})", true, ""},
        {R"({"a": )", false, "parse error"},
        {"", false, "parse error"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto tree = engine::BoundedJson<nlohmann::json>::TryParse(c.text, error);
        EXPECT_EQ(tree.has_value(), c.read) << c.text.substr(0, 40);
        if (tree) {
            EXPECT_EQ(*tree, nlohmann::json::parse(c.text));
        } else {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

}  // namespace
