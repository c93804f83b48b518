/*
 * Pins down how UrlCache joins a base and a path and when it keeps the result. GetUrl builds and
 * stores on a first request, TryGet only looks up and gives an empty string on a miss, and Store
 * replaces what GetUrl returns later.
 */
#include <gtest/gtest.h>

#include "content/cdn/UrlCache.h"

namespace {

using QF::CDN::UrlCache;

TEST(UrlCacheTest, JoinsWithOneSlashAndNormalisesNothing) {
    UrlCache cache;
    const struct {
        const char* base;
        const char* path;
        const char* url;
    } cases[] = {
        {"https://cdn.example", "bundles/1.0.0.0/ANDROID/default.xml", "https://cdn.example/bundles/1.0.0.0/ANDROID/default.xml"},
        {"https://cdn.example/", "a", "https://cdn.example//a"},
        {"https://cdn.example", "/a", "https://cdn.example//a"},
        {"", "a", ""},
        {"https://cdn.example", "", ""},
    };
    // A slash already present on either side is kept, so the join then shows two; an empty base or
    // path gives an empty URL.
    for (const auto& c : cases) EXPECT_EQ(cache.GetUrl(c.base, c.path), c.url) << c.base << " + " << c.path;
    // Nothing is stored for an empty part.
    EXPECT_EQ(cache.TryGet("", "a"), "");
    EXPECT_EQ(cache.TryGet("https://cdn.example", ""), "");
}

TEST(UrlCacheTest, AnUrlIsBuiltOnceAndClearedOnDemand) {
    UrlCache cache;
    EXPECT_EQ(cache.TryGet("https://a", "x"), "");
    EXPECT_EQ(cache.GetUrl("https://a", "x"), "https://a/x");
    EXPECT_EQ(cache.TryGet("https://a", "x"), "https://a/x");
    // A stored entry is what later requests get.
    cache.Store("https://a", "x", "https://elsewhere/x");
    EXPECT_EQ(cache.GetUrl("https://a", "x"), "https://elsewhere/x");
    cache.Clear();
    EXPECT_EQ(cache.TryGet("https://a", "x"), "");
    EXPECT_EQ(cache.GetUrl("https://a", "x"), "https://a/x");
}

}  // namespace
