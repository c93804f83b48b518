/*
 * Checks where the logger's active tags, types and sinks come from: built-in defaults, an optional
 * LogSettings.json resource, and stored keys that override tags and types. The logger loads this
 * state when it is first needed, so tests prepare storage or the resource root first and then log
 * or query. Problems found while loading are themselves logged, which is why several tests count
 * console lines as well as values. The last tests leave the logger's state aside and examine the
 * settings parser and the tag registry directly.
 */
#include <gtest/gtest.h>

#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "foundation/logging/CompositeTraceHandler.h"
#include "foundation/logging/EngineTraceHandler.h"
#include "foundation/logging/FileTraceHandler.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogSettings.h"
#include "foundation/logging/LogTagUtility.h"
#include "tests/foundation/LoggingFixture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace QF::Utils::Logger;
using testlog::LoggingTest;

TEST_F(LoggingTest, DefaultSettingsWithoutResourceOrStoredKeys) {
    // AnyTag is on by default, so the active tags are all registered ones, including 130 from the
    // application's table. The types are listed explicitly; Warning and Assert are not among them
    // although the filter lets them through.
    const auto tags = LogUtility::ActiveTags();
    EXPECT_EQ(tags.size(), 25u);  // 20 of LogTag and 5 of the application's table
    EXPECT_TRUE(LogUtility::IsTagRequired(LogTag::Configs));
    EXPECT_TRUE(LogUtility::IsTagRequired(130));
    EXPECT_EQ(LogUtility::ActiveTypes(), (std::vector<LogType>{LogType::Error, LogType::Exception}));
    // The pointer form of dynamic_cast gives null on a mismatch. One configured sink is used as it
    // is, without a composite around it.
    EXPECT_NE(dynamic_cast<EngineTraceHandler*>(&LogUtility::Handler()), nullptr);
}

TEST_F(LoggingTest, StoredSetsAreSavedInEnumerationOrderAndEmptyMeansNoOverride) {
    // The repeated 100 is dropped and 100 stays ahead of 7, so the saved text is not sorted by
    // number.
    LogUtility::SetActiveTags({100, 7, 100});
    EXPECT_EQ(Storage().GetString("LogTags"), "100|7");
    LogUtility::SetActiveTypes({LogType::Log, LogType::Warning});
    EXPECT_EQ(Storage().GetString("LogTypes"), "Log|Warning");
    // Takes effect at once but only in memory, so a Reset would lose it; the setters also write
    // the key.
    LogUtility::EditActiveTags([](std::vector<int>& tags) { tags.push_back(5); });
    EXPECT_TRUE(LogUtility::IsTagRequired(5));
    EXPECT_EQ(Storage().GetString("LogTags"), "100|7");  // edits in place are not saved

    LogUtility::SetActiveTags({});
    EXPECT_EQ(Storage().GetString("LogTags"), "");
    // Reset discards the loaded state, so the next query builds it again. The tags key is now
    // blank and the 25 defaults return, while the types key still holds "Log|Warning" and is read
    // back.
    LogUtility::Reset();
    EXPECT_EQ(LogUtility::ActiveTags().size(), 25u);
    EXPECT_EQ(LogUtility::ActiveTypes(), (std::vector<LogType>{LogType::Log, LogType::Warning}));
}

TEST_F(LoggingTest, UnreadableStoredTagsAreSkippedAndReportedOnce) {
    // Splits into four pieces: 7 and 100 are kept, "x" and the blank piece are skipped. Loading
    // happens within the first trace call, so the report lands ahead of "first". The later
    // ActiveTags query finds the state loaded and adds no second report.
    Storage().SetString("LogTags", "7|x||100");
    Log::TraceError(LogTag::Configs, "first");
    EXPECT_EQ(LogUtility::ActiveTags(), (std::vector<int>{7, 100}));
    const auto messages = ConsoleMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "LogState.LoadTags: skipped the stored log tags that are no numbers: 'x', '' (\"7|x||100\")");
    EXPECT_EQ(messages[1], "first");

    // Nothing readable: the settings' tags stay.
    StopLogging();
    StartLogging();
    Storage().SetString("LogTags", "abc");
    EXPECT_EQ(LogUtility::ActiveTags().size(), 25u);
}

