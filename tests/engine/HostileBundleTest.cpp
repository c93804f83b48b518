/*
 * Feeds bundles and JSON texts that go over the engine's input limits and checks that each is
 * refused with a message naming the limit, while input just inside still reads. The bundle tests
 * write a bundle to disk, some of them altering it through libzip, and then load it: a limit can
 * stop the opening of the archive or only the loading of one asset. The JSON tests call the
 * bounded reader directly and compare what it accepts with the result of the nlohmann parser.
 */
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
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // function has to return a path.
        EXPECT_TRUE(archive);
        edit(archive);
        // libzip reads the sources added by `edit` only now, while it writes the archive, so
        // whatever they point to must outlive the callback. On success the handle is gone; the
        // message is evaluated only on failure, when it still exists.
        EXPECT_EQ(zip_close(archive), 0) << zip_strerror(archive);
        return file;
    }
};

TEST_F(HostileBundleTest, AnEntryInflatingBeyondTheLimitIsRefusedWhileInflating) {
    // One byte over the limit, and declared outside the callback because the zeros are produced
    // during zip_close, after the callback has returned.
    Zeros zeros{InputLimits::MaxBundleEntryBytes + 1};
    const auto file = Tampered([&](zip_t* archive) {
        zip_source_t* source = zip_source_function(archive, ZeroSource, &zeros);
        // A successful replace hands the source over to the archive, so it is not freed here.
        ASSERT_GE(zip_file_replace(archive, zip_name_locate(archive, "assets/0.txt", 0), source, 0), 0);
        zip_set_file_compression(archive, zip_name_locate(archive, "assets/0.txt", 0), ZIP_CM_DEFLATE, 9);
    });
    // A few hundred kilobytes on disk.
    EXPECT_LT(std::filesystem::file_size(file), 2u << 20);
    std::string error;
    auto bundle = AssetBundle::LoadFromFile(file, &error);
    // Opening succeeds: the oversized entry is met only when its asset is loaded.
    ASSERT_TRUE(bundle) << error;
    EXPECT_FALSE(bundle->LoadAsset("big", &error));
    EXPECT_NE(error.find("inflates to more than 256 MiB"), std::string::npos) << error;
}

