#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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

// The clean after an update never reaches out of the data folder. The cache
// folder or a bundle's folder replaced by a link to a folder outside: that
// folder's files stay, the link itself goes with one line, and the clean goes
// on and is marked done. Links planted in a bundle's folder are removed
// themselves, never followed.
TEST_F(CacheCleanTest, TheCleanNeverRemovesThroughALinkOutOfTheDataFolder) {
    namespace fs = std::filesystem;
    const auto file = [](const Hash128& v) { return v.ToString() + ".bundle"; };
    struct Case {
        const char* name;
        const char* link;  // the folder a link takes the place of, under the cache; none: links planted in "a"
        std::vector<Hash128> versionsOfA;
        size_t versionsOfB;
    };
    const Case cases[] = {
        {"the cache folder", ".", {}, 0},
        {"a bundle's folder", "a", {}, 0},
        {"links in a bundle's folder", nullptr, {V2}, 0},
    };
    for (const Case& c : cases) {
        testkit::TempDir outside;
        for (const std::string& name : {file(V1), file(V3), std::string("notes.txt"), std::string("sub/deep.txt")})
            ASSERT_TRUE(engine::FileSystem::WriteAllText(outside / "a" / name, "not the game's"));
        ASSERT_TRUE(engine::FileSystem::WriteAllText(outside / "notes.txt", "not the game's"));
        const auto before = testkit::ReadTree(outside.Path());
        const fs::path root = Cache()->Root();
        fs::path linked;
        if (c.link) {
            linked = (root / c.link).lexically_normal();
            if (!linked.has_filename()) linked = linked.parent_path();
            fs::remove_all(linked);
            fs::create_symlink(linked == root ? outside.Path() : outside / "a", linked);
        } else {
            fs::create_symlink(outside / "a", root / "a" / "planted");
            fs::remove(root / "a" / file(V1));
            fs::create_symlink(outside / "a" / file(V1), root / "a" / file(V1));
        }
        std::vector<std::string> reported;
        engine::FileSystem::SetErrorReport([&](const std::string& line) { reported.push_back(line); });
        Storage().SetString("last_installed_version", "1.2.3.3");
        CacheCleanUtility(true, VersionInfo(1, 2, 3, 4)).TryCleanCache(_document);
        engine::FileSystem::SetErrorReport(nullptr);

        const auto change = testkit::CompareTrees(before, testkit::ReadTree(outside.Path()));
        EXPECT_EQ(change.filesRemoved, 0u) << c.name;
        EXPECT_EQ(change.bytesWritten, 0u) << c.name;
        const std::string line = "BundleCache: '" + linked.string() +
                                 "' is a link out of the data folder; the link is removed, what it points to is left alone";
        EXPECT_EQ(std::count(reported.begin(), reported.end(), line), c.link ? 1 : 0) << c.name;
        EXPECT_EQ(reported.size(), c.link ? 1u : 0u) << c.name;
        EXPECT_EQ(Cache()->GetCachedVersions("a"), c.versionsOfA) << c.name;
        EXPECT_EQ(Versions("b"), c.versionsOfB) << c.name;
        EXPECT_FALSE(fs::exists(fs::symlink_status(root / "a" / "planted"))) << c.name;
        EXPECT_EQ(CacheCleanUtility::LastInstalledVersion(), "1.2.3.4") << c.name;

        // The next case starts from a cache of its own folders again.
        fs::remove_all(root);
        for (const char* name : {"a", "b", "c"})
            for (const auto& v : {V1, V2, V3}) ASSERT_TRUE(engine::FileSystem::WriteAllText(*Cache()->VersionPath(name, v), "x"));
    }
}

}  // namespace