// An unknown type is treated differently from an unreadable tag: it is not skipped but becomes
// Error, so the list still has two entries. The parse failure shows up as one logged exception.
TEST_F(LoggingTest, UnknownStoredTypeIsReportedAndReadAsError) {
    Storage().SetString("LogTypes", "Log|Verbose");
    EXPECT_EQ(LogUtility::ActiveTypes(), (std::vector<LogType>{LogType::Log, LogType::Error}));
    const auto lines = Console();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].message.find("EnumParseException: Failed to convert 'Verbose' to LogType"), std::string::npos);
}

// Restarts without a client version. The complaint about it comes first, then the message itself
// with its tag name intact, so the failed lookup costs one extra line and not the output.
TEST_F(LoggingTest, WithoutAVersionTheConsoleSinkStillWorks) {
    StopLogging();
    StartLogging(false);
    Log::TraceError(LogTag::Cdn, "still here");
    const auto lines = Console();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].message.find("the project context has no client version"), std::string::npos);
    EXPECT_EQ(lines[1].message, "still here");
    EXPECT_EQ(lines[1].tag, "Cdn");
}

// Naming the same handler twice builds a composite of two console sinks, so one message appears
// twice. Cdn is among the listed tags and Xml is not, and Log is active here although the defaults
// leave it out.
TEST_F(LoggingTest, SettingsResourceChoosesTagsTypesAndSinks) {
    testkit::TempDir resources;
    const auto previousRoot = engine::Resources::Root();
    engine::FileSystem::WriteAllText(
        resources / "LogSettings.json",
        R"({"Tags": [6, 101], "Types": ["Log"], "AnyTag": false, "AnyType": false,
            "BuildHandlers": ["EngineHandler", "EngineHandler"]})");
    // The root must point at the temporary directory before the first Trace, which loads the
    // settings. Once loaded they stay, so the root can be put back before the checks and later
    // tests are not affected.
    engine::Resources::SetRoot(resources.Path());
    Log::Trace(LogTag::Cdn, "twice");
    Log::Trace(LogTag::Xml, "never");
    engine::Resources::SetRoot(previousRoot);

    EXPECT_EQ(ConsoleMessages(), (std::vector<std::string>{"twice", "twice"}));
    EXPECT_EQ(LogUtility::Handler().ToString(), "[EngineConsole, EngineConsole]");
}

// One unknown type name rejects the whole resource: the defaults apply in full, with a single
// warning. The query sits between the two SetRoot calls because it triggers the load.
TEST_F(LoggingTest, AMistypedSettingsResourceGivesTheDefaults) {
    testkit::TempDir resources;
    const auto previousRoot = engine::Resources::Root();
    engine::FileSystem::WriteAllText(resources / "LogSettings.json", R"({"Types": ["Loud"]})");
    engine::Resources::SetRoot(resources.Path());
    EXPECT_EQ(LogUtility::ActiveTypes(), (std::vector<LogType>{LogType::Error, LogType::Exception}));
    engine::Resources::SetRoot(previousRoot);
    EXPECT_EQ(Console().size(), 1u);
    EXPECT_EQ(Console()[0].type, LogType::Warning);
}

TEST(LogSettings, DefaultsAndJsonForm) {
    const auto defaults = LogSettings::CreateDefaultSettings();
    EXPECT_TRUE(defaults.AnyTag);
    EXPECT_FALSE(defaults.AnyType);
    EXPECT_EQ(defaults.Types, (std::vector<LogType>{LogType::Error, LogType::Exception}));
    EXPECT_EQ(defaults.BuildHandlers, (std::vector<HandlerType>{HandlerType::EngineHandler}));
    // A plainly constructed object is not the default configuration: it has no tags, types or
    // handlers, and AnyTag is off. Use CreateDefaultSettings where working defaults are wanted.
    const LogSettings fresh;
    EXPECT_TRUE(fresh.Tags.empty() && fresh.Types.empty() && !fresh.AnyTag && fresh.BuildHandlers.empty());
    // Parsing gives no result when the top level is not an object or a tag is text instead of a
    // number. Absent keys are accepted, and "None" is kept in the handler list as written.
    EXPECT_FALSE(LogSettings::FromJson("[1]"));
    EXPECT_FALSE(LogSettings::FromJson(R"({"Tags": ["7"]})"));
    const auto parsed = LogSettings::FromJson(R"({"AnyType": true, "BuildHandlers": ["FileHandler", "None"]})");
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->AnyType);
    EXPECT_EQ(parsed->BuildHandlers, (std::vector<HandlerType>{HandlerType::FileHandler, HandlerType::None}));
}

