/*
 * Checks the bookkeeping of option groups and the copied log text directly on the console, without
 * an engine or a GUI. Options added to a group turn up in the console's shared list, where the
 * test runs their actions itself. The console outlives each test, so the fixture resets it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "analytics/platform/AppDetect.h"
#include "debug/console/BaseDebugOptionsGroup.h"
#include "debug/console/CopyAllLogsButton.h"
#include "debug/console/DebugConsole.h"

namespace {

using namespace Dozered::DebugOptions;

class TestOptions : public BaseDebugOptionsGroup {};

class DebugConsoleTest : public ::testing::Test {
protected:
    void TearDown() override { DebugConsole::Current().ResetForTests(); }
    // Counts by name across all categories, so a duplicate shows up as 2.
    static int OnConsole(const std::string& name) {
        int n = 0;
        for (const auto& option : DebugConsole::Current().Options()) n += option->Name == name;
        return n;
    }
};

TEST_F(DebugConsoleTest, AReAddedOptionAppearsOnceAndClearingRemovesEveryOneIncludingAppDetect) {
    TestOptions group;
    // Fills the group with one option per detected app.
    group.Init();
    const auto apps = QF::AppDetect::AppDetect::AvailableAppIds();
    EXPECT_EQ(DebugConsole::Current().Options().size(), apps.size());
    int pressed = 0;
    group.AddOption("Crash", [&] { ++pressed; }, "Tools");
    group.AddOption("Crash", [&] { pressed += 10; }, "Tools");
    EXPECT_EQ(OnConsole("Crash"), 1);
    for (const auto& option : DebugConsole::Current().Options())
        if (option->Name == "Crash") option->Action();
    // 10, not 1 or 11: the second "Crash" replaced the first.
    EXPECT_EQ(pressed, 10);
    group.AddOption("", [] {}, "Tools");  // no name: nothing
    group.RemoveOption("Missing", "Other");
    // Removing from an unknown category still leaves an empty entry for it.
    EXPECT_TRUE(group.Options().contains("Other"));

    group.ClearCustomOptions();
    EXPECT_TRUE(DebugConsole::Current().Options().empty());
    EXPECT_TRUE(group.Options().empty());

    // Brings back the app options but not the custom ones, and must not register the group twice.
    group.ReloadContainer();
    EXPECT_EQ(DebugConsole::Current().Options().size(), apps.size());
    EXPECT_EQ(DebugConsole::Current().Containers().size(), 1u);
    group.DeInit();
}

TEST_F(DebugConsoleTest, CopyAllWritesEachEntryWithTwoEmptyLines) {
    using QF::Utils::Logger::LogType;
    DebugConsole::Current().AddEntry({LogType::Error, "boom", ""});
    DebugConsole::Current().AddEntry({LogType::Log, "hello", "at Main"});
    CopyAllLogsButton::OnClick();
    // Oldest entry first, with the trace after "\n\r".
    EXPECT_EQ(DebugConsole::Current().LastCopied(), "Error: boom\n\r\n\n\nLog: hello\n\rat Main\n\n\n");
    DebugConsole::Current().ClearEntries();
    CopyAllLogsButton::OnClick();
    EXPECT_EQ(DebugConsole::Current().LastCopied(), "");
}

}  // namespace
