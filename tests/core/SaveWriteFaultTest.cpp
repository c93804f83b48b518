#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/core/SaveTestSupport.h"
#include "tests/foundation/FileFaults.h"

namespace {
using namespace savetest;
using testfiles::FaultPlan;
namespace fs = std::filesystem;

class SaveWriteFaultTest : public SaveFixture {
protected:
    // The counter a start reads from the folder.
    int CounterOnStart() {
        Start();
        return Note().Global().Counter;
    }
    // True when the file holds a whole JSON document.
    bool Whole(const std::string& name) const {
        if (!Exists(name)) return false;
        return nlohmann::json::accept(Read(name));
    }
};

// Whichever file step of a save fails, and however, the next start reads the
// previous or the new state, and each document keeps a readable backup.
TEST_F(SaveWriteFaultTest, EveryFailedStepOfASaveLeavesAWholeState) {
    Start();
    Note().Global().Counter = 1;
    ASSERT_TRUE(State().Save(true));
    ASSERT_TRUE(State().Save(true));
    const fs::path snapshot = DataDir().parent_path() / (DataDir().filename().string() + "-snapshot");
    fs::remove_all(snapshot);
    fs::copy(DataDir(), snapshot, fs::copy_options::recursive);
    const auto restore = [&] {
        GameState::DestroyInstanceForTests();
        for (const auto& entry : fs::directory_iterator(DataDir())) fs::remove_all(entry.path());
        fs::copy(snapshot, DataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    };

    int steps = 0;
    {
        ASSERT_EQ(CounterOnStart(), 1);
        Note().Global().Counter = 2;
        FaultPlan counting;
        ASSERT_TRUE(State().Save(true));
        steps = counting.Steps();
    }
    ASSERT_GT(steps, 4);
    RecordProperty("file_steps", steps);  // each of them fails once below
    for (int failAt = 1; failAt <= steps; ++failAt) {
        SCOPED_TRACE("step " + std::to_string(failAt));
        restore();
        ASSERT_EQ(CounterOnStart(), 1);
        Note().Global().Counter = 2;
        {
            FaultPlan plan(failAt, FaultPlan::ErrorFor(failAt));
            State().Save(true);
        }
        for (const char* name : {"save.json", "save.json.bac", "localSave.json", "localSave.json.bac"})
            EXPECT_TRUE(Whole(name)) << name;
        const int counter = CounterOnStart();
        EXPECT_TRUE(counter == 1 || counter == 2) << counter;
    }
    fs::remove_all(snapshot);
}

// A link planted where a save puts its temporary file, pointing out of the data
// folder: the save makes its temporary file new in the link's place, the file
// the link points to stays as it was, and the save is written.
TEST_F(SaveWriteFaultTest, ALinkPlantedAtATemporaryFileIsReplacedNeverFollowed) {
    Start();
    Note().Global().Counter = 1;
    ASSERT_TRUE(State().Save(true));
    const fs::path outside = DataDir().parent_path() / (DataDir().filename().string() + "-outside");
    fs::remove_all(outside);
    fs::create_directories(outside);
    for (const std::string name : {"save.json.tmp", "localSave.json.tmp"}) {
        WriteFile(outside / name, "not the game's");
        fs::remove(PathOf(name));
        fs::create_symlink(outside / name, PathOf(name));
    }
    Note().Global().Counter = 2;
    ASSERT_TRUE(State().Save(true));
    for (const std::string name : {"save.json.tmp", "localSave.json.tmp"}) {
        EXPECT_EQ(ReadFile(outside / name), "not the game's") << name;
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(PathOf(name)))) << name;
    }
    EXPECT_TRUE(Whole("save.json"));
    EXPECT_TRUE(Whole("localSave.json"));
    EXPECT_EQ(CounterOnStart(), 2);
    fs::remove_all(outside);
}

}  // namespace
