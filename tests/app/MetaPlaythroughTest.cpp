#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

size_t Occurrences(const std::string& text, const std::string& line) {
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) ++n;
    return n;
}

// One headless run of the program, asked to quit (SIGTERM, which saves as a
// quit does) once its log satisfies `done`, or after `limit`.
bool RunUntil(const std::string& arguments, const fs::path& data, const fs::path& log,
              const std::function<bool(const std::string&)>& done, std::chrono::seconds limit) {
    const std::string command = std::string("exec '") + HM_PROGRAM + "' --headless --frames 20000 --accept-privacy" + arguments +
                                " --data-dir '" + data.string() + "' --log-file '" + log.string() + "' > /dev/null 2>&1";
    const pid_t child = fork();
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        if (waitpid(child, &status, WNOHANG) == child) return done(Read(log));
        if (done(Read(log)) || std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const bool seen = done(Read(log));
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
    return seen;
}

const std::string FirstKitchenStarts = "Boot: scene Kitchen_BurgerPicnicParty starts";
const std::string MetaStarts = "Boot: scene Start starts";

// The player's saved coins; -1 without them.
int SavedCoins(const std::string& save) {
    const auto document = nlohmann::json::parse(save, nullptr, false);
    if (document.is_discarded()) return -1;
    const auto currencies = document.value("/states/currency/Currencies"_json_pointer, nlohmann::json::object());
    return currencies.value("Soft", -1);
}

// A new player boots into the first level, wins it, lands on the meta screen,
// which hands out the level's coins (they fly to the coin counter), whose play button (through the start-level window) leads into the second
// level, where visitors come and are served: the start-level window's pause,
// which the meta scene keeps, ends with the level's start.
TEST(MetaPlaythroughTest, AfterTheFirstWinTheMetaScreenLeadsIntoTheSecondLevel) {
    testkit::TempDir folder;
    const fs::path data = folder.Path() / "data";
    const fs::path log = folder.Path() / "play.log";
    const auto servedInTheSecondKitchen = [](const std::string& text) {
        size_t second = text.find(FirstKitchenStarts);
        if (second != std::string::npos) second = text.find(FirstKitchenStarts, second + FirstKitchenStarts.size());
        return second != std::string::npos && text.find("AutoPlayer: clicks plate", second) != std::string::npos;
    };
    const bool reached = RunUntil(" --autoplay --fixed-step 0.05", data, log, servedInTheSecondKitchen, std::chrono::seconds(240));
    const std::string played = Read(log);
    ASSERT_TRUE(reached) << played.substr(played.size() > 20000 ? played.size() - 20000 : 0);
    const size_t firstKitchen = played.find(FirstKitchenStarts);
    const size_t meta = played.find(MetaStarts, firstKitchen);
    const size_t tap = played.find("MetaAutoPlayer: taps the play button", meta);
    const size_t secondKitchen = played.find(FirstKitchenStarts, firstKitchen + FirstKitchenStarts.size());
    ASSERT_NE(meta, std::string::npos) << "the won level leads to the meta screen";
    ASSERT_NE(tap, std::string::npos) << "its play button is tapped";
    EXPECT_LT(meta, tap);
    EXPECT_LT(tap, secondKitchen);
    EXPECT_NE(played.find("WindowManager.ShowWindow: StartLevelWindow", tap), std::string::npos);
    // The run goes on at its own pace until it is stopped, so by then it may
    // have won the second level too: the save holds one won level or two.
    const std::string save = Read(data / "save.json");
    const bool oneOrTwo = save.find("\"CompletedLevelsCount\":1") != std::string::npos ||
                          save.find("\"CompletedLevelsCount\":2") != std::string::npos;
    EXPECT_TRUE(oneOrTwo) << save.substr(0, 4000);
    // A new player starts without coins: what the save holds came from the won level.
    EXPECT_GT(SavedCoins(save), 0) << save.substr(0, 4000);
    const size_t handedOut = played.find("RewardsController: collects the reward of 'level_complete_base_reward'", meta);
    EXPECT_LT(handedOut, secondKitchen) << "the meta screen hands out the level's rewards";
    // Every tutorial the two scenes look up has its settings in the built-in content and its handler.
    for (const char* fault : {"Tutorial settings for", "TutorialHandler for", "Reward assets not loaded"})
        EXPECT_EQ(played.find(fault), std::string::npos) << fault;
    // The first level ran its first-play tutorial to the end, once.
    for (int step = 0; step < 5; ++step)
        EXPECT_EQ(Occurrences(played, "BaseTutorialHandler.StartStep: BurgerFirstPlay step " + std::to_string(step)), 1u) << step;
    EXPECT_EQ(Occurrences(played, "BaseTutorialHandler.TryCompleteTutorial: BurgerFirstPlay completed"), 1u);
    EXPECT_NE(save.find("\"ShownTutorials\":[\"BurgerFirstPlay\""), std::string::npos) << save.substr(0, 4000);
}

// The first-play tutorial of a new player's first level runs to its end once;
// the program started again on the same data plays that level without it.
TEST(MetaPlaythroughTest, TheFirstPlayTutorialIsNotShownAgainAfterARestart) {
    testkit::TempDir folder;
    const fs::path data = folder.Path() / "data";
    const std::string completed = "BaseTutorialHandler.TryCompleteTutorial: BurgerFirstPlay completed";
    const fs::path first = folder.Path() / "first.log";
    ASSERT_TRUE(RunUntil(" --autoplay --fixed-step 0.05", data, first, [&](const std::string& text) { return text.find(completed) != std::string::npos; },
                         std::chrono::seconds(120)))
        << Read(first);
    const std::string save = Read(data / "save.json");
    EXPECT_NE(save.find("\"ShownTutorials\":[\"BurgerFirstPlay\"]"), std::string::npos) << save.substr(0, 4000);

    const fs::path second = folder.Path() / "second.log";
    const auto served = [](const std::string& text) {
        const size_t kitchen = text.find(FirstKitchenStarts);
        return kitchen != std::string::npos && text.find("AutoPlayer: clicks plate", kitchen) != std::string::npos;
    };
    ASSERT_TRUE(RunUntil(" --autoplay --fixed-step 0.05", data, second, served, std::chrono::seconds(120))) << Read(second);
    const std::string again = Read(second);
    EXPECT_EQ(again.find("BaseTutorialHandler.StartStep: BurgerFirstPlay"), std::string::npos) << again;
    EXPECT_EQ(again.find("TutorialHandler for"), std::string::npos);
}

// The restaurants follow one another: a player on the burger picnic's last
// level (put there by a first run started with --level) wins it in a run that
// starts as every later one does, goes on to the meta screen of the pizzeria,
// with its room's art, and from its play button into the pizzeria's first
// level, whose tutorial starts.
TEST(MetaPlaythroughTest, AfterTheBurgerPicnicsLastLevelThePlayerGoesOnToThePizzeria) {
    testkit::TempDir folder;
    const fs::path data = folder.Path() / "data";
    const auto kitchen = [](const std::string& text) { return text.find(FirstKitchenStarts) != std::string::npos; };
    ASSERT_TRUE(RunUntil(" --level BurgerPicnicParty,10", data, folder.Path() / "first.log", kitchen, std::chrono::seconds(120)));
    const auto burger = nlohmann::json::parse(Read(data / "save.json"), nullptr, false)
                            .value("/states/progress/Episodes/BurgerPicnicParty/LevelIndex"_json_pointer, -1);
    ASSERT_EQ(burger, 9) << "the save stands on the burger picnic's last level";

    const fs::path log = folder.Path() / "play.log";
    const std::string tutorial = "BaseTutorialHandler.StartStep: Pizza step 0";
    const bool reached = RunUntil(" --autoplay --fixed-step 0.1", data, log,
                                  [&](const std::string& text) { return text.find(tutorial) != std::string::npos; },
                                  std::chrono::seconds(120));
    const std::string played = Read(log);
    ASSERT_TRUE(reached) << played.substr(played.size() > 20000 ? played.size() - 20000 : 0);
    EXPECT_EQ(played.find("Boot: the first entry starts the asked level"), std::string::npos);
    const size_t won = played.find("AutoPlayer: clicks button WinWindow", played.find(FirstKitchenStarts));
    const size_t meta = played.find(MetaStarts, won);
    const size_t pizzeria = played.find("Boot: scene Kitchen_Bellissimo starts", meta);
    ASSERT_NE(won, std::string::npos) << "the burger picnic's last level is won";
    ASSERT_NE(meta, std::string::npos) << "the win leads to the meta screen";
    ASSERT_NE(pizzeria, std::string::npos) << "the meta screen's play button leads into the pizzeria";
    EXPECT_LT(pizzeria, played.find(tutorial));
    for (const char* fault : {"Background setup for", "background for", "Cannot find balance info", "Tutorial settings for"})
        EXPECT_EQ(played.find(fault), std::string::npos) << fault;

    const auto progress = nlohmann::json::parse(Read(data / "save.json"), nullptr, false).at("states").at("progress");
    EXPECT_EQ(progress.value("CurrentEpisode", std::string()), "Bellissimo");
    EXPECT_TRUE(progress.at("Episodes").at("BurgerPicnicParty").value("IsCompleted", false));
    const auto& next = progress.at("Episodes").at("Bellissimo");
    EXPECT_EQ(next.value("LevelIndex", -1), 0);
    EXPECT_EQ(next.value("OpenOrder", -1), 1);
    EXPECT_EQ(next.value("TotalLevelCount", -1), 3);
}

// Five won levels (or that many), as the save keeps them (both copies).
void PastTheArcheologyLevel(const fs::path& data, int won = 5) {
    for (const char* name : {"save.json", "save.json.bac"}) {
        auto document = nlohmann::json::parse(Read(data / name), nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << name;
        auto& progress = document["states"]["progress"];
        auto& episode = progress["Episodes"]["BurgerPicnicParty"];
        episode["CompletedLevelsCount"] = won;
        episode["LevelIndex"] = won;
        episode["IsStarted"] = true;
        progress["UnfinishedLevels"] = nlohmann::json::object();
        // Reminded to sign in a moment ago: no login screen waits at the boot.
        document["states"]["cloud"]["LaunchReminderTimeoutEnd"] = "2100-01-01T00:00:00Z";
        std::ofstream(data / name) << document.dump();
    }
}

}  // namespace

// A player past the events' archeology level: the built-in dig starts when the
// meta screen loads, and its start window shows there.
TEST(MetaPlaythroughTest, APlayerPastTheArcheologyLevelMeetsTheDigOnTheMetaScreen) {
    testkit::TempDir folder;
    const fs::path data = folder.Path() / "data";
    const auto kitchen = [](const std::string& text) { return text.find(FirstKitchenStarts) != std::string::npos; };
    ASSERT_TRUE(RunUntil("", data, folder.Path() / "first.log", kitchen, std::chrono::seconds(120)));
    ASSERT_NO_FATAL_FAILURE(PastTheArcheologyLevel(data));
    const fs::path log = folder.Path() / "meta.log";
    const std::string shown = "WindowManager.ShowWindow: ArcheologyEventStartWindow";
    const bool reached = RunUntil("", data, log, [&](const std::string& text) { return text.find(shown) != std::string::npos; },
                                  std::chrono::seconds(120));
    const std::string played = Read(log);
    ASSERT_TRUE(reached) << played.substr(played.size() > 20000 ? played.size() - 20000 : 0);
    EXPECT_LT(played.find(MetaStarts), played.find(shown));
    const auto save = nlohmann::json::parse(Read(data / "save.json"), nullptr, false);
    const auto raw = save.value("/states/archeology/ArcheologySystemStateRaw"_json_pointer, std::string());
    const auto dig = nlohmann::json::parse(raw, nullptr, false);
    ASSERT_FALSE(dig.is_discarded()) << raw;
    EXPECT_EQ(dig.value("/ActiveEventState/Id"_json_pointer, std::string()), "dig_sands_1");
    EXPECT_TRUE(dig.value("/ActiveEventState/IsVisiblyStarted"_json_pointer, false));
}

namespace {

// The archeology core's saved state (kept as JSON text in the save); null without one.
nlohmann::json SavedDig(const fs::path& data) {
    const auto save = nlohmann::json::parse(Read(data / "save.json"), nullptr, false);
    if (save.is_discarded()) return nullptr;
    const auto raw = save.value("/states/archeology/ArcheologySystemStateRaw"_json_pointer, std::string());
    const auto dig = nlohmann::json::parse(raw, nullptr, false);
    return dig.is_discarded() ? nlohmann::json() : dig;
}

// Moves the saved game clock's debug offset (both copies of the save).
void SetClockOffset(const fs::path& data, int seconds) {
    for (const char* name : {"save.json", "save.json.bac"}) {
        auto document = nlohmann::json::parse(Read(data / name), nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << name;
        document["states"]["time"]["TimeCheatOffset"] = seconds;
        std::ofstream(data / name) << document.dump();
    }
}

}  // namespace

// A player who dug in the archeology event is warned, once the game clock
// has moved to its last day, that it ends soon, and told, once the clock has
// passed its end, that it ended by time: the meta screen's popup queue opens
// the end-warning window, then the end window. The clock moves through the
// QA build's saved debug offset, as the cheat menu's time group moves it.
TEST(MetaPlaythroughTest, TheArcheologyEventWarnsOfItsEndAndTellsThatItEnded) {
    testkit::TempDir folder;
    const fs::path data = folder.Path() / "data";
    const auto kitchen = [](const std::string& text) { return text.find(FirstKitchenStarts) != std::string::npos; };
    ASSERT_TRUE(RunUntil(" --build qa", data, folder.Path() / "first.log", kitchen, std::chrono::seconds(120)));
    ASSERT_NO_FATAL_FAILURE(PastTheArcheologyLevel(data));
    // Into the dig (its start window's play button), where one cell is dug.
    const auto dug = [&](const std::string&) {
        const auto dig = SavedDig(data);
        return dig.is_object() && dig.value("/ActiveEventState/SpentPickaxeCount"_json_pointer, 0) >= 1;
    };
    ASSERT_TRUE(RunUntil(" --build qa --autoplay-dig --dig-taps 1", data, folder.Path() / "dig.log", dug, std::chrono::seconds(120)))
        << Read(folder.Path() / "dig.log").substr(0, 4000);

    // The event runs a week from its start: half a day before its end the warning is due.
    ASSERT_NO_FATAL_FAILURE(SetClockOffset(data, 6 * 86400 + 12 * 3600));
    const std::string warned = "WindowManager.ShowWindow: ArcheologyEventEndWarningWindow";
    const fs::path warningLog = folder.Path() / "warning.log";
    const bool warning = RunUntil(" --build qa", data, warningLog,
                                  [&](const std::string& text) { return text.find(warned) != std::string::npos; },
                                  std::chrono::seconds(120));
    std::string played = Read(warningLog);
    ASSERT_TRUE(warning) << played.substr(played.size() > 20000 ? played.size() - 20000 : 0);
    EXPECT_LT(played.find(MetaStarts), played.find(warned));
    EXPECT_EQ(played.find("WindowManager.ShowWindow: ArcheologyEventEndWindow"), std::string::npos);

    // A day past the end: the event ends by time and its end window opens.
    ASSERT_NO_FATAL_FAILURE(SetClockOffset(data, 8 * 86400));
    const std::string ended = "WindowManager.ShowWindow: ArcheologyEventEndWindow";
    const fs::path endLog = folder.Path() / "end.log";
    const bool end = RunUntil(" --build qa", data, endLog,
                              [&](const std::string& text) { return text.find(ended) != std::string::npos; },
                              std::chrono::seconds(120));
    played = Read(endLog);
    ASSERT_TRUE(end) << played.substr(played.size() > 20000 ? played.size() - 20000 : 0);
    EXPECT_EQ(played.find(warned), std::string::npos) << "no warning for an event that has ended";
    // Filed as finished by time (2), the dug cell counted.
    const auto dig = SavedDig(data);
    ASSERT_TRUE(dig.is_object());
    const auto finished = dig.value("FinishedEventStates", nlohmann::json::array());
    ASSERT_EQ(finished.size(), 1u) << dig.dump();
    EXPECT_EQ(finished[0].value("Id", std::string()), "dig_sands_1");
    EXPECT_EQ(finished[0].value("FinishReason", -1), 2);
    EXPECT_GE(finished[0].value("SpentPickaxeCount", 0), 1);
}

// A player with six won levels, two days after the install (the QA build's
// clock offset), is asked for a name by the meta screen's popup queue once
// nothing more pressing is due: the first visit shows the dig's start window;
// on the next, once its pickaxes are collected, the name popup opens.
TEST(MetaPlaythroughTest, TheMetaScreenAsksForANameOnceItsTimeAndLevelAreReached) {
    testkit::TempDir folder;
    const fs::path data = folder.Path() / "data";
    const auto kitchen = [](const std::string& text) { return text.find(FirstKitchenStarts) != std::string::npos; };
    ASSERT_TRUE(RunUntil(" --build qa", data, folder.Path() / "first.log", kitchen, std::chrono::seconds(120)));
    ASSERT_NO_FATAL_FAILURE(PastTheArcheologyLevel(data, 6));
    ASSERT_NO_FATAL_FAILURE(SetClockOffset(data, 2 * 86400));
    const std::string dig = "WindowManager.ShowWindow: ArcheologyEventStartWindow";
    const std::string named = "WindowManager.ShowWindow: UserNamePopupWindow";
    const auto shows = [](const std::string& window) {
        return [window](const std::string& text) { return text.find(window) != std::string::npos; };
    };
    const fs::path digLog = folder.Path() / "dig.log";
    ASSERT_TRUE(RunUntil(" --build qa --network online", data, digLog, shows(dig), std::chrono::seconds(120)))
        << Read(digLog).substr(0, 20000);

    const fs::path nameLog = folder.Path() / "name.log";
    const bool asked = RunUntil(" --build qa --network online --autoplay", data, nameLog, shows(named), std::chrono::seconds(120));
    const std::string played = Read(nameLog);
    ASSERT_TRUE(asked) << played.substr(played.size() > 20000 ? played.size() - 20000 : 0);
    const size_t collected = played.find("RewardsController: collects the reward of 'archeology_event_start'");
    EXPECT_LT(played.find(MetaStarts), collected);
    EXPECT_LT(collected, played.find(named));
    EXPECT_EQ(played.find(dig), std::string::npos);
}

namespace {

// The profiles the program's back-end keeps, with their identity types ("Anonymous", "Facebook").
std::vector<std::vector<std::string>> BackendIdentities(const fs::path& data) {
    std::vector<std::vector<std::string>> profiles;
    const auto state = nlohmann::json::parse(Read(data / "simulated_backend" / "state.json"), nullptr, false);
    if (state.is_discarded() || !state.contains("apps") || state["apps"].empty()) return profiles;
    for (const auto& [id, profile] : state["apps"].begin().value().items()) {
        std::vector<std::string> types;
        for (const auto& identity : profile.value("identities", nlohmann::json::array())) types.push_back(identity.value("type", ""));
        profiles.push_back(types);
    }
    return profiles;
}

int CompletedLevels(const fs::path& data) {
    const auto save = nlohmann::json::parse(Read(data / "save.json"), nullptr, false);
    if (save.is_discarded()) return -1;
    return save.value("/states/progress/Episodes/BurgerPicnicParty/CompletedLevelsCount"_json_pointer, 0);
}

}  // namespace

// A player with three won levels links Facebook from the settings' save-progress
// button, then deletes the account there: the entry scene loads again, its
// start-up login resets the game state and starts a new anonymous profile, and
// the new player boots into the first level.
TEST(MetaPlaythroughTest, DeletingTheAccountInTheLoginWindowStartsANewPlayer) {
    testkit::TempDir folder;
    const fs::path data = folder.Path() / "data";
    const auto kitchen = [](const std::string& text) { return text.find(FirstKitchenStarts) != std::string::npos; };
    ASSERT_TRUE(RunUntil(" --network online", data, folder.Path() / "first.log", kitchen, std::chrono::seconds(120)));
    for (const char* name : {"save.json", "save.json.bac"}) {
        auto document = nlohmann::json::parse(Read(data / name), nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << name;
        auto& progress = document["states"]["progress"];
        auto& episode = progress["Episodes"]["BurgerPicnicParty"];
        episode["CompletedLevelsCount"] = 3;
        episode["LevelIndex"] = 3;
        episode["IsStarted"] = true;
        progress["UnfinishedLevels"] = nlohmann::json::object();
        // Reminded to sign in a moment ago: no login screen waits at the boot.
        document["states"]["cloud"]["LaunchReminderTimeoutEnd"] = "2100-01-01T00:00:00Z";
        // The meta screen's tutorials would hold the scripted player back.
        document["states"]["tutorials"]["Enabled"] = false;
        std::ofstream(data / name) << document.dump();
    }
    ASSERT_EQ(BackendIdentities(data), (std::vector<std::vector<std::string>>{{"Anonymous"}}));

    const fs::path link = folder.Path() / "link.log";
    const auto linked = [&](const std::string&) {
        const auto profiles = BackendIdentities(data);
        return profiles.size() == 1 && profiles[0].size() == 2;
    };
    ASSERT_TRUE(RunUntil(" --network online --autoplay-signin facebook", data, link, linked, std::chrono::seconds(120)))
        << Read(link).substr(0, 20000);
    EXPECT_EQ(BackendIdentities(data), (std::vector<std::vector<std::string>>{{"Anonymous", "Facebook"}}));
    EXPECT_EQ(CompletedLevels(data), 3);

    const fs::path deletion = folder.Path() / "delete.log";
    const std::string noticeClosed = "SignInAutoPlayer: taps the notice's continue";
    const auto newPlayer = [&](const std::string& text) {
        const size_t closed = text.find(noticeClosed);
        return closed != std::string::npos && text.find(FirstKitchenStarts, closed) != std::string::npos;
    };
    const bool reached = RunUntil(" --network online --autoplay-signin delete", data, deletion, newPlayer, std::chrono::seconds(150));
    const std::string played = Read(deletion);
    ASSERT_TRUE(reached) << played.substr(played.size() > 20000 ? played.size() - 20000 : 0);
    EXPECT_NE(played.find("SignInAutoPlayer: taps delete account"), std::string::npos);
    // The linked profile is gone; the one left is the new player's, anonymous.
    EXPECT_EQ(BackendIdentities(data), (std::vector<std::vector<std::string>>{{"Anonymous"}}));
    EXPECT_EQ(CompletedLevels(data), 0);
}

// On iOS the offerwall can go through its SDK wrapper over the simulated SDK:
// the shop's offerwall slide opens the SDK's offerwall, a completed offer is
// booked on the SDK service's balance (not the simulated offerwall's stored
// one), and closing the offerwall converts it into coins a reward window shows.
TEST(MetaPlaythroughTest, TheOfferwallThroughItsSdkPaysACompletedOfferOnClosing) {
    testkit::TempDir folder;
    const fs::path data = folder.Path() / "data";
    // The meta screen hands the won level's coins out a little after it starts:
    // the first run ends once the save holds them, so that the second run pays
    // the offer alone.
    const auto levelCoinsSaved = [&](const std::string& text) {
        if (text.find(MetaStarts) == std::string::npos) return false;
        const std::string save = Read(data / "save.json");
        return SavedCoins(save) > 0 && save.find("level_complete_base_reward") == std::string::npos;
    };
    ASSERT_TRUE(RunUntil(" --autoplay --fixed-step 0.05", data, folder.Path() / "first.log", levelCoinsSaved, std::chrono::seconds(240)))
        << Read(data / "save.json").substr(0, 4000);
    const int before = SavedCoins(Read(data / "save.json"));
    ASSERT_GT(before, 0);

    const fs::path log = folder.Path() / "offerwall.log";
    const std::string closes = "OfferwallAutoPlayer: closes the offerwall";
    const std::string rewarded = "WindowManager.ShowWindow: RewardWindow";
    const auto paid = [&](const std::string& text) {
        const size_t closed = text.find(closes);
        return closed != std::string::npos && text.find(rewarded, closed) != std::string::npos;
    };
    const bool reached = RunUntil(" --platform ios --store appstore --offerwall-sdk --autoplay-offerwall 0", data, log,
                                  paid, std::chrono::seconds(180));
    const std::string played = Read(log);
    ASSERT_TRUE(reached) << played.substr(played.size() > 20000 ? played.size() - 20000 : 0);
    EXPECT_LT(played.find("WindowManager.ShowWindow: FakeTapjoyWindow"), played.find(closes));
    // The reward is the player's once shown; the quit saves it.
    EXPECT_EQ(SavedCoins(Read(data / "save.json")), before + 25);
    EXPECT_EQ(Read(data / "prefs.json").find("FakeTapjoyWrapper.BalanceState"), std::string::npos)
        << "the simulated offerwall's own account was used";
}

namespace {

// The value at that place in a document being written; the default where a
// part of the path is still missing or null.
template <class T>
T Lookup(const nlohmann::json& document, const std::string& path, T otherwise) {
    const nlohmann::json::json_pointer pointer(path);
    if (!document.is_object() || !document.contains(pointer) || document.at(pointer).is_null()) return otherwise;
    return document.at(pointer).get<T>();
}

// The restaurants' finished levels in a save; -1 without a save.
int FinishedLevels(const nlohmann::json& save) {
    if (!save.is_object()) return -1;
    int finished = 0;
    const auto episodes = Lookup(save, "/states/progress/Episodes", nlohmann::json::object());
    for (const auto& [name, episode] : episodes.items())
        finished += Lookup(episode, "/CompletedLevelsCount", 0);
    return finished;
}

// The running cascade event's id in a save; empty without one.
std::string ActiveCascadeEvent(const nlohmann::json& save) {
    const auto raw = Lookup(save, "/states/cascadeEvent/CascadeEventSystemStateRaw", std::string());
    return Lookup(nlohmann::json::parse(raw, nullptr, false), "/ActiveEventState/Id", std::string());
}

// The day d days from today (UTC) as the events' configuration writes it.
std::string Day(int d) {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + std::chrono::hours(24 * d));
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

}  // namespace

// A new player plays on from the burger picnic's ten levels through the
// pizzeria's, the sushi bar's and the pancake house's three each, without
// --level: each restaurant's tutorials start on their levels, and the cascade
// event, which opens at twelve finished levels, starts with the twelfth. The
// built-in events keep a calendar, so the run's own copy of the content has
// one cascade event, from yesterday for a week.
TEST(MetaPlaythroughTest, ANewPlayerGoesThroughEveryRestaurantAndMeetsTheCascadeEventAtTwelveLevels) {
    testkit::TempDir folder;
    const fs::path resources = folder.Path() / "resources";
    fs::copy(HM_RESOURCES, resources, fs::copy_options::recursive);
    const fs::path events = resources / "Configs" / "Events" / "CascadeEventConfig.xml";
    std::string config = Read(events);
    const size_t first = config.find("<event "), second = config.find("<event ", first + 1), end = config.find("</main>");
    ASSERT_TRUE(first != std::string::npos && second != std::string::npos && end != std::string::npos) << config;
    std::string event = config.substr(first, second - first);
    const size_t start = event.find("start_time=\""), stop = event.find("end_time=\"");
    ASSERT_TRUE(start != std::string::npos && stop != std::string::npos) << event;
    event.replace(stop + 10, 10, Day(6));
    event.replace(start + 12, 10, Day(-1));
    config.replace(first, end - first, event);
    std::ofstream(events) << config;
    const std::string eventId = event.substr(event.find("id=\"") + 4, event.find('"', event.find("id=\"") + 4) - event.find("id=\"") - 4);

    const fs::path data = folder.Path() / "data";
    const fs::path log = folder.Path() / "play.log";
    const std::string last = "BaseTutorialHandler.TryCompleteTutorial: PancakesAddon completed";
    int finishedWhenStarted = -1, finishedBefore = -1;
    const bool reached = RunUntil(
        " --resources '" + resources.string() + "' --autoplay --fixed-step 0.05 --frames 100000000", data, log,
        [&](const std::string& text) {
            const auto save = nlohmann::json::parse(Read(data / "save.json"), nullptr, false);
            if (finishedWhenStarted < 0) {
                if (ActiveCascadeEvent(save) == eventId) finishedWhenStarted = FinishedLevels(save);
                else finishedBefore = std::max(finishedBefore, FinishedLevels(save));
            }
            return text.find(last) != std::string::npos;
        },
        std::chrono::seconds(240));
    const std::string played = Read(log);
    ASSERT_TRUE(reached) << played.substr(played.size() > 20000 ? played.size() - 20000 : 0);
    EXPECT_EQ(played.find("Boot: the first entry starts the asked level"), std::string::npos);
    // The restaurants in their order, each kitchen's tutorials in their turn; the
    // burger picnic's levels teach the boosters they open (serve-all at 5 finished
    // levels, sweet dreams at 7, the non-stick pan's start window at 9).
    size_t at = played.find("Boot: scene Kitchen_BurgerPicnicParty starts");
    for (const char* step : {"StartStep: CompleteAllOrders step 2", "CompleteAllOrders completed", "StartStep: PositiveFreeze step 0",
                             "PositiveFreeze completed", "StartStep: NonStickShield step 1", "NonStickShield completed",
                             "Boot: scene Kitchen_Bellissimo starts", "StartStep: Pizza step 0", "Pizza completed",
                             "Boot: scene Kitchen_Sushi starts", "StartStep: Sushi step 0", "Sushi completed",
                             "StartStep: Gyoza step 0", "Gyoza completed", "Boot: scene Kitchen_Pancakes starts",
                             "StartStep: PancakesFirstPlay step 0", "PancakesFirstPlay completed",
                             "StartStep: PancakesAddon step 0", "PancakesAddon completed"}) {
        ASSERT_NE(at, std::string::npos) << step;
        at = played.find(step, at);
        EXPECT_NE(at, std::string::npos) << step;
    }
    for (const char* fault : {"Tutorial settings for", "TutorialHandler for", "Cannot find balance info"})
        EXPECT_EQ(played.find(fault), std::string::npos) << fault;
    // The cascade event waited for the twelfth finished level: the save held
    // eleven without it (and may have held twelve before the meta screen started it).
    EXPECT_EQ(finishedWhenStarted, 12);
    EXPECT_GE(finishedBefore, 11);
    const auto save = nlohmann::json::parse(Read(data / "save.json"), nullptr, false);
    EXPECT_EQ(ActiveCascadeEvent(save), eventId);
    EXPECT_EQ(save.value("/states/progress/CurrentEpisode"_json_pointer, std::string()), "Pancakes");
}
