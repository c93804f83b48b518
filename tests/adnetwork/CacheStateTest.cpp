/*
 * Exercises the store that keeps downloaded icons, pictures and videos as files, indexed by kind
 * and remote URL. A load creates an entry that later requests for the same URL join, and the entry
 * lasts only if the file is saved and recorded while the load is being answered. Sprites need a
 * save call and then a record call, whereas one call downloads, saves and records a video. Each
 * kind has its own limit, and going over it evicts the oldest saved entry with its file. The local
 * test server counts its hits, which shows whether an answer came from the network or from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/adnetwork/NativeAdTestSupport.h"

namespace adnetwork_test {
namespace {

using Quillfern::VelloranAdNetwork::Internal::Cache::CacheStateManager;
using Quillfern::VelloranAdNetwork::Internal::Dto::CachedFileType;
using Quillfern::VelloranAdNetwork::Internal::Dto::CacheFileRequest;
using Quillfern::VelloranAdNetwork::Internal::Dto::CacheResultDto;
using Quillfern::VelloranAdNetwork::Internal::Dto::FileRequest;
using Sprite = std::shared_ptr<const engine::Sprite>;
namespace fs = std::filesystem;

class CacheStateTest : public NativeAdFixture {
protected:
    void SetUp() override {
        NativeAdFixture::SetUp();
        // Each icon has its own width, 10 plus its number, so a test can tell from the width which
        // picture it received.
        for (int i = 0; i < 12; ++i) server.Set("/icon" + std::to_string(i) + ".png", {200, Png(10 + i, 10), "image/png"});
        server.Set("/clip.mp4", {200, "frames", "video/mp4"});
        server.Set("/other.mp4", {200, "frames", "video/mp4"});
        server.Set("/third.mp4", {200, "frames", "video/mp4"});
        Build();
    }
    CacheStateManager& Cache() { return *remote->cacheStateManager; }
    std::string Url(const std::string& path) { return server.BaseUrl() + path; }

    // Loads the icon through the service's entry point and waits for it.
    Sprite LoadIcon(const std::string& path) {
        // A failed load also answers, with a null sprite, so a separate flag tells "answered" from
        // "got a picture".
        Sprite result;
        bool done = false;
        remote->cachedRequestManager->LoadIconWithCache(FileRequest{Url(path), NewTimer()}, [&](Sprite sprite) {
            result = sprite;
            done = true;
        });
        EXPECT_TRUE(RunUntilWithin([&] { return done; }));
        return result;
    }
    // Saves an icon as the preload cache does: the file, then its entry.
    std::string SaveIcon(const std::string& path) {
        // The picture is made here, 8 pixels wide, without asking the server. No server icon has
        // that width, so a sprite of width 8 must come from the saved file.
        const auto result = Cache().TrySaveSpriteToCache(CachedFileType::Icon, Url(path),
                                                         std::make_shared<engine::Sprite>("i", "png", Bytes(Png(8, 8))));
        EXPECT_TRUE(result.Success);
        // The save writes the file and gives its path; this call ties the URL to that path, so
        // that later requests find it.
        Cache().RecordToCache(CachedFileType::Icon, Url(path), result.CachedUrl);
        return result.CachedUrl;
    }
    // The result is shared with the callback, so the answer may come after this function has
    // returned. Callers poll the returned object for success or an error.
    std::shared_ptr<CacheResultDto> SaveVideo(const std::string& path) {
        auto result = std::make_shared<CacheResultDto>();
        Cache().TrySaveVideoToCache(CacheFileRequest{CachedFileType::Video, Url(path), NewTimer()},
                                    [result](const CacheResultDto& answer) { *result = answer; });
        return result;
    }
    static std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
    size_t FilesInCache() {
        // With an error code, opening a folder that does not exist ends the loop at once and
        // counts 0 instead of throwing.
        std::error_code code;
        size_t count = 0;
        for (auto it = fs::directory_iterator(Cache().CacheDirectory(), code); !code && it != fs::directory_iterator(); ++it)
            ++count;
        return count;
    }
};

TEST_F(CacheStateTest, RequestsForOneNewUrlShareOneLoadInTheirOrder) {
    std::vector<std::string> order;
    Sprite first, second;
    remote->cachedRequestManager->LoadIconWithCache(FileRequest{Url("/icon1.png"), NewTimer()}, [&](Sprite s) {
        order.push_back("first");
        first = s;
    });
    // Sent while the first load is still open, so it joins that load as an additional handler
    // instead of asking the server again.
    remote->cachedRequestManager->LoadIconWithCache(FileRequest{Url("/icon1.png"), NewTimer()}, [&](Sprite s) {
        order.push_back("second");
        second = s;
    });
    ASSERT_TRUE(RunUntilWithin([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    ASSERT_TRUE(first);
    // Both handlers receive the same sprite object, not two decoded copies.
    EXPECT_EQ(first, second);
    // Icon 1 is 10 + 1 = 11 pixels wide.
    EXPECT_EQ(first->Width(), 11);
    EXPECT_EQ(server.Hits("/icon1.png"), 1);
    EXPECT_TRUE(log.Has("trigger additional handlers = 1"));
}

TEST_F(CacheStateTest, AnAnsweredButUnsavedLoadIsForgottenSoTheNextRequestLoadsAgain) {
    EXPECT_TRUE(LoadIcon("/icon1.png"));
    // The callback in LoadIcon saves nothing, so the entry is removed once the answer has been
    // delivered.
    EXPECT_FALSE(Cache().FindEntry(CachedFileType::Icon, Url("/icon1.png")));
    EXPECT_TRUE(LoadIcon("/icon1.png"));  // would wait for good if the entry stayed
    // Each of the two loads went to the server, since nothing was left to reuse.
    EXPECT_EQ(server.Hits("/icon1.png"), 2);

    // Saved while answering: the entry stays, and the next request is served from its file.
    bool saved = false;
    // The save has to happen inside the callback: an entry still unsaved when the handlers have
    // finished is forgotten.
    remote->cachedRequestManager->LoadIconWithCache(FileRequest{Url("/icon2.png"), NewTimer()}, [&](Sprite sprite) {
        const auto result = Cache().TrySaveSpriteToCache(CachedFileType::Icon, Url("/icon2.png"), sprite);
        Cache().RecordToCache(CachedFileType::Icon, Url("/icon2.png"), result.CachedUrl);
        saved = result.Success;
    });
    ASSERT_TRUE(RunUntilWithin([&] { return saved; }));
    ASSERT_TRUE(Cache().FindEntry(CachedFileType::Icon, Url("/icon2.png")));
    EXPECT_TRUE(LoadIcon("/icon2.png"));
    EXPECT_EQ(server.Hits("/icon2.png"), 1);

    // A failed load too.
    EXPECT_FALSE(LoadIcon("/gone.png"));
    EXPECT_FALSE(LoadIcon("/gone.png"));
    // Failures are not remembered either, so both attempts reach the server.
    EXPECT_EQ(server.Hits("/gone.png"), 2);
}

TEST_F(CacheStateTest, ASavedSpriteIsServedFromItsFileAndNotWrittenTwice) {
    // The folder is created by the first save, not when the cache is built.
    EXPECT_FALSE(fs::exists(Cache().CacheDirectory()));
    const std::string path = SaveIcon("/icon1.png");
    EXPECT_EQ(fs::path(path).parent_path(), Cache().CacheDirectory());
    EXPECT_EQ(fs::path(path).filename().string().size(), 36u + 4u);  // a GUID and ".png"
    EXPECT_EQ(fs::path(path).extension(), ".png");

    // The second picture is 9 pixels wide, but the URL already has a saved file. The old path
    // comes back and the new picture is not written, as the width of 8 below confirms.
    const auto again = Cache().TrySaveSpriteToCache(CachedFileType::Icon, Url("/icon1.png"),
                                                    std::make_shared<engine::Sprite>("i", "png", Bytes(Png(9, 9))));
    EXPECT_EQ(again.CachedUrl, path);
    EXPECT_EQ(FilesInCache(), 1u);

    const Sprite served = LoadIcon("/icon1.png");
    ASSERT_TRUE(served);
    EXPECT_EQ(served->Width(), 8);  // the saved file's, not the server's
    EXPECT_EQ(served->PivotX(), 0.0f);
    // The server offers this icon too, yet was never asked.
    EXPECT_EQ(server.Hits("/icon1.png"), 0);
    EXPECT_TRUE(log.Has("texture loaded from file, remoteUrl = " + Url("/icon1.png")));

    // A saved file that went bad answers nothing, with an error.
    std::ofstream(path, std::ios::trunc) << "not a picture";
    // The answer is null although the server still offers the icon, so an unreadable file is not
    // replaced by a download.
    EXPECT_FALSE(LoadIcon("/icon1.png"));
    EXPECT_TRUE(log.Has(LogType::Error, "failed to load texture from file"));

    // Start-up clears the folder; the next save makes it again.
    Cache().CleanupCacheDirectoryOnStartup();
    EXPECT_FALSE(fs::exists(Cache().CacheDirectory()));
    SaveIcon("/icon2.png");
    // Only the new file is counted, so the earlier one went with the folder.
    EXPECT_EQ(FilesInCache(), 1u);
}

TEST_F(CacheStateTest, EachKindKeepsNearItsLimitByEvictingTheOldestSavedFile) {
    std::vector<std::string> paths;
    // Paths are kept in the order of saving, so the first is the oldest and the first to be
    // evicted.
    for (int i = 0; i < 10; ++i) paths.push_back(SaveIcon("/icon" + std::to_string(i) + ".png"));
    EXPECT_EQ(Cache().EntryCount(CachedFileType::Icon), 10u);

    // A URL without an entry: 10 before it, nothing evicted, 11 after.
    SaveIcon("/icon10.png");
    // The limit is checked before the new entry is added, so the count may go one above it.
    EXPECT_EQ(Cache().EntryCount(CachedFileType::Icon), 11u);
    EXPECT_TRUE(fs::exists(paths[0]));

    // The next save finds 12 > 10 and evicts the oldest one, file and all.
    SaveIcon("/icon11.png");
    // Eleven entries, less one evicted and plus one added, make eleven again.
    EXPECT_EQ(Cache().EntryCount(CachedFileType::Icon), 11u);
    EXPECT_FALSE(fs::exists(paths[0]));
    EXPECT_FALSE(Cache().FindEntry(CachedFileType::Icon, Url("/icon0.png")));
    // The second oldest stays, so a save removes only one entry here.
    EXPECT_TRUE(fs::exists(paths[1]));
    EXPECT_TRUE(log.Has("TryToCleanUpCache: type = 'Icon', remove oldest video entry, key = " + Url("/icon0.png")));
}

TEST_F(CacheStateTest, EntriesStillLoadingAreNeverEvicted) {
    // Four pictures loading (the server holds them) and a saved one.
    for (int i = 0; i < 4; ++i) server.Set("/slow" + std::to_string(i) + ".png", {200, Png(5, 5), "image/png", 0, true});
    int answered = 0;
    for (int i = 0; i < 4; ++i)
        remote->cachedRequestManager->LoadStaticAdWithCache(FileRequest{Url("/slow" + std::to_string(i) + ".png"), NewTimer()},
                                                            [&](Sprite) { ++answered; });
    // Four entries are loading and the limit is not yet exceeded, so nothing is evicted. Recording
    // this picture brings the count to five.
    const auto saved = Cache().TrySaveSpriteToCache(CachedFileType::Static, Url("/icon1.png"),
                                                    std::make_shared<engine::Sprite>("s", "png", Bytes(Png(8, 8))));
    Cache().RecordToCache(CachedFileType::Static, Url("/icon1.png"), saved.CachedUrl);
    // The saved picture is the newest of the five, yet it is the one to go, because entries
    // without a file are passed over when the oldest is sought.
    const auto next = Cache().TrySaveSpriteToCache(CachedFileType::Static, Url("/icon2.png"),
                                                   std::make_shared<engine::Sprite>("s", "png", Bytes(Png(8, 8))));
    // 5 > 4: the only saved entry goes, the loading ones stay.
    EXPECT_FALSE(Cache().FindEntry(CachedFileType::Static, Url("/icon1.png")));
    // The new picture was saved but not recorded, so it adds no entry: 5 - 1 = 4.
    EXPECT_EQ(Cache().EntryCount(CachedFileType::Static), 4u);
    EXPECT_TRUE(next.Success);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Cache().FindEntry(CachedFileType::Static, Url("/slow" + std::to_string(i) + ".png")));
    // Lets the held responses go out.
    server.Release();
    ASSERT_TRUE(RunUntilWithin([&] { return answered == 4; }));
    // The four callbacks only count their answers and save nothing, so their entries are
    // forgotten.
    EXPECT_EQ(Cache().EntryCount(CachedFileType::Static), 0u);
}

TEST_F(CacheStateTest, VideosAreDownloadedOnceAndTheThirdEvictsTheOldest) {
    auto first = SaveVideo("/clip.mp4");
    // Joins the download already under way and receives the same path, so the server sees one
    // request.
    auto waiting = SaveVideo("/clip.mp4");
    ASSERT_TRUE(RunUntilWithin([&] { return first->Success && waiting->Success; }));
    EXPECT_EQ(first->CachedUrl, waiting->CachedUrl);
    EXPECT_EQ(fs::path(first->CachedUrl).extension(), ".mp4");
    EXPECT_EQ(server.Hits("/clip.mp4"), 1);
    auto known = SaveVideo("/clip.mp4");  // answered at once
    // Checked without running the loop: a video already on disk is answered before the call
    // returns.
    EXPECT_TRUE(known->Success);

    auto second = SaveVideo("/other.mp4");
    ASSERT_TRUE(RunUntilWithin([&] { return second->Success; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    auto third = SaveVideo("/third.mp4");
    ASSERT_TRUE(RunUntilWithin([&] { return third->Success; }));
    // Eviction deletes the file as well as the entry, so a path handed out earlier may stop
    // existing.
    EXPECT_FALSE(fs::exists(first->CachedUrl));
    EXPECT_TRUE(fs::exists(second->CachedUrl));
    EXPECT_EQ(Cache().EntryCount(CachedFileType::Video), 2u);
}

TEST_F(CacheStateTest, AFailedVideoIsForgottenAndFetchedAgain) {
    auto failed = SaveVideo("/later.mp4");
    auto alsoFailed = SaveVideo("/later.mp4");
    // Both requests wait on one download, and each is told of its failure.
    ASSERT_TRUE(RunUntilWithin([&] { return failed->Error && alsoFailed->Error; }));
    EXPECT_FALSE(failed->Success);
    EXPECT_EQ(failed->Error->ErrorName, "ProtocolError");
    // For an HTTP failure the details hold the status code as text.
    EXPECT_EQ(alsoFailed->Error->ErrorDetails, "404");
    EXPECT_FALSE(Cache().FindEntry(CachedFileType::Video, Url("/later.mp4")));

    server.Set("/later.mp4", {200, "frames", "video/mp4"});
    auto retried = SaveVideo("/later.mp4");
    ASSERT_TRUE(RunUntilWithin([&] { return retried->Success; }));
    // One hit for the two joined failures and one for the retry.
    EXPECT_EQ(server.Hits("/later.mp4"), 2);
}

TEST_F(CacheStateTest, NamesFromAddressesNeverLeaveTheFolder) {
    // The query and the fragment are cut off before the extension is read.
    EXPECT_EQ(CacheStateManager::FileExtensionOf("http://x/a/clip.mp4?x=1#y"), ".mp4");
    // Only the last path segment counts, so the dot in "a.b" is not taken for an extension.
    EXPECT_EQ(CacheStateManager::FileExtensionOf("http://x/a.b/clip"), "");
    EXPECT_EQ(CacheStateManager::FileExtensionOf("http://x/clip.m$4"), "");
    // Percent signs are not decoded, and any such character makes the extension empty.
    EXPECT_EQ(CacheStateManager::FileExtensionOf("http://x/clip.%2F..%2Fx"), "");
    EXPECT_EQ(CacheStateManager::FileExtensionOf("http://x/clip.webm"), ".webm");
    // Refused are the empty name, names made of dots or starting with two, both kinds of slash,
    // spaces and letters outside ASCII.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "..x", "a b", "ä"}) EXPECT_FALSE(CacheStateManager::IsSafeFileName(bad)) << bad;
    EXPECT_TRUE(CacheStateManager::IsSafeFileName("0f3c-aa.png"));

    // A recorded path outside the folder is neither read nor deleted.
    const fs::path outside = DataDir() / "keep.png";
    std::ofstream(outside, std::ios::binary) << Png(4, 4);
    // Recording accepts any path; the folder is checked when a file is about to be read or
    // deleted.
    Cache().RecordToCache(CachedFileType::EndCard, Url("/x.png"), outside.string());
    EXPECT_FALSE(Cache().TryLoadSpriteFromFile(outside.string()));
    // This path begins with the cache folder but leaves it through "..", so comparing the
    // beginning of the text would not be enough.
    EXPECT_FALSE(Cache().TryLoadSpriteFromFile((Cache().CacheDirectory() / ".." / "keep.png").string()));
    // The foreign path was recorded first and is therefore the oldest, and five more saves take
    // the kind over its limit. Each save is an argument of the record call, so the file is written
    // before its path is recorded.
    for (int i = 0; i < 5; ++i)
        Cache().RecordToCache(CachedFileType::EndCard, Url("/e" + std::to_string(i)),
                              Cache().TrySaveSpriteToCache(CachedFileType::EndCard, Url("/e" + std::to_string(i)),
                                                           std::make_shared<engine::Sprite>("e", "png", Bytes(Png(3, 3))))
                                  .CachedUrl);
    EXPECT_FALSE(Cache().FindEntry(CachedFileType::EndCard, Url("/x.png")));  // evicted as the oldest
    // The entry is dropped as usual, but the file stays because it lies outside the cache folder.
    EXPECT_TRUE(fs::exists(outside));
}

}  // namespace
}  // namespace adnetwork_test