// An empty list gives the empty handler, and a single entry gives that handler itself, without the
// brackets a composite prints. A value outside the enumeration, here 7, also falls back to the
// empty handler.
TEST_F(LoggingTest, SinkLists) {
    EXPECT_EQ(LogUtility::GetHandlerFrom({})->ToString(), "QF::Utils::Logger::EmptyTraceHandler");
    EXPECT_EQ(LogUtility::GetHandlerFrom({HandlerType::EngineHandler})->ToString(), "EngineConsole");
    EXPECT_EQ(LogUtility::GetHandlerByType(static_cast<HandlerType>(7))->ToString(),
              "QF::Utils::Logger::EmptyTraceHandler");
    EXPECT_EQ(LogUtility::GetAllTypes().size(), 5u);
}

// Names and IntKeys are parallel lists in name order, so index 1 in both is the application's
// Analytics, 130. A table name is appended only where two tables share a tag name; AbTest and IAP
// stay bare. GetName returns the plain name in either case, "Utils" for both 3 and 110. The 24
// names are 20 from LogTag and 4 from the table above.
TEST(LogTagUtility, DisplayNamesTellApartNamesOfBothTables) {
    constexpr LogTagEntry app[] = {{"Utils", 110}, {"Bundles", 116}, {"Analytics", 130}, {"AbTest", 129}};
    LogTagUtility registry({LogTag::Table(), LogTagTable{"DarividIvuDov", app}});
    EXPECT_EQ(registry.GetName(3), "Utils");
    EXPECT_EQ(registry.GetName(110), "Utils");
    EXPECT_EQ(registry.GetName(99), "");
    EXPECT_FALSE(registry.Contains(99));
    const auto& names = registry.Names();
    const auto& keys = registry.IntKeys();
    ASSERT_EQ(names.size(), 24u);
    EXPECT_EQ(names[0], "AbTest");
    EXPECT_EQ(names[1], "Analytics (DarividIvuDov)");
    EXPECT_EQ(names[2], "Analytics (LogTag)");
    EXPECT_EQ(keys[1], 130);
    EXPECT_EQ(keys[2], 15);
    EXPECT_NE(std::find(names.begin(), names.end(), "Utils (LogTag)"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Utils (DarividIvuDov)"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "IAP"), names.end());
}

TEST(LogTagUtility, ALaterDuplicateValueWinsAndIsReported) {
    std::vector<std::string> errors;
    EngineConsole::SetEcho(false);
    // Registered before the registry is built so that a report made during construction is caught.
    // The listener holds a reference to errors and must be removed before that vector goes away.
    const auto id = EngineConsole::AddListener([&](const EngineConsole::Entry& e) { errors.push_back(e.message); });
    constexpr LogTagEntry first[] = {{"Alpha", 1}};
    constexpr LogTagEntry second[] = {{"Beta", 1}};
    LogTagUtility registry({LogTagTable{"A", first}, LogTagTable{"B", second}});
    // The table given later takes the value over; the report names the winner first and the
    // displaced entry second.
    EXPECT_EQ(registry.GetName(1), "Beta");
    EngineConsole::RemoveListener(id);
    EngineConsole::SetEcho(true);
    EXPECT_EQ(errors, (std::vector<std::string>{"Duplicated log tags for 1: 'Beta' and 'Alpha'"}));
}

}  // namespace
