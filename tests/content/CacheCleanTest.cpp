#include <gtest/gtest.h>

#include "content/bundles/assetbundles/CacheCleanUtility.h"
#include "engine/bundles/BundleCache.h"
#include "engine/core/Engine.h"
#include "engine/io/FileSystem.h"
#include "tests/content/TestContext.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::BundleCache;
using engine::Hash128;
using QF::Bundles::AssetBundles::AssetBundleInfo;
using QF::Bundles::AssetBundles::CacheCleanUtility;
using QF::Context::VersionInfo;

// The device storage of the framework and an engine whose bundle cache holds
// three versions of each of "a", "b" and "c".
class CacheCleanTest : public contenttest::WithDeviceStorage {
protected:
    void SetUp() override {
        WithDeviceStorage::SetUp();
        engine::EngineSettings settings;
        settings.fixedDeltaTime = 1.0f / 60;
        settings.dataDir = _data.Path();
        _engine = std::make_unique<engine::Engine>(settings);
        for (const char* name : {"a", "b", "c"})
            for (const auto& v : {V1, V2, V3}) ASSERT_TRUE(engine::FileSystem::WriteAllText(*Cache()->VersionPath(name, v), "x"));
    }
    void TearDown() override {
        _engine.reset();
        WithDeviceStorage::TearDown();
    }
    static std::shared_ptr<BundleCache> Cache() { return BundleCache::Default(); }
    static size_t Versions(const char* name) { return Cache()->GetCachedVersions(name).size(); }

    static constexpr Hash128 V1{0, 1};
    static constexpr Hash128 V2{0, 2};
    static constexpr Hash128 V3{0, 3};
    const std::vector<AssetBundleInfo> _document{AssetBundleInfo("a", 10, V2), AssetBundleInfo("b", 10, Hash128()),
                                                 AssetBundleInfo("../c", 10, V1)};

private:
    testkit::TempDir _data;
    std::unique_ptr<engine::Engine> _engine;
};

TEST_F(CacheCleanTest, TheFirstDocumentOfANewVersionCleansOnce) {
    Storage().SetString("last_installed_version", "1.2.3.3");
    CacheCleanUtility utility(true, VersionInfo(1, 2, 3, 4));
    EXPECT_TRUE(utility.IsCacheCleanRequired());
    utility.TryCleanCache(_document);
    EXPECT_EQ(Cache()->GetCachedVersions("a"), std::vector<Hash128>{V2});
    EXPECT_EQ(Versions("b"), 0u);  // no version listed: every cached one goes
    EXPECT_EQ(Versions("c"), 3u);  // "../c" names nothing in the cache
    EXPECT_EQ(CacheCleanUtility::LastInstalledVersion(), "1.2.3.4");
    EXPECT_FALSE(utility.IsCacheCleanRequired());

    // Another loader of the same version skips its clean-up.
    ASSERT_TRUE(engine::FileSystem::WriteAllText(*Cache()->VersionPath("a", V1), "x"));
    CacheCleanUtility(true, VersionInfo(1, 2, 3, 4)).TryCleanCache(_document);
    EXPECT_EQ(Versions("a"), 2u);
}

TEST_F(CacheCleanTest, RemoteBundlesOffNeverCleans) {
    CacheCleanUtility utility(false, VersionInfo(1, 2, 3, 4));
    EXPECT_FALSE(utility.IsCacheCleanRequired());
    utility.TryCleanCache(_document);
    EXPECT_EQ(Versions("a"), 3u);
    EXPECT_FALSE(Storage().HasKey("last_installed_version"));
}

TEST_F(CacheCleanTest, AFailureStopsBeforeTheVersionIsMarked) {
    // A file where the cache keeps a bundle's versions can't be cleared.
    ASSERT_TRUE(engine::FileSystem::WriteAllText(Cache()->Root() / "blocked", "not a folder"));
    const std::vector<AssetBundleInfo> document{AssetBundleInfo("a", 1, V1), AssetBundleInfo("blocked", 1, V1),
                                                AssetBundleInfo("c", 1, V1)};
    CacheCleanUtility utility(true, VersionInfo(2, 0, 0, 0));
    testlog::LogCapture log;
    utility.TryCleanCache(document);
    EXPECT_TRUE(log.Contains("CacheCleanUtility.ClearOtherVersions: can't clear the cached versions of 'blocked'"));
    EXPECT_EQ(Versions("a"), 1u);
    EXPECT_EQ(Versions("c"), 3u);
    EXPECT_EQ(CacheCleanUtility::LastInstalledVersion(), "");

    ASSERT_TRUE(engine::FileSystem::Delete(Cache()->Root() / "blocked"));
    utility.TryCleanCache(document);
    EXPECT_EQ(Versions("c"), 1u);
    EXPECT_EQ(CacheCleanUtility::LastInstalledVersion(), "2.0.0.0");
}

}  // namespace
