#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::FileSystem;

class IoTest : public testkit::EngineFixture {};

TEST_F(IoTest, PreferencesSurviveANewEngineOverTheSameFolder) {
    auto& prefs = GetEngine().Prefs();
    prefs.SetString("name", "Chef");
    prefs.SetInt("level", 12);
    prefs.SetFloat("volume", 0.25f);
    prefs.SetString("gone", "x");
    prefs.DeleteKey("gone");
    ASSERT_TRUE(prefs.Save());
    RecreateEngine();
    auto& again = GetEngine().Prefs();
    EXPECT_EQ(again.GetString("name"), "Chef");
    EXPECT_EQ(again.GetInt("level"), 12);
    EXPECT_EQ(again.GetFloat("volume"), 0.25f);
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.GetInt("name", -1), -1);  // a string is no int
}

TEST_F(IoTest, PreferencesIgnoreALeftoverTemporaryFile) {
    GetEngine().Prefs().SetString("k", "good");
    ASSERT_TRUE(GetEngine().Prefs().Save());
    // An interrupted write leaves its temporary file behind, never a half file.
    ASSERT_TRUE(FileSystem::WriteAllText(DataDir() / "prefs.json.writing", "{\"k\":{\"t\":\"s\",\"v\":\"ha"));
    RecreateEngine();
    EXPECT_EQ(GetEngine().Prefs().GetString("k"), "good");
    GetEngine().Prefs().DeleteAll();
    ASSERT_TRUE(GetEngine().Prefs().Save());
    RecreateEngine();
    EXPECT_FALSE(GetEngine().Prefs().HasKey("k"));
}

// A save whose write fails at any step (the disk full at the sync, a delayed
// error reported by close, a failed rename) reports it, logs the step, and
// leaves the previous file whole; the values stay pending and the next save
// writes them.
TEST_F(IoTest, AFailedPreferencesWriteKeepsThePreviousFileAndIsLogged) {
    struct Case {
        const char* step;
        int error;
    };
    for (const Case c : {Case{"open", EACCES}, Case{"write", ENOSPC}, Case{"flush", EIO}, Case{"close", EIO},
                         Case{"rename", EXDEV}}) {
        SCOPED_TRACE(c.step);
        auto& prefs = GetEngine().Prefs();
        prefs.SetString("k", "old");
        ASSERT_TRUE(prefs.Save());
        const auto before = FileSystem::ReadAllText(DataDir() / "prefs.json");
        ASSERT_TRUE(before);

        prefs.SetString("k", "new");
        FileSystem::SetFaultHookForTests([&](std::string_view step, const std::filesystem::path&) {
            return step == c.step ? c.error : 0;
        });
        testing::internal::CaptureStderr();
        const bool saved = prefs.Save();
        const std::string logged = testing::internal::GetCapturedStderr();
        FileSystem::SetFaultHookForTests(nullptr);

        EXPECT_FALSE(saved);
        EXPECT_NE(logged.find("prefs.json' failed at " + std::string(c.step) + ": " + std::strerror(c.error)),
                  std::string::npos)
            << logged;
        EXPECT_EQ(FileSystem::ReadAllText(DataDir() / "prefs.json"), before);
        EXPECT_FALSE(FileSystem::Exists(DataDir() / "prefs.json.writing"));
        ASSERT_TRUE(prefs.Save());
        RecreateEngine();
        EXPECT_EQ(GetEngine().Prefs().GetString("k"), "new");
    }
}

// The program routes the report of a failed write into its own log.
TEST_F(IoTest, AFailedWriteIsReportedWhereTheProgramAsks) {
    std::vector<std::string> reported;
    FileSystem::SetErrorReport([&](const std::string& line) { reported.push_back(line); });
    FileSystem::SetFaultHookForTests([](std::string_view step, const std::filesystem::path&) { return step == "close" ? EIO : 0; });
    EXPECT_FALSE(FileSystem::WriteAllTextAtomic(DataDir() / "prefs.json", "{}"));
    FileSystem::SetFaultHookForTests(nullptr);
    FileSystem::SetErrorReport(nullptr);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("prefs.json' failed at close: " + std::string(std::strerror(EIO))), std::string::npos)
        << reported[0];
}

