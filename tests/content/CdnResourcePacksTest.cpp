/*
 * Drives the resource pack manager against a local HTTP server and the data folder of the test.
 * Images given to Serve are fetched once a test has set the pack ids and called
 * RefreshResourcesDownloads; images put into the cache folder with Write play the part of earlier
 * downloads. Tests wait with RunUntilDone for a visible effect such as a file, a ready pack or a
 * log line, then check the folder and the pack. Served files, ids and log lines live in the
 * fixture, which Make connects to a new manager through Settings. The sprite loader and the naming
 * rule are also tested without a manager.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "content/cdnresources/CdnResourcesManager.h"
#include "engine/io/FileSystem.h"
#include "engine/io/InputLimits.h"
#include "engine/io/Resources.h"
#include "engine/sdl/SdlPlatform.h"
#include "tests/engine/BundleTestSupport.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

namespace {

using namespace QF::Utils::CdnResourcesDownloadSystem;
using QF::Utils::Logger::LogType;
namespace fs = std::filesystem;

// A real PNG file of that size.
std::vector<uint8_t> Png(int width, int height) {
    auto bytes = engine::sdl::EncodePng(width, height, engine::Color::FromBytes(200, 120, 40));
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

// Creates the missing parent folders first, so a test can name a file in a cache or resource
// folder that does not exist yet. ASSERT_TRUE returns from this helper only: the calling test goes
// on after a failed write.
void Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(file, bytes));
}

// Answers with whatever ids holds at the time of the call. Left unset it gives nullopt, which is
// not the same as an empty list, so download tests fill it before RefreshResourcesDownloads.
class PackList final : public ICdnResourcesInfoProvider {
public:
    std::optional<std::vector<std::string>> ids;
    std::optional<std::vector<std::string>> GetResourcePackIds() override { return ids; }
};

// Resource packs of two required images ("icon", "banner") and an optional
// one ("extra"), downloaded into "<data>/CdnResources/" from a local server.
class ResourcePacksTest : public bundletest::BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        // The group takes all that follows "/res/", slashes included: a request for
        // "/res/p1/icon.png" looks up the key "p1/icon.png" given to Serve. A key that was not
        // served answers 404, which is how the optional "extra" image is missing in the download
        // tests.
        _server.Server().Get(R"(/res/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(_mutex);
            const auto found = _files.find(request.matches[1]);
            if (found == _files.end()) {
                response.status = 404;
                return;
            }
            response.set_content(std::string(found->second.begin(), found->second.end()), "image/png");
        });
        _server.Start();
    }
    void TearDown() override {
        // The manager holds callbacks that capture this fixture, so it goes before the base class
        // takes its own part down.
        _manager.reset();
        BundleFixture::TearDown();
    }

    // Each call builds a new settings object, but the callbacks all lead to this fixture: a loader
    // made straight from Settings() writes to the same _log as the manager does.
    CdnResourcesExternalSettings Settings(bool manual = false) {
        CdnResourcesExternalSettings settings;
        settings.ResourceNames = {"icon", "banner"};
        settings.OptionalResourceNames = std::vector<std::string>{"extra"};
        settings.BaseResourcesDownloadUrlGetter = [this] { return _server.BaseUrl() + "/res"; };
        settings.LogCallback = [this](LogType type, std::string_view message) {
            // The number of the log type comes first, so one search can check type and text
            // together, as the "0 Quillfern..." expectations do.
            _log.push_back(std::to_string(static_cast<int>(type)) + " " + std::string(message));
        };
        // Pack "p1" with resource "icon" is fetched from an address ending in "/res/p1/icon.png"
        // and cached as "CdnResources/p1_icon.png" in the data folder. Serve keys and Cached names
        // spell out these shapes, so a changed format has to be changed in the tests too.
        settings.RemoteResourcePathFormat = "{0}/{1}/{2}.png";
        settings.EmbeddedResourcePathFormat = "CrossPromo/{0}";
        settings.CachedResourcePathFormat = "{0}/CdnResources/{1}";
        settings.ManuallyTriggerDownloadsProcessing = manual;
        settings.IsInternetReachable = [] { return true; };
        return settings;
    }
    // The returned reference is good until the next Make or until _manager is reset.
    CdnResourcesManager& Make(bool manual = false) {
        _manager = std::make_unique<CdnResourcesManager>(_packs, Settings(manual));
        return *_manager;
    }
    fs::path Cached(const std::string& file) const { return DataDir() / "CdnResources" / file; }
    void Serve(const std::string& path, std::vector<uint8_t> bytes) {
        // The server handler reads _files on a server thread while the test may still be adding to
        // it, so both sides take _mutex.
        std::lock_guard lock(_mutex);
        _files[path] = std::move(bytes);
    }
    bool Logged(const std::string& part) const {
        for (const auto& line : _log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    testkit::LocalHttpServer _server;
    std::mutex _mutex;
    std::map<std::string, std::vector<uint8_t>> _files;
    std::shared_ptr<PackList> _packs = std::make_shared<PackList>();
    std::vector<std::string> _log;
    // Declared last, so it is destroyed first and the members its callbacks use still exist at
    // that point.
    std::unique_ptr<CdnResourcesManager> _manager;
};

TEST_F(ResourcePacksTest, ImagesBelowFiftyPixelsAreRejected) {
    SpriteFileSystemResourceLoader loader(Settings());
    struct Case {
        int width, height;
        bool accepted;
    };
    // Each side is held to the limit on its own: 49x100 and 100x49 fail although the other side is
    // long enough, and 50x50 is the smallest image that passes.
    for (const Case& c : std::vector<Case>{{49, 100, false}, {100, 49, false}, {50, 50, true}, {64, 200, true}}) {
        const fs::path file = DataDir() / ("image_" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");
        Write(file, Png(c.width, c.height));
        EXPECT_EQ(loader.LoadResource(file.string()) != nullptr, c.accepted) << c.width << "x" << c.height;
    }
    EXPECT_TRUE(Logged("0 Quillfern.SpriteFileSystemResourceLoader.IsSpriteValid: texture size is suspicious at '" +
                       (DataDir() / "image_49x100.png").string() + "': 49x100"));
    // Bytes that cannot be decoded also give null, but leave the load failure in the log instead
    // of the size message.
    Write(DataDir() / "broken.png", bundletest::Bytes("not an image"));
    EXPECT_EQ(loader.LoadResource((DataDir() / "broken.png").string()), nullptr);
    EXPECT_TRUE(Logged("LoadResource: Failed to load sprite from '"));
}

TEST_F(ResourcePacksTest, LeftoverTmpFilesAreNoDownloadedResources) {
    Write(Cached("p_icon.png"), Png(60, 60));
    // A whole, large enough image: only the ".tmp" ending keeps it from counting. With the
    // required banner missing, the pack is neither ready nor returned.
    Write(Cached("p_banner.png.tmp"), Png(60, 60));
    auto& manager = Make();
    EXPECT_TRUE(manager.FileSystemSource().HasResourceOnDisk("p", "icon"));
    EXPECT_FALSE(manager.FileSystemSource().HasResourceOnDisk("p", "banner"));
    EXPECT_FALSE(manager.IsResourcePackReady("p"));
    EXPECT_EQ(manager.GetResourcePack("p"), nullptr);
    EXPECT_TRUE(Logged("GetResourcePack: Can't find resources for id 'p' in local storages"));
}

TEST_F(ResourcePacksTest, AMissingOptionalResourceKeepsThePackReady) {
    Write(Cached("p_icon.png"), Png(60, 60));
    Write(Cached("p_banner.png"), Png(80, 60));
    auto& manager = Make();
    ASSERT_TRUE(manager.IsResourcePackReady("p"));
    auto pack = manager.GetResourcePack("p");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->Resources.size(), 2u);
    // Served from memory afterwards.
    EXPECT_EQ(manager.GetResourcePack("p"), pack);

    // The pack kept in memory still has two resources. The reload makes the manager look at the
    // folder again, and the next GetResourcePack picks up the third image.
    Write(Cached("p_extra.png"), Png(60, 60));
    manager.ReloadCachedResourcesInfo();
    EXPECT_EQ(manager.GetResourcePack("p")->Resources.size(), 3u);
}

TEST_F(ResourcePacksTest, BuiltInImagesComeBeforeDownloadedOnes) {
    testkit::TempDir resources;
    // The resource root is global to the process. It is put back before the first ASSERT below,
    // since a failed ASSERT leaves the test at once and later tests would keep the temporary root.
    const fs::path oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(resources.Path());
    const auto builtInIcon = Png(100, 100);
    Write(resources.Path() / "CrossPromo" / "both_icon.png", builtInIcon);
    Write(resources.Path() / "CrossPromo" / "both_banner.png", Png(100, 100));
    Write(Cached("both_icon.png"), Png(60, 60));
    Write(Cached("both_banner.png"), Png(60, 60));
    auto& manager = Make();
    auto pack = manager.GetResourcePack("both");
    engine::Resources::SetRoot(oldRoot);
    ASSERT_NE(pack, nullptr);
    // The two sources differ in image size, 100x100 built in and 60x60 cached, so equal bytes
    // prove which one was used.
    EXPECT_EQ(pack->Resources.at("icon")->EncodedBytes(), builtInIcon);
}

// The listed packs are downloaded, applied and registered; a pack id that
// would leave the folder is refused.
TEST_F(ResourcePacksTest, DownloadsTheListedPacksIntoTheCacheFolder) {
    Serve("p1/icon.png", Png(60, 60));
    Serve("p1/banner.png", Png(70, 70));
    Serve("tiny/icon.png", Png(10, 10));
    Serve("tiny/banner.png", Png(60, 60));
    // One pack that succeeds, one with an unsafe id and one whose icon is too small; the refused
    // id must not stop the one listed after it.
    _packs->ids = std::vector<std::string>{"p1", "../evil", "tiny"};
    auto& manager = Make();
    manager.RefreshResourcesDownloads();
    // Waits for the last effect of both downloadable packs, including the size message for the
    // 10x10 icon. Checking earlier could find a file missing merely because it had not arrived
    // yet.
    ASSERT_TRUE(RunUntilDone([&] {
        return manager.FileSystemSource().HasResourceOnDisk("tiny", "banner") && manager.IsResourcePackReady("p1") &&
               Logged("': 10x10");
    }));
    EXPECT_TRUE(fs::exists(Cached("p1_icon.png")));
    EXPECT_FALSE(fs::exists(Cached("p1_icon.png.tmp")));
    EXPECT_EQ(manager.GetResourcePack("p1")->Resources.size(), 2u);
    EXPECT_TRUE(Logged("AddResourcesDownload: refused unsafe resource 'icon' of resource pack '../evil'"));
    // "../evil" joined with "_icon.png" inside the cache folder would land one level up, directly
    // in the data folder.
    EXPECT_FALSE(fs::exists(DataDir() / "evil_icon.png"));
    // The too-small image was deleted after its checks; the pack stays incomplete.
    EXPECT_FALSE(fs::exists(Cached("tiny_icon.png")));
    EXPECT_FALSE(manager.IsResourcePackReady("tiny"));
    EXPECT_TRUE(manager.DownloadManager().Downloader().WaitingForProcessingResults().empty());
}

TEST_F(ResourcePacksTest, ManualProcessingAppliesTheWaitingResults) {
    Serve("p2/icon.png", Png(60, 60));
    Serve("p2/banner.png", Png(60, 60));
    _packs->ids = std::vector<std::string>{"p2"};
    auto& manager = Make(true);
    manager.RefreshResourcesDownloads();
    // A reference to the downloader's own list, so the later checks see it fill and empty without
    // asking again.
    auto& waiting = manager.DownloadManager().Downloader().WaitingForProcessingResults();
    // Two results and not three: "extra" is not served, and its 404 leaves nothing waiting.
    ASSERT_TRUE(RunUntilDone([&] { return waiting.size() == 2; }));
    EXPECT_FALSE(manager.IsResourcePackReady("p2"));
    auto processing = manager.ProcessAllWaitingDownloads({});
    ASSERT_TRUE(RunUntilDone([&] { return processing.IsCompleted(); }));
    processing.GetResult();
    EXPECT_TRUE(waiting.empty());
    EXPECT_TRUE(manager.IsResourcePackReady("p2"));
    EXPECT_TRUE(Logged("ProcessAllWaitingResults: Finished processing. Processed: 2 items"));
}

// The manager goes while its processing waits for the next frame: the flow ends
// without touching it again.
TEST_F(ResourcePacksTest, ProcessingEndsQuietlyWhenTheManagerGoes) {
    Serve("p3/icon.png", Png(60, 60));
    Serve("p3/banner.png", Png(60, 60));
    _packs->ids = std::vector<std::string>{"p3"};
    auto& manager = Make(true);
    manager.RefreshResourcesDownloads();
    ASSERT_TRUE(RunUntilDone([&] { return manager.DownloadManager().Downloader().WaitingForProcessingResults().size() == 2; }));
    auto processing = manager.ProcessAllWaitingDownloads({});
    ASSERT_FALSE(processing.IsCompleted());
    _manager.reset();
    // Drops the lines logged up to here, so whatever is found below was written after the manager
    // was gone.
    _log.clear();
    ASSERT_TRUE(RunUntilDone([&] { return processing.IsCompleted(); }));
    processing.GetResult();
    // GoogleTest evaluates the streamed part only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(_log.empty()) << _log.front();
    // The first result was applied before the manager went; the second is left as it came.
    EXPECT_EQ(fs::exists(Cached("p3_icon.png")) + fs::exists(Cached("p3_banner.png")), 1);
    EXPECT_EQ(fs::exists(Cached("p3_icon.png.tmp")) + fs::exists(Cached("p3_banner.png.tmp")), 1);
}

// An image past the byte bound is neither downloaded whole nor read back from
// the cache folder.
TEST_F(ResourcePacksTest, ImagesPastTheByteBoundAreRefused) {
    constexpr auto bound = engine::InputLimits::MaxResourcePackImageBytes;
    std::vector<uint8_t> huge = Png(60, 60);
    // Zero bytes after a valid 60x60 image bring it to one byte over the bound, so its size in
    // pixels is no reason to refuse it.
    huge.resize(bound + 1, 0);
    Serve("big/icon.png", huge);
    Serve("big/banner.png", Png(60, 60));
    _packs->ids = std::vector<std::string>{"big"};
    auto& manager = Make();
    manager.RefreshResourcesDownloads();
    // The banner of the same pack still arrives: one oversized image does not stop the other
    // downloads.
    ASSERT_TRUE(RunUntilDone([&] {
        return manager.FileSystemSource().HasResourceOnDisk("big", "banner") &&
               Logged("failed to download resource from '" + _server.BaseUrl() + "/res/big/icon.png'");
    }));
    EXPECT_FALSE(fs::exists(Cached("big_icon.png")));
    EXPECT_FALSE(fs::exists(Cached("big_icon.png.tmp")));
    EXPECT_FALSE(manager.IsResourcePackReady("big"));

    // A file put there by other means: refused from its size, before it is read.
    const fs::path stored = Cached("stored_icon.png");
    Write(stored, Png(60, 60));
    fs::resize_file(stored, bound + 1);
    SpriteFileSystemResourceLoader loader(Settings());
    EXPECT_EQ(loader.LoadResource(stored.string()), nullptr);
    EXPECT_TRUE(Logged("0 Quillfern.SpriteFileSystemResourceLoader.LoadResource: Failed to load sprite from '" +
                       stored.string() + "': the file is larger than " + std::to_string(bound) + " bytes"));
}

TEST(ResourceNamingTest, OnlyPlainNamesBecomeFiles) {
    // Empty names, dots, both kinds of slash, spaces and colons are refused. The checks after the
    // loop show that the resource name is held to the rule as well, and that letters, digits, "_"
    // and "-" pass.
    for (const char* bad : {"", "..", "../x", "a/b", "a\\b", "a b", "a.b", "C:x"}) EXPECT_FALSE(ResourceNaming::IsSafe(bad, "icon")) << bad;
    EXPECT_FALSE(ResourceNaming::IsSafe("pack", "../icon"));
    EXPECT_TRUE(ResourceNaming::IsSafe("Promo_2-b", "icon_x"));
}

}  // namespace
