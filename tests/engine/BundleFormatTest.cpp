/*
 * Checks the small building blocks that the bundle code rests on: the text and content forms of
 * the 128-bit hash, the rule for bundle names, the name taken from a URL, and the dependency order
 * of the manifest. The cases are plain value checks without an engine, files or a network. Name
 * extraction and name checking are tested apart because they are separate steps: the first may
 * return a name that the second refuses.
 */
#include <gtest/gtest.h>

#include "engine/bundles/AssetBundleManifest.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleName.h"
#include "engine/bundles/Hash128.h"

namespace {

using engine::Hash128;

TEST(Hash128Test, TextForm) {
    // Parse takes exactly 32 hex digits of either case: the first 16 are the first half, the last
    // 16 the second. Texts of 31 or 33 digits, or with a 'g' at the end, give the default hash
    // instead of a partial value. ToString writes lower case, so upper-case input does not come
    // back as it was.
    const struct {
        const char* text;
        Hash128 hash;
        const char* written;
    } cases[] = {
        {"0123456789abcdef0011223344556677", Hash128(0x0123456789abcdefULL, 0x0011223344556677ULL), "0123456789abcdef0011223344556677"},
        {"0123456789ABCDEF0011223344556677", Hash128(0x0123456789abcdefULL, 0x0011223344556677ULL), "0123456789abcdef0011223344556677"},
        {"00000000000000000000000000000001", Hash128(0, 1), "00000000000000000000000000000001"},
        {"", Hash128(), "00000000000000000000000000000000"},
        {"123", Hash128(), "00000000000000000000000000000000"},
        {"0123456789abcdef001122334455667", Hash128(), "00000000000000000000000000000000"},
        {"0123456789abcdef001122334455667g", Hash128(), "00000000000000000000000000000000"},
        {"0123456789abcdef00112233445566778", Hash128(), "00000000000000000000000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hash128::Parse(c.text), c.hash) << c.text;
        EXPECT_EQ(Hash128::Parse(c.text).ToString(), c.written) << c.text;
    }
    EXPECT_FALSE(Hash128().IsValid());
    EXPECT_TRUE(Hash128(0, 1).IsValid());
}

TEST(Hash128Test, ContentHashIsStableAndSensitive) {
    // MurmurHash3 x64 128 of "foo" with seed 0: the two 64-bit halves, first one first.
    EXPECT_EQ(Hash128::Compute("foo", 3).ToString(), "e271865701f545617eaf87e42bba7d87");
    EXPECT_NE(Hash128::Compute("hellp", 5), Hash128::Compute("hello", 5));
    // Both texts have 29 bytes and differ in the last one. MurmurHash3 takes 16-byte blocks, so
    // the difference lies in the 13-byte tail.
    EXPECT_NE(Hash128::Compute("hello, this is longer than 16", 29), Hash128::Compute("hello, this is longer than 17", 29));
}

TEST(BundleNameTest, OnlyPlainFileNamesAreSafe) {
    for (const char* good : {"kitchens_common", "meta_bakery", "sales_x-1.v2", "HD", "_x", "9"})
        EXPECT_TRUE(engine::IsSafeBundleName(good)) << good;
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", ".hidden", "-rf", "a b", "a:b", "caf\xc3\xa9", "a\nb"})
        EXPECT_FALSE(engine::IsSafeBundleName(bad)) << bad;
    EXPECT_TRUE(engine::IsSafeBundleName(std::string(128, 'a')));
    EXPECT_FALSE(engine::IsSafeBundleName(std::string(129, 'a')));
}

TEST(BundleNameTest, UrlsNameTheirLastSegment) {
    using engine::BundleCache;
    EXPECT_EQ(BundleCache::BundleNameFromUrl("https://cdn.example/bundles/1.2.3.4/ANDROID/kitchens_common"), "kitchens_common");
    EXPECT_EQ(BundleCache::BundleNameFromUrl("bundles/x/meta?v=3#top"), "meta");
    EXPECT_EQ(BundleCache::BundleNameFromUrl("plain"), "plain");
    EXPECT_EQ(BundleCache::BundleNameFromUrl("https://cdn.example/"), "");
    // The last segment is returned unjudged; it is IsSafeBundleName that refuses "..".
    EXPECT_EQ(BundleCache::BundleNameFromUrl("https://cdn.example/a/.."), "..");
}

TEST(AssetBundleManifestTest, AllDependenciesAreNearestFirstAndEachOnce) {
    engine::AssetBundleManifest manifest({
        {"a", {"b", "c"}},
        {"b", {"d"}},
        {"c", {"d", "a"}},
        {"d", {}},
        {"e", {"e"}},
    });
    // Breadth first: a gives b and c, then b adds d. From c, d is already listed and a is the
    // start, so both are skipped. Depth first would give b, d, c.
    EXPECT_EQ(manifest.GetAllDependencies("a"), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(manifest.GetAllDependencies("c"), (std::vector<std::string>{"d", "a", "b"}));
    EXPECT_EQ(manifest.GetAllDependencies("d"), std::vector<std::string>{});
    EXPECT_EQ(manifest.GetAllDependencies("e"), std::vector<std::string>{});
    EXPECT_EQ(manifest.GetDirectDependencies("a"), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(manifest.GetAllAssetBundles(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

}  // namespace
