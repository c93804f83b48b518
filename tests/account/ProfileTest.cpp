/*
 * Follows the player's name and avatar from the keyboard to the cloud copy: the filter for typed
 * characters, the check of a finished name, the profanity request, the stored record and what is
 * shown for it. Controller tests load a record through the fixture, act on the controller and read
 * it back. Tests of the online profanity checker script the simulated server's next replies, run
 * the checker's task to its end and often count the requests that arrived. Avatar tests put
 * configured ids against the ids an asset holds and fill the cache by loading scenes.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/cloud/CloudStateData.h"
#include "account/controller/AvatarsController.h"
#include "account/controller/CloudController.h"
#include "account/controller/PlayerInfoController.h"
#include "account/profile/BraincloudProfanityChecker.h"
#include "account/profile/FakeProfanityChecker.h"
#include "account/profile/PlayerNameValidator.h"
#include "account/profile/UsernameInputValidator.h"
#include "config/controller/DefsController.h"
#include "config/model/DefsConfig.h"
#include "config/model/WindowsConfig.h"
#include "core/common/SceneName.h"
#include "core/state/GameState.h"
#include "core/utils/JsonUtils.h"
#include "engine/io/InputLimits.h"
#include "core/view/AssetHolders.h"
#include "engine/async/CancellationTokenSource.h"
#include "foundation/util/Utf16.h"
#include "platform/backend/BackendWire.h"
#include "platform/backend/ReasonCodes.h"
#include "progress/controller/ProgressState.h"
#include "tests/account/AccountFixture.h"
#include "tests/foundation/LogCapture.h"
#include "util/extensions/RandomExtension.h"
#include "util/localization/LocalizationSystem.h"

namespace {

using namespace accounttest;
using Dozered::Account::Profile::BraincloudProfanityChecker;
using Dozered::Account::Profile::FakeProfanityChecker;
using Dozered::Account::Profile::PlayerNameValidator;
using Dozered::Account::Profile::ProfanityCheckResult;
using Dozered::Account::Profile::UsernameInputValidator;
using Ops = platform::backend::BackendOperations;
using Codes = platform::backend::ReasonCodes;

// Places its own avatar and popup settings behind the controllers. Both members point at the very
// objects the config holds, so a test can change a setting after set-up and the controllers see
// the change.
class ProfileTest : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        // The DefsConfig must already be in the port under this name, which is why the base set-up
        // runs first.
        auto defs = std::dynamic_pointer_cast<Dozered::Core::Config::DefsConfig>(port->configs["DefsConfig"]);
        avatars = defs->Avatars = std::make_shared<Dozered::Core::Config::AvatarsInfo>();
        avatars->DafualtAvatarId = "chef";
        auto windows = port->Set(std::make_shared<Dozered::Core::Config::WindowsConfig>());
        popup = windows->UserNamePopup = std::make_shared<Dozered::Core::Config::UserNamePopupInfo>();
        // Comes after the config objects are in place, so that the controller picks up these and
        // not the ones from before.
        State().Require<C::DefsController>().TryRefreshConfig();
        Translations({});
    }
    void TearDown() override {
        // The process's translation system goes back to the empty table it starts with
        // (the system logs an empty table as the fault it would be in the game).
        QF::Localization::LocalizationSystem::Instance().UpdateLocaleTranslations(
            std::make_shared<QF::Localization::LocalizationSystem::Translations>());
        AccountFixture::TearDown();
    }
    // The current language's table: the player fallback and these.
    void Translations(std::map<std::string, std::string> table) {
        // Written into each table passed through here, over an entry the caller may have given, so
        // a test can list just its own keys and still have a text for the fallback.
        table["Social.Names.Player"] = "Player";
        QF::Localization::LocalizationSystem::Instance().UpdateLocaleTranslations(
            std::make_shared<QF::Localization::LocalizationSystem::Translations>(std::move(table)));
    }
    C::PlayerInfoController& Player() { return State().Require<C::PlayerInfoController>(); }
    C::AvatarsController& Avatars() { return State().Require<C::AvatarsController>(); }
    // Feeds a record through Load and PostLoad in the order a save would take. A name of nullopt
    // stands for a save without one, and such a load ends with a generated name.
    void LoadPlayer(std::optional<std::string> name, bool popupShown = false) {
        auto record = std::make_shared<C::State::PlayerInfoControllerState>();
        record->PlayerName = std::move(name);
        record->WasNamePopupShown = popupShown;
        Player().Load(record);
        Player().PostLoad();
    }

    std::shared_ptr<Dozered::Core::Config::AvatarsInfo> avatars;
    std::shared_ptr<Dozered::Core::Config::UserNamePopupInfo> popup;
};

// ---- names ------------------------------------------------------------------------

TEST_F(ProfileTest, AGeneratedNameKeyShowsItsTwoTranslatedPartsAndAnyOtherSplitTheFallback) {
    // stdname_3_7 is looked up as First3 and Second7, giving Brave Baker. One index or three do
    // not fit that shape and show the fallback. stdname_3_9 does fit, so its missing half shows as
    // a placeholder while the other half stays. A text without the prefix is shown as it is.
    Translations({{"Social.Names.First3", "Brave"}, {"Social.Names.Second7", "Baker"}});
    const struct {
        std::optional<std::string> stored;
        std::string shown;
    } cases[] = {
        {"stdname_3_7", "Brave Baker"},
        {"stdname_3", "Player"},
        {"stdname_3_7_1", "Player"},
        {"stdname_3_9", "Brave ---"},  // a part this table lacks is not repaired
        {"Mia Rose", "Mia Rose"},
    };
    for (const auto& c : cases) {
        LoadPlayer(c.stored);
        EXPECT_EQ(Player().PlayerDisplayName(), c.shown) << c.stored.value_or("none");
        // Showing a name must not rewrite it: even a key that falls back to Player stays in the
        // record as it was loaded.
        EXPECT_EQ(Player().PlayerName(), c.stored);
    }
    // A generated key does not count as a real name, whether or not its two parts have
    // translations; this table has none for 1 and 2.
    LoadPlayer("stdname_1_2");
    EXPECT_FALSE(Player().HasRealPlayerName());
    LoadPlayer("Mia");
    EXPECT_TRUE(Player().HasRealPlayerName());
}

TEST_F(ProfileTest, AnEmptySaveDrawsANameBelowTheLastTranslatableIndexAndSavesIt) {
    std::map<std::string, std::string> table{{"Social.Names.First0", "Sunny"}};
    for (int j = 0; j < 10; ++j) table["Social.Names.Second" + std::to_string(j)] = "S" + std::to_string(j);
    Translations(table);
    // The fixed seed makes the forty draws repeatable, so a failing key turns up again on the next
    // run.
    Dozered::Utils::RandomExtension::Seed(7);
    std::vector<std::string> changes;
    Player().OnPlayerNameChanged.Subscribe(nullptr, [&](const std::string& name) { changes.push_back(name); });
    for (int draw = 0; draw < 40; ++draw) {
        // Loading without a name each time throws the last draw away and forces a new one.
        LoadPlayer(std::nullopt);
        const std::string shown = Player().PlayerDisplayName();
        const std::string key = Player().PlayerName().value_or("");
        // Only index 0 of the first names: the draw is always 0; the seconds run 0 to 8, never 9.
        ASSERT_EQ(key.rfind("stdname_0_", 0), 0u) << key;
        // The prefix stdname_0_ is ten characters long, so the rest is the second index:
        // stdname_0_4 gives 4 and the shown name Sunny S4.
        const int j = std::stoi(key.substr(10));
        EXPECT_GE(j, 0);
        EXPECT_LE(j, 8);
        EXPECT_EQ(shown, "Sunny S" + std::to_string(j));
    }
    // One notification for each load: a drawn name is announced to subscribers just like one that
    // was set.
    EXPECT_EQ(changes.size(), 40u);
    // The key, not the text, is what the save holds.
    nlohmann::ordered_json saved;
    to_json(saved, *std::dynamic_pointer_cast<C::State::PlayerInfoControllerState>(Player().Save()));
    EXPECT_EQ(saved["PlayerName"], Player().PlayerName().value());
}

TEST_F(ProfileTest, WritingTheStoredValueAgainFiresNothingAndTheDefaultAvatarFillsAnEmptyOne) {
    LoadPlayer("Mia");
    // The record was loaded without an avatar id, so this value comes from the config.
    EXPECT_EQ(Player().PlayerAvatarId(), "chef");
    int names = 0, avatarChanges = 0;
    Player().OnPlayerNameChanged.Subscribe(nullptr, [&](const std::string&) { ++names; });
    Player().OnPlayerAvatarIdChanged.Subscribe(nullptr, [&](const std::string&) { ++avatarChanges; });
    // Both values equal what the controller already holds, the avatar through the default filled
    // in at loading. The counters only go up, so a sum of zero means that neither event fired.
    Player().SetPlayerName(std::string("Mia"));
    Player().SetPlayerAvatarId(std::string("chef"));
    EXPECT_EQ(names + avatarChanges, 0);
    Player().SetPlayerAvatarId(std::string("baker"));
    EXPECT_EQ(avatarChanges, 1);
}

// A stored name or avatar id beyond the bound makes the save document unusable,
// named by its path, so the loader keeps the last good save; one at the bound is read.
TEST_F(ProfileTest, AnOverlongStoredNameOrAvatarIdRefusesTheSave) {
    using Loaded = QF::Utils::JsonUtils::JsonLoadResultType;
    const size_t bound = engine::InputLimits::MaxPlayerInfoTextBytes;
    // Builds a small save document with a single state, player_info, in which one key carries the
    // text under test.
    const auto document = [](const char* key, const std::string& text) {
        nlohmann::ordered_json record{{"$type", std::string(C::State::PlayerInfoControllerState::FullName) + ", Hearthmere"},
                                      {"cfg_ver", 0}};
        record[key] = text;
        nlohmann::ordered_json json{{"client_ver", 104002007}};
        json["states"]["player_info"] = record;
        return json.dump();
    };
    // Runs both sides of the limit for each key: a text of exactly bound bytes loads, one byte
    // more is refused. The letter a takes one byte, so the length of the string is also its size
    // in bytes.
    for (const char* key : {"PlayerName", "PlayerAvatarId"}) {
        const auto atBound = Dozered::Utils::JsonUtils::TextToStateData(document(key, std::string(bound, 'a')), false);
        EXPECT_EQ(atBound.Type(), Loaded::Loaded) << key;
        const auto beyond = Dozered::Utils::JsonUtils::TextToStateData(document(key, std::string(bound + 1, 'a')), false);
        ASSERT_EQ(beyond.Type(), Loaded::Invalid) << key;
        // The result carries its error as an exception pointer, and rethrowing is the way to get
        // at the message. The rethrow does not return, so the checks in the handler are not
        // skipped silently.
        try {
            std::rethrow_exception(beyond.Exception());
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("states.player_info"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("too long"), std::string::npos) << e.what();
        }
    }
}

TEST_F(ProfileTest, TheNamePopupStandsInForTheProfileOnlyWhileNothingSpeaksAgainstIt) {
    // The popup needs three things at once: no real name, ShowDefaultName off and no earlier
    // showing. The last three rows each break one of them, and a generated name counts as no real
    // name.
    const struct {
        std::optional<std::string> name;
        bool defaultName, shown, expected;
    } cases[] = {
        {std::nullopt, false, false, true},
        {"stdname_1_1", false, false, true},
        {"Mia", false, false, false},
        {std::nullopt, true, false, false},
        {std::nullopt, false, true, false},
    };
    for (const auto& c : cases) {
        popup->ShowDefaultName = c.defaultName;
        LoadPlayer(c.name, c.shown);
        EXPECT_EQ(Player().ShouldShowNamePopupInsteadOfProfile(), c.expected) << c.name.value_or("none");
    }
    LoadPlayer(std::nullopt);
    // The last row left ShowDefaultName off and the load cleared the shown mark, so this call
    // alone turns the answer from true to false, without another load.
    Player().MarkNamePopupShown();
    EXPECT_TRUE(Player().WasNamePopupShown());
    EXPECT_FALSE(Player().ShouldShowNamePopupInsteadOfProfile());
}

TEST_F(ProfileTest, AFacebookAvatarFallsBackToTheDefaultWhenTheProfileHasNoFacebookIdentity) {
    // The client was set up anew after the game state: subscribe again, as a fresh game state would.
    Player().Reset();
    Player().Init();
    LoadPlayer("Mia");
    Player().SetPlayerAvatarId(std::string(C::PlayerInfoController::FacebookAvatarId));
    // An anonymous login has no Facebook identity. The identity list requested next brings that to
    // the controller, which then replaces the Facebook avatar id with the configured default.
    LoginAnonymously();
    Run(Service::GetIdentities({}));
    EXPECT_EQ(Player().PlayerAvatarId(), "chef");
}

TEST(PlayerNameValidatorTest, AFinishedNameIsTrimmedAndCollapsedOrRefused) {
    // Outer spaces go and inner runs shrink to one, but only for a name that passes: the refused A
    // b comes back with its outer spaces. The refused non-empty names hold fewer than three
    // letters or digits, two in Ab and none in the punctuation, while 007 has three. A control
    // character is dropped; its literal is split because the c behind it would be read as another
    // hex digit.
    const struct {
        std::string name;
        bool valid;
        std::string normalized;
    } cases[] = {
        {"  Mia   Rose  ", true, "Mia Rose"},
        {"Ab", false, "Ab"},
        {" A b ", false, " A b "},
        {"!?.", false, "!?."},
        {"Ab\x01" "c", true, "Abc"},
        {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", true, "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"},
        {"007", true, "007"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        std::string normalized;
        EXPECT_EQ(PlayerNameValidator::ValidateAndNormalize(c.name, normalized), c.valid) << c.name;
        EXPECT_EQ(normalized, c.normalized) << c.name;
    }
}

// A font with the ASCII letters and the combining marks, and a CJK font with the ideographs.
struct TestFont final : Dozered::Account::Profile::IFontAsset {
    bool cjk = false;
    // The main font lacks digits and signs, so a digit that gets through was not let in by the
    // font. It does have the ideographs, which matters for the CJK check at the end. The two flags
    // are ignored.
    bool HasCharacter(char32_t c, bool, bool) override {
        if (cjk) return c >= 0x4E00 && c <= 0x9FFF;
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U' ' || (c >= 0x300 && c <= 0x36F) ||
               (c >= 0x4E00 && c <= 0x9FFF);
    }
};

TEST(UsernameInputValidatorTest, TypedCharactersAreFilteredBeforeTheyReachTheText) {
    UsernameInputValidator validator;
    // Validate edits the text and the caret in place. The lambda works on copies, so the rows of
    // the table stay as written, and it hands back both values for comparison.
    auto type = [&](std::u16string text, int caret, char32_t c) {
        validator.Validate(text, caret, c);
        return std::pair{text, caret};
    };
    // Without a main font the field inserts the character itself.
    std::u16string untouched = u"ab";
    int at = 2;
    EXPECT_EQ(validator.Validate(untouched, at, U'#'), U'#');
    validator.mainFontAsset = std::make_shared<TestFont>();
    // The text may grow to twenty-five characters: the letter typed at twenty-four is taken, the
    // one typed at twenty-five is dropped.
    const std::u16string twentyFour(24, u'a'), twentyFive(25, u'a');
    // A combining mark needs something to sit on: it is taken after e and dropped at the start of
    // an empty text, although the font has it both times. The space rule looks at the character
    // before the caret, so a space typed in front of an existing one passes.
    const struct {
        std::u16string text;
        int caret;
        char32_t typed;
        std::u16string after;
    } cases[] = {
        {u"ab", 2, U'c', u"abc"},
        {u"ab", 1, U'x', u"axb"},
        {u"ab ", 3, U' ', u"ab "},      // a second space in a row
        {u"a b", 1, U' ', u"a  b"},     // the character before the caret is no space
        {u"", 0, U' ', u" "},
        {twentyFour, 24, U'a', twentyFive},
        {twentyFive, 25, U'a', twentyFive},
        {u"ab", 2, U'7', u"ab7"},
        {u"ab", 2, U'\x0663', u"ab\x0663"},  // any script's digit, though the font lacks it
        {u"ab", 2, U'#', u"ab"},
        {u"e", 1, U'\x0301', u"e\x0301"},
        {u"", 0, U'\x0301', u""},
        {u"ab", 2, U'\x4E2D', u"ab\x4E2D"},
    };
    for (const auto& c : cases) {
        const auto [text, caret] = type(c.text, c.caret, c.typed);
        EXPECT_EQ(text, c.after) << QF::Utils::Utf16::ToUtf8(c.text) << " + " << static_cast<uint32_t>(c.typed);
        // The caret moves exactly as far as the text grew. Typing x into ab at 1 gives axb with
        // the caret at 2, while a dropped character leaves it where it was.
        EXPECT_EQ(caret, c.caret + static_cast<int>(text.size() - c.text.size()));
    }
    auto cjk = std::make_shared<TestFont>();
    cjk->cjk = true;
    validator.cjkFontAsset = cjk;
    // The same ideograph was accepted above while no CJK font was set. Once a CJK font holds it,
    // it is kept out of the text although the main font has it as well.
    EXPECT_EQ(type(u"ab", 2, U'\x4E2D').first, u"ab");
}

// ---- profanity --------------------------------------------------------------------

TEST_F(ProfileTest, TheServiceJudgesTheTextAfterOneRequest) {
    LoginAnonymously();
    BraincloudProfanityChecker checker;
    // The list belongs to the simulated server, so the verdicts below come back over the wire and
    // are not the checker's own.
    Server().SetProfanityWords({"rotten", "stinky"});
    EXPECT_EQ(Run(checker.CheckString("Mia Rose", {})), ProfanityCheckResult::Success);
    EXPECT_EQ(Run(checker.CheckString("rotten stinky", {})), ProfanityCheckResult::ProfanityFound);
    // The scripted reply reports findings for a name that passed just before, which shows that the
    // verdict follows the answer and not the text.
    Server().RespondNext(Ops::ProfanityCheck, R"({"data":{"foundCount":2,"foundList":["a","b"]},"status":200})");
    EXPECT_EQ(Run(checker.CheckString("Mia Rose", {})), ProfanityCheckResult::ProfanityFound);
    // One request for each of the three checks; a scripted reply still counts as a request.
    EXPECT_EQ(Server().CountRequests(Ops::ProfanityCheck), 3);
    EXPECT_FALSE(checker.IsProfanityCheckInProgress());
}

TEST_F(ProfileTest, AFailureOrAnUnreadableAnswerIsAnErrorNotAVerdict) {
    LoginAnonymously();
    BraincloudProfanityChecker checker;
    testlog::LogCapture log;
    // A failure that is not about the session ends the check as an error; it must not be taken for
    // a name without findings.
    Server().FailNext(Ops::ProfanityCheck, 40001, 500);
    EXPECT_EQ(Run(checker.CheckString("Mia Rose", {})), ProfanityCheckResult::Error);
    Server().RespondNext(Ops::ProfanityCheck, "not json");
    EXPECT_EQ(Run(checker.CheckString("Mia Rose", {})), ProfanityCheckResult::Error);
    EXPECT_TRUE(log.Contains("[Error] [11] BraincloudProfanityChecker: Success callback, but failed to parse JSON object, "
                             "response: 'not json', cbObject: ''"))
        << log.Text();
    // This reply is readable JSON with a good status but no data, and that too must not pass as
    // Success.
    Server().RespondNext(Ops::ProfanityCheck, R"({"status":200})");
    EXPECT_EQ(Run(checker.CheckString("Mia Rose", {})), ProfanityCheckResult::Error);
}

TEST_F(ProfileTest, ALostSessionIsRecoveredOnceAndTheTextAskedAgain) {
    LoginAnonymously();
    BraincloudProfanityChecker checker;
    // With a stored session: a reconnect, then the second request's answer.
    Server().FailNext(Ops::ProfanityCheck, Codes::NoSession, 403);
    // Counted after the login above, so the difference below is the reconnect alone.
    const int logins = Server().CountRequests(Ops::Authenticate);
    EXPECT_EQ(Run(checker.CheckString("Mia Rose", {})), ProfanityCheckResult::Success);
    EXPECT_EQ(Server().CountRequests(Ops::Authenticate), logins + 1);
    // The request that met the lost session and the repeat after the reconnect.
    EXPECT_EQ(Server().CountRequests(Ops::ProfanityCheck), 2);
    // The retry is the last word, whatever it says.
    Server().FailNext(Ops::ProfanityCheck, Codes::SessionExpired, 403, 2);
    // The failure is scripted for two requests in a row, so the repeat after the reconnect meets
    // it as well.
    EXPECT_EQ(Run(checker.CheckString("Mia Rose", {})), ProfanityCheckResult::Error);
    // Two more than before, the request and its single repeat. A checker that kept trying would go
    // past four.
    EXPECT_EQ(Server().CountRequests(Ops::ProfanityCheck), 4);
    // A reconnect that fails ends the check.
    testlog::LogCapture log;
    Server().FailNext(Ops::ProfanityCheck, Codes::NoSession, 403);
    // Scripted for the login operation, so it strikes the reconnect that the lost session sets
    // off, and the text is not sent again.
    Server().FailNext(Ops::Authenticate, 40307, 403);
    EXPECT_EQ(Run(checker.CheckString("Mia Rose", {})), ProfanityCheckResult::Error);
    EXPECT_TRUE(log.Contains("[Error] [11] BraincloudProfanityChecker.CheckString: reconnect failed")) << log.Text();
}

TEST_F(ProfileTest, WithoutAStoredSessionTheCheckLogsInAnonymously) {
    BraincloudProfanityChecker checker;
    // Makes sure of the precondition: with a stored session the checker would take the reconnect
    // path instead of the anonymous login.
    ASSERT_FALSE(Service::CanReconnect());
    testlog::LogCapture log;
    Server().FailNext(Ops::Authenticate, 40307, 403);
    EXPECT_EQ(Run(checker.CheckString("Mia Rose", {})), ProfanityCheckResult::Error);
    EXPECT_TRUE(log.Contains("[Error] [11] BraincloudProfanityChecker.CheckString: anon login failed")) << log.Text();
    // The text goes out once without a session. Since the login that follows fails, there is no
    // second attempt.
    EXPECT_EQ(Server().CountRequests(Ops::ProfanityCheck), 1);
    EXPECT_EQ(Run(checker.CheckString("Mia Rose", {})), ProfanityCheckResult::Success);
    // The second check adds two requests to the first one: an attempt without a session and, after
    // the login has worked, the repeat that gets the verdict.
    EXPECT_EQ(Server().CountRequests(Ops::ProfanityCheck), 3);
    EXPECT_TRUE(Service::IsAuthenticated());
}

TEST_F(ProfileTest, AnOverlappingCheckNoInternetOrNoClientFailAtOnce) {
    LoginAnonymously();
    BraincloudProfanityChecker checker;
    testlog::LogCapture log;
    // The delay keeps the first check open while the second one starts on the same checker.
    Server().DelayNext(Ops::ProfanityCheck, 5);
    auto first = checker.CheckString("Mia Rose", {});
    auto second = checker.CheckString("Mia Rose", {});
    // Checked before the engine takes another step: the overlapping call is turned down at once
    // and does not queue behind the first.
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(Run(std::move(second)), ProfanityCheckResult::Error);
    // The refused call must not disturb the running one, which still gets its own verdict.
    EXPECT_EQ(Run(std::move(first)), ProfanityCheckResult::Success);
    online = false;
    EXPECT_EQ(Run(checker.CheckString("Mia Rose", {})), ProfanityCheckResult::Error);
    online = true;
    // Takes the backend client away, which is the third reason to fail without sending anything.
    Service::ResetForTests();
    EXPECT_EQ(Run(checker.CheckString("Mia Rose", {})), ProfanityCheckResult::Error);
    for (const char* line : {"Profanity check is already in progress", "no internet", "profanity service is not available"})
        EXPECT_EQ(log.Count(std::string("[Error] [11] BraincloudProfanityChecker.CheckString: ") + line), 1) << line;
    // Only the first check reached the server; the other three ended before a request was made.
    EXPECT_EQ(Server().CountRequests(Ops::ProfanityCheck), 1);
}

TEST_F(ProfileTest, ACancelledCheckIsCancelledEvenWhenTheAnswerComesLater) {
    LoginAnonymously();
    BraincloudProfanityChecker checker;
    // The answer is held back long enough for the cancellation to come first.
    Server().DelayNext(Ops::ProfanityCheck, 10);
    engine::CancellationTokenSource source;
    auto check = checker.CheckString("Mia Rose", source.Token());
    Step(2);
    source.Cancel();
    EXPECT_EQ(Run(std::move(check)), ProfanityCheckResult::Cancelled);
    // Carries the test past the delay, so the late answer arrives after the task has ended. The
    // checker must then be free for the next check.
    Step(12);
    EXPECT_FALSE(checker.IsProfanityCheckInProgress());
}

TEST_F(ProfileTest, TheLanguageListAlwaysStartsWithEnglish) {
    BraincloudProfanityChecker checker;
    // Before Setup there is no list at all, which differs from a list that holds just English.
    EXPECT_FALSE(checker.Languages());
    // English leads and is not doubled: en stays en, while de becomes en,de.
    for (const auto& [language, list] : std::vector<std::pair<std::string, std::string>>{{"", "en"}, {"en", "en"}, {"de", "en,de"}}) {
        checker.Setup(language);
        EXPECT_EQ(checker.Languages(), list);
    }
}

TEST_F(ProfileTest, TheFakeCheckerWaitsASecondAndKnowsItsTwoWordsCaseSensitively) {
    FakeProfanityChecker checker;
    // The test words are found inside longer text, with a letter in front of one and behind the
    // other. The last row passes because its capitals do not match.
    const struct {
        std::string text;
        ProfanityCheckResult result;
    } cases[] = {
        {"Mia Rose", ProfanityCheckResult::Success},
        {std::string("x") + FakeProfanityChecker::EnglishTestWord, ProfanityCheckResult::ProfanityFound},
        {std::string(FakeProfanityChecker::RussianTestWord) + "y", ProfanityCheckResult::ProfanityFound},
        {"FUCK", ProfanityCheckResult::Success},
    };
    for (const auto& c : cases) {
        auto check = checker.CheckString(c.text, {});
        // Ten steps stay short of the one-second wait, so a checker that answered at once would
        // fail here.
        Step(10);
        EXPECT_FALSE(check.IsCompleted()) << "before a second";
        EXPECT_EQ(Run(std::move(check)), c.result) << c.text;
    }
    engine::CancellationTokenSource source;
    auto check = checker.CheckString("Mia", source.Token());
    // Cancelled during the wait, so the result is Cancelled and not the Success this text would
    // get.
    source.Cancel();
    EXPECT_EQ(Run(std::move(check)), ProfanityCheckResult::Cancelled);
}

TEST_F(ProfileTest, ACheckedNameTravelsWithTheCloudCopyAndComesBackWithIt) {
    LoginAnonymously();
    // The player is logged in anonymously, and this override lets the upload go ahead for such a
    // player.
    Cloud().SetIsAnonymousStateUploadOverrideEnabled(true);
    BraincloudProfanityChecker checker;
    std::string name;
    // Normalizing comes first, so that the service judges the same text that is stored afterwards:
    // Mia Rose, without the extra spaces.
    ASSERT_TRUE(PlayerNameValidator::ValidateAndNormalize("  Mia   Rose ", name));
    ASSERT_EQ(Run(checker.CheckString(name, {})), ProfanityCheckResult::Success);
    Player().SetPlayerName(name);
    Run(Cloud().UploadStateAsync());
    // Reads the entity back from the backend, so the check covers what was uploaded and not what
    // the controller still holds.
    const auto entity = Run(Service::GetEntity<Dozered::Account::Cloud::CloudStateData>("Main", {}));
    ASSERT_TRUE(entity.first.IsSuccess());
    ASSERT_TRUE(entity.second && entity.second->data);
    // Find gives a pointer that is null when the copy has no such state, so it is asserted before
    // it is followed.
    const auto* stored = entity.second->data->ControllerStates.Find("player_info");
    ASSERT_TRUE(stored);
    // Yields null if the state came back as another type, which would mean that the type did not
    // survive the trip through the document.
    const auto record = std::dynamic_pointer_cast<C::State::PlayerInfoControllerState>(*stored);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->PlayerName, "Mia Rose");
    // The cloud copy loaded into a fresh player record shows the name.
    Player().Load(record);
    Player().PostLoad();
    EXPECT_EQ(Player().PlayerDisplayName(), "Mia Rose");
}

// ---- avatars ----------------------------------------------------------------------

class AvatarsTest : public ProfileTest {
protected:
    // The loader reads the setup member when it runs, not when it is installed. A test can
    // therefore swap the asset, or leave it null to play a failed load, and the counter tells how
    // often the controller asked for it.
    void SetUp() override {
        ProfileTest::SetUp();
        Avatars().SetSetupLoader([this]() -> engine::Task<std::shared_ptr<Dozered::Common::AvatarsSetup>> {
            ++loads;
            co_return setup;
        });
    }
    // Changes the shared config object in place, so the next Start scene works with the new list.
    // The order of the ids decides the order of the cache.
    void Configure(std::vector<std::string> ids) {
        avatars->AvatarInfos.clear();
        for (auto& id : ids) {
            Dozered::Core::Config::AvatarInfo info;
            info.Id = std::move(id);
            avatars->AvatarInfos.push_back(info);
        }
    }
    // Sets what the asset contains, independently of the configured ids. An asset the controller
    // has already loaded stays in use until its Reset, so a new one goes unnoticed before that.
    void Hold(std::vector<std::string> ids) {
        setup = std::make_shared<Dozered::Common::AvatarsSetup>();
        for (auto& id : ids)
            setup->Entries.push_back({id, std::make_shared<engine::Sprite>(id, "png", std::vector<uint8_t>{})});
    }
    void LoadScene(Dozered::Core::Common::SceneType type) {
        Run(Avatars().OnSceneLoad(Dozered::Core::Common::SceneName(type, "Scene")));
    }
    std::shared_ptr<Dozered::Common::AvatarsSetup> setup;
    int loads = 0;
};

TEST_F(AvatarsTest, TheStartSceneFillsTheCacheBackwardsAndAnAddedIdTakesTheFreedPlace) {
    using Dozered::Core::Common::SceneType;
    using Ids = std::vector<std::string>;
    Configure({"a", "b", "c"});
    Hold({"a", "b", "c", "d"});
    // A scene other than Start leaves the cache empty although ids and asset are both ready.
    LoadScene(SceneType::Kitchen);
    EXPECT_TRUE(Avatars().GetAvailableAvatarIds().empty());
    LoadScene(SceneType::Start);
    // The configured a, b, c are taken from the end, giving c, b, a.
    EXPECT_EQ(Avatars().GetAvailableAvatarIds(), (Ids{"c", "b", "a"}));
    // Dropping b frees the middle place without moving the others.
    Configure({"a", "c"});
    LoadScene(SceneType::Start);
    EXPECT_EQ(Avatars().GetAvailableAvatarIds(), (Ids{"c", "a"}));
    Configure({"a", "c", "d"});
    LoadScene(SceneType::Start);
    // The new d takes the place b had between c and a instead of going to the end. The asset held
    // d from the start, so no second load was needed.
    EXPECT_EQ(Avatars().GetAvailableAvatarIds(), (Ids{"c", "d", "a"}));
    EXPECT_EQ(loads, 1) << "the asset is kept once loaded";
}

TEST_F(AvatarsTest, AnIdTheAssetLacksStaysUncachedAndALookupOfItLogs) {
    using Dozered::Core::Common::SceneType;
    Configure({"a", "b", "c"});
    // The id b is configured but has no sprite here. It is passed over, and a and c are cached
    // without it.
    Hold({"a", "c"});
    LoadScene(SceneType::Start);
    EXPECT_EQ(Avatars().GetAvailableAvatarIds(), (std::vector<std::string>{"c", "a"}));
    EXPECT_TRUE(Avatars().GetCachedAvatarSprite("a"));
    // Starts after the successful lookup of a, so the single line counted below belongs to b.
    testlog::LogCapture log;
    EXPECT_FALSE(Avatars().GetCachedAvatarSprite("b"));
    EXPECT_EQ(log.Count("[Error] [106] AvatarsController.GetCachedAvatarSprite: no cached avatar for avatar id 'b'"), 1);
    // A failed asset load is tried again at the next Start scene.
    Avatars().Reset();
    // After the reset the controller holds no asset, and the loader now hands out null, which
    // leaves the cache empty. That failure is not remembered: once an asset is there, the next
    // Start scene caches all three ids.
    setup = nullptr;
    LoadScene(SceneType::Start);
    EXPECT_TRUE(Avatars().GetAvailableAvatarIds().empty());
    Hold({"a", "b", "c"});
    LoadScene(SceneType::Start);
    EXPECT_EQ(Avatars().GetAvailableAvatarIds().size(), 3u);
}

}  // namespace
