#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>

#include "engine/io/FileSystem.h"
#include "tests/core/SaveTestSupport.h"

namespace {
using namespace savetest;
using Dozered::Core::State::GameStateLogger;

// Counts the durable writes (the flush step of an atomic write) of each file
// while it lives.
class FlushCounter {
public:
    FlushCounter() {
        engine::FileSystem::SetFaultHookForTests([this](std::string_view step, const std::filesystem::path& file) {
            if (step == "flush") {
                std::lock_guard lock(_mutex);
                ++_flushes[file.filename().string()];
            }
            return 0;
        });
    }
    ~FlushCounter() { engine::FileSystem::SetFaultHookForTests(nullptr); }
    int Of(const std::string& name) {
        std::lock_guard lock(_mutex);
        return _flushes[name];
    }

private:
    std::mutex _mutex;
    std::map<std::string, int> _flushes;
};

class SavePreferencesWriteTest : public SaveFixture {};

// A save of both documents writes the preferences once (the marks that the
// writes started), not once for each mark and outcome; the outcomes reach the
// file with the next write of the preferences.
TEST_F(SavePreferencesWriteTest, ASaveWritesThePreferencesOnce) {
    Start();
    Note().Global().Counter = 1;
    {
        FlushCounter flushes;
        ASSERT_TRUE(State().Save(true));
        EXPECT_EQ(flushes.Of("prefs.json"), 1);
        EXPECT_LE(flushes.Of("save.json"), 1);
        EXPECT_LE(flushes.Of("localSave.json"), 1);
    }
    EXPECT_EQ(SaveResult("save.json"), "success");
    EXPECT_EQ(SaveResult("localSave.json"), "success");
    const std::string marks = Read("prefs.json");
    EXPECT_NE(marks.find("save.json_latest_result"), std::string::npos) << marks;
    EXPECT_EQ(marks.find("success"), std::string::npos) << marks;

    ASSERT_TRUE(GetEngine().Prefs().Save());  // as the quit does
    EXPECT_NE(Read("prefs.json").find("success"), std::string::npos);
}

}  // namespace
