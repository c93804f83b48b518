/*
 * Sends messages through the log's public calls and compares what arrives in the log file, on the
 * console or in both. The fixture sets the sink's clock, so the file name and the times in the
 * text are known beforehand. Storage keys, an override or a settings file choose the sink. Errors
 * and warnings are expected in the file at once, while plain log lines wait in a queue until a
 * more urgent message or the engine's frames bring them out. Tests that need such a wait therefore
 * step the engine, and the others finish with an error or a warning.
 */
#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "foundation/logging/FileTraceHandler.h"
#include "foundation/logging/Log.h"
#include "foundation/util/WrapperException.h"
#include "tests/foundation/LoggingFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace QF::Utils::Logger;
using QF::Utils::DateTime;

// A file sink in a fresh data folder, with a local clock the test sets.
class FileSinkTest : public testkit::EngineFixture, public testlog::LoggingFixture {
protected:
    // The engine comes first because logging and the data folder are used on top of it. The clock
    // is a lambda that reads `now` at each call, so a test moves time just by assigning to the
    // field.
    void SetUp() override {
        EngineFixture::SetUp();
        StartLogging();
        FileTraceHandler::SetClockForTests([this] { return now; });
    }
    // Undoes SetUp in reverse. The clock goes first because its lambda points into this fixture
    // and must not be called after the fixture is gone.
    void TearDown() override {
        FileTraceHandler::SetClockForTests(nullptr);
        StopLogging();
        EngineFixture::TearDown();
    }
    // The name ends in the hour, minute and second at which the sink started, without padding:
    // 09:05:07 gives 9_5_7. Tests that move `now` later still read this same file. When nothing
    // can be read the result is "<no file>", so a check that some word is absent passes without a
    // file too.
    std::string FileText() {
        return engine::FileSystem::ReadAllText(DataDir() / "PF_Log_1.19.1.37_9_5_7.log").value_or("<no file>");
    }

    // Single-digit parts show the padding: the same moment is 03/09/2024 09:05:07 inside the file
    // and 9_5_7 in its name.
    DateTime now{2024, 3, 9, 9, 5, 7, 0};
};

// The file is compared as a whole, so a changed separator, a missing line break or an extra line
// fails here. The start line keeps second 07, because the sink started before the clock moved.
TEST_F(FileSinkTest, TheSwitchMakesTheFileTheOnlySinkWithItsExactFormat) {
    Storage().SetBool("EnableFileLogging", true);
    // Warning is not in this list, yet the warning below is expected in the file.
    Storage().SetString("LogTypes", "Log|Exception");
    Log::Trace(LogTag::Configs, "queued");
    now.Second = 8;
    // A bare 99 in place of a LogTag leaves the tag field empty in the written line.
    Log::Trace(99, LogType::Warning, "warned\nover two lines");
    Log::TraceException(QF::Utils::WrapperException::Wrap("failed", "   at Somewhere()"), true);
    // With the file switched on, neither the console nor the fixture's extended handler gets a
    // copy.
    EXPECT_TRUE(Console().empty());
    EXPECT_TRUE(Extended().messages.empty());
    EXPECT_TRUE(Extended().exceptions.empty());
    EXPECT_EQ(FileText(),
              "\n"
              "[D:] 03/09/2024 09:05:07; [M:] START SESSION. v1.19.1.37\n"
              // Queued, then written with the warning and stamped with its time.
              "[D:] 09:05:08; [Tg:] Configs; [Tp:] Log; [M:] queued\n"
              "[D:] 09:05:08; [Tg:] ; [Tp:] Warning; [M:] warned\nover two lines\n"
              "[D:] 09:05:08; [Tg:] Utils; [Tp:] Exception; [M:] Exception (important: True): "
              "'QF::Utils::Exceptions::WrapperException: failed\n   at Somewhere()'\n");
    now.Second = 9;
    RecreateEngine();  // the keeper is destroyed with the engine
    // The quote at the start closes the exception line above, which proves that the end line
    // follows it with nothing in between.
    EXPECT_TRUE(FileText().ends_with("'\n[D:] 03/09/2024 09:05:09; [M:] END SESSION\n")) << FileText();
}

