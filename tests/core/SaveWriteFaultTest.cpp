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

}  // namespace
