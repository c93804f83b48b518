/*
 * Runs the real pack loader through whole download cycles against a scripted server and a data
 * folder on disk. A cycle requests the seven packs, processes the archives on a worker thread,
 * saves the files with an index, and only then switches the objects that GetLatest returns. The
 * tests check that a cycle takes effect as a whole or not at all: on failure, time-out or stop,
 * both the saved files and the live objects stay as they were. Settings and utilities must be in
 * place before MakeLoader is called, and ResetLastLoadTime has to come before a repeated cycle in
 * the same period.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>

#include "config/packs/ConfigsProcessor.h"
#include "content/cdn/NetUtils.h"
#include "engine/io/InputLimits.h"
#include "engine/net/HttpRequest.h"
#include "tests/config/PackTestSupport.h"
#include "tests/foundation/LogCapture.h"

namespace packtest {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Each pack's document holds the given value behind its own prefix, so ServeAll("1") makes
// KitchenConfig "k1" and LocaleConfig "l1". A mix-up between packs or between cycles then shows in
// the value.
class ConfigPackCycleTest : public PackFixture {
protected:
    // One file per pack; the main pack carries two, plus the entries it must ignore.
    void ServeAll(const std::string& value) {
        // Entries may sit in a folder or at the top level. The folder entry, the "._" file, the
        // text file and KitchenConfig, which belongs to the balance pack, must all be skipped;
        // taking the last one would store "wrong pack" in place of "k1".
        ServePack(Pack::Main, {{"configs/", ""},
                               {"configs/DefsConfig.xml", Doc(value)},
                               {"configs/._DefsConfig.xml", "junk"},
                               {"FeaturesConfig.xml", Doc("f" + value)},
                               {"KitchenConfig.xml", Doc("wrong pack")},
                               {"readme.txt", "not a configuration"}});
        ServePack(Pack::Balance, {{"KitchenConfig.xml", Doc("k" + value)}});
        ServePack(Pack::Locales, {{"LocaleConfig_en.xml", Doc("l" + value)}});
        ServePack(Pack::Version, {{"VersionConfig.xml", Doc("v" + value)}});
        ServePack(Pack::Tutorials, {{"TutorialsConfig.xml", Doc("t" + value)}});
        ServePack(Pack::PartialRollout, {{"PartialConfigRolloutConfig.xml", Doc("p" + value)}});
        ServePack(Pack::Events, {{"CascadeEventConfig.xml", Doc("e" + value)}});
    }
};

TEST_F(ConfigPackCycleTest, AWholeCycleSwitchesToTheNewObjectsOnlyAtItsEnd) {
    ServeAll("1");
    Loader& loader = MakeLoader();
    // The built-in object is kept for comparison: its value is "0", so anything downloaded can be
    // told from it.
    const auto builtIn = loader.GetLatest<DefsConfig>();
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(builtIn->Value, "0");

    auto promise = loader.DownloadNewestConfigs();
    EXPECT_TRUE(promise.IsPending());
    // While the cycle runs, callers still get the old object; they must not see some packs new and
    // others old.
    EXPECT_EQ(loader.GetLatest<DefsConfig>(), builtIn);
    ASSERT_TRUE(Run(promise));

    EXPECT_TRUE(loader.IsLatestDownloadSuccess());
    // One notification for the whole cycle, not one per pack.
    EXPECT_EQ(_updates, 1);
    const auto defs = loader.GetLatest<DefsConfig>();
    ASSERT_TRUE(defs);
    EXPECT_NE(defs, builtIn);
    EXPECT_EQ(defs->Value, "1");
    EXPECT_EQ(loader.GetLatest<FeaturesConfig>()->Value, "f1");
    EXPECT_EQ(loader.GetLatest<KitchenConfig>()->Value, "k1");
    EXPECT_EQ(loader.GetLatest<LocaleConfig>("en")->Value, "l1");
    EXPECT_EQ(loader.GetLatest<CascadeEventConfig>()->Value, "e1");

    // Every object was loaded on one worker, not the main thread.
    std::set<std::thread::id> threads{defs->LoadedOn, loader.GetLatest<FeaturesConfig>()->LoadedOn,
                                      loader.GetLatest<KitchenConfig>()->LoadedOn,
                                      loader.GetLatest<VersionConfig>()->LoadedOn,
                                      loader.GetLatest<TutorialsConfig>()->LoadedOn,
                                      loader.GetLatest<PartialConfigRolloutConfig>()->LoadedOn,
                                      loader.GetLatest<CascadeEventConfig>()->LoadedOn};
    // The set merges equal ids, so a size of one means that the objects, though from different
    // packs, share one thread.
    EXPECT_EQ(threads.size(), 1u);
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());

    // Saved as the archive held them; entries of other packs and hidden ones are not.
    EXPECT_EQ(ReadData("DefsConfig.xml"), Doc("1"));
    EXPECT_EQ(ReadData("LocaleConfig_en.xml"), Doc("l1"));
    EXPECT_EQ(ReadData("KitchenConfig.xml"), Doc("k1"));
    EXPECT_FALSE(DataExists("._DefsConfig.xml"));
    EXPECT_FALSE(DataExists("readme.txt"));
    // The index is what a later run goes by to find the saved files. It names each file with its
    // checksum and each pack that finished.
    const std::string index = ReadData("configs.xml");
    EXPECT_NE(index.find("client=\"102003000\""), std::string::npos) << index;
    EXPECT_NE(index.find("<config name=\"DefsConfig.xml\" crc32="), std::string::npos) << index;
    for (Pack pack : AllPacks()) {
        EXPECT_NE(index.find("<pack name=\"" + PackText(pack) + "\"/>"), std::string::npos) << PackText(pack);
        EXPECT_TRUE(loader.IsNewestConfigsDownloaded(pack));
    }

    // A second cycle keeps the first one's file as the ".bac" copy.
    ServeAll("2");
    // The first cycle closed the request gate for its period; without this reset the next call
    // would resolve at once and download nothing.
    loader.ResetLastLoadTime();
    ASSERT_TRUE(RunCycle());
    EXPECT_EQ(ReadData("DefsConfig.xml"), Doc("2"));
    EXPECT_EQ(ReadData("DefsConfig.xml.bac"), Doc("1"));
    // Files are written under a temporary name first, and a finished cycle must leave none of them
    // behind.
    EXPECT_FALSE(DataExists("DefsConfig.xml.tmp"));

    // A new run reads the saved set through the index.
    Loader& next = MakeLoader();
    EXPECT_TRUE(next.HasConfigInSave<DefsConfig>());
    // This loader has downloaded nothing, so "2" can only come from the saved files; the built-in
    // value would be "0".
    EXPECT_EQ(next.GetLatest<DefsConfig>()->Value, "2");
    EXPECT_EQ(next.GetLatest<LocaleConfig>("en")->Value, "l2");
}

TEST_F(ConfigPackCycleTest, TheRequestGateLetsOneCycleThroughPerPeriod) {
    ServeAll("1");
    Loader& loader = MakeLoader();
    EXPECT_TRUE(loader.CanStartDownloadNewConfigs());
    auto first = loader.DownloadNewestConfigs();
    // A call during the download joins the running cycle rather than starting another, so 7
    // requests are seen, one per pack, not 14.
    auto again = loader.DownloadNewestConfigs();
    EXPECT_TRUE(again.IsPending());
    EXPECT_FALSE(loader.CanStartDownloadNewConfigs());
    ASSERT_TRUE(Run(first));
    EXPECT_TRUE(again.IsResolved());  // the same cycle's promise
    EXPECT_EQ(_cdn.Requests(), 7);

    // Within the period a call resolves at once. That means there is nothing to wait for, not that
    // a new download was made.
    auto gated = loader.DownloadNewestConfigs();
    EXPECT_TRUE(gated.IsResolved());
    EXPECT_FALSE(loader.CanStartDownloadNewConfigs());
    // A few steps give a wrongly started request the chance to reach the server before the counts
    // are compared.
    Step(10);
    EXPECT_EQ(_cdn.Requests(), 7);
    EXPECT_EQ(_updates, 1);

    loader.ResetLastLoadTime();
    auto reopened = loader.DownloadNewestConfigs();
    EXPECT_TRUE(reopened.IsPending());
    ASSERT_TRUE(Run(reopened));
    EXPECT_EQ(_cdn.Requests(), 14);
    EXPECT_EQ(_updates, 2);
}

TEST_F(ConfigPackCycleTest, APackFailingOnEveryHostFailsTheCycleAndSavesNothing) {
    ServeAll("1");
    // One failing pack out of seven is enough: the other six arrive intact, yet none of them may
    // be saved or shown.
    _cdn.Serve(Link(Pack::Balance), "down", 500);
    Loader& loader = MakeLoader();
    testlog::LogCapture log;
    // RunCycle reports that the promise ended, which it also does after a failure. The outcome has
    // to be read from IsLatestDownloadSuccess.
    ASSERT_TRUE(RunCycle());
    EXPECT_TRUE(log.Contains("ConfigsLoader: Downloading configs pack error: 500")) << log.Text();
    EXPECT_TRUE(log.Contains("ConfigsLoader: processing new configs failed: Balance = DownloadFailed")) << log.Text();
    EXPECT_FALSE(loader.IsLatestDownloadSuccess());
    // Listeners are notified of a failed cycle as well, so they can't take the notification as a
    // sign of new data.
    EXPECT_EQ(_updates, 1);
    EXPECT_FALSE(DataExists("configs.xml"));
    EXPECT_FALSE(DataExists("DefsConfig.xml"));
    EXPECT_FALSE(loader.IsNewestConfigsDownloaded(Pack::Main));
    EXPECT_EQ(loader.GetLatest<DefsConfig>()->Value, "0");
}

TEST_F(ConfigPackCycleTest, NoArchiveAnywhereSucceedsWithNothingNew) {
    // Nothing was served, so the server has no archive for any pack. Unlike the 500 answer, this
    // counts as success: the packs are marked downloaded and the built-in object stays.
    Loader& loader = MakeLoader();
    const auto builtIn = loader.GetLatest<DefsConfig>();
    ASSERT_TRUE(RunCycle());
    EXPECT_TRUE(loader.IsLatestDownloadSuccess());
    for (Pack pack : AllPacks()) EXPECT_TRUE(loader.IsNewestConfigsDownloaded(pack));
    EXPECT_EQ(loader.GetLatest<DefsConfig>(), builtIn);
    // Starts as true so that the check below proves the call wrote false into it.
    bool outdated = true;
    EXPECT_TRUE(loader.GetOutdatable<DefsConfig>(outdated));
    EXPECT_FALSE(outdated);
    EXPECT_FALSE(DataExists("DefsConfig.xml"));
    // The index is saved even though no configuration file is.
    EXPECT_TRUE(DataExists("configs.xml"));
}

TEST_F(ConfigPackCycleTest, AStalledServerTimesOutAsAFailedDownload) {
    ServeAll("1");
    _cdn.Stall(Link(Pack::Events));
    // The pack downloads set no time-out of their own: the HTTP client's default ends them.
    const auto stall = engine::HttpRequest::DefaultStallTimeout();
    const auto total = engine::HttpRequest::DefaultTimeout();
    // These defaults hold for the whole process. Only the total time is cut, to 300 milliseconds,
    // so the stalled request ends quickly; the old values were read beforehand to be put back.
    engine::HttpRequest::SetDefaultTimeouts(stall, std::chrono::milliseconds(300));
    struct Restore {
        std::chrono::milliseconds stall, total;
        // Done in a destructor because a failing ASSERT returns from the test early, and the short
        // limit would then carry over to later tests.
        ~Restore() { engine::HttpRequest::SetDefaultTimeouts(stall, total); }
    } restore{stall, total};
    // No value means the loader sets no time-out itself, which leaves the default changed above in
    // charge.
    Loader& loader = MakeLoader(std::nullopt);
    testlog::LogCapture log;
    ASSERT_TRUE(RunCycle());
    EXPECT_FALSE(loader.IsLatestDownloadSuccess());
    // The code is 0 because no HTTP status ever arrived.
    EXPECT_TRUE(log.Contains("ConfigsLoader: Downloading configs pack error: 0")) << log.Text();
    EXPECT_FALSE(DataExists("configs.xml"));
    // The gate reopens for the next attempt once the period passed (here: by hand).
    loader.ResetLastLoadTime();
    EXPECT_TRUE(loader.CanStartDownloadNewConfigs());
}

// An archive whose answer never ends stops at the archive bound as it arrives:
// a failed download like any other, long before the request's time-out.
TEST_F(ConfigPackCycleTest, AnArchiveThatNeverEndsStopsAtItsBoundAsAFailedDownload) {
    ServeAll("1");
    _cdn.Endless(Link(Pack::Events));
    // Ten minutes is far longer than the test may take, so the size bound, not the clock, must be
    // what ends the request.
    Loader& loader = MakeLoader(std::chrono::minutes(10));
    testlog::LogCapture log;
    ASSERT_TRUE(RunCycle());
    EXPECT_FALSE(loader.IsLatestDownloadSuccess());
    EXPECT_TRUE(log.Contains("The answer is longer than its bound of " + std::to_string(engine::InputLimits::MaxPackArchiveBytes) +
                             " bytes"))
        << log.Text();
    EXPECT_FALSE(DataExists("configs.xml"));
}

TEST_F(ConfigPackCycleTest, StopDuringProcessingDeliversNoResult) {
    ServeAll("1");
    Loader& loader = MakeLoader();
    auto promise = loader.DownloadNewestConfigs();
    // While packs download a call gives the cycle's promise; once they are
    // processed, an already resolved one.
    bool processing = false;
    // The phase can't be read directly, so it is told by what a repeated call returns. The loop
    // gives up after 3000 tries, with a short sleep in each to let the server and worker threads
    // move on.
    for (int i = 0; i < 3000 && !processing; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        processing = loader.DownloadNewestConfigs().IsResolved();
    }
    ASSERT_TRUE(processing);
    // The first promise must still be open, or the cycle would have ended before the stop and the
    // checks below would prove nothing.
    EXPECT_TRUE(promise.IsPending());
    loader.StopBackgroundProcessing();
    // False is the expected answer here: within 600 steps the promise does not settle. It is
    // neither resolved nor rejected, so code waiting on it will not be called.
    EXPECT_FALSE(Run(promise, 600));
    EXPECT_TRUE(promise.IsPending());
    EXPECT_EQ(_updates, 0);
    EXPECT_FALSE(DataExists("configs.xml"));
    EXPECT_FALSE(DataExists("DefsConfig.xml"));
}

TEST_F(ConfigPackCycleTest, WithConfigsOffEveryPackCountsAsDownloaded) {
    // The utilities are built from the settings, so both are replaced, in this order, before the
    // loader is made.
    _settings = MakeSettings(false);
    _utils = std::make_shared<QF::Configs::ConfigsUtils<Pack>>(_settings, PackText, PackFromText, Link, "ANDROID");
    Loader& loader = MakeLoader();
    auto promise = loader.DownloadNewestConfigs();
    EXPECT_TRUE(promise.IsResolved());
    // With configurations off the call resolves immediately and the server sees no request, yet
    // code that waits for a pack is not held up.
    EXPECT_EQ(_cdn.Requests(), 0);
    for (Pack pack : AllPacks()) EXPECT_TRUE(loader.IsNewestConfigsDownloaded(pack));
}

// A failed save must leave the saved set as the last whole cycle left it.
TEST_F(ConfigPackCycleTest, AFailedSaveKeepsTheLastWholeCycle) {
    ServeAll("1");
    Loader& loader = MakeLoader();
    ASSERT_TRUE(RunCycle());
    // The same value is served twice so that a ".bac" copy exists and equals the current file. A
    // failed cycle that touched either of them would bring in a "2" or lose one.
    ServeAll("1");
    loader.ResetLastLoadTime();
    ASSERT_TRUE(RunCycle());
    ASSERT_EQ(ReadData("DefsConfig.xml.bac"), Doc("1"));
    const std::string index = ReadData("configs.xml");

    // The balance pack's file can't be written: a folder stands where its temporary goes.
    ServeAll("2");
    // The folder is not empty, so it can't be opened as a file, and a plain remove of that path
    // fails too.
    std::filesystem::create_directories(DataDir() / "KitchenConfig.xml.tmp" / "x");
    // Two failures in a row, because a cycle that shifted current files to ".bac" before failing
    // might do its harm only on the second pass.
    for (int cycle = 0; cycle < 2; ++cycle) {
        loader.ResetLastLoadTime();
        ASSERT_TRUE(RunCycle());
        EXPECT_FALSE(loader.IsLatestDownloadSuccess());
    }
    EXPECT_EQ(ReadData("DefsConfig.xml"), Doc("1"));
    EXPECT_EQ(ReadData("DefsConfig.xml.bac"), Doc("1"));
    // The main pack's file could be written without trouble; its temporary must still be cleaned
    // up, since another pack in the same cycle failed.
    EXPECT_FALSE(DataExists("DefsConfig.xml.tmp"));
    EXPECT_EQ(ReadData("configs.xml"), index);
    EXPECT_EQ(loader.GetLatest<DefsConfig>()->Value, "1");
}

TEST_F(ConfigPackCycleTest, WithETagChecksANotModifiedPackFinishesFromTheSavedStore) {
    // Both rounds use the same data folder, so the second starts from files saved by the first.
    // Serving "2" in the round with checks tells its content from the "1" already stored.
    for (const bool checkETag : {false, true}) {
        _settings = MakeSettings(true, checkETag);
        _utils = std::make_shared<QF::Configs::ConfigsUtils<Pack>>(_settings, PackText, PackFromText, Link, "ANDROID");
        _cdn.UseETags();
        ServeAll(checkETag ? "2" : "1");
        Loader& loader = MakeLoader();
        ASSERT_TRUE(RunCycle());
        const auto first = loader.GetLatest<DefsConfig>();
        loader.ResetLastLoadTime();
        ASSERT_TRUE(RunCycle());
        EXPECT_TRUE(loader.IsLatestDownloadSuccess());
        const auto sent = _cdn.IfNoneMatch();
        ASSERT_GE(sent.size(), 7u);
        // The last seven requests are those of the second cycle, one per pack. With the check on,
        // they carry the tag from the first answer, quotes included; with it off, the header is
        // empty.
        for (size_t i = sent.size() - 7; i < sent.size(); ++i) EXPECT_EQ(sent[i], checkETag ? "\"v1\"" : "") << i;
        // Without the check the archive came again and replaced the object.
        EXPECT_EQ(loader.GetLatest<DefsConfig>() == first, checkETag);
        EXPECT_EQ(loader.GetLatest<DefsConfig>()->Value, checkETag ? "2" : "1");
    }
}

// The link uses three of the four version numbers, so 2, 5, 1, 7 gives "2.5.1", and the pack name
// in lower case. The rollout flag puts an extra folder before main.zip but leaves the
// PartialRollout pack in the normal place.
TEST(NetUtilsTest, PackLinksFollowVersionPlatformAndRollout) {
    const QF::Context::VersionInfo version(2, 5, 1, 7);
    using Dozered::Net::NetUtils;
    EXPECT_EQ(NetUtils::GetLegacyConfigsPackLink(version, "Balance", false), "configs/2.5.1/AMAZON/balance.zip");
    EXPECT_EQ(NetUtils::GetLegacyConfigsPackLink(version, "Main", true),
              "configs/2.5.1/AMAZON/partial_config_release/main.zip");
    EXPECT_EQ(NetUtils::GetLegacyConfigsPackLink(version, "PartialRollout", true),
              "configs/2.5.1/AMAZON/partialrollout.zip");
    EXPECT_EQ(NetUtils::GetLegacyConfigsPackLink(version, "Main", false), "configs/2.5.1/AMAZON/main.zip");
}

}  // namespace
}  // namespace packtest