TEST_F(FileSinkTest, LogLinesWaitForTheKeeperInRealTimeEvenWhilePaused) {
    Storage().SetBool("EnableFileLogging", true);
    Storage().SetString("LogTypes", "Log");
    Log::Trace(LogTag::Cdn, "waiting");
    Step();  // the keeper starts
    // The scale stays 0 until the test ends, so the flush awaited below cannot depend on game
    // time.
    GetEngine().SetTimeScale(0);
    Step(150);
    // This wait has to be shorter than the keeper's interval, otherwise the line would already be
    // in the file.
    EXPECT_EQ(FileText().find("waiting"), std::string::npos);
    now.Second = 20;  // the flush comes later: the line carries its time
    EXPECT_TRUE(RunUntil([&] { return FileText().find("waiting") != std::string::npos; }, 60));
    EXPECT_NE(FileText().find("[D:] 09:05:20; [Tg:] Cdn; [Tp:] Log; [M:] waiting"), std::string::npos) << FileText();
    EXPECT_NE(GetWorld().Find("[FileLogger]"), nullptr);
}

TEST_F(FileSinkTest, SwitchingOnAndOffAtRunTime) {
    Log::TraceError(LogTag::Web, "to the console");
    // The override takes effect for the next message and is also stored under the key that the
    // next check reads.
    LogUtility::SetOverrideFileLoggingEnabled(true);
    EXPECT_TRUE(Storage().GetBool("EnableFileLogging"));
    Log::TraceError(LogTag::Web, "to the file");
    LogUtility::SetOverrideFileLoggingEnabled(false);
    Log::TraceError(LogTag::Web, "back to the console");
    EXPECT_EQ(ConsoleMessages(), (std::vector<std::string>{"to the console", "back to the console"}));
    EXPECT_NE(FileText().find("[Tg:] Web; [Tp:] Error; [M:] to the file"), std::string::npos);
    // Both console messages contain this word, so its absence shows that neither of them went to
    // the file as well.
    EXPECT_EQ(FileText().find("console"), std::string::npos);
}

TEST_F(FileSinkTest, AFailingFileNeverReachesTheCaller) {
    // A folder where the file should be makes every append fail.
    engine::FileSystem::CreateDirectory(DataDir() / "PF_Log_1.19.1.37_9_5_7.log");
    Storage().SetBool("EnableFileLogging", true);
    EXPECT_NO_THROW(Log::TraceError(LogTag::Web, "lost"));
    EXPECT_NO_THROW(Log::TraceError(LogTag::Web, "lost again"));
    // The count of failures belongs to the concrete sink, so the active handler has to be cast to
    // it first.
    auto sink = std::dynamic_pointer_cast<FileTraceHandler>(LogUtility::ActiveHandler());
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->FailedWrites(), 3u);  // start line and two messages
    const auto lines = Console();
    ASSERT_EQ(lines.size(), 1u);  // reported once
    EXPECT_NE(lines[0].message.find("cannot append to the log file"), std::string::npos);
}

TEST_F(FileSinkTest, ALogFileRemovedWhileTheGameRunsIsMadeAgainByTheNextLine) {
    Storage().SetBool("EnableFileLogging", true);
    Log::TraceError(LogTag::Web, "before");
    ASSERT_NE(FileText().find("before"), std::string::npos);
    std::filesystem::remove(DataDir() / "PF_Log_1.19.1.37_9_5_7.log");
    Log::TraceError(LogTag::Web, "after");
    // Comparing the whole text shows that the new file gets the line alone, without a second start
    // line.
    EXPECT_EQ(FileText(), "[D:] 09:05:07; [Tg:] Web; [Tp:] Error; [M:] after\n");
}