// A stored file nested far deeper than any preferences need would overflow the
// stack of a recursive reader: it is refused and the program starts without it.
TEST_F(IoTest, PreferencesNestedTooDeepAreRefusedNotFollowed) {
    const auto file = DataDir() / "deep-prefs.json";
    ASSERT_TRUE(FileSystem::WriteAllText(file, "{\"k\":" + std::string(100000, '[') + std::string(100000, ']') + "}"));
    engine::Preferences prefs(file);
    EXPECT_FALSE(prefs.HasKey("k"));
    prefs.SetString("k", "fresh");
    EXPECT_EQ(prefs.GetString("k"), "fresh");
}

TEST_F(IoTest, PreferencesSavedOnQuit) {
    GetEngine().Prefs().SetInt("coins", 5);
    GetEngine().Shutdown();
    RecreateEngine();
    EXPECT_EQ(GetEngine().Prefs().GetInt("coins"), 5);
}

TEST_F(IoTest, ReplaceKeepsThePreviousFileAsBackup) {
    const auto target = DataDir() / "save.json";
    const auto temp = DataDir() / "save.json.tmp";
    const auto backup = DataDir() / "save.json.bac";
    ASSERT_TRUE(FileSystem::WriteAllText(temp, "first"));
    ASSERT_TRUE(FileSystem::Replace(temp, target, backup));
    EXPECT_EQ(FileSystem::ReadAllText(target), "first");
    EXPECT_FALSE(FileSystem::Exists(backup));
    ASSERT_TRUE(FileSystem::WriteAllText(temp, "second"));
    ASSERT_TRUE(FileSystem::Replace(temp, target, backup));
    EXPECT_EQ(FileSystem::ReadAllText(target), "second");
    EXPECT_EQ(FileSystem::ReadAllText(backup), "first");
    EXPECT_FALSE(FileSystem::Exists(temp));
    EXPECT_FALSE(FileSystem::Replace(temp, target, backup));  // no source
    EXPECT_EQ(FileSystem::ReadAllText(target), "second");
}

TEST_F(IoTest, FilesAndFolders) {
    const auto dir = DataDir() / "a" / "b";
    ASSERT_TRUE(FileSystem::WriteAllText(dir / "x.txt", "héllo"));
    EXPECT_EQ(FileSystem::ReadAllText(dir / "x.txt"), "héllo");
    EXPECT_EQ(FileSystem::FileSize(dir / "x.txt"), 6);
    ASSERT_TRUE(FileSystem::Copy(dir / "x.txt", dir / "y.txt", false));
    EXPECT_FALSE(FileSystem::Copy(dir / "x.txt", dir / "y.txt", false));
    ASSERT_TRUE(FileSystem::Move(dir / "y.txt", DataDir() / "z.txt"));
    EXPECT_EQ(FileSystem::ListFiles(dir).size(), 1u);
    EXPECT_TRUE(FileSystem::FreeDiskSpace(DataDir()).value_or(0) > 0);
    EXPECT_TRUE(FileSystem::DeleteDirectory(DataDir() / "a"));
    EXPECT_FALSE(FileSystem::DirectoryExists(dir));
    EXPECT_FALSE(FileSystem::ReadAllText(dir / "x.txt").has_value());
}

TEST_F(IoTest, ResourcesLoadByPathWithoutExtension) {
    const auto root = DataDir() / "res";
    ASSERT_TRUE(FileSystem::WriteAllText(root / "Configs" / "Main" / "DefsConfig.xml", "<root/>"));
    engine::Resources::SetRoot(root);
    EXPECT_EQ(engine::Resources::LoadText("Configs/Main/DefsConfig"), "<root/>");
    EXPECT_FALSE(engine::Resources::LoadText("Configs/Main/Missing").has_value());
    EXPECT_FALSE(engine::Resources::LoadText("../res/Configs/Main/DefsConfig").has_value());
}

