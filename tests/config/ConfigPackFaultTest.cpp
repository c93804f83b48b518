#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/files/FileUtils.h"
#include "tests/config/PackTestSupport.h"
#include "tests/foundation/FileFaults.h"
#include "tests/foundation/LogCapture.h"

namespace packtest {
namespace {

namespace fs = std::filesystem;
using QF::Utils::FileUtils;
using Entries = std::vector<std::pair<std::string, std::string>>;
using testfiles::FaultPlan;

// The little-endian 32-bit field at `at`.
void Put32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// An archive of one small entry whose headers claim it inflates to about 4 GiB.
std::string LyingArchive() {
    std::string bytes = MakeZip({{"DefsConfig.xml", Doc("1")}});
    Put32(bytes, 22, 0xFFFFFFFEu);  // local header: uncompressed size
    const size_t central = bytes.find("PK\x01\x02");
    Put32(bytes, central + 24, 0xFFFFFFFEu);
    return bytes;
}

class ConfigPackFaultTest : public PackFixture {
protected:
    void ServeAll(const std::string& value) {
        ServePack(Pack::Main, {{"DefsConfig.xml", Doc(value)}, {"FeaturesConfig.xml", Doc("f" + value)}});
        ServePack(Pack::Balance, {{"KitchenConfig.xml", Doc("k" + value)}});
        ServePack(Pack::Version, {{"VersionConfig.xml", Doc("v" + value)}});
    }
    bool Cycle() {
        _loader->ResetLastLoadTime();
        return RunCycle();
    }
    // The values a fresh start reads, one text for the whole set.
    std::string ValuesOnStart() {
        Loader& loader = MakeLoader();
        return loader.GetLatest<DefsConfig>()->Value + "," + loader.GetLatest<FeaturesConfig>()->Value + "," +
               loader.GetLatest<KitchenConfig>()->Value + "," + loader.GetLatest<VersionConfig>()->Value;
    }
};

TEST_F(ConfigPackFaultTest, AHostilePackFailsTheCycleAndKeepsTheLastGoodSet) {
    ServeAll("1");
    MakeLoader();
    ASSERT_TRUE(Cycle());
    const std::string index = ReadData("configs.xml");
    _cdn.Serve(Link(Pack::Main), LyingArchive());
    testlog::LogCapture log;
    ASSERT_TRUE(Cycle());
    EXPECT_FALSE(_loader->IsLatestDownloadSuccess());
    EXPECT_TRUE(log.Contains("Failed to process config pack")) << log.Text();
    EXPECT_TRUE(log.Contains("inflates to more than")) << log.Text();
    EXPECT_EQ(ReadData("configs.xml"), index);
    EXPECT_EQ(_loader->GetLatest<DefsConfig>()->Value, "1");
}

TEST_F(ConfigPackFaultTest, ARepeatedFileNameKeepsTheFirstAndTheCycleSaves) {
    ServePack(Pack::Main, {{"a/DefsConfig.xml", Doc("11")}, {"b/DefsConfig.xml", Doc("22")}});
    Loader& loader = MakeLoader();
    testlog::LogCapture log;
    ASSERT_TRUE(Cycle());
    EXPECT_TRUE(loader.IsLatestDownloadSuccess()) << log.Text();
    EXPECT_TRUE(log.Contains("holds 'DefsConfig.xml' more than once; 'b/DefsConfig.xml' is left out")) << log.Text();
    EXPECT_EQ(log.Count("Replace file"), 0) << log.Text();
    EXPECT_EQ(loader.GetLatest<DefsConfig>()->Value, "11");
    EXPECT_EQ(ReadData("DefsConfig.xml"), Doc("11"));
}

// A pack holding a file that is no XML is refused with a line that says why,
// and the last good set stays in force.
TEST_F(ConfigPackFaultTest, APackWithAMalformedFileIsRefusedWhole) {
    ServeAll("1");
    MakeLoader();
    ASSERT_TRUE(Cycle());
    ServeAll("2");
    ServePack(Pack::Main, {{"DefsConfig.xml", "<root value=\"2\">"}, {"FeaturesConfig.xml", Doc("f2")}});
    testlog::LogCapture log;
    ASSERT_TRUE(Cycle());
    EXPECT_FALSE(_loader->IsLatestDownloadSuccess());
    for (const char* line : {"the file 'DefsConfig.xml' of the pack '", "' is not well-formed XML: ", "DefsConfig.xml"})
        EXPECT_TRUE(log.Contains(line)) << log.Text();
    EXPECT_EQ(ValuesOnStart(), "1,f1,k1,v1");
}

// A pack replaces only the files it holds: one that holds none of its files,
// or lacks some, finishes, the cycle saves the other packs, and each file the
// pack lacks keeps its last good saved copy.
TEST_F(ConfigPackFaultTest, APackReplacesOnlyTheFilesItHolds) {
    struct Case {
        const char* name;
        Entries main;
        const char* values;
    };
    // In turn, on the set each case leaves.
    const std::vector<Case> cases{
        {"empty", {{"Main/", ""}}, "1,f1,k2,v2"},
        {"lacking", {{"FeaturesConfig.xml", Doc("f2")}}, "1,f2,k2,v2"},
    };
    ServeAll("1");
    MakeLoader();
    ASSERT_TRUE(Cycle());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServeAll("2");
        ServePack(Pack::Main, c.main);
        ASSERT_TRUE(Cycle());
        EXPECT_TRUE(_loader->IsLatestDownloadSuccess());
        EXPECT_EQ(ValuesOnStart(), c.values);
    }
}

// The index swaps in with the files it lists: when it can't be written the
// previous index, its backup and the files it lists (with their backups) stay, the cycle reports
// failure, and the next cycle saves.
TEST_F(ConfigPackFaultTest, AFailedIndexWriteKeepsTheSavedSet) {
    ServeAll("1");
    MakeLoader();
    ASSERT_TRUE(Cycle());
    ASSERT_TRUE(Cycle());
    const std::string index = ReadData("configs.xml");
    const std::string indexBackup = ReadData("configs.xml.bac");
    for (const char* failing : {"open", "write", "flush", "close", "replace"}) {
        SCOPED_TRACE(failing);
        ServeAll("2");
        FileUtils::SetFaultHookForTests([failing](std::string_view step, const std::string& path) {
            const bool index = fs::path(path).filename().string().starts_with("configs.xml");
            return index && step == failing ? EIO : 0;
        });
        testlog::LogCapture log;
        ASSERT_TRUE(Cycle());
        FileUtils::SetFaultHookForTests(nullptr);
        EXPECT_FALSE(_loader->IsLatestDownloadSuccess());
        EXPECT_TRUE(log.Contains("configs.xml")) << log.Text();
        EXPECT_EQ(ReadData("configs.xml"), index);
        EXPECT_EQ(ReadData("configs.xml.bac"), indexBackup);
        EXPECT_EQ(ReadData("DefsConfig.xml"), Doc("1"));
        // A file put back after the swap keeps its backup copy.
        EXPECT_EQ(ReadData("DefsConfig.xml.bac"), Doc("1"));
        EXPECT_EQ(_loader->GetLatest<DefsConfig>()->Value, "1");
        EXPECT_EQ(ValuesOnStart(), "1,f1,k1,v1");
    }
    ASSERT_TRUE(Cycle());
    EXPECT_TRUE(_loader->IsLatestDownloadSuccess());
    EXPECT_EQ(ValuesOnStart(), "2,f2,k2,v2");
}

// Whichever file step of a cycle fails, and however, the next start reads one
// whole set: the previous one or the new one.
TEST_F(ConfigPackFaultTest, EveryFailedStepOfACycleLeavesOneWholeSet) {
    ServeAll("1");
    MakeLoader();
    ASSERT_TRUE(Cycle());
    ASSERT_TRUE(Cycle());
    const fs::path snapshot = DataDir().parent_path() / (DataDir().filename().string() + "-snapshot");
    fs::remove_all(snapshot);
    fs::copy(DataDir(), snapshot, fs::copy_options::recursive);
    const auto restore = [&] {
        _loader.reset();
        for (const auto& entry : fs::directory_iterator(DataDir())) fs::remove_all(entry.path());
        fs::copy(snapshot, DataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    };

    ServeAll("2");
    int steps = 0;
    {
        MakeLoader();
        FaultPlan counting;
        ASSERT_TRUE(Cycle());
        steps = counting.Steps();
    }
    ASSERT_GT(steps, 10);
    RecordProperty("file_steps", steps);  // each of them fails once below
    for (int failAt = 1; failAt <= steps; ++failAt) {
        SCOPED_TRACE("step " + std::to_string(failAt));
        restore();
        MakeLoader();
        {
            FaultPlan plan(failAt, FaultPlan::ErrorFor(failAt));
            ASSERT_TRUE(Cycle());
        }
        const bool success = _loader->IsLatestDownloadSuccess();
        const std::string values = ValuesOnStart();
        EXPECT_TRUE(values == "1,f1,k1,v1" || values == "2,f2,k2,v2") << values;
        if (!success) {
            EXPECT_EQ(values, "1,f1,k1,v1");
            // The next cycle repairs it.
            ASSERT_TRUE(Cycle());
            EXPECT_TRUE(_loader->IsLatestDownloadSuccess());
            EXPECT_EQ(ValuesOnStart(), "2,f2,k2,v2");
        }
    }
    fs::remove_all(snapshot);
}

}  // namespace
}  // namespace packtest