TEST_F(HostileBundleTest, AnArchiveWithTooManyEntriesIsNotOpened) {
    const auto file = Tampered([](zip_t* archive) {
        // The fillers alone reach the limit, and the entry the bundle already has puts the archive
        // over it. The one-byte buffer is a string literal, so it lives until zip_close reads it,
        // and the last argument 0 keeps libzip from freeing it.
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
    // The failed asset leaves the bundle usable: its neighbour still loads from the same open
    // object.
    EXPECT_TRUE(bundle->LoadAsset("fine", &error)) << error;
}

TEST(BoundedJsonTest, NestingIsBoundedAndEverythingElseReadsAsTheLibraryReadsIt) {
    struct Case {
        std::string text;
        bool read;
        const char* reason;
    };
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The first two cases sit on either side of the limit: 256 levels read, 257 do not. The third
    // is never closed, yet it must fail for its depth and not as a parse error, which shows that
    // the depth is checked during reading, before the missing end is reached.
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
        // Only the first 40 characters are printed, as some texts are very long.
        EXPECT_EQ(tree.has_value(), c.read) << c.text.substr(0, 40);
        if (tree) {
            EXPECT_EQ(*tree, nlohmann::json::parse(c.text));
        } else {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

TEST(BoundedJsonTest, MembersStringsAndSizeAreBoundedWhileReading) {
    engine::JsonReadLimits limits;
    limits.maxBytes = 64;
    limits.maxMembers = 4;
    limits.maxStringBytes = 5;
    struct Case {
        std::string text;
        const char* reason;  // empty: read
    };
    // Members are counted over the whole document, keys and array elements together. The first
    // text has a, b, c and the element 2, exactly 4, and a string of exactly 5 bytes. In the
    // second the outer object has just 4 keys, but the elements 2 and 3 bring the total to 6. The
    // string bound holds for keys as well as values, and the blanks in the last text count towards
    // its 72 bytes.
    const Case cases[] = {
        {R"({"a":1,"b":[2],"c":"12345"})", ""},
        {R"({"a":1,"b":[2,3],"c":4,"d":5})", "holds more than 4 members"},
        {R"([[1,2],[3,4]])", "holds more than 4 members"},
        {R"(["123456"])", "a JSON string is longer than 5 bytes"},
        {R"({"123456":1})", "a JSON string is longer than 5 bytes"},
        {"[" + std::string(70, ' ') + "]", "larger than 64 bytes"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto tree = engine::BoundedJson<nlohmann::ordered_json>::TryParse(c.text, error, false, limits);
        EXPECT_EQ(tree.has_value(), *c.reason == 0) << c.text;
        if (!tree) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

// Objects read as the library reads them: in document order, a key given
// twice in its first place with its last value; many keys in linear time (the
// library's own ordered reader is quadratic in them, so the large object is
// checked against its sorted reader).
TEST(BoundedJsonTest, ObjectsOfManyKeysReadInOrderAsTheLibraryReadsThem) {
    for (const std::string text : {R"({"b":1,"a":2,"b":3})", R"({"z":{"y":1,"x":2},"y":[{"q":1,"q":{"r":2}}]})",
                                   R"({"a":1,"c":2,"d":3,"e":4,"f":5,"g":6,"h":7,"i":8,"j":9,"k":10,"l":11,"m":12,)"
                                   R"("n":13,"o":14,"p":15,"q":16,"r":17,"c":"again","s":18})"}) {
        std::string error;
        const auto ordered = engine::BoundedJson<nlohmann::ordered_json>::TryParse(text, error);
        ASSERT_TRUE(ordered) << error;
        // Comparing the dumped text also compares the order of keys. The first text, for example,
        // gives {"b":3,"a":2}: b keeps its first place and takes its last value.
        EXPECT_EQ(ordered->dump(), nlohmann::ordered_json::parse(text).dump());
    }
    std::string many = "{";
    // Keys run downwards, from k99999 with value 0 to k0 with value 99999, so document order
    // differs from sorted order and key kN stands at index 99999 - N.
    for (int i = 0; i < 100'000; ++i) many += "\"k" + std::to_string(99'999 - i) + "\":" + std::to_string(i) + ",";
    many += R"("k5":"again","k99999":{"k1":[1,{"k1":2,"k1":3}]}})";
    std::string error;
    const auto ordered = engine::BoundedJson<nlohmann::ordered_json>::TryParse(many, error);
    ASSERT_TRUE(ordered) << error;
    // The two keys repeated at the end add no members. k5 stays at index 99999 - 5 = 99994 with
    // its new value, and k99999 stays first.
    ASSERT_EQ(ordered->size(), 100'000u);
    EXPECT_EQ(ordered->begin().key(), "k99999");
    EXPECT_EQ(std::next(ordered->begin(), 99'994).key(), "k5");
    EXPECT_EQ(std::next(ordered->begin(), 99'994).value(), "again");
    const auto sorted = engine::BoundedJson<nlohmann::json>::TryParse(many, error);
    ASSERT_TRUE(sorted) << error;
    EXPECT_EQ(*sorted, nlohmann::json::parse(many));
    // Brings the ordered tree into sorted form, so that the values of all keys are compared
    // regardless of their order.
    EXPECT_EQ(nlohmann::json::parse(ordered->dump()), *sorted);
}

TEST(BoundedJsonTest, IntegersAreReadOnlyWithinTheirRange) {
    using nlohmann::json;
    EXPECT_EQ(engine::JsonInteger<int32_t>(json(-5)), -5);
    EXPECT_EQ(engine::JsonInteger<int32_t>(json(2147483647)), 2147483647);
    // One above the largest int32_t. A value out of range gives no result rather than a wrapped
    // one, as do the 64-bit maximum and the -1 below.
    EXPECT_EQ(engine::JsonInteger<int32_t>(json(2147483648u)), std::nullopt);
    EXPECT_EQ(engine::JsonInteger<int64_t>(json(18446744073709551615u)), std::nullopt);
    EXPECT_EQ(engine::JsonInteger<uint8_t>(json(-1)), std::nullopt);
    EXPECT_EQ(engine::JsonInteger<int32_t>(json(1e300)), std::nullopt);
    // A floating-point number is refused even when it is whole, and a string of digits is not
    // converted.
    EXPECT_EQ(engine::JsonInteger<int32_t>(json(3.0)), std::nullopt);
    EXPECT_EQ(engine::JsonInteger<int32_t>(json("7")), std::nullopt);
}

}  // namespace