TEST_F(IoTest, DeviceIdIsKeptAcrossRuns) {
    const std::string id = GetEngine().Device().UniqueIdentifier();
    EXPECT_FALSE(id.empty());
    RecreateEngine();
    EXPECT_EQ(GetEngine().Device().UniqueIdentifier(), id);
    EXPECT_GT(GetEngine().Device().SystemMemorySizeMb(), 0);
}

// A link planted at a writer's temporary file, pointing out of the data folder:
// the temporary file is made new in its place, the file it points to is left
// alone, and the document is written.
TEST_F(IoTest, AWriterReplacesALinkPlantedAtItsTemporaryFileNeverFollowsIt) {
    const std::filesystem::path outside = DataDir().parent_path() / (DataDir().filename().string() + "-outside");
    std::filesystem::remove_all(outside);
    std::filesystem::create_directories(outside);
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::function<bool()> write;
    };
    const Case cases[] = {
        {"preferences", DataDir() / "prefs.json",
         [&] {
             GetEngine().Prefs().SetString("k", "written");
             return GetEngine().Prefs().Save();
         }},
        {"analytics state", DataDir() / "Analytics" / "state.json",
         [&] { return FileSystem::WriteAllTextAtomic(DataDir() / "Analytics" / "state.json", "{\"k\":\"written\"}"); }},
    };
    for (const Case& c : cases) {
        std::filesystem::path temporary = c.file;
        temporary += ".writing";
        std::filesystem::create_directories(c.file.parent_path());
        const std::filesystem::path target = outside / (std::string(c.name) + ".txt");
        ASSERT_TRUE(FileSystem::WriteAllText(target, "not the game's"));
        std::filesystem::create_symlink(target, temporary);
        EXPECT_TRUE(c.write()) << c.name;
        EXPECT_EQ(FileSystem::ReadAllText(target), "not the game's") << c.name;
        EXPECT_NE(FileSystem::ReadAllText(c.file).value_or("").find("written"), std::string::npos) << c.name;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary))) << c.name;
    }
    // A link left dangling is no different.
    std::filesystem::create_symlink(outside / "none.txt", DataDir() / "x.json.writing");
    EXPECT_TRUE(FileSystem::WriteAllTextAtomic(DataDir() / "x.json", "{}"));
    EXPECT_FALSE(std::filesystem::exists(outside / "none.txt"));
    std::filesystem::remove_all(outside);
}

// A folder of the data folder replaced by a link to a folder outside it: no
// writer follows it out (the file is not written, nor a folder made there);
// the rest of the data folder is written as ever.
TEST_F(IoTest, NoWriteFollowsAFolderLinkOutOfTheDataFolder) {
    const std::filesystem::path outside = DataDir().parent_path() / (DataDir().filename().string() + "-elsewhere");
    std::filesystem::remove_all(outside);
    std::filesystem::create_directories(outside);
    std::filesystem::create_symlink(outside, DataDir() / "Analytics");
    EXPECT_FALSE(FileSystem::WriteAllTextAtomic(DataDir() / "Analytics" / "state.json", "{}"));
    EXPECT_FALSE(FileSystem::WriteAllTextAtomic(DataDir() / "Analytics" / "Queue" / "1.json", "{}"));
    EXPECT_TRUE(std::filesystem::is_empty(outside));
    EXPECT_FALSE(FileSystem::StaysInDataRoot(DataDir() / "Analytics" / "state.json"));
    // Inside the data folder, and outside it where the program names a file there itself.
    EXPECT_TRUE(FileSystem::WriteAllTextAtomic(DataDir() / "Other" / "state.json", "{}"));
    EXPECT_TRUE(FileSystem::WriteAllTextAtomic(outside / "own.json", "{}"));
    std::filesystem::remove(DataDir() / "Analytics");
    std::filesystem::remove_all(outside);
}

