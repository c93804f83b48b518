/*
 * Serves hand-built zip archives as the main pack and checks what one loader cycle takes, logs and
 * saves. Small builders make or damage an archive, the case table pairs each builder with its
 * expected outcome, and one parameterised test runs the table by index. Separate tests cover entry
 * names with folders in them and two entries that share a file name. The last test leaves the
 * loader out: it fills a task queue itself, steps frames and watches task statuses to time the
 * main-thread steps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "config/packs/ConfigsProcessor.h"
#include "config/packs/DisposableZipFile.h"
#include "engine/io/InputLimits.h"
#include "tests/config/PackTestSupport.h"
#include "tests/config/ZipArchiveWriter.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/ZeroZipSource.h"

namespace packtest {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A zip keeps its central directory at the end, so the first half of an archive has lost it.
std::string Truncated(std::string archive) { return archive.substr(0, archive.size() / 2); }

// Flips a byte inside the first entry's data.
std::string Corrupted(std::string archive, const std::string& firstName) {
    // A local header is 30 fixed bytes followed by the entry name. For DefsConfig.xml, 14
    // characters long, the flipped byte is at offset 48, a few bytes past the name, so the headers
    // stay intact and the damage shows when the entry is read.
    archive[30 + firstName.size() + 4] ^= 0x5A;
    return archive;
}

// Sets the uncompressed size the first entry's local and central headers declare.
std::string Declaring(std::string archive, uint32_t size) {
    // Writes the low byte first, as zip headers do: 1000 is 0x3E8 and becomes E8 03 00 00.
    const auto put = [&archive, size](size_t at) {
        for (int i = 0; i < 4; ++i) archive[at + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    };
    // The uncompressed size is at offset 22 of the local header and at offset 24 of the central
    // record. Both are set so that the two headers agree on the false size.
    put(22);
    put(archive.find("PK\x01\x02") + 24);
    return archive;
}

// "DefsConfig.xml" inflating to `size` zero bytes from a few hundred kilobytes.
std::string DeflateBomb(uint64_t size) {
    // The source callback gets the address of this object, and libzip pulls a source's data when
    // the archive is closed, after the lambda has returned. It is therefore declared outside the
    // lambda.
    testzip::Zeros zeros{size};
    return MakeZipWith([&zeros](zip_t* archive) {
        const zip_int64_t index = zip_file_add(archive, "DefsConfig.xml", zip_source_function(archive, testzip::ZeroSource, &zeros), 0);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    });
}

// The entries share a one-byte string literal. libzip does not copy a source buffer, and a literal
// outlives the archive. The names are numbered because libzip refuses to add a name twice.
std::string WithEntries(int64_t count) {
    return MakeZipWith([count](zip_t* archive) {
        for (int64_t i = 0; i < count; ++i)
            zip_file_add(archive, ("filler/" + std::to_string(i)).c_str(), zip_source_buffer(archive, "x", 1, 0), 0);
    });
}

struct ArchiveCase {
    const char* name;
    std::function<std::string()> archive;  // made by the one case that runs it
    // Expected value of IsLatestDownloadSuccess, and also whether configs.xml exists after the
    // cycle.
    bool succeeds;
    const char* logged;  // part of a log line, or ""
};

class PackArchiveTest : public PackFixture, public ::testing::WithParamInterface<int> {
public:
    // The parameter is an index into this list, so the test body and the name generator read the
    // same rows. A function-local static is built on first use, which makes it available whenever
    // the test suite is registered.
    static const std::vector<ArchiveCase>& Cases() {
        // Static, so the captureless lambdas below can use it after this function has returned.
        static const std::string big(4000, 'x');
        // One byte over the entry limit, the smallest size that has to be refused.
        const auto bomb = [] { return DeflateBomb(engine::InputLimits::MaxPackEntryBytes + 1); };
        // Some rows work in pairs. The value "seven" is refused in DefsConfig.xml but accepted in
        // FeaturesConfig.xml, which has no schema here. The bomb is tried with its true size and
        // again with headers that declare 1000 bytes, and both must hit the 64 MiB limit, so the
        // check can't rely on the declared size. Rows with a good DefsConfig.xml beside a bad
        // FeaturesConfig.xml show that the good file isn't saved alone.
        static const std::vector<ArchiveCase> cases{
            {"Valid", [] { return MakeZip({{"DefsConfig.xml", Doc("7")}}); }, true, ""},
            {"BadXml", [] { return MakeZip({{"DefsConfig.xml", "<root value=\"7\">"}}); }, false,
             "processing new configs failed: Main = ParsingFailed"},
            {"NoRoot", [] { return MakeZip({{"DefsConfig.xml", Doc("7")}, {"FeaturesConfig.xml", "<config value=\"7\"/>"}}); }, false,
             "processing new configs failed: Main = ProcessingFailed"},
            {"BreaksItsSchema", [] { return MakeZip({{"DefsConfig.xml", Doc("seven")}}); }, false,
             "Failed to validate config: 'DefsConfig.xml'"},
            {"NoSchemaResource", [] { return MakeZip({{"DefsConfig.xml", Doc("7")}, {"FeaturesConfig.xml", Doc("seven")}}); }, true, ""},
            {"LoadReportsFalse", [] { return MakeZip({{"DefsConfig.xml", Doc("7")}, {"FeaturesConfig.xml", "<root fail=\"1\"/>"}}); }, false,
             "Failed to parse config: 'FeaturesConfig.xml'"},
            {"LoadThrows", [] { return MakeZip({{"DefsConfig.xml", Doc("7")}, {"FeaturesConfig.xml", "<root throw=\"1\"/>"}}); }, false,
             "Failed to process config pack: 'Main'"},
            {"Truncated", [] { return Truncated(MakeZip({{"DefsConfig.xml", "<root value=\"7\" pad=\"" + big + "\"/>"}})); },
             false, "Failed to process config pack: 'http://127.0.0.1"},
            {"Corrupt",
             [] { return Corrupted(MakeZip({{"DefsConfig.xml", "<root value=\"7\" pad=\"" + big + "\"/>"}}), "DefsConfig.xml"); },
             false, "Failed to process config pack: 'http://127.0.0.1"},
            {"NoArchive", [] { return std::string("plain text"); }, false, "Failed to process config pack: 'http://127.0.0.1"},
            {"NothingWanted", [] { return MakeZip({{"notes/readme.txt", "hello"}, {"._DefsConfig.xml", "junk"}}); }, true, ""},
            {"LacksABuiltInFile", [] { return MakeZip({{"FeaturesConfig.xml", Doc("8")}}); }, true, ""},
            {"DeclaresFourGiB", [] { return Declaring(MakeZip({{"DefsConfig.xml", Doc("7")}}), 0xFFFFFFF0u); }, false,
             "Failed to process config pack: 'http://127.0.0.1"},
            {"DeflateBomb", bomb, false, "inflates to more than 64 MiB"},
            {"BombWithASmallHeader", [bomb] { return Declaring(bomb(), 1000); }, false, "inflates to more than 64 MiB"},
            {"TooManyEntries", [] { return WithEntries(engine::InputLimits::MaxArchiveEntries + 1); }, false,
             "entries, more than 10000"},
            {"NamesThatClimb",
             [] { return MakeZip({{"../DefsConfig.xml", Doc("7")}, {"..\\..\\FeaturesConfig.xml", Doc("8")}, {"a/../..", "x"}}); },
             true, ""},
        };
        return cases;
    }
};

TEST_P(PackArchiveTest, ArchivesAreTakenOrRefusedAsAWhole) {
    const ArchiveCase& c = Cases()[static_cast<size_t>(GetParam())];
    _cdn.Serve(Link(Pack::Main), c.archive());
    Loader& loader = MakeLoader();
    testlog::LogCapture log;
    // RunCycle returns true for refused archives too; it says that the cycle finished, and the
    // loader's own flag says whether it succeeded.
    ASSERT_TRUE(RunCycle()) << c.name;
    EXPECT_EQ(loader.IsLatestDownloadSuccess(), c.succeeds) << c.name;
    // The index is written even when the pack holds no wanted file, as in NothingWanted, so its
    // presence follows the success of the cycle and not the number of files.
    EXPECT_EQ(DataExists("configs.xml"), c.succeeds) << c.name;
    if (*c.logged) {
        EXPECT_TRUE(log.Contains(c.logged)) << c.name << "\n" << log.Text();
    }
    // A refused archive leaves no trace: neither file is on disk and the loader still gives "0",
    // not the archive's 7.
    if (!c.succeeds) {
        EXPECT_FALSE(DataExists("DefsConfig.xml")) << c.name;
        EXPECT_FALSE(DataExists("FeaturesConfig.xml")) << c.name;
        EXPECT_EQ(loader.GetLatest<DefsConfig>()->Value, "0") << c.name;
    }
}

// gtest accepts only letters, digits and underscores in these names and needs them unique, which
// binds the name column of the table.
INSTANTIATE_TEST_SUITE_P(Cases, PackArchiveTest, ::testing::Range(0, static_cast<int>(PackArchiveTest::Cases().size())),
                         [](const auto& info) { return std::string(PackArchiveTest::Cases()[static_cast<size_t>(info.param)].name); });

// Folders in an entry name are dropped, with both slash and backslash as separators, so the files
// land directly in the data folder and nothing appears in its parent.
TEST_F(PackFixture, EntryNamesNeverLeaveTheConfigurationFolder) {
    _cdn.Serve(Link(Pack::Main), MakeZip({{"../DefsConfig.xml", Doc("7")}, {"..\\..\\FeaturesConfig.xml", Doc("8")}}));
    Loader& loader = MakeLoader();
    ASSERT_TRUE(RunCycle());
    EXPECT_EQ(ReadData("DefsConfig.xml"), Doc("7"));
    EXPECT_EQ(ReadData("FeaturesConfig.xml"), Doc("8"));
    EXPECT_FALSE(std::filesystem::exists(DataDir().parent_path() / "DefsConfig.xml"));
    EXPECT_EQ(loader.GetLatest<FeaturesConfig>()->Value, "8");

    using QF::Configs::Impl::DisposableZipFile;
    // A name that ends in a separator, or whose last part is a dot or two dots, has no file name
    // and gives an empty string.
    for (const char* refused : {"", "..", ".", "a/..", "a\\", "dir/"}) EXPECT_EQ(DisposableZipFile::FileNameOf(refused), "") << refused;
    EXPECT_EQ(DisposableZipFile::FileNameOf("/abs/x/DefsConfig.xml"), "DefsConfig.xml");
}

// The first entry in archive order wins. The second is left out with a log line, and the cycle
// still counts as a success.
TEST_F(PackFixture, OfTwoEntriesWithOneFileNameTheFirstIsKept) {
    _cdn.Serve(Link(Pack::Main), MakeZip({{"a/DefsConfig.xml", Doc("7")}, {"b/DefsConfig.xml", Doc("8")}}));
    Loader& loader = MakeLoader();
    testlog::LogCapture log;
    ASSERT_TRUE(RunCycle());
    EXPECT_TRUE(loader.IsLatestDownloadSuccess());
    EXPECT_TRUE(log.Contains("holds 'DefsConfig.xml' more than once; 'b/DefsConfig.xml' is left out")) << log.Text();
    EXPECT_EQ(ReadData("DefsConfig.xml"), Doc("7"));
    EXPECT_EQ(loader.GetLatest<DefsConfig>()->Value, "7");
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
        // Hands each task its archive bytes directly, so no download takes part in the timing.
        fresh->CreateTask(pack)->ArchiveReady(std::vector<uint8_t>(zip.begin(), zip.end()), "cdn/" + name);
    }
    // Both are set by the merge callback on another thread and read below once GetResult has a
    // value.
    std::thread::id mergedOn;
    bool merged = false;
    auto processor = std::make_shared<Processor>(fresh, [&](const Queue::Result& result) {
        mergedOn = std::this_thread::get_id();
        merged = result.Success;
    });
    processor->ScheduleOnBackgroundThread();

    std::vector<double> stepTimes;
    const double start = GetEngine().Time().unscaledTime;
    // The rule is about the engine's (fixed) frame time, so the frames run as long
    // as the worker needs; the real-time cap only ends a run that hangs.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!processor->GetResult() && std::chrono::steady_clock::now() < giveUp) {
        Step();
        // Taken after the frame has advanced and just before the main-thread call. A status that
        // leaves a main-thread state across that call marks one step. Changes out of other states
        // are ignored, since the worker can make them at any moment.
        std::vector<QF::Configs::ConfigsPackProcessStatus> before;
        for (const auto& [pack, task] : fresh->Tasks()) before.push_back(task->GetStatus());
        processor->ProcessOnMainThread();
        for (size_t i = 0; i < before.size(); ++i)
            if (IsMainThreadStatus(before[i]) && fresh->Tasks()[i].second->GetStatus() != before[i])
                stepTimes.push_back(GetEngine().Time().unscaledTime);
        // Gives the worker real time to run between frames, which otherwise pass much faster than
        // its work.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(processor->GetResult());
    EXPECT_TRUE(processor->GetResult()->Success);
    EXPECT_TRUE(merged);
    EXPECT_NE(mergedOn, std::this_thread::get_id());
    // Seven packs make fourteen main-thread steps in all. With the bound below, the first comes at
    // least 0.33 s after the start and the fourteenth at least 4.62 s after it.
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