// Six threads write 300 messages each, 1,800 in all. Every tenth is a warning, so urgent writes
// mix with queued lines from other threads.
TEST_F(FileSinkTest, ConcurrentLoggingLosesAndTearsNoLine) {
    Storage().SetBool("EnableFileLogging", true);
    Storage().SetString("LogTypes", "Log");
    Log::TraceError(LogTag::Common, "start");
    constexpr int Threads = 6, PerThread = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < PerThread; ++i) {
                if (i % 10 == 0) Log::TraceWarningFormat(LogTag::Event, "w {0} {1}", t, i);
                else Log::TraceFormat(LogTag::Event, "m {0} {1}", t, i);
            }
        });
    for (auto& thread : threads) thread.join();
    Log::TraceError(LogTag::Common, "end");

    const std::string text = FileText();
    // The clock stands still, so the time can be spelled out. The pattern must match a whole line:
    // one torn or run together with another is skipped and then missing from the count. The start
    // line and the two Common errors are skipped as well.
    const std::regex line(R"(\[D:\] 09:05:07; \[Tg:\] Event; \[Tp:\] (Log|Warning); \[M:\] (m|w) (\d) (\d+))");
    std::vector<std::vector<int>> seen(Threads);
    size_t lines = 0;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (!std::regex_match(l, m, line)) continue;
        ++lines;
        // Group 3 is the thread and group 4 the number of its message.
        seen[std::stoi(m[3])].push_back(std::stoi(m[4]));
    }
    EXPECT_EQ(lines, static_cast<size_t>(Threads * PerThread));
    // Each thread's lines keep their order.
    for (const auto& numbers : seen) {
        ASSERT_EQ(numbers.size(), static_cast<size_t>(PerThread));
        // Entry i being i rules out a lost, doubled or swapped line within a thread.
        for (int i = 0; i < PerThread; ++i) EXPECT_EQ(numbers[i], i);
    }
}

// Both sinks start at the same second and so get the same file name. Two start lines in the text
// mean that the second sink appended and did not overwrite the first one's.
TEST_F(FileSinkTest, TwoSinksInOneSecondShareTheFile) {
    LogUtility::SetOverrideFileLoggingEnabled(true);
    LogUtility::SetOverrideFileLoggingEnabled(true);
    Log::TraceError(LogTag::Web, "shared");
    const std::string text = FileText();
    size_t starts = 0;
    for (size_t at = text.find("START SESSION"); at != std::string::npos; at = text.find("START SESSION", at + 1))
        ++starts;
    EXPECT_EQ(starts, 2u);
}

TEST_F(FileSinkTest, ACompositeWritesToItsMembersInListOrder) {
    testkit::TempDir resources;
    // The resource root is shared by the whole program, so it is kept here and put back before the
    // checks.
    const auto previousRoot = engine::Resources::Root();
    engine::FileSystem::WriteAllText(resources / "LogSettings.json",
                                     R"({"AnyTag": true, "BuildHandlers": ["EngineHandler", "FileHandler"]})");
    engine::Resources::SetRoot(resources.Path());
    // Starts as true so that the test also fails if the listener is never called.
    bool fileHadItFirst = true;
    // Runs while the console is taking the message. The file comes second in the list, so the line
    // must not be in it yet at that moment.
    const auto id = EngineConsole::AddListener([&](const EngineConsole::Entry& entry) {
        if (entry.message == "ordered") fileHadItFirst = FileText().find("ordered") != std::string::npos;
    });
    Log::TraceError(LogTag::Web, "ordered");
    // The lambda refers to locals of this test, so it must be removed before they go out of scope.
    EngineConsole::RemoveListener(id);
    engine::Resources::SetRoot(previousRoot);
    EXPECT_FALSE(fileHadItFirst);
    EXPECT_NE(FileText().find("[Tg:] Web; [Tp:] Error; [M:] ordered"), std::string::npos);
    EXPECT_EQ(LogUtility::Handler().ToString(), "[EngineConsole, FileLogger]");
}

}  // namespace