// Every change under the data folder checks where its path leads: through a
// folder replaced by a link to a folder outside, no operation touches a file
// there, and each says so in one line naming the path. A link met inside a
// folder being removed goes itself; what it points to stays.
TEST_F(IoTest, NoChangeFollowsALinkOutOfTheDataFolder) {
    namespace fs = std::filesystem;
    testkit::TempDir outside;
    ASSERT_TRUE(FileSystem::WriteAllText(outside / "keep.txt", "not the game's"));
    ASSERT_TRUE(FileSystem::WriteAllText(outside / "sub" / "deep.txt", "not the game's"));
    fs::create_symlink(outside.Path(), DataDir() / "linked");
    const fs::path linked = DataDir() / "linked";
    ASSERT_TRUE(FileSystem::WriteAllText(DataDir() / "mine.txt", "mine"));
    std::vector<std::string> reported;
    FileSystem::SetErrorReport([&](const std::string& line) { reported.push_back(line); });
    struct Case {
        const char* name;
        fs::path path;  // named in the line
        std::function<bool()> change;
    };
    const Case cases[] = {
        {"remove", linked / "keep.txt", [&] { return FileSystem::Delete(linked / "keep.txt"); }},
        {"remove folder", linked / "sub", [&] { return FileSystem::DeleteDirectory(linked / "sub"); }},
        {"move out", linked / "keep.txt", [&] { return FileSystem::Move(linked / "keep.txt", DataDir() / "taken.txt"); }},
        {"move in", linked / "mine.txt", [&] { return FileSystem::Move(DataDir() / "mine.txt", linked / "mine.txt"); }},
        {"replace", linked / "keep.txt",
         [&] { return FileSystem::Replace(DataDir() / "mine.txt", linked / "keep.txt", DataDir() / "mine.bak"); }},
        {"write", linked / "new.txt", [&] { return FileSystem::WriteAllText(linked / "new.txt", "x"); }},
        {"copy", linked / "keep.txt", [&] { return FileSystem::Copy(DataDir() / "mine.txt", linked / "keep.txt", true); }},
        {"make folder", linked / "made", [&] { return FileSystem::CreateDirectory(linked / "made"); }},
        {"new file", linked / "new.bin", [&] { return FileSystem::CreateNewFile(linked / "new.bin") >= 0; }},
    };
    for (const Case& c : cases) {
        reported.clear();
        EXPECT_FALSE(c.change()) << c.name;
        ASSERT_EQ(reported.size(), 1u) << c.name;
        EXPECT_NE(reported[0].find("'" + c.path.string() + "' lies through a link outside the data folder"), std::string::npos)
            << reported[0];
    }
    // A link at the file itself leads a write out as well; a rename replaces it.
    fs::create_symlink(outside / "keep.txt", DataDir() / "planted.txt");
    reported.clear();
    EXPECT_FALSE(FileSystem::WriteAllText(DataDir() / "planted.txt", "x"));
    EXPECT_EQ(reported.size(), 1u);
    FileSystem::SetErrorReport(nullptr);

    // Removing a folder of the data folder removes the links in it, not their targets.
    ASSERT_TRUE(FileSystem::WriteAllText(DataDir() / "cache" / "own.txt", "mine"));
    fs::create_symlink(outside.Path(), DataDir() / "cache" / "folder-link");
    fs::create_symlink(outside / "keep.txt", DataDir() / "cache" / "file-link");
    EXPECT_TRUE(FileSystem::DeleteDirectory(DataDir() / "cache"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(DataDir() / "cache")));
    // And a link given to be removed goes itself.
    EXPECT_TRUE(FileSystem::DeleteDirectory(linked));
    EXPECT_FALSE(fs::exists(fs::symlink_status(linked)));

    EXPECT_EQ(FileSystem::ReadAllText(outside / "keep.txt"), "not the game's");
    EXPECT_EQ(FileSystem::ReadAllText(outside / "sub" / "deep.txt"), "not the game's");
    size_t entries = 0;
    for (const auto& entry : fs::recursive_directory_iterator(outside.Path())) entries += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 2u);
    EXPECT_EQ(FileSystem::ReadAllText(DataDir() / "mine.txt"), "mine");
}

}  // namespace
