#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <map>
#include <mutex>
#include <regex>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/audio/WavFile.h"
#include "engine/bundles/BundleBuilder.h"
#include "tests/config/ZipArchiveWriter.h"
#include "engine/bundles/Hash128.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The content server of a fresh install: the default track's bundles-info
// document, its manifest bundle and every bundle the bundle configuration
// names, each answered by the last part of the requested path; music bundles
// hold their track. The bundles built into the application come from the
// build's own folder.
// The bundles a track's packing step names: those of its prefix.
bool IsOnTrack(const std::string& name, const std::string& track) {
    if (track == "crosspromo") return name.rfind("cross_promo_", 0) == 0;
    if (track == "sales") return name.rfind("sales_", 0) == 0;
    if (track == "cascadeevent") return name.rfind("cascade_event_", 0) == 0;
    if (track == "tournamentevent") return name.rfind("tournament_event_", 0) == 0;
    if (track == "archeologyevent") return name.rfind("archeology_", 0) == 0;
    return false;
}

class ContentServer {
public:
    // With a configuration version, the server also holds the configuration
    // packs: the game's own files with that version in VersionConfig.xml.
    ContentServer(const fs::path& work, const fs::path& resources, const std::string& configVersion = {}) {
        if (!configVersion.empty()) AddConfigPacks(resources / "Configs", configVersion);
        const std::string config = ReadText(resources / "Configs" / "Main" / "BundleConfig.xml");
        const std::regex bundle(R"re(<bundle name="([^"]+)"([^>]*)>)re");
        std::vector<engine::BuiltBundle> built;
        engine::AssetBundleManifest::Entries entries;
        for (std::sregex_iterator it(config.begin(), config.end(), bundle), end; it != end; ++it) {
            const std::string name = (*it)[1];
            engine::BundleBuilder builder(name);
            builder.AddText("readme", name);
            // A music bundle holds its track (asset names are found in any case): a second of silence.
            if (const std::string music = "sound_music_"; name.rfind(music, 0) == 0)
                builder.AddAudio(name.substr(music.size()), "wav",
                                 engine::audio::EncodeWav(std::vector<int16_t>(8000), 8000));
            built.push_back(Build(builder, work / name));
            entries.emplace_back(name, std::vector<std::string>{});
        }
        engine::BundleBuilder manifest("default");
        manifest.AddBuildManifest(entries);
        built.push_back(Build(manifest, work / "default"));

        std::string xml = "<root version=\"1.19.1.37\">";
        for (const auto& b : built) {
            xml += "<bundle name=\"" + b.name + "\" size=\"" + std::to_string(b.size) + "\" hash=\"" +
                   b.hash.ToString() + "\"/>";
            _files[b.name] = ReadText(b.file);
        }
        _files["default.xml"] = xml + "</root>";
        // The event tracks' lists hold the bundles the program was built with.
        const fs::path programBundles = fs::path(HM_PROGRAM).parent_path().parent_path() / "streaming" / "bundles" / "HD";
        for (const char* track : {"sales", "cascadeevent", "tournamentevent", "crosspromo", "archeologyevent"}) {
            if (!fs::exists(programBundles / track)) continue;
            std::string list = "<root version=\"1.19.1.37\">";
            for (const auto& file : fs::directory_iterator(programBundles)) {
                const std::string name = file.path().filename().string();
                if (name != track && !IsOnTrack(name, track)) continue;
                std::string bytes = ReadText(file.path());
                list += "<bundle name=\"" + name + "\" size=\"" + std::to_string(bytes.size()) + "\" hash=\"" +
                        engine::Hash128::Compute(bytes.data(), bytes.size()).ToString() + "\"/>";
                _files[name] = std::move(bytes);
            }
            _files[std::string(track) + ".xml"] = list + "</root>";
        }
        _server.Server().Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string path = request.matches[1];
            const std::string file = path.substr(path.find_last_of('/') + 1);
            if (file.ends_with(".zip")) {
                std::lock_guard lock(_mutex);
                _packRequests.push_back(file);
            }
            const auto found = _files.find(file);
            if (found == _files.end()) {
                response.status = 404;
                return;
            }
            response.set_content(found->second, "application/octet-stream");
        });
        _server.Start();
    }
    ~ContentServer() { _server.Stop(); }

