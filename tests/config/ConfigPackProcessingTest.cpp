#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>

#include "config/packs/ConfigsProcessor.h"
#include "config/packs/DisposableZipFile.h"
#include "tests/config/PackTestSupport.h"
#include "tests/foundation/LogCapture.h"

namespace packtest {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

std::string Truncated(std::string archive) { return archive.substr(0, archive.size() / 2); }

// Flips a byte inside the first entry's data.
std::string Corrupted(std::string archive, const std::string& firstName) {
    archive[30 + firstName.size() + 4] ^= 0x5A;
    return archive;
}

struct ArchiveCase {
    const char* name;
    std::string archive;
    bool succeeds;
    const char* logged;  // part of a log line, or ""
};

class PackArchiveTest : public PackFixture, public ::testing::WithParamInterface<int> {
public:
    static std::vector<ArchiveCase> Cases() {
        const std::string big(4000, 'x');
        return {
            {"Valid", MakeZip({{"DefsConfig.xml", Doc("7")}}), true, ""},
            {"BadXml", MakeZip({{"DefsConfig.xml", "<root value=\"7\">"}}), false,
             "processing new configs failed: Main = ParsingFailed"},
            {"NoRoot", MakeZip({{"FeaturesConfig.xml", "<config value=\"7\"/>"}}), false,
             "processing new configs failed: Main = ProcessingFailed"},
            {"BreaksItsSchema", MakeZip({{"DefsConfig.xml", Doc("seven")}}), false,
             "Failed to validate config: 'DefsConfig.xml'"},
            {"NoSchemaResource", MakeZip({{"FeaturesConfig.xml", Doc("seven")}}), true, ""},
            {"LoadReportsFalse", MakeZip({{"FeaturesConfig.xml", "<root fail=\"1\"/>"}}), false,
             "Failed to parse config: 'FeaturesConfig.xml'"},
            {"LoadThrows", MakeZip({{"FeaturesConfig.xml", "<root throw=\"1\"/>"}}), false,
             "Failed to process config pack: 'Main'"},
            {"Truncated", Truncated(MakeZip({{"DefsConfig.xml", "<root value=\"7\" pad=\"" + big + "\"/>"}})), false,
             "Failed to process config pack: 'http://127.0.0.1"},
            {"Corrupt", Corrupted(MakeZip({{"DefsConfig.xml", "<root value=\"7\" pad=\"" + big + "\"/>"}}), "DefsConfig.xml"),
             false, "Failed to process config pack: 'http://127.0.0.1"},
            {"NoArchive", "plain text", false, "Failed to process config pack: 'http://127.0.0.1"},
            {"NothingWanted", MakeZip({{"notes/readme.txt", "hello"}, {"._DefsConfig.xml", "junk"}}), true, ""},
            {"NamesThatClimb",
             MakeZip({{"../DefsConfig.xml", Doc("7")}, {"..\\..\\FeaturesConfig.xml", Doc("8")}, {"a/../..", "x"}}), true,
             ""},
        };
    }
};

TEST_P(PackArchiveTest, ArchivesAreTakenOrRefusedAsAWhole) {
    const ArchiveCase c = Cases()[static_cast<size_t>(GetParam())];
    _cdn.Serve(Link(Pack::Main), c.archive);
    Loader& loader = MakeLoader();
    testlog::LogCapture log;
    ASSERT_TRUE(RunCycle()) << c.name;
    EXPECT_EQ(loader.IsLatestDownloadSuccess(), c.succeeds) << c.name;
    EXPECT_EQ(DataExists("configs.xml"), c.succeeds) << c.name;
    if (*c.logged) {
        EXPECT_TRUE(log.Contains(c.logged)) << c.name << "\n" << log.Text();
    }
    if (!c.succeeds) {
        EXPECT_FALSE(DataExists("DefsConfig.xml")) << c.name;
        EXPECT_FALSE(DataExists("FeaturesConfig.xml")) << c.name;
        EXPECT_EQ(loader.GetLatest<DefsConfig>()->Value, "0") << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PackArchiveTest, ::testing::Range(0, static_cast<int>(PackArchiveTest::Cases().size())),
                         [](const auto& info) { return std::string(PackArchiveTest::Cases()[static_cast<size_t>(info.param)].name); });

TEST_F(PackFixture, EntryNamesNeverLeaveTheConfigurationFolder) {
    _cdn.Serve(Link(Pack::Main), MakeZip({{"../DefsConfig.xml", Doc("7")}, {"..\\..\\FeaturesConfig.xml", Doc("8")}}));
    Loader& loader = MakeLoader();
    ASSERT_TRUE(RunCycle());
    EXPECT_EQ(ReadData("DefsConfig.xml"), Doc("7"));
    EXPECT_EQ(ReadData("FeaturesConfig.xml"), Doc("8"));
    EXPECT_FALSE(std::filesystem::exists(DataDir().parent_path() / "DefsConfig.xml"));
    EXPECT_EQ(loader.GetLatest<FeaturesConfig>()->Value, "8");

    using QF::Configs::Impl::DisposableZipFile;
    for (const char* refused : {"", "..", ".", "a/..", "a\\", "dir/"}) EXPECT_EQ(DisposableZipFile::FileNameOf(refused), "") << refused;
    EXPECT_EQ(DisposableZipFile::FileNameOf("/abs/x/DefsConfig.xml"), "DefsConfig.xml");
}

// The processing driven by hand: the main-thread steps are throttled and all
// background steps run on one worker.
TEST_F(PackFixture, MainThreadStepsComeAtMostEveryThirdOfASecond) {
    using Queue = QF::Configs::Impl::ConfigsTaskQueue<Pack>;
    using Processor = QF::Configs::Impl::ConfigsProcessor<Pack>;
    // Every pack gets a real archive with one file of its own.
    const std::vector<std::pair<Pack, std::string>> files{
        {Pack::Main, "DefsConfig.xml"},           {Pack::Balance, "KitchenConfig.xml"},
        {Pack::Locales, "LocaleConfig_en.xml"},   {Pack::Version, "VersionConfig.xml"},
        {Pack::Tutorials, "TutorialsConfig.xml"}, {Pack::PartialRollout, "PartialConfigRolloutConfig.xml"},
        {Pack::Events, "CascadeEventConfig.xml"}};
    auto fresh = std::make_shared<Queue>(_settings, _utils);
    for (const auto& [pack, name] : files) {
        const std::string zip = MakeZip({{name, Doc("3")}});
        fresh->CreateTask(pack)->ArchiveReady(std::vector<uint8_t>(zip.begin(), zip.end()), "cdn/" + name);
    }
    std::thread::id mergedOn;
    bool merged = false;
    auto processor = std::make_shared<Processor>(fresh, [&](const Queue::Result& result) {
        mergedOn = std::this_thread::get_id();
        merged = result.Success;
    });
    processor->ScheduleOnBackgroundThread();

    std::vector<double> stepTimes;
    const double start = GetEngine().Time().unscaledTime;
    for (int frame = 0; frame < 3000 && !processor->GetResult(); ++frame) {
        Step();
        std::vector<QF::Configs::ConfigsPackProcessStatus> before;
        for (const auto& [pack, task] : fresh->Tasks()) before.push_back(task->GetStatus());
        processor->ProcessOnMainThread();
        for (size_t i = 0; i < before.size(); ++i)
            if (IsMainThreadStatus(before[i]) && fresh->Tasks()[i].second->GetStatus() != before[i])
                stepTimes.push_back(GetEngine().Time().unscaledTime);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(processor->GetResult());
    EXPECT_TRUE(processor->GetResult()->Success);
    EXPECT_TRUE(merged);
    EXPECT_NE(mergedOn, std::this_thread::get_id());
    ASSERT_EQ(stepTimes.size(), 14u);
    // The excess of a long frame carries over, so it is the n-th step that
    // waits for n intervals.
    for (size_t i = 0; i < stepTimes.size(); ++i)
        EXPECT_GE(stepTimes[i] - start, 0.33 * static_cast<double>(i + 1) - 1e-6) << i;
    EXPECT_EQ(processor->GetResult()->SavedEntries.size(), 7u);
    EXPECT_EQ(processor->GetResult()->Packs.size(), 7u);
}

}  // namespace
}  // namespace packtest
