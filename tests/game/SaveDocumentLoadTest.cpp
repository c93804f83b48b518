/*
 * Puts damaged, oversized, foreign and sound save files into the data folder, boots the game state
 * on them and checks what was loaded, what was logged and which files remain. Most tests begin
 * with SaveTwice(5), so the counter tells where a boot got its state: 5 from the main file, 4 from
 * its backup, 9 from a text made by Document, 0 from an empty record. A LogCapture is opened
 * before Start so that it takes in the boot's lines. Unusable files with no backup to serve are
 * kept under ".corrupt-" names, a document with a refused value under ".rejected-" while the
 * backup serves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "core/controller/VersionController.h"
#include "core/state/StateData.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/CurrencyController.h"
#include "economy/controller/EnergyController.h"
#include "engine/io/InputLimits.h"
#include "tests/core/SaveTestSupport.h"
#include "tests/foundation/FileFaults.h"
#include "tests/foundation/LogCapture.h"
#include "util/controller/SoundController.h"

namespace {
using namespace savetest;
using Dozered::Core::State::StateData;

// A controller whose record can't be taken.
class RefusingController : public BaseStateController<NoteState, BaseState> {
public:
    using BaseStateController::BaseStateController;
    // Static, so a test can switch it without reaching the controller that Start creates. It
    // outlives the test, which therefore has to put it back to false.
    static inline bool Refuse = false;
    void Load(std::shared_ptr<BaseState> obj) override {
        // The base takes the record before the throw, so the failure comes from a controller that
        // already holds its data.
        BaseStateController::Load(std::move(obj));
        if (Refuse) throw std::runtime_error("can't take this record");
    }
};

// The first logged line that holds `part` ("" when none does).
std::string LineWith(testlog::LogCapture& log, const std::string& part) {
    const std::string text = log.Text();
    const size_t at = text.find(part);
    if (at == std::string::npos) return {};
    // The line begins after the last break before the match; npos here means that the match is in
    // the first line.
    const size_t start = text.rfind('\n', at);
    const size_t end = text.find('\n', at);
    // With start at npos, the largest size_t, end - start - 1 wraps round to end, which is the
    // right length for a first line: a break at 20 gives 20 characters. Without a break after the
    // match, the rest of the text is taken.
    return text.substr(start == std::string::npos ? 0 : start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

// Room is reserved for the whole text first, as one caller asks for MaxJsonMembers repeats.
std::string Repeated(const std::string& part, size_t times) {
    std::string text;
    text.reserve(part.size() * times);
    for (size_t i = 0; i < times; ++i) text += part;
    return text;
}

class SaveDocumentLoadTest : public SaveFixture {
protected:
    // Saves a state whose note counts `counter`, twice, so that the backup counts `counter - 1`.
    void SaveTwice(int counter) {
        // Clears what an earlier round left, kept copies included, so a loop can call this for
        // each case and Start finds no old save.
        for (const std::string& name : Files()) std::filesystem::remove(PathOf(name));
        Start();
        // The global note is saved in save.json and the local one in localSave.json. Both are
        // counted, so each file and its backup can be told apart.
        Note().Global().Counter = counter - 1;
        Note().Local().Counter = counter - 1;
        ASSERT_TRUE(State().Save(true));
        Note().Global().Counter = counter;
        Note().Local().Counter = counter;
        ASSERT_TRUE(State().Save(true));
    }
    // Reads the save.json side only; tests of the local document read Note().Local() themselves.
    int LoadedCounter() { return Note().Global().Counter; }
    // A document with one record besides the note.
    static std::string Document(int64_t clientVer, const std::string& records) {
        // `records` is pasted in with a comma after it, so it must hold at least one member and
        // must not end in a comma itself. The note counts 9, which no SaveTwice call here writes,
        // so a 9 after a boot can only come from this text.
        return R"({"client_ver":)" + std::to_string(clientVer) + R"(,"ext_changed":false,"states":{)" + records +
               R"(,"note":{"$type":"Tests.State.NoteState, Hearthmere","cfg_ver":0,"Counter":9}}})";
    }
    // Gives the names the kept files had before, by cutting off ".corrupt-" and all that follows,
    // and sorts them because the tests compare whole lists. Two copies of one file give its name
    // twice.
    std::vector<std::string> SetAside() const {
        std::vector<std::string> names;
        for (const std::string& name : Files())
            if (name.find(".corrupt-") != std::string::npos) names.push_back(name.substr(0, name.find(".corrupt-")));
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SaveDocumentLoadTest, ADamagedDocumentIsReplacedByItsGoodBackup) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> damage;
        // Whether the boot without a backup logs a failed load. With a backup, none of the cases
        // logs one.
        bool reported;
    };
    // What sets the reported cases apart is that their text still opens and closes like JSON.
    // "broken inside", for one, drops only the second character, the quote that opens the first
    // key, and keeps its closing brace.
    const Case cases[] = {
        // Cut inside the document: a cut that happens to end on a closing brace
        // looks whole at a glance (the next case), so the cut steps back from it.
        {"truncated",
         [](const std::string& t) {
             std::string cut = t.substr(0, t.size() / 2);
             while (!cut.empty() && cut.back() == '}') cut.pop_back();
             return cut;
         },
         false},
        {"cut at the last brace", [](const std::string& t) { return t.substr(0, t.size() - 1); }, true},
        {"garbage", [](const std::string&) { return std::string("\x01\x02 not json"); }, false},
        {"empty", [](const std::string&) { return std::string(); }, false},
        {"broken inside", [](const std::string& t) { return "{" + t.substr(2); }, true},
        {"an empty object", [](const std::string&) { return std::string("{}"); }, true},
        {"an empty list", [](const std::string&) { return std::string("[]"); }, true},
        {"no states", [](const std::string&) { return std::string(R"({"client_ver":104002007})"); }, true},
    };
    for (const Case& c : cases) {
        SaveTwice(5);
        const std::string backup = Read("save.json.bac");
        Write("save.json", c.damage(Read("save.json")));
        testlog::LogCapture log;
        Start();
        EXPECT_EQ(LoadedCounter(), 4) << c.name;
        EXPECT_FALSE(State().IsFirstSession()) << c.name;
        // The boot itself has put the backup in place of the damaged file, before the test saves
        // anything. That is also why the second half has to call SaveTwice again.
        EXPECT_EQ(Read("save.json"), backup) << c.name;
        EXPECT_FALSE(log.Contains("Failed to load state from")) << c.name;
        EXPECT_TRUE(SetAside().empty()) << c.name;

        // Without a backup: a new player. Text that is no JSON at all is not reported.
        SaveTwice(5);
        Write("save.json", c.damage(Read("save.json")));
        std::filesystem::remove(PathOf("save.json.bac"));
        testlog::LogCapture noBackup;
        Start();
        EXPECT_TRUE(State().IsFirstSession()) << c.name;
        // Comparing the two flags fails the case both when the line is missing and when it appears
        // although it isn't expected.
        EXPECT_EQ(noBackup.Contains("Failed to load state from '" + PathOf("save.json").string() +
                                    "', previousSaveResult: 'success'"),
                  c.reported)
            << c.name << "\n" << noBackup.Text();
    }
}

// A document file past the byte bound is refused before it is read: the backup
// serves, or without one a new player starts and the file is kept aside.
TEST_F(SaveDocumentLoadTest, ADocumentFileLargerThanTheBoundIsNotRead) {
    // Built from the constant, so the expected text follows a change of the bound.
    const std::string tooLarge =
        "the file is larger than " + std::to_string(engine::InputLimits::MaxDocumentFileBytes) + " bytes";
    SaveTwice(5);
    const std::string backup = Read("save.json.bac");
    // Grown in place: a sparse file takes no room on the disk.
    std::filesystem::resize_file(PathOf("save.json"), engine::InputLimits::MaxDocumentFileBytes + 1);
    {
        testlog::LogCapture log;
        Start();
        EXPECT_EQ(LoadedCounter(), 4);
        EXPECT_EQ(Read("save.json"), backup);
        EXPECT_TRUE(log.Contains(tooLarge)) << log.Text();
    }

    SaveTwice(5);
    // One byte past the bound is the smallest size that is refused.
    std::filesystem::resize_file(PathOf("save.json"), engine::InputLimits::MaxDocumentFileBytes + 1);
    std::filesystem::remove(PathOf("save.json.bac"));
    testlog::LogCapture log;
    Start();
    EXPECT_TRUE(State().IsFirstSession());
    EXPECT_TRUE(log.Contains("the save file '" + PathOf("save.json").string() + "' can't be used (")) << log.Text();
    // The two local files are kept although nothing is wrong with them, because they go with the
    // main file that can't be used. The main backup is missing from the list as it was removed
    // above.
    EXPECT_EQ(SetAside(), (std::vector<std::string>{"localSave.json", "localSave.json.bac", "save.json"}));
}

TEST_F(SaveDocumentLoadTest, TheCheckLogsWhatMakesADocumentUnusable) {
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    };
    // Both texts are well-formed JSON, so it is the check of their content that turns them down
    // and lets the backup serve.
    const Case cases[] = {
        {"no states", R"({"client_ver":104002007,"ext_changed":false})",
         "StateData.CheckJson: cannot find 'states' collection"},
        {"unknown record type",
         Document(104002007, R"("boosters":{"$type":"Dozered.Gone.OldBoostersState, Hearthmere","cfg_ver":2})"),
         "StateData.CheckJson: controller with name 'boosters' of type 'Dozered.Gone.OldBoostersState, Hearthmere' "
         "is not supported in this version."},
    };
    for (const Case& c : cases) {
        SaveTwice(5);
        Write("save.json", c.text);
        testlog::LogCapture log;
        Start();
        EXPECT_TRUE(log.Contains(c.logged)) << c.name << "\n" << log.Text();
        EXPECT_EQ(LoadedCounter(), 4) << c.name;  // the backup
    }
}

TEST_F(SaveDocumentLoadTest, UnreadableDocumentsAreSetAsideAndNeverRotatedAway) {
    SaveTwice(5);
    Write("save.json", "{\"broken");
    // An empty object is valid JSON but no document, so the main file and its backup fail for
    // different reasons, each with its own line below.
    Write("save.json.bac", "{}");
    // Taken before the boot, since the new player's start puts another localSave.json in this
    // one's place.
    const std::string localBefore = Read("localSave.json");
    testlog::LogCapture log;
    Start();
    EXPECT_TRUE(State().IsFirstSession());
    EXPECT_EQ(LoadedCounter(), 0);
    // Each file's line tells why it was set aside.
    for (const auto& [name, why] : std::vector<std::pair<std::string, std::string>>{
             {"save.json", "(its text is no document)"},
             {"save.json.bac", "(StateData.CreateFromJSON: failed to tokenize state with result NullInput)"},
             {"localSave.json", "(it goes with 'save.json', which can't be used)"}})
        EXPECT_TRUE(log.Contains("the save file '" + PathOf(name).string() + "' can't be used " + why + "; it was kept as"))
            << name << "\n" << log.Text();
    // Both broken files are kept under names that say so, the local one too,
    // since the new player replaces it.
    EXPECT_EQ(SetAside(), (std::vector<std::string>{"localSave.json", "localSave.json.bac", "save.json", "save.json.bac"}));
    std::string keptLocal;
    // The end of the kept name isn't known beforehand, so the file is found by its start. The kept
    // backup begins with "localSave.json.bac", so it can't be taken for this one.
    for (const std::string& name : Files())
        if (name.starts_with("localSave.json.corrupt-")) keptLocal = Read(name);
    EXPECT_EQ(keptLocal, localBefore);

    // The new player's saves leave them alone.
    ASSERT_TRUE(State().Save(true));
    // A second save, because only then does a file of the new player's own move to the backup's
    // place; one save alone would not show that the rotation leaves the kept copies alone.
    ASSERT_TRUE(State().Save(true));
    EXPECT_EQ(SetAside().size(), 4u);
    Start();
    EXPECT_FALSE(State().IsFirstSession());
}

TEST_F(SaveDocumentLoadTest, HostileDocumentsAreSetAsideWithTheirReasonAndNeverCrashABoot) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // The two size limits are passed narrowly. Repeated gives MaxJsonMembers zeros and the "0]"
    // after them adds one more, while the long string is one byte over.
    const Case cases[] = {
        {"nested 200,000 arrays deep", std::string(200'000, '[') + std::string(200'000, ']'),
         "nests deeper than 256 levels"},
        {"a client version out of the integer range", R"({"client_ver":1e300,"ext_changed":false,"states":{}})",
         "\"client_ver\" must be a 64-bit integer, not 1e+300: out of range"},
        {"more members than the limit",
         Document(104002007, R"("pad":[)" + Repeated("0,", engine::InputLimits::MaxJsonMembers) + "0]"),
         "holds more than 1000000 members"},
        {"a string longer than the limit",
         Document(104002007, R"("pad":")" + std::string(engine::InputLimits::MaxJsonStringBytes + 1, 'x') + "\""),
         "a JSON string is longer than 16777216 bytes"},
    };
    for (const Case& c : cases) {
        SaveTwice(5);
        Write("save.json", c.text);
        // The backup gets the same text, so it can't serve and the boot has to end with a new
        // player.
        Write("save.json.bac", c.text);
        testlog::LogCapture log;
        Start();
        EXPECT_TRUE(State().IsFirstSession()) << c.name;
        EXPECT_TRUE(log.Contains(c.reason)) << c.name << "\n" << log.Text();
        // The line that sets the document aside gives a reason too.
        const std::string line = LineWith(log, "the save file '" + PathOf("save.json").string() + "' can't be used (");
        // LineWith gives an empty text when no line matches, and find then gives npos, so a
        // missing line fails here too.
        EXPECT_NE(line.find("); it was kept as"), std::string::npos) << c.name << "\n" << log.Text();
        EXPECT_EQ(SetAside(), (std::vector<std::string>{"localSave.json", "localSave.json.bac", "save.json", "save.json.bac"}))
            << c.name;
        for (const std::string& name : Files())
            if (name.find(".corrupt-") != std::string::npos) std::filesystem::remove(PathOf(name));
    }
}

// Reading is linear in the members of an object: 100,000 of them load at once
// (records of controllers this build doesn't keep are dropped in one pass).
TEST_F(SaveDocumentLoadTest, ADocumentWithManyKeysInOneObjectLoads) {
    std::string unknownRecords, manyMembers;
    for (int i = 0; i < 100'000; ++i) {
        unknownRecords += R"("gone)" + std::to_string(i) + R"(":{"$type":"Tests.State.NoteState, Hearthmere"},)";
        manyMembers += R"("m)" + std::to_string(i) + R"(":1,)";
    }
    // Document puts its own comma between the records and the note, so the last one goes.
    // `manyMembers` keeps its comma because "Counter" follows it directly.
    unknownRecords.pop_back();
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"100,000 records", Document(104002007, unknownRecords)},
        {"100,000 members of the note's record",
         R"({"client_ver":104002007,"ext_changed":false,"states":{"note":{"$type":"Tests.State.NoteState, Hearthmere",)"
         R"("cfg_ver":0,)" + manyMembers + R"("Counter":9}}})"},
    };
    for (const auto& c : cases) {
        SaveTwice(5);
        Write("save.json", c.text);
        Start();
        EXPECT_EQ(LoadedCounter(), 9) << c.name;
        EXPECT_FALSE(State().IsFirstSession()) << c.name;
        EXPECT_TRUE(SetAside().empty()) << c.name;
        ASSERT_TRUE(State().Save(true));
        // The save after the load no longer holds the dropped records. As a part of a name,
        // "gone1" also finds "gone10" or "gone1999"; the second case has no such names to begin
        // with.
        EXPECT_EQ(Read("save.json").find("gone1"), std::string::npos) << c.name;
    }
}

TEST_F(SaveDocumentLoadTest, AControllerThatCantTakeItsRecordStartsANewPlayerAndKeepsTheFiles) {
    // Has to come before SaveTwice, whose Start builds the controllers, so that both saves already
    // hold a record for "refusing".
    GameState::SetExtraControllersForTests([](GameState& state) {
        state.Add("note", std::make_shared<NoteController>(state));
        state.Add("refusing", std::make_shared<RefusingController>(state));
    });
    SaveTwice(5);
    // Switched on only around the boot under test: SaveTwice needs a controller that loads, and
    // the boots of later tests must not meet a refusal.
    RefusingController::Refuse = true;
    testlog::LogCapture log;
    Start();
    RefusingController::Refuse = false;
    EXPECT_TRUE(log.Contains("Failed to load state: 'save.json'."));
    EXPECT_TRUE(State().IsFirstSession());
    EXPECT_EQ(LoadedCounter(), 0);
    // The undamaged backup is not loaded in place of the main file; all four files are set aside,
    // and the note's counter of 0 shows that the other controllers start anew too.
    EXPECT_EQ(SetAside(), (std::vector<std::string>{"localSave.json", "localSave.json.bac", "save.json", "save.json.bac"}));
}

TEST_F(SaveDocumentLoadTest, ADamagedLocalDocumentWithoutBackupLeavesEmptyLocalRecords) {
    Start();
    Note().Global().Counter = 3;
    Note().Local().Counter = 3;
    // Saved only once, so localSave.json has no backup to fall back on.
    ASSERT_TRUE(State().Save(true));
    Write("localSave.json", "garbage");
    Start();
    EXPECT_FALSE(State().IsFirstSession());
    EXPECT_EQ(Note().Global().Counter, 3);
    EXPECT_EQ(Note().Local().Counter, 0);
    // Only the damaged local file is kept aside; the main document still loads and stays where it
    // is.
    EXPECT_EQ(SetAside(), std::vector<std::string>{"localSave.json"});
}

TEST_F(SaveDocumentLoadTest, RecordsAreCheckedAgainstTheRunningControllers) {
    Start();
    // "sound" keeps only a local record, "version" none, "gone" is no controller;
    // a record without "$type" is not checked.
    Write("save.json",
          Document(104002007,
                   R"("sound":{"$type":"Dozered.Core.Controller.State.SoundControllerState, Hearthmere","cfg_ver":0},)"
                   R"("version":{"$type":"Dozered.Core.Controller.State.BaseState, Hearthmere"},)"
                   R"("gone":{"$type":"Dozered.Gone.State, Hearthmere"},)"
                   R"("currency":{"cfg_ver":0})"));
    testlog::LogCapture log;
    Start();
    EXPECT_FALSE(State().IsFirstSession());
    EXPECT_EQ(LoadedCounter(), 9);
    // An unknown type is refused under "boosters" in the test of the check's log lines, where a
    // controller of that name runs. Here "gone" names no controller, so its type doesn't count.
    EXPECT_FALSE(log.Contains("not supported"));
    // The currency controller got a plain record, so it starts with an empty one of its own type.
    const auto currency = State().Require<::Dozered::Core::Controller::CurrencyController>().Save();
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(currency->TypeFullName(), "Dozered.Core.Controller.State.CurrencyControllerState");
}

TEST_F(SaveDocumentLoadTest, ThePlayerInfoRecordOfAnotherClientGetsTheCurrentTypeName) {
    StateData data;
    std::unique_ptr<StateData::MigrationMap> migrate;
    Start();
    for (const int64_t clientVer : {104002007, 103000000}) {
        Json tree = Json::parse(Document(clientVer, R"("player_info":{"$type":"Old.PlayerInfo, Old","cfg_ver":0})"));
        StateData::PrepareJson(tree, data, migrate, false);
        const bool renamed = tree["states"].contains("player_info") &&
                             tree["states"]["player_info"]["$type"] ==
                                 "Dozered.Core.Controller.State.PlayerInfoControllerState, Hearthmere";
        // The type name is replaced just when the document's client version differs from
        // 104002007; at that version the old name stays as it was.
        EXPECT_EQ(renamed, clientVer != 104002007) << clientVer;
    }
}

TEST_F(SaveDocumentLoadTest, ADocumentOfANewerClientIsNeitherAppliedNorReplaced) {
    struct Case {
        const char* name;
        int64_t clientVer;
        int noteVersion;
        bool fromFuture;
    };
    // The labels show how a client version is read: 104009003 is 1.4.9, that is 1 * 100000000 + 4
    // * 1000000 + 9 * 1000, with 3 left over. A higher major or minor number makes a save one from
    // the future, a higher patch number doesn't. The last case keeps the running version and
    // raises only the note's "cfg_ver".
    const Case cases[] = {
        {"1.5.0 read by 1.4.2", 105000000, 0, true},
        {"2.0.0 read by 1.4.2", 200000000, 0, true},
        {"1.4.9 read by 1.4.2", 104009003, 0, false},
        {"1.3.0 read by 1.4.2", 103000000, 0, false},
        {"a record of a newer format", 104002007, 1, true},
    };
    for (const Case& c : cases) {
        SaveTwice(5);
        std::string text = Document(c.clientVer, R"("currency":{"$type":"Dozered.Core.Controller.State.CurrencyControllerState, Hearthmere","cfg_ver":0})");
        Json json = Json::parse(text);
        json["states"]["note"]["cfg_ver"] = c.noteVersion;
        // The text is written out again from the tree, and this exact form goes into the file, so
        // that the later comparison can be made byte for byte.
        text = json.dump();
        Write("save.json", text);
        Start();
        EXPECT_EQ(State().IsFromFuture(), c.fromFuture) << c.name;
        EXPECT_EQ(State().Require<::Dozered::Core::Controller::VersionController>().NeedShowForceUpdateWindow(),
                  c.fromFuture)
            << c.name;
        EXPECT_FALSE(State().IsFirstSession()) << c.name;
        // A save from the future leaves 0 and not 4: its backup isn't loaded in its place either.
        EXPECT_EQ(LoadedCounter(), c.fromFuture ? 0 : 9) << c.name;
        // Save has to fail in that state, or it would write an empty state over the newer client's
        // progress.
        EXPECT_EQ(State().Save(true), !c.fromFuture) << c.name;
        if (c.fromFuture) {
            EXPECT_EQ(Read("save.json"), text) << c.name;
        }
        EXPECT_TRUE(SetAside().empty()) << c.name;
    }
}

TEST_F(SaveDocumentLoadTest, ReplacingTheSaveWritesSafelyThenDropsTheLocalDocument) {
    SaveTwice(5);
    const std::string previous = Read("save.json");
    auto cloud = std::make_shared<StateData>();
    cloud->ClientVersion = 104002007;
    auto note = std::make_shared<NoteState>();
    // Neither file from SaveTwice holds 77, so finding it shows that the replacement was applied.
    note->Counter = 77;
    cloud->ControllerStates.Add("note", note);

    EXPECT_TRUE(State().ReplaceSave(cloud));
    EXPECT_EQ(LoadedCounter(), 77);
    EXPECT_EQ(Note().Local().Counter, 0);  // the local document went
    EXPECT_FALSE(State().IsUnsaveMode());
    // The closing of the group saved the rebuilt state over the cloud text.
    EXPECT_EQ(Json::parse(Read("save.json.bac"))["states"]["note"]["Counter"], 77);
    // A new localSave.json was written by that same save, with an empty note. It is the first one
    // since the old file went, so it has no backup yet.
    EXPECT_EQ(Json::parse(Read("localSave.json"))["states"]["note"]["Counter"], 0);
    EXPECT_FALSE(Exists("localSave.json.bac"));
    Start();
    EXPECT_EQ(LoadedCounter(), 77);
    EXPECT_NE(Read("save.json"), previous);
}

TEST_F(SaveDocumentLoadTest, AReplacementThatCantBeWrittenKeepsEverything) {
    SaveTwice(5);
    const std::string local = Read("localSave.json");
    // Holds no records at all, so if it were applied the counter would be 0 and not 5.
    auto cloud = std::make_shared<StateData>();
    {
        // Fails the writing of the temporary file, the step before save.json itself would change.
        // The fault ends with this block, so the boot further down meets a working disk.
        const testfiles::FullDisk full({"save.json.tmp"});
        testlog::LogCapture log;
        EXPECT_FALSE(State().ReplaceSave(cloud));
        EXPECT_TRUE(log.Contains("Failed to save state: 'save.json'."));
    }
    EXPECT_EQ(Read("localSave.json.bac"), local);  // saved again, after the failed replacement
    EXPECT_EQ(LoadedCounter(), 5);
    Start();
    EXPECT_EQ(LoadedCounter(), 5);
    EXPECT_EQ(Note().Local().Counter, 5);
}

// A number the save writes in another form than the writer's: one that names a
// whole number (as the JSON reader rounds it to the nearest double) is read as
// that number; one that names none is refused, and the refused document is kept
// aside under a name that says so, never written over by its backup.
TEST_F(SaveDocumentLoadTest, ANumberInAnotherFormIsReadAsTheNumberItNamesAndOnlyNoNumberIsRefused) {
    using Dozered::Core::Controller::CurrencyController;
    using Soft = Dozered::Common::Enum::CurrencyType;
    struct Case {
        std::string soft;
        std::optional<int32_t> read;  // nullopt: the document is refused
        std::string why;               // the refusal as the kept-aside line gives it
    };
    // The start that most refusals share: the member's path from the document's root, then the
    // rule it breaks. The value after it is cut at 64 characters, so the last case shows its
    // bracket, its quote and 62 of the hundred letters.
    const std::string soft = "\"states.currency.Currencies.Soft\" must be a 32-bit integer, not ";
    // 2147483647 is the largest 32-bit integer and 2147483648 the first one past it.
    // 18446744073709551616 fits no 64-bit integer, so it is reported as the double it was read as.
    // 1e400 is larger than any double: the parser stops there, and the reason names no member.
    const Case cases[] = {
        {"-0.0", 0, ""},
        {"2.0000000000000001", 2, ""},  // the nearest double is 2
        {"1e-400", 0, ""},              // rounds to 0, as a count of coins it names none of them
        {"1e2", 100, ""},
        {"25.0", 25, ""},
        {"2147483647.0", 2147483647, ""},
        {"2.5", std::nullopt, soft + "2.5: not an integer"},
        {"1e300", std::nullopt, soft + "1e+300: out of range"},
        {"2147483648.0", std::nullopt, soft + "2147483648.0: out of range"},
        {"18446744073709551616", std::nullopt, soft + "1.8446744073709552e+19: out of range"},
        {"1e400", std::nullopt, "StateData.CreateFromJSON: failed to tokenize state with result TokenizeException"},
        {"\"NaN\"", std::nullopt, soft + "\"NaN\": wrong type (a string)"},
        {"\"7\"", std::nullopt, soft + "\"7\": wrong type (a string)"},
        {"[[1],[2]]", std::nullopt, soft + "[[1],[2]]: wrong type (an array)"},
        // Only the value's start is shown.
        {"[\"" + std::string(100, 'x') + "\"]", std::nullopt, soft + "[\"" + std::string(62, 'x') + "...: wrong type (an array)"},
    };
    // The value is pasted in as raw text, because a tree written out again could change its form,
    // for example 1e2 into 100.0, and the form is what is tested.
    const auto currency = [](const std::string& soft) {
        return R"("currency":{"$type":"Dozered.Core.Controller.State.CurrencyControllerState, Hearthmere","cfg_ver":0,)"
               R"("Currencies":{"Soft":)" + soft + "}}";
    };
    for (const Case& c : cases) {
        SaveTwice(5);
        const std::string backup = Read("save.json.bac");
        const std::string text = Document(104002007, currency(c.soft));
        Write("save.json", text);
        testlog::LogCapture log;
        Start();
        // The counter of 9 shows that the document itself was loaded and not the backup, which
        // would give 4.
        if (c.read) {
            EXPECT_EQ(LoadedCounter(), 9) << c.soft;
            EXPECT_EQ(State().Require<CurrencyController>().GetCurrencyValue(Soft::Soft), *c.read) << c.soft;
            EXPECT_TRUE(SetAside().empty()) << c.soft;
            continue;
        }
        // Refused: the backup is read, and the newer document is kept beside it with a line.
        EXPECT_EQ(LoadedCounter(), 4) << c.soft;
        EXPECT_EQ(Read("save.json"), backup) << c.soft;
        std::string kept;
        for (const std::string& name : Files())
            if (name.starts_with("save.json.rejected-")) kept = name;
        // Stops the test here, since the lines below read the file by this name.
        ASSERT_FALSE(kept.empty()) << c.soft;
        EXPECT_EQ(Read(kept), text) << c.soft;
        EXPECT_TRUE(log.Contains("does not load (" + c.why + "); it was kept as '" + PathOf(kept).string() + "'"))
            << log.Text();
        // A later load refused again keeps that copy too, under the next free name.
        Write("save.json", text);
        // The boot before had put the backup in place of save.json, so the refused text had to be
        // written again for this one to meet it.
        Start();
        int rejected = 0;
        for (const std::string& name : Files()) rejected += name.starts_with("save.json.rejected-") ? 1 : 0;
        EXPECT_EQ(rejected, 2) << c.soft;
        for (const std::string& name : Files())
            if (name.starts_with("save.json.rejected-")) std::filesystem::remove(PathOf(name));
    }
}

// A value refused inside a list is named by its whole path.
TEST_F(SaveDocumentLoadTest, ARefusedRewardValueIsNamedByItsPath) {
    // Indexes count from 0. The bad value sits in the second reward of the first track, behind a
    // good one whose Value is 1, so the path has to name the right element and not just the list.
    const std::string path = "\"states.rewards.Tracks[0].Rewards[1].RewardItemInfos[0].Value\" must be a 32-bit integer, not ";
    const std::pair<const char*, std::string> cases[] = {
        {"2.5", path + "2.5: not an integer"},
        {"1e300", path + "1e+300: out of range"},
        {"\"NaN\"", path + "\"NaN\": wrong type (a string)"},
        {"18446744073709551616", path + "1.8446744073709552e+19: out of range"},
        {"[[7]]", path + "[[7]]: wrong type (an array)"},
    };
    for (const auto& [value, why] : cases) {
        SaveTwice(5);
        Write("save.json",
              Document(104002007,
                       R"("rewards":{"$type":"Dozered.Core.Controller.State.RewardsControllerState, Hearthmere","cfg_ver":1,)"
                       R"("Tracks":[{"Track":"General","Rewards":[{"RewardItemInfos":[{"Name":"Soft","Type":"Currency","Value":1}],"Source":"a"},)"
                       R"({"RewardItemInfos":[{"Name":"Soft","Type":"Currency","Value":)" +
                           std::string(value) + R"(}],"Source":"b"}]}]})"));
        // Opened anew in each round, so a line from an earlier value can't satisfy this one.
        testlog::LogCapture log;
        Start();
        EXPECT_EQ(LoadedCounter(), 4) << value;  // the backup
        EXPECT_TRUE(log.Contains("does not load (" + why + "); it was kept as")) << value << "\n" << log.Text();
        for (const std::string& name : Files())
            if (name.starts_with("save.json.rejected-")) std::filesystem::remove(PathOf(name));
    }
}

// A balance or a count of lives below 0 loads as 0, with a line; the rest of the save loads.
TEST_F(SaveDocumentLoadTest, ANegativeCountLoadsAsZeroWithALine) {
    using Dozered::Core::Controller::CurrencyController;
    using Dozered::Core::Controller::EnergyController;
    using Dozered::Common::Enum::CurrencyType;
    SaveTwice(5);
    Write("save.json",
          Document(104002007,
                   R"("currency":{"$type":"Dozered.Core.Controller.State.CurrencyControllerState, Hearthmere","cfg_ver":0,)"
                   R"("Currencies":{"Soft":-1000000,"Prestige":12}},)"
                   R"("energy":{"$type":"Dozered.Core.Controller.State.EnergyControllerState, Hearthmere","cfg_ver":1,)"
                   R"("EnergyAmount":-5,"RestoredLivesInRow":-2},)"
                   R"("boosters":{"$type":"Dozered.Core.Controller.State.BoostersControllerState, Hearthmere","cfg_ver":2,)"
                   R"("BoostersPartsAmount":{"KingsFeast":-3,"NonStickShield":2}})"));
    testlog::LogCapture log;
    Start();
    EXPECT_EQ(LoadedCounter(), 9);
    EXPECT_EQ(State().Require<CurrencyController>().GetCurrencyValue(CurrencyType::Soft), 0);
    // The sound count beside the negative one keeps its value; the 2 of NonStickShield below shows
    // the same for the boosters.
    EXPECT_EQ(State().Require<CurrencyController>().GetCurrencyValue(CurrencyType::Prestige), 12);
    // Only a lower bound is checked here, so it is the logged line that shows the saved -5 being
    // read as 0.
    EXPECT_GE(State().Require<EnergyController>().EnergyAmount(), 0);
    using Dozered::Common::Enum::BoosterType;
    EXPECT_EQ(State().Require<Dozered::Core::Controller::BoostersController>().GetBoosterAmount(BoosterType::KingsFeast), 0);
    EXPECT_EQ(State().Require<Dozered::Core::Controller::BoostersController>().GetBoosterAmount(BoosterType::NonStickShield), 2);
    // Each line names the member by its path inside its record. For "RestoredLivesInRow" the line
    // is the only check, as its value isn't read above.
    for (const char* line : {"the saved count \"Currencies.Soft\" is -1000000, below 0; it is read as 0",
                             "the saved count \"EnergyAmount\" is -5, below 0; it is read as 0",
                             "the saved count \"RestoredLivesInRow\" is -2, below 0; it is read as 0",
                             "the saved count \"BoostersPartsAmount.KingsFeast\" is -3, below 0; it is read as 0"})
        EXPECT_TRUE(log.Contains(line)) << line << "\n" << log.Text();
}

}  // namespace