    std::string BaseUrl() const { return _server.BaseUrl(); }
    void Stop() { _server.Stop(); }
    // The packs asked for ("main.zip", ...), in order.
    std::vector<std::string> PackRequests() {
        std::lock_guard lock(_mutex);
        return _packRequests;
    }

private:
    // One archive per pack folder, served as the folder's name in lower case + ".zip".
    void AddConfigPacks(const fs::path& configs, const std::string& version) {
        for (const auto& folder : fs::directory_iterator(configs)) {
            if (!folder.is_directory()) continue;
            std::vector<std::pair<std::string, std::string>> entries;
            for (const auto& file : fs::directory_iterator(folder.path())) {
                std::string text = ReadText(file.path());
                if (file.path().filename() == "VersionConfig.xml")
                    text = std::regex_replace(text, std::regex(R"(<version value="[^"]*")"),
                                              "<version value=\"" + version + "\"");
                entries.emplace_back(file.path().filename().string(), std::move(text));
            }
            std::string name = folder.path().filename().string();
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            _files[name + ".zip"] = packtest::MakeZip(entries);
        }
    }

    static engine::BuiltBundle Build(const engine::BundleBuilder& builder, const fs::path& file) {
        std::string error;
        auto built = builder.Write(file, error);
        EXPECT_TRUE(built) << error;
        return built ? *built : engine::BuiltBundle{};
    }

    std::map<std::string, std::string> _files;  // filled before the server starts, then only read
    std::mutex _mutex;
    std::vector<std::string> _packRequests;
    testkit::LocalHttpServer _server;
};

// One run of the program, headless, on the data folder; its log goes to `log`,
// what it writes to the console to `console`. The arguments are appended as given.
int RunProgram(const std::string& arguments, const fs::path& dataDir, const fs::path& log,
               const fs::path& console = "/dev/null") {
    const std::string command = std::string("'") + HM_PROGRAM + "' --headless --frames 150 --accept-privacy" + arguments +
                                " --data-dir '" + dataDir.string() + "' --log-file '" + log.string() + "' > '" +
                                console.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One paced run of the program that is asked to quit (SIGTERM, which saves as
// a quit does) once its log holds `line`, or after `limit` when it never does.
// The frame cap only bounds a run whose signal got lost.
bool RunProgramUntil(const std::string& arguments, const fs::path& dataDir, const fs::path& log,
                     const fs::path& console, const std::string& line,
                     std::chrono::seconds limit = std::chrono::seconds(45)) {
    const std::string command = std::string("exec '") + HM_PROGRAM + "' --headless --frames 6000 --accept-privacy" + arguments +
                                " --data-dir '" + dataDir.string() + "' --log-file '" + log.string() + "' > '" +
                                console.string() + "' 2>&1";
    const pid_t child = fork();
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool seen = false;
    int status = 0;
    for (;;) {
        if (waitpid(child, &status, WNOHANG) == child) return seen || ReadText(log).find(line) != std::string::npos;
        if (!seen && ReadText(log).find(line) != std::string::npos) seen = true;
        if (seen || std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
    return seen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const std::string KitchenStarts = "Boot: scene Kitchen_BurgerPicnicParty starts";

class HeadlessBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(HM_RESOURCES, Resources(), fs::copy_options::recursive);
        fs::create_directories(folder.Path() / "built");
        content = std::make_unique<ContentServer>(folder.Path() / "built", Resources());
    }
    // Until the first level's kitchen runs: the first load may wait for the configuration download.
    bool Run(const fs::path& log) {
        return RunProgramUntil(" --resources '" + Resources().string() + "' --cdn '" + content->BaseUrl() + "'", Data(),
                               log, "/dev/null", KitchenStarts);
    }

    testkit::TempDir folder;
    std::unique_ptr<ContentServer> content;
    fs::path Data() const { return folder.Path() / "data"; }
    fs::path Resources() const { return folder.Path() / "resources"; }
};

TEST_F(HeadlessBootTest, TheSecondRunLoadsTheSaveOfTheFirst) {
    const fs::path firstLog = folder.Path() / "first.log";
    ASSERT_TRUE(Run(firstLog));
    const std::string first = ReadText(firstLog);
    for (const char* step : {"Boot: loading EntryPoint", "Boot: scene EntryPoint starts", "Boot: a new player: no saved game",
                             "Boot: registering managers", "Boot: first entry: privacy, attribution and sign-in set-up",
                             "Boot: signing in", "Boot: leaving the entry scene",
                             "Boot: starting the first level BurgerPicnicParty,0",
                             "Boot: scene Kitchen_BurgerPicnicParty starts", "END SESSION"})
        EXPECT_NE(first.find(step), std::string::npos) << step;
    // The built-in A/B configuration is found through the configuration facade.
    EXPECT_EQ(first.find("Can't find ABTestConfig"), std::string::npos);

    // Both documents are written when the first run quits.
    ASSERT_TRUE(fs::exists(Data() / "save.json"));
    ASSERT_TRUE(fs::exists(Data() / "localSave.json"));
    const std::string firstSave = ReadText(Data() / "save.json");
    const auto document = nlohmann::ordered_json::parse(firstSave);
    EXPECT_EQ(document.at("client_ver"), 119001037);
    EXPECT_TRUE(document.at("states").contains("sessions"));
    EXPECT_TRUE(nlohmann::ordered_json::parse(ReadText(Data() / "localSave.json")).contains("states"));

    const fs::path secondLog = folder.Path() / "second.log";
    ASSERT_TRUE(Run(secondLog));
    const std::string second = ReadText(secondLog);
    EXPECT_NE(second.find("Boot: the saved game is loaded"), std::string::npos);
    EXPECT_EQ(second.find("Boot: a new player"), std::string::npos);
    // The second run read the first run's document and went on from it: the
    // player is the same, and the previous version is kept as the backup (the
    // second run saves more than once, as its new analytics session starts).
    EXPECT_TRUE(fs::exists(Data() / "save.json.bac"));
    const auto secondDocument = nlohmann::ordered_json::parse(ReadText(Data() / "save.json"));
    const auto& firstAnalytics = document.at("states").at("analytics").at("CustomAnalyticsPersistentState");
    const auto& secondAnalytics = secondDocument.at("states").at("analytics").at("CustomAnalyticsPersistentState");
    EXPECT_EQ(secondAnalytics.at("UserId"), firstAnalytics.at("UserId"));
    EXPECT_EQ(secondAnalytics.at("FirstSeen"), firstAnalytics.at("FirstSeen"));
    EXPECT_NE(secondAnalytics.at("LastSessionId"), firstAnalytics.at("LastSessionId"));
    // The progress goes on too: the second run started the same first level again.
    auto firstProgress = document.at("states").at("progress");
    auto secondProgress = secondDocument.at("states").at("progress");
    const std::string level = "BurgerPicnicParty,0";
    EXPECT_EQ(secondProgress.at("UnfinishedLevels").at(level), firstProgress.at("UnfinishedLevels").at(level).get<int>() + 1);
    firstProgress.erase("UnfinishedLevels");
    secondProgress.erase("UnfinishedLevels");
    EXPECT_EQ(secondProgress, firstProgress);
    for (const auto& entry : fs::directory_iterator(Data()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
}

// What a run logged as errors or exceptions, in the log file and on the console.
// The start-up login of a device without a Facebook session logs that it found
// none (the sign-in facade's own report), which is not a fault of the run.
std::vector<std::string> ErrorLines(const fs::path& log, const fs::path& console) {
    std::vector<std::string> errors;
    for (const fs::path& file : {log, console}) {
        std::istringstream lines(ReadText(file));
        for (std::string line; std::getline(lines, line);)
            if ((line.find("[Tp:] Error") != std::string::npos || line.find("[Tp:] Exception") != std::string::npos ||
                 line.rfind("[Error]", 0) == 0 || line.rfind("[Exception]", 0) == 0) &&
                line.find("Couldn't restore Facebook session") == std::string::npos)
                errors.push_back(line);
    }
    return errors;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// The program on a content server that holds the game's own configuration
// packs with a new configuration version: the downloaded set is in force once
// the boot reaches the first level, and a later run whose server is down keeps
// using it from the data folder. (Without --cdn the program runs on the
// built-in configurations only, as a build without a content server does.)
TEST(HeadlessBootOnContentServerTest, DownloadedConfigurationsLoadAndOutliveTheServer) {
    testkit::TempDir folder;
    const fs::path resources = folder.Path() / "resources";
    fs::copy(HM_RESOURCES, resources, fs::copy_options::recursive);
    fs::create_directories(folder.Path() / "built");
    ContentServer content(folder.Path() / "built", resources, "1.0.7");
    const fs::path data = folder.Path() / "data";
    const std::string kitchen = "Boot: scene Kitchen_BurgerPicnicParty starts";
    const std::string arguments = " --resources '" + resources.string() + "' --cdn '" + content.BaseUrl() + "'";

    const fs::path log = folder.Path() / "first.log", console = folder.Path() / "first.txt";
    ASSERT_TRUE(RunProgramUntil(arguments, data, log, console, kitchen)) << ReadText(log);
    const std::string first = ReadText(log);
    EXPECT_NE(first.find("Boot: configuration set 1.0.7"), std::string::npos) << first;
    EXPECT_NE(first.find("END SESSION"), std::string::npos) << first;
    EXPECT_EQ(Joined(ErrorLines(log, console)), "");
    EXPECT_EQ(content.PackRequests().size(), 7u);
    EXPECT_TRUE(fs::exists(data / "configs.xml"));
    EXPECT_NE(ReadText(data / "VersionConfig.xml").find("1.0.7"), std::string::npos);
    content.Stop();

    // The same address, now down: the saved set stays in force.
    const fs::path secondLog = folder.Path() / "second.log", secondConsole = folder.Path() / "second.txt";
    ASSERT_TRUE(RunProgramUntil(arguments, data, secondLog, secondConsole, kitchen)) << ReadText(secondLog);
    const std::string second = ReadText(secondLog);
    EXPECT_NE(second.find("Boot: configuration set 1.0.7"), std::string::npos) << second;
    EXPECT_NE(second.find("Boot: the saved game is loaded"), std::string::npos) << second;
    EXPECT_TRUE(fs::exists(data / "configs.xml"));
}

// A fresh install whose content server is down, or answers 404 to
// everything: the first level's bundles can't be had, so the load ends in the
// no-connection window (a tap on it goes back to the start scene, the retry)
// instead of a silent stall; every failed response the run reports names its
// mode, address, status and error, and the run quits cleanly.
TEST(HeadlessBootOnContentServerTest, AFreshInstallWithoutItsServerEndsInTheNoConnectionWindow) {
    testkit::LocalHttpServer empty;
    empty.Server().Get(R"(/(.*))", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    empty.Start();
    const std::string window = "WindowManager.ShowWindow: NoInternetConnectionWindow";
    const std::vector<std::pair<std::string, std::string>> cases{{"down", "http://127.0.0.1:9"},
                                                                 {"404", empty.BaseUrl()}};
    for (const auto& [name, cdn] : cases) {
        SCOPED_TRACE(name);
        testkit::TempDir folder;
        const fs::path log = folder.Path() / "run.log";
        EXPECT_TRUE(RunProgramUntil(" --cdn '" + cdn + "'", folder.Path() / "data", log, "/dev/null", window));
        const std::string text = ReadText(log);
        const auto level = text.find("Boot: starting the first level BurgerPicnicParty,0");
        ASSERT_NE(level, std::string::npos) << text;
        EXPECT_NE(text.find(window, level), std::string::npos) << text;
        EXPECT_EQ(text.find(KitchenStarts), std::string::npos) << text;
        EXPECT_NE(text.find("END SESSION"), std::string::npos) << text;
        EXPECT_EQ(text.find("Mode: ''"), std::string::npos) << text;
        EXPECT_NE(text.find("BundlesInfoXmlException: Downloading bundles xml error ('" + cdn +
                            "/bundles/1.19.1.37/ANDROID/default.xml'): Mode: 'EngineWebRequest', Url: '" + cdn +
                            "/bundles/1.19.1.37/ANDROID/default.xml', IsSuccess: False"),
                  std::string::npos)
            << text;
    }
    empty.Stop();
}

// A player without a content server plays on the built-in configurations and
// bundles: the first level's kitchen opens and nothing fails on the way.
TEST(HeadlessBootWithoutCdnTest, AFreshInstallRunsOnTheBuiltInContent) {
    testkit::TempDir folder;
    const fs::path log = folder.Path() / "run.log";
    const fs::path console = folder.Path() / "console.txt";
    ASSERT_EQ(RunProgram("", folder.Path() / "data", log, console), 0);
    const std::string text = ReadText(log);
    for (const char* step : {"Boot: starting the first level BurgerPicnicParty,0",
                             "Boot: scene Kitchen_BurgerPicnicParty starts", "END SESSION"})
        EXPECT_NE(text.find(step), std::string::npos) << step;
    // The kitchen's music, from its built-in bundle, starts before the kitchen opens.
    const auto music = text.find("SoundManager: music 'Theme_Burger_Kitchen' starts (scene Kitchen_BurgerPicnicParty)");
    EXPECT_NE(music, std::string::npos) << text;
    EXPECT_LT(music, text.find("Boot: scene Kitchen_BurgerPicnicParty starts"));
    EXPECT_EQ(Joined(ErrorLines(log, console)), "");
    EXPECT_TRUE(fs::exists(folder.Path() / "data" / "save.json"));
}

// The analytics client keeps every event as a file in the data folder until
// the service takes it, under the analytics identity the save document holds.
TEST(HeadlessBootAnalyticsTest, ABootStoresItsEventsUnderTheSavedIdentity) {
    testkit::TempDir folder;
    const fs::path data = folder.Path() / "data";
    const auto events = [&] {
        std::vector<nlohmann::json> stored;
        for (const auto& entry : fs::directory_iterator(data / "Analytics" / "Cache"))
            stored.push_back(nlohmann::json::parse(ReadText(entry.path())));
        return stored;
    };
    const auto savedUserId = [&] {
        return nlohmann::json::parse(ReadText(data / "save.json"))
            .at("states").at("analytics").at("CustomAnalyticsPersistentState").at("UserId").get<std::string>();
    };

    ASSERT_EQ(RunProgram("", data, folder.Path() / "first.log"), 0);
    const std::string userId = savedUserId();
    EXPECT_EQ(nlohmann::json::parse(ReadText(data / "Analytics" / "state.json")).at("UserId"), userId);
    const auto first = events();
    ASSERT_FALSE(first.empty());
    for (const auto& event : first) {
        EXPECT_FALSE(event.at("EventName").get<std::string>().empty());
        EXPECT_EQ(event.at("UserId"), userId);
        EXPECT_TRUE(event.at("UserProperties").contains("user_event_counter"));
    }

    // The next run goes on with the same identity and adds its own events.
    ASSERT_EQ(RunProgram("", data, folder.Path() / "second.log"), 0);
    EXPECT_EQ(savedUserId(), userId);
    const auto second = events();
    EXPECT_GE(second.size(), first.size());
    for (const auto& event : second) {
        EXPECT_EQ(event.at("UserId"), userId);
        EXPECT_NE(event.at("EventName"), "analytics_user_id_changed");
    }
}

// The first level played to its win by the scripted player's clicks through the
// engine's input: the win window shows, its button is pressed, and the saved
// progress has moved on to the second level.
TEST(HeadlessPlaythroughTest, ScriptedClicksWinTheFirstLevelAndProgressMovesToTheSecond) {
    testkit::TempDir folder;
    const fs::path data = folder.Path() / "data";
    const fs::path log = folder.Path() / "play.log";
    ASSERT_TRUE(RunProgramUntil(" --autoplay", data, log, folder.Path() / "console.txt",
                                "AutoPlayer: clicks button WinWindow", std::chrono::seconds(270)))
        << ReadText(log).substr(0, 20000);
    const std::string played = ReadText(log);
    for (const char* click : {"AutoPlayer: clicks source BurgerCutletsRaw", "AutoPlayer: clicks pan Place_",
                              "AutoPlayer: clicks plate Plate_", "AutoPlayer: clicks cup Place_"})
        EXPECT_NE(played.find(click), std::string::npos) << click;
    const auto episode = nlohmann::json::parse(ReadText(data / "save.json"))
                             .at("states").at("progress").at("Episodes").at("BurgerPicnicParty");
    EXPECT_EQ(episode.at("CompletedLevelsCount"), 1);
    EXPECT_EQ(episode.at("LevelIndex"), 1);
    // The next run comes back to the meta screen, not to the first level again.
    const fs::path next = folder.Path() / "next.log";
    ASSERT_TRUE(RunProgramUntil("", data, next, folder.Path() / "next.txt", "Boot: going to the start scene"))
        << ReadText(next).substr(0, 20000);
    EXPECT_EQ(ReadText(next).find("Boot: starting the first level"), std::string::npos);
}

// ---- the start-up login against the back-end the program hosts ------------------------

// The profiles the hosted back-end keeps, by id.
nlohmann::json BackendProfiles(const fs::path& data) {
    const fs::path file = data / "simulated_backend" / "state.json";
    if (!fs::exists(file)) return nlohmann::json::object();
    const auto state = nlohmann::json::parse(ReadText(file));
    const auto apps = state.at("apps");
    return apps.empty() ? nlohmann::json::object() : apps.begin().value();
}

TEST(HeadlessLoginBootTest, OnlineAFreshInstallLogsInAnonymouslyAndTheNextRunResumesTheProfile) {
    testkit::TempDir folder;
    const fs::path data = folder.Path() / "data";
    const std::string kitchen = "Boot: scene Kitchen_BurgerPicnicParty starts";
    for (const char* run : {"first", "second"}) {
        SCOPED_TRACE(run);
        const fs::path log = folder.Path() / (std::string(run) + ".log"), console = folder.Path() / (std::string(run) + ".txt");
        ASSERT_EQ(RunProgram(" --network online", data, log, console), 0);
        const std::string text = ReadText(log);
        EXPECT_NE(text.find("[Tg:] LoginFlow; [Tp:] Log; [M:] Loading time report"), std::string::npos) << text;
        EXPECT_NE(text.find(kitchen), std::string::npos) << text;
        EXPECT_EQ(Joined(ErrorLines(log, console)), "");
        const auto profiles = BackendProfiles(data);
        ASSERT_EQ(profiles.size(), 1u) << profiles.dump();
        const auto& identities = profiles.begin().value().at("identities");
        ASSERT_EQ(identities.size(), 1u);
        EXPECT_EQ(identities[0].at("type"), "Anonymous");
    }

    // A damaged cloud copy of the profile: the login's check refuses it and the boot plays on the device's save.
    const fs::path stateFile = data / "simulated_backend" / "state.json";
    auto state = nlohmann::json::parse(ReadText(stateFile));
    auto& profile = state.at("apps").begin().value().begin().value();
    profile["entities"].push_back({{"entityId", "main-1"}, {"entityType", "Main"}, {"version", 3}, {"singleton", true},
                                   {"data", {{"client_ver", 119001037}, {"states", {{"progress", {{"$type", "Evil.Type, Evil"}}}}}}},
                                   {"acl", {{"other", 0}}}, {"createdAt", 1}, {"updatedAt", 1}});
    std::ofstream(stateFile) << state.dump(2);
    const std::string savedProgress = nlohmann::json::parse(ReadText(data / "save.json")).at("states").at("progress").dump();
    const fs::path log = folder.Path() / "third.log", console = folder.Path() / "third.txt";
    ASSERT_EQ(RunProgram(" --network online", data, log, console), 0);
    const std::string text = ReadText(log);
    EXPECT_NE(text.find("Failed to handle successful brainCloud authentication: Fail"), std::string::npos) << text;
    EXPECT_NE(text.find(kitchen), std::string::npos) << text;
    const auto progress = nlohmann::json::parse(ReadText(data / "save.json")).at("states").at("progress");
    EXPECT_EQ(progress.at("Episodes").dump(), nlohmann::json::parse(savedProgress).at("Episodes").dump());
}

TEST(HeadlessLoginBootTest, OfflineTheBootPlaysWithoutALogin) {
    testkit::TempDir folder;
    const fs::path data = folder.Path() / "data";
    const fs::path log = folder.Path() / "run.log", console = folder.Path() / "console.txt";
    ASSERT_EQ(RunProgram(" --network offline", data, log, console), 0);
    const std::string text = ReadText(log);
    EXPECT_EQ(text.find("Loading time report"), std::string::npos) << text;
    EXPECT_NE(text.find("Boot: scene Kitchen_BurgerPicnicParty starts"), std::string::npos) << text;
    // Other services say they found no network; the login says nothing and throws nothing.
    for (const std::string& line : ErrorLines(log, console)) {
        EXPECT_EQ(line.find("[Tp:] Exception"), std::string::npos) << line;
        EXPECT_EQ(line.find("[Tg:] LoginFlow"), std::string::npos) << line;
        EXPECT_EQ(line.find("[Tg:] BrainCloud"), std::string::npos) << line;
    }
    EXPECT_TRUE(BackendProfiles(data).empty());
}

}  // namespace
