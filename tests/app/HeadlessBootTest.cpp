#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <chrono>
#include <functional>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <utility>

#include <map>
#include <mutex>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/audio/WavFile.h"
#include "engine/bundles/BundleBuilder.h"
#include "tests/config/ZipArchiveWriter.h"
#include "engine/bundles/Hash128.h"
#include "engine/io/InputLimits.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"
#include "tools/adserver/SimulatedAdServer.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The values of every attribute that directly follows the opening (such as
// `<bundle name="`), up to its closing quote; empty values are left out.
std::vector<std::string> AttributeValuesAfter(const std::string& text, const std::string& opening) {
    std::vector<std::string> values;
    for (auto at = text.find(opening); at != std::string::npos; at = text.find(opening, at)) {
        at += opening.size();
        const auto quote = text.find('"', at);
        if (quote == std::string::npos || text.find('>', quote) == std::string::npos) break;
        if (quote > at) values.push_back(text.substr(at, quote - at));
        at = quote;
    }
    return values;
}

// Replaces the value of every attribute that directly follows the opening (up
// to its closing quote) with the new value; with digitsOnly, only values made
// of one or more digits followed by the given ending are replaced.
std::string ReplaceAttributeValues(std::string text, const std::string& opening, const std::string& value,
                                   bool digitsOnly = false, const std::string& ending = "\"") {
    for (auto at = text.find(opening); at != std::string::npos; at = text.find(opening, at)) {
        at += opening.size();
        const auto close = digitsOnly ? text.find_first_not_of("0123456789", at) : text.find('"', at);
        if (close == std::string::npos) break;
        if ((digitsOnly && close == at) || text.compare(close, ending.size(), ending) != 0) continue;
        text.replace(at, close - at, value);
        at += value.size();
    }
    return text;
}

// Removes every empty element of the name (`<name .../>`) and the blanks before it.
std::string RemoveEmptyElements(std::string text, const std::string& name) {
    const std::string opening = "<" + name;
    for (auto at = text.find(opening); at != std::string::npos; at = text.find(opening, at)) {
        const auto close = text.find('>', at);
        if (close == std::string::npos) break;
        if (text[close - 1] != '/') {
            at = close;
            continue;
        }
        auto from = at;
        while (from > 0 && std::isspace(static_cast<unsigned char>(text[from - 1]))) --from;
        text.erase(from, close + 1 - from);
        at = from;
    }
    return text;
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
        std::vector<engine::BuiltBundle> built;
        engine::AssetBundleManifest::Entries entries;
        for (const std::string& name : AttributeValuesAfter(config, "<bundle name=\"")) {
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
            std::string body;
            Fault fault = Fault::None;
            {
                std::lock_guard lock(_mutex);
                if (file.ends_with(".zip")) _packRequests.push_back(file);
                const auto found = _files.find(file);
                if (found == _files.end()) {
                    response.status = 404;
                    return;
                }
                body = found->second;
                if (_faultApplies && _faultApplies(file)) fault = _fault;
            }
            if (fault == Fault::Redirect) {
                response.set_redirect(request.path);
                return;
            }
            Serve(fault, std::move(body), response);
        });
        _server.Start();
    }
    ~ContentServer() { Stop(); }

    // How a broken server answers the files a fault applies to.
    enum class Fault {
        None,
        Stall,      // takes the request and never answers
        Cut,        // announces the whole length, sends half and closes the connection
        Html,       // status 200 with a web page (a captive portal's answer)
        Truncated,  // status 200 with the first half only, as a whole answer
        Damaged,    // the whole length with bytes changed in the middle
        Trickle,    // the whole length announced, then 8 bytes a second
        Headers,    // status and headers, then nothing
        Endless,    // the file, then blanks without end (chunked)
        Redirect,   // a redirect to the same address, every time
    };

    std::string BaseUrl() const { return _server.BaseUrl(); }
    void Stop() {
        ++_faultEpoch;
        _server.Stop();
    }
    // The packs asked for ("main.zip", ...), in order.
    std::vector<std::string> PackRequests() {
        std::lock_guard lock(_mutex);
        return _packRequests;
    }
    std::string File(const std::string& name) {
        std::lock_guard lock(_mutex);
        return _files.at(name);
    }
    void SetFile(const std::string& name, std::string bytes) {
        std::lock_guard lock(_mutex);
        _files[name] = std::move(bytes);
    }
    // A new fault lets the answers held by the one before go.
    void SetFault(Fault fault, std::function<bool(const std::string&)> applies) {
        std::lock_guard lock(_mutex);
        ++_faultEpoch;
        _fault = fault;
        _faultApplies = std::move(applies);
    }
    // Serves the bundle of that name packed from a folder, listed with its own
    // size and hash in the default track's document.
    void SetBundleFromFolder(const std::string& name, const fs::path& source, const fs::path& work) {
        std::string error;
        auto builder = engine::BundleBuilder::FromFolder(source, name, error);
        ASSERT_TRUE(builder) << error;
        const auto built = Build(*builder, work / name);
        std::lock_guard lock(_mutex);
        _files[name] = ReadText(built.file);
        std::string& list = _files["default.xml"];
        const std::string opening = "<bundle name=\"" + name + "\"";
        const auto at = list.find(opening);
        ASSERT_NE(at, std::string::npos);
        list.replace(at, list.find("/>", at) + 2 - at,
                     opening + " size=\"" + std::to_string(built.size) + "\" hash=\"" + built.hash.ToString() + "\"/>");
    }
    // A configuration pack built anew from the game's files of that folder, with
    // the version and without the files `leftOut` names.
    void SetConfigPack(const fs::path& folder, const std::string& version, const std::vector<std::string>& leftOut) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& file : fs::directory_iterator(folder)) {
            const std::string name = file.path().filename().string();
            if (std::find(leftOut.begin(), leftOut.end(), name) == leftOut.end())
                entries.emplace_back(name, VersionedText(file.path(), version));
        }
        SetFile(PackName(folder), packtest::MakeZip(entries));
    }
    static std::string PackName(const fs::path& folder) {
        std::string name = folder.filename().string();
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name + ".zip";
    }

private:
    void Serve(Fault fault, std::string body, httplib::Response& response) {
        const auto holdUntilReleased = [this, epoch = _faultEpoch.load()] {
            while (_faultEpoch == epoch) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        };
        switch (fault) {
            case Fault::None: break;
            case Fault::Stall:
                holdUntilReleased();
                response.status = 503;
                return;
            case Fault::Cut: {
                const size_t length = body.size();
                response.set_content_provider(
                    length, "application/octet-stream",
                    [body = std::move(body)](size_t offset, size_t, httplib::DataSink& sink) {
                        if (offset == 0) sink.write(body.data(), body.size() / 2);
                        return false;
                    });
                return;
            }
            case Fault::Trickle:
            case Fault::Headers: {
                const size_t length = body.size();
                const bool trickle = fault == Fault::Trickle;
                response.set_content_provider(
                    length, "application/octet-stream",
                    [body = std::move(body), trickle, holdUntilReleased, this, epoch = _faultEpoch.load()](
                        size_t offset, size_t, httplib::DataSink& sink) {
                        if (!trickle) {
                            holdUntilReleased();
                            return false;
                        }
                        for (int waited = 0; waited < 50 && _faultEpoch == epoch; ++waited)
                            std::this_thread::sleep_for(std::chrono::milliseconds(20));
                        if (_faultEpoch != epoch) return false;
                        return sink.write(body.data() + offset, std::min<size_t>(8, body.size() - offset));
                    });
                return;
            }
            case Fault::Endless:
                response.set_chunked_content_provider(
                    "application/octet-stream",
                    [body = std::move(body), this, epoch = _faultEpoch.load()](size_t offset, httplib::DataSink& sink) {
                        static const std::string blanks(64 * 1024, ' ');
                        // Until the client goes; should it never, a new fault or a few gigabytes end it.
                        if (_faultEpoch != epoch || offset > (size_t{4} << 30)) return false;
                        return offset == 0 ? sink.write(body.data(), body.size()) : sink.write(blanks.data(), blanks.size());
                    });
                return;
            case Fault::Redirect: break;
            case Fault::Html:
                response.set_content("<!DOCTYPE html><html><body><h1>Sign in to the guest network</h1></body></html>",
                                     "text/html");
                return;
            case Fault::Truncated: body.resize(body.size() / 2); break;
            case Fault::Damaged:
                for (size_t i = body.size() / 3; i < body.size() / 3 + 64 && i < body.size(); ++i) body[i] = static_cast<char>(~body[i]);
                break;
        }
        response.set_content(body, "application/octet-stream");
    }

    static std::string VersionedText(const fs::path& file, const std::string& version) {
        std::string text = ReadText(file);
        if (file.filename() == "VersionConfig.xml")
            text = ReplaceAttributeValues(text, "<version value=\"", version);
        return text;
    }

    // One archive per pack folder, served as the folder's name in lower case + ".zip".
    void AddConfigPacks(const fs::path& configs, const std::string& version) {
        for (const auto& folder : fs::directory_iterator(configs))
            if (folder.is_directory()) SetConfigPack(folder.path(), version, {});
    }

    static engine::BuiltBundle Build(const engine::BundleBuilder& builder, const fs::path& file) {
        std::string error;
        auto built = builder.Write(file, error);
        EXPECT_TRUE(built) << error;
        return built ? *built : engine::BuiltBundle{};
    }

    std::mutex _mutex;
    std::map<std::string, std::string> _files;
    std::vector<std::string> _packRequests;
    Fault _fault = Fault::None;
    std::function<bool(const std::string&)> _faultApplies;
    std::atomic<uint64_t> _faultEpoch{0};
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
// a quit does) once its log holds one of `lines`, or after `limit` when it never
// does. The frame cap only bounds a run whose signal got lost.
// The same until `done` holds for the log's text.
bool RunProgramUntilLogged(const std::string& arguments, const fs::path& dataDir, const fs::path& log,
                           const fs::path& console, const std::function<bool(const std::string&)>& done,
                           std::chrono::seconds limit, int frames = 6000) {
    const std::string command = std::string("exec '") + HM_PROGRAM + "' --headless --frames " + std::to_string(frames) +
                                " --accept-privacy" + arguments + " --data-dir '" + dataDir.string() + "' --log-file '" +
                                log.string() + "' > '" + console.string() + "' 2>&1";
    const auto logged = [&] { return done(ReadText(log)); };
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
        if (waitpid(child, &status, WNOHANG) == child) return seen || logged();
        if (!seen && logged()) seen = true;
        if (seen || std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
    return seen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool RunProgramUntilAny(const std::string& arguments, const fs::path& dataDir, const fs::path& log,
                        const fs::path& console, const std::vector<std::string>& lines,
                        std::chrono::seconds limit = std::chrono::seconds(45), int frames = 6000) {
    return RunProgramUntilLogged(
        arguments, dataDir, log, console,
        [&](const std::string& text) {
            return std::any_of(lines.begin(), lines.end(),
                               [&](const std::string& line) { return text.find(line) != std::string::npos; });
        },
        limit, frames);
}

bool RunProgramUntil(const std::string& arguments, const fs::path& dataDir, const fs::path& log,
                     const fs::path& console, const std::string& line,
                     std::chrono::seconds limit = std::chrono::seconds(45), int frames = 6000) {
    return RunProgramUntilAny(arguments, dataDir, log, console, {line}, limit, frames);
}

// Frames for a scripted level to its win window at a step of 0.05 s: the default 6,000
// (300 s of game time) is about what the pizzeria's last level takes when its visitors
// come slowly, so that the run could end as the win window shows, before its button.
constexpr int LevelFrames = 20000;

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
// none (the sign-in facade's own report), and the crash-report service reports
// its successful start at error level: neither is a fault of the run.
std::vector<std::string> ErrorLines(const fs::path& log, const fs::path& console) {
    static constexpr std::string_view CrashReportsStarted = "Firebase init finished. Status: Available";
    std::vector<std::string> errors;
    for (const fs::path& file : {log, console}) {
        std::istringstream lines(ReadText(file));
        for (std::string line; std::getline(lines, line);)
            if ((line.find("[Tp:] Error") != std::string::npos || line.find("[Tp:] Exception") != std::string::npos ||
                 line.rfind("[Error]", 0) == 0 || line.rfind("[Exception]", 0) == 0) &&
                line.find("Couldn't restore Facebook session") == std::string::npos &&
                !std::string_view(line).ends_with(CrashReportsStarted))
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
// The tutorials' step settings come from the tutorials bundle as the content
// server delivers it (a bundle the build does not carry): a served bundle
// without the first level's tutorial leaves that tutorial out, though the
// program's own resources have it.
TEST(HeadlessBootOnContentServerTest, TheTutorialsComeFromTheBundleAsServed) {
    testkit::TempDir folder;
    const fs::path resources = folder.Path() / "resources";
    fs::copy(HM_RESOURCES, resources, fs::copy_options::recursive);
    const fs::path bundleConfig = resources / "Configs" / "Main" / "BundleConfig.xml";
    std::string bundles = ReadText(bundleConfig);
    const std::string carried = R"(<bundle name="tutorials" tag="kitchen_common" in_build="true"/>)";
    ASSERT_NE(bundles.find(carried), std::string::npos);
    bundles.replace(bundles.find(carried), carried.size(), R"(<bundle name="tutorials" tag="kitchen_common" in_build="false"/>)");
    std::ofstream(bundleConfig, std::ios::binary | std::ios::trunc) << bundles;
    fs::create_directories(folder.Path() / "built");
    ContentServer content(folder.Path() / "built", resources);
    const fs::path served = folder.Path() / "served_tutorials";
    fs::copy(resources / "BuiltInBundles" / "tutorials", served, fs::copy_options::recursive);
    ASSERT_TRUE(fs::remove(served / "BurgerFirstPlay.json"));
    content.SetBundleFromFolder("tutorials", served, folder.Path() / "built");
    const fs::path log = folder.Path() / "play.log";
    const std::string missing = "Tutorial settings for BurgerFirstPlay[BurgerPicnicParty] is not load";
    ASSERT_TRUE(RunProgramUntil(" --autoplay --resources '" + resources.string() + "' --cdn '" + content.BaseUrl() + "'",
                                folder.Path() / "data", log, folder.Path() / "console.txt", missing))
        << ReadText(log).substr(0, 20000);
    EXPECT_EQ(ReadText(log).find("BurgerFirstPlay step 0"), std::string::npos);
}

// An ad module's test scene over the game: the run logs as any run does and
// the scene's ad window loads its template.
TEST(HeadlessAdTestSceneTest, EachTestSceneShowsOverAnOrdinaryRun) {
    for (const char* scene : {"adsystem", "adnetwork"}) {
        SCOPED_TRACE(scene);
        testkit::TempDir folder;
        const fs::path log = folder.Path() / "run.log", console = folder.Path() / "console.txt";
        ASSERT_EQ(RunProgram(std::string(" --build qa --ad-test-scene ") + scene, folder.Path() / "data", log, console), 0);
        const std::string text = ReadText(log);
        for (const std::string& line : {std::string("AdTestScene: showing the ") + scene + " test scene",
                                       std::string("Boot: scene EntryPoint starts"), std::string("END SESSION")})
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text.substr(0, 4000);
        EXPECT_EQ(Joined(ErrorLines(log, console)), "");
    }
}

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

// SIGTERM at any moment of the start, a large save being read among them, ends
// the program (by its own quit, or by the watchdog when the frame loop is busy
// in one long step) and leaves the save documents whole.
TEST(HeadlessBootSignalTest, ATerminationDuringTheStartEndsTheProgramAndKeepsTheSave) {
    testkit::TempDir folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    std::string big = R"({"client_ver":1,"ext_changed":false,"states":{"gone":{"$type":"Gone.State, Hearthmere","m":{)";
    for (int i = 0; i < 800'000; ++i) big += "\"k" + std::to_string(i) + "\":\"" + std::string(40, 'v') + "\",";
    big.back() = '}';
    big += "}}}";
    for (const int delayMs : {50, 400, 1200, 2500}) {
        std::ofstream(data / "save.json", std::ios::binary | std::ios::trunc) << big;
        const std::string command = std::string("exec '") + HM_PROGRAM + "' --headless --frames 6000 --accept-privacy --data-dir '" +
                                    data.string() + "' > /dev/null 2>&1";
        const pid_t child = fork();
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGTERM);
        // A guard against a hang only: the run ends well within it.
        int status = 0;
        pid_t ended = 0;
        for (int i = 0; i < 600 && ended == 0; ++i) {
            ended = waitpid(child, &status, WNOHANG);
            if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (ended == 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            FAIL() << "the program did not end after SIGTERM at " << delayMs << " ms";
        }
        // Before its handler is set, the signal's own action ends the program.
        const bool byQuit = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 143);
        EXPECT_TRUE(byQuit || (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)) << delayMs << ": " << status;
        // The save is the one written before, or one the run wrote whole.
        const std::string saved = ReadText(data / "save.json");
        EXPECT_TRUE(saved == big || nlohmann::json::accept(saved)) << delayMs;
    }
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
    ASSERT_TRUE(RunProgramUntil(" --autoplay --fixed-step 0.05", data, log, folder.Path() / "console.txt",
                                "AutoPlayer: clicks button WinWindow", std::chrono::seconds(270), LevelFrames))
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

// The pizzeria's second level brings in its garlic bread conveyor, its third the
// salami slicer: the scripted player serves the conveyor's bread, swipes the
// slicer's board, tops the bread with the slices it cut and wins both levels
// (the third, the last, finishes the pizzeria).
TEST(HeadlessPlaythroughTest, ThePizzeriasLevelsWithTheConveyorAndTheSlicerAreWon) {
    struct Case {
        const char* level;
        int index;
        std::vector<std::string> clicks;
    };
    for (const Case& c : {Case{"Bellissimo,2", 1, {"AutoPlayer: clicks cup Ready_"}},
                          Case{"Bellissimo,3", 2,
                               {"AutoPlayer: clicks cup Ready_", "AutoPlayer: clicks swipe over SalamiSlicer",
                                "AutoPlayer: clicks stock Salami", "AutoPlayer: clicks plate Ready_"}}}) {
        SCOPED_TRACE(c.level);
        testkit::TempDir folder;
        const fs::path data = folder.Path() / "data";
        const fs::path log = folder.Path() / "play.log";
        ASSERT_TRUE(RunProgramUntil(std::string(" --autoplay --fixed-step 0.05 --level ") + c.level, data, log, folder.Path() / "console.txt",
                                    "AutoPlayer: clicks button WinWindow", std::chrono::seconds(270), LevelFrames))
            << ReadText(log).substr(0, 20000);
        const std::string played = ReadText(log);
        for (const auto& click : c.clicks) EXPECT_NE(played.find(click), std::string::npos) << click;
        const auto progress = nlohmann::json::parse(ReadText(data / "save.json")).at("states").at("progress");
        const auto& episode = progress.at("Episodes").at("Bellissimo");
        if (c.index + 1 < episode.at("TotalLevelCount").get<int>()) {
            EXPECT_EQ(episode.at("LevelIndex"), c.index + 1) << "the level was won";
        } else {
            // The pizzeria's last level won finishes it: the sushi bar is next.
            EXPECT_TRUE(episode.at("IsCompleted").get<bool>());
            EXPECT_EQ(progress.at("CurrentEpisode"), "Sushi");
        }
    }
}

// The pancake house's second and third levels carry its pastry counter, the
// third its waffle iron too: the scripted player puts muffins and croissants
// from their baskets on the counter's plates and serves them from there, bakes
// waffles on the iron, moves each baked one onto the iron's plate (where it
// becomes the waffle with berries) and serves it, and wins both levels (the
// third, the last, finishes the pancake house).
TEST(HeadlessPlaythroughTest, ThePancakeHousesLevelsWithThePastryCounterAndTheWaffleIronAreWon) {
    struct Case {
        const char* level;
        int index;
        std::vector<std::string> clicks;
    };
    const std::vector<std::string> counter{"AutoPlayer: clicks counter's Muffin", "AutoPlayer: clicks counter's Croissant", " of PastryCounter"};
    std::vector<std::string> withIron = counter;
    withIron.insert(withIron.end(), {"AutoPlayer: clicks source WafflesRaw", "AutoPlayer: clicks iron Place_0 of WaffleIron",
                                     "AutoPlayer: clicks plate Ready_0 of WaffleIron"});
    for (const Case& c : {Case{"Pancakes,2", 1, counter}, Case{"Pancakes,3", 2, withIron}}) {
        SCOPED_TRACE(c.level);
        testkit::TempDir folder;
        const fs::path data = folder.Path() / "data";
        const fs::path log = folder.Path() / "play.log";
        ASSERT_TRUE(RunProgramUntil(std::string(" --autoplay --fixed-step 0.05 --level ") + c.level, data, log, folder.Path() / "console.txt",
                                    "AutoPlayer: clicks button WinWindow", std::chrono::seconds(270), LevelFrames))
            << ReadText(log).substr(0, 20000);
        const std::string played = ReadText(log);
        for (const auto& click : c.clicks) EXPECT_NE(played.find(click), std::string::npos) << click;
        const auto progress = nlohmann::json::parse(ReadText(data / "save.json")).at("states").at("progress");
        const auto& episode = progress.at("Episodes").at("Pancakes");
        if (c.index + 1 < episode.at("TotalLevelCount").get<int>()) EXPECT_EQ(episode.at("LevelIndex"), c.index + 1) << "the level was won";
        else EXPECT_TRUE(episode.at("IsCompleted").get<bool>()) << "the last level won finishes the pancake house";
    }
}

// --level starts a level of another restaurant, whose first tutorial the
// scripted player is led through on that kitchen's own machines; the player's
// progress in that restaurant stands at the level, and a bad level is refused.
// The pancake house's first level is played on to its win, which finishes it.
TEST(HeadlessPlaythroughTest, TheLevelFlagStartsThePizzeriaTheSushiBarAndThePancakeHouseWithTheirTutorials) {
    struct Case {
        const char* level;
        const char* restaurant;
        std::vector<std::string> steps;
        // What the run waits for: the tutorial's end, or the level's.
        std::string until;
    };
    const std::string won = "AutoPlayer: clicks button WinWindow";
    for (const Case& c : {Case{"Bellissimo,1", "Bellissimo", {"Pizza step 0", "Pizza step 1", "Pizza step 2", "Pizza step 3", "Pizza completed"}, ""},
                          Case{"Sushi,1", "Sushi", {"Sushi step 0", "Sushi step 1", "Sushi step 2", "Sushi completed"}, ""},
                          Case{"Pancakes,1", "Pancakes",
                               {"PancakesFirstPlay step 0", "PancakesFirstPlay step 1", "PancakesFirstPlay step 2", "PancakesFirstPlay step 3",
                                "PancakesFirstPlay step 4", "PancakesFirstPlay completed", "AutoPlayer: clicks source PancakesRaw",
                                "AutoPlayer: clicks plate Plate_", won},
                               won}}) {
        SCOPED_TRACE(c.level);
        testkit::TempDir folder;
        const fs::path data = folder.Path() / "data";
        const fs::path log = folder.Path() / "play.log";
        const std::string until = c.until.empty() ? c.steps.back() : c.until;
        ASSERT_TRUE(RunProgramUntil(std::string(" --autoplay --fixed-step 0.05 --level ") + c.level, data, log, folder.Path() / "console.txt", until,
                                    std::chrono::seconds(270)))
            << ReadText(log).substr(0, 20000);
        const std::string played = ReadText(log);
        // The level as --level counts it beside its id, which counts from 0.
        EXPECT_NE(played.find(std::string("Boot: the first entry starts the asked level ") + c.restaurant + ",0 (level 1)"),
                  std::string::npos);
        EXPECT_NE(played.find(std::string("Boot: starting the first level ") + c.restaurant + ",0 (level 1)"), std::string::npos);
        EXPECT_EQ(played.find("No suitable WinStreakBalance scheme"), std::string::npos) << "every level has its win-streak scheme";
        size_t at = 0;
        for (const auto& step : c.steps) {
            at = played.find(step, at);
            EXPECT_NE(at, std::string::npos) << step << " (in order)";
            if (at == std::string::npos) break;
        }
        const auto states = nlohmann::json::parse(ReadText(data / "save.json")).at("states");
        const auto shown = states.at("tutorials").at("RestaurantStatesByName").at(c.restaurant).at("ShownTutorials");
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.steps.front().substr(0, c.steps.front().find(' '))), shown.end());
        if (c.until == won) {
            const auto episode = states.at("progress").at("Episodes").at(c.restaurant);
            EXPECT_EQ(episode.at("CompletedLevelsCount"), 1);
            EXPECT_EQ(episode.at("LevelIndex"), 1);
        }
    }
    testkit::TempDir folder;
    for (const char* bad : {"Bellissimo", "Bellissimo,0", "Bell/issimo,1", ",3", "Sushi,x", "Pancakes,"})
        EXPECT_NE(RunProgram(std::string(" --level '") + bad + "'", folder.Path() / "data", folder.Path() / "bad.log"), 0) << bad;
    // A well-formed level the game does not have leads to the meta screen.
    for (const char* missing : {"Pancakes,4", "Nowhere,1"}) {
        SCOPED_TRACE(missing);
        testkit::TempDir run;
        const fs::path log = run.Path() / "missing.log";
        ASSERT_TRUE(RunProgramUntil(std::string(" --autoplay --level ") + missing, run.Path() / "data", log,
                                    run.Path() / "console.txt", "Memory: scene Start loaded", std::chrono::seconds(270)))
            << ReadText(log).substr(0, 20000);
        const std::string played = ReadText(log);
        EXPECT_NE(played.find("ProgressController.Cheat_SetEpisodeLevel: "), std::string::npos);
        EXPECT_NE(played.find("does not exist; going to the start scene"), std::string::npos);
        if (std::string(missing) == "Pancakes,4") {
            EXPECT_NE(played.find("not a level 4"), std::string::npos);
            EXPECT_NE(played.find("the asked level Pancakes,3 (level 4) does not exist"), std::string::npos);
        }
        EXPECT_EQ(played.find("Boot: starting the first level"), std::string::npos);
        EXPECT_EQ(played.find("no level record"), std::string::npos);
    }
}

// ---- a content server that answers badly ---------------------------------------------

const std::string NoConnectionWindow = "WindowManager.ShowWindow: NoInternetConnectionWindow";
const std::string ErrorWindow = "WindowManager.ShowWindow: ErrorWindow";
// Short time-outs: a request that stands still for a second has failed.
const std::string ShortTimeouts = " --request-stall-timeout 1 --request-timeout 8";

// The files a returning player keeps between runs: the saved documents and
// configurations of the data folder and the bundle cache, by path and content.
std::map<std::string, std::string> SavedSet(const fs::path& data) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.is_regular_file() && entry.path().extension() == ".xml")
            files[entry.path().filename().string()] = ReadText(entry.path());
    if (fs::exists(data / "BundleCache"))
        for (const auto& entry : fs::recursive_directory_iterator(data / "BundleCache"))
            if (entry.is_regular_file()) files[fs::relative(entry.path(), data).string()] = ReadText(entry.path());
    return files;
}

std::vector<std::string> Differences(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after) {
    std::vector<std::string> changed;
    for (const auto& [name, text] : before)
        if (const auto found = after.find(name); found == after.end()) changed.push_back("lost " + name);
        else if (found->second != text) changed.push_back("changed " + name);
    return changed;
}

bool IsDefaultList(const std::string& file) { return file == "default.xml"; }
bool IsAnything(const std::string&) { return true; }

// One way the content server breaks, with what each player must log for it.
struct BrokenServerCase {
    const char* name;
    ContentServer::Fault fault;
    std::function<bool(const std::string&)> applies;
    // Changes the server's files once the returning player has its saved set.
    std::function<void(ContentServer&, const fs::path& configs)> change;
    // Where a fresh install ends: the no-connection window when it gets no bundle
    // list, else the kitchen (with or without its music).
    std::string freshEnd;
    // No configuration pack can be had: the built-in set stays in force for a fresh install.
    bool packsBroken;
    std::string freshLine;
    std::string returningLine;
};

// A bundle of the content server that the first level loads before its kitchen
// opens (its music), from the cache when the player has it.
const std::string KitchenMusicBundle = "sound_music_theme_burger_kitchen";

bool IsKitchenMusic(const std::string& file) { return file == KitchenMusicBundle; }

std::vector<BrokenServerCase> BrokenServerCases() {
    using Fault = ContentServer::Fault;
    const auto none = [](ContentServer&, const fs::path&) {};
    return {
        {"stall", Fault::Stall, IsAnything, none, NoConnectionWindow, true, "IsSuccess: False, IsTimeOut: True, StatusCode: 0",
         "The bundles-info download failed (Mode: 'EngineWebRequest', Url: '"},
        {"cut transfer", Fault::Cut, IsAnything, none, NoConnectionWindow, true, "IsSuccess: False, IsTimeOut: True, StatusCode: 200",
         "IsSuccess: False, IsTimeOut: True, StatusCode: 200, Error: 'transfer closed with"},
        {"html answer", Fault::Html, IsDefaultList, none, NoConnectionWindow, false, "is not a bundles-info document",
         "is not a bundles-info document"},
        {"truncated document", Fault::Truncated, IsDefaultList, none, NoConnectionWindow, false, "is not a bundles-info document",
         "is not a bundles-info document"},
        {"trickled list", Fault::Trickle, IsDefaultList, none, NoConnectionWindow, false,
         "Operation too slow. Less than 64 bytes/sec transferred the last 1 seconds",
         "bytes/sec transferred the last 1 seconds'); the saved one stays in use"},
        {"headers then nothing", Fault::Headers, IsDefaultList, none, NoConnectionWindow, false,
         "Operation too slow. Less than 64 bytes/sec transferred the last 1 seconds",
         "bytes/sec transferred the last 1 seconds'); the saved one stays in use"},
        // An answer that never ends is cut at its bound; a redirect loop after a handful of redirects.
        {"endless list", Fault::Endless, IsDefaultList, none, NoConnectionWindow, false,
         "is longer than its bound of 16777216 bytes", "is longer than its bound of 16777216 bytes'); the saved one stays in use"},
        {"redirect loop", Fault::Redirect, IsDefaultList, none, NoConnectionWindow, false, "Maximum (5) redirects followed",
         "Maximum (5) redirects followed'); the saved one stays in use"},
        // Music never holds the kitchen: it opens without it, and the track is asked for again later.
        {"damaged bundle", Fault::Damaged, IsKitchenMusic, none, KitchenStarts, false,
         "the downloaded bundle is unusable: its content hash", "is unusable"},
        {"cut music bundle", Fault::Cut, IsKitchenMusic, none, KitchenStarts, false,
         "Loading: the music of Kitchen_BurgerPicnicParty is not ready (", KitchenStarts},
        {"stalled music bundle", Fault::Stall, IsKitchenMusic, none, KitchenStarts, false,
         "Loading: the music of Kitchen_BurgerPicnicParty is not ready (", KitchenStarts},
        {"endless music bundle", Fault::Endless, IsKitchenMusic, none, KitchenStarts, false, "is longer than its bound of",
         KitchenStarts},
    };
}

class BrokenContentServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(HM_RESOURCES, Resources(), fs::copy_options::recursive);
        fs::create_directories(folder.Path() / "built");
        content = std::make_unique<ContentServer>(folder.Path() / "built", Resources(), "1.0.7");
    }
    std::string Arguments() const {
        return " --resources '" + Resources().string() + "' --cdn '" + content->BaseUrl() + "'" + ShortTimeouts;
    }
    // Until the first level's kitchen runs, the no-connection window shows or the end expected.
    bool Run(const fs::path& data, const fs::path& log, const std::string& end = KitchenStarts) {
        return RunProgramUntilAny(Arguments(), data, log, log.string() + ".console", {KitchenStarts, NoConnectionWindow, end},
                                  std::chrono::seconds(60));
    }
    fs::path Resources() const { return folder.Path() / "resources"; }

    testkit::TempDir folder;
    std::unique_ptr<ContentServer> content;
};

// A fresh install on a broken server: nothing it got is used, and the boot goes
// on within the time-outs as on a server that is down: to the no-connection
// window when the bundle list can't be had, else to the first level on the
// built-in configurations.
TEST_F(BrokenContentServerTest, AFreshInstallEndsInTheFirstSceneOrTheNoConnectionWindow) {
    for (const auto& broken : BrokenServerCases()) {
        SCOPED_TRACE(broken.name);
        broken.change(*content, Resources() / "Configs");
        content->SetFault(broken.fault, broken.applies);
        const fs::path data = folder.Path() / (std::string("fresh-") + broken.name), log = data.string() + ".log";
        ASSERT_TRUE(Run(data, log, broken.freshEnd)) << ReadText(log);
        const std::string text = ReadText(log);
        EXPECT_NE(text.find(broken.freshEnd), std::string::npos) << text;
        EXPECT_NE(text.find(broken.freshLine), std::string::npos) << text;
        EXPECT_NE(text.find("END SESSION"), std::string::npos) << text;
        if (broken.freshEnd == KitchenStarts) {
            EXPECT_EQ(text.find(ErrorWindow), std::string::npos) << text;
        }
        // A broken pack leaves the built-in configurations in force, whole.
        if (broken.packsBroken) {
            EXPECT_FALSE(fs::exists(data / "configs.xml")) << text;
            if (broken.freshEnd == KitchenStarts) {
                EXPECT_NE(text.find("Boot: configuration set 1.0.0"), std::string::npos) << text;
            }
            EXPECT_EQ(text.find("Boot: configuration set 1.0.8"), std::string::npos) << text;
        }
        content->SetFault(ContentServer::Fault::None, nullptr);
    }
}

// A returning player on a broken server: the saved set stays as it was and the
// first level opens on it; a cached bundle found damaged is downloaded again.
TEST_F(BrokenContentServerTest, AReturningPlayerKeepsTheSavedSetAndPlays) {
    const fs::path saved = folder.Path() / "saved";
    ASSERT_TRUE(RunProgramUntil(Arguments(), saved, folder.Path() / "saved.log", "/dev/null", KitchenStarts))
        << ReadText(folder.Path() / "saved.log");
    const auto savedSet = SavedSet(saved);
    ASSERT_TRUE(savedSet.contains("default.xml"));
    ASSERT_TRUE(savedSet.contains("VersionConfig.xml"));
    for (const auto& broken : BrokenServerCases()) {
        SCOPED_TRACE(broken.name);
        const fs::path data = folder.Path() / (std::string("returning-") + broken.name), log = data.string() + ".log";
        fs::copy(saved, data, fs::copy_options::recursive);
        broken.change(*content, Resources() / "Configs");
        content->SetFault(broken.fault, broken.applies);
        // The player's cached copy of the kitchen's bundle is damaged too: it is dropped and fetched anew.
        const bool damagedCopy = broken.fault == ContentServer::Fault::Damaged;
        if (damagedCopy) {
            content->SetFault(ContentServer::Fault::None, nullptr);
            for (const auto& entry : fs::directory_iterator(data / "BundleCache" / KitchenMusicBundle)) {
                std::fstream file(entry.path(), std::ios::in | std::ios::out | std::ios::binary);
                file.seekp(static_cast<std::streamoff>(fs::file_size(entry.path()) / 3));
                file.write(std::string(64, '\x5a').data(), 64);
            }
        }
        ASSERT_TRUE(Run(data, log)) << ReadText(log);
        const std::string text = ReadText(log);
        EXPECT_NE(text.find(KitchenStarts), std::string::npos) << text;
        EXPECT_NE(text.find(damagedCopy ? "The cached bundle '" + KitchenMusicBundle + "' is unusable" : broken.returningLine), std::string::npos) << text;
        EXPECT_NE(text.find("Boot: configuration set 1.0.7"), std::string::npos) << text;
        EXPECT_EQ(text.find("Boot: configuration set 1.0.8"), std::string::npos) << text;
        EXPECT_NE(text.find("END SESSION"), std::string::npos) << text;
        EXPECT_EQ(Joined(Differences(savedSet, SavedSet(data))), "") << text;
        content->SetFault(ContentServer::Fault::None, nullptr);
    }
}

// A new configuration version whose main pack holds none of its files, or
// lacks one, on a fresh install: the pack replaces only the files it holds, so
// the other packs of the version are taken and the built-in copy of each file
// the pack lacks stays in use. (A returning player's saved copies: the
// configuration pack tests.)
TEST_F(BrokenContentServerTest, AnEmptyOrIncompletePackReplacesOnlyTheFilesItHolds) {
    struct Case {
        const char* name;
        bool holdsFiles;  // the main pack holds its files of the new version but the shop's, or nothing at all
    };
    for (const Case& c : {Case{"empty pack", false}, Case{"incomplete pack", true}}) {
        SCOPED_TRACE(c.name);
        for (const auto& pack : fs::directory_iterator(Resources() / "Configs"))
            if (pack.is_directory()) content->SetConfigPack(pack.path(), "1.0.8", {});
        std::vector<std::pair<std::string, std::string>> main{{"Main/", ""}};
        if (c.holdsFiles)
            for (const auto& file : fs::directory_iterator(Resources() / "Configs" / "Main"))
                if (file.path().filename() != "ShopConfig.xml")
                    main.emplace_back(file.path().filename().string(), ReadText(file.path()));
        content->SetFile("main.zip", packtest::MakeZip(main));

        const fs::path data = folder.Path() / c.name, log = data.string() + ".log";
        ASSERT_TRUE(Run(data, log)) << ReadText(log);
        const std::string text = ReadText(log);
        EXPECT_NE(text.find(KitchenStarts), std::string::npos) << text;
        EXPECT_NE(text.find("Boot: configuration set 1.0.8"), std::string::npos) << text;
        EXPECT_EQ(text.find(ErrorWindow), std::string::npos) << text;
        EXPECT_FALSE(fs::exists(data / "ShopConfig.xml")) << text;
        EXPECT_EQ(fs::exists(data / "DefsConfig.xml"), c.holdsFiles) << text;
    }
}

// ---- a data folder with a link out of it ----------------------------------------------

// The bundle cache, or the folder of a bundle the first level downloads, is a
// link to a folder outside the data folder: the first run's clean of the old
// versions and its downloads leave that folder's files alone and put none
// there; the link itself goes, with one line in the log, and the bundle is
// cached in the data folder.
TEST_F(HeadlessBootTest, NoBundleIsStoredOrCleanedThroughALinkOutOfTheDataFolder) {
    struct Case {
        const char* name;
        fs::path link;    // in the data folder
        fs::path target;  // in the folder outside
    };
    const Case cases[] = {
        {"the cache folder", "BundleCache", ""},
        {"the music bundle's folder", fs::path("BundleCache") / KitchenMusicBundle, KitchenMusicBundle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TempDir outside;
        for (const fs::path& file : {fs::path("notes.txt"), fs::path("sub") / "deep.txt",
                                     fs::path(KitchenMusicBundle) / "00000000000000000000000000000001.bundle"}) {
            fs::create_directories((outside / file).parent_path());
            std::ofstream(outside / file) << "not the game's";
        }
        const auto before = testkit::ReadTree(outside.Path());
        const fs::path data = folder.Path() / c.link.filename(), log = data.string() + ".log";
        fs::create_directories((data / c.link).parent_path());
        fs::create_symlink(outside / c.target, data / c.link);
        ASSERT_TRUE(RunProgramUntil(" --resources '" + Resources().string() + "' --cdn '" + content->BaseUrl() + "'", data,
                                    log, "/dev/null", KitchenStarts))
            << ReadText(log);
        const std::string text = ReadText(log);
        const auto change = testkit::CompareTrees(before, testkit::ReadTree(outside.Path()));
        EXPECT_EQ(change.filesRemoved, 0u);
        EXPECT_EQ(change.bytesWritten, 0u);
        EXPECT_NE(text.find("BundleCache: '" + (data / c.link).string() +
                            "' is a link out of the data folder; the link is removed, what it points to is left alone"),
                  std::string::npos)
            << text;
        EXPECT_FALSE(fs::is_symlink(data / c.link));
        EXPECT_FALSE(testkit::ReadTree(data / "BundleCache" / KitchenMusicBundle).empty());
        EXPECT_NE(text.find("END SESSION"), std::string::npos);
    }
}

// A returning player whose saved bundle list can't be read (it is over its
// bound) and whose server is down plays on what the application holds: the
// built-in manifest stands in and the first level opens, without its music.
TEST_F(BrokenContentServerTest, AReturningPlayerWithAnUnreadableSavedListPlaysOnTheBuiltInContentWhileTheServerIsDown) {
    const fs::path data = folder.Path() / "returning";
    ASSERT_TRUE(RunProgramUntil(Arguments(), data, folder.Path() / "saved.log", "/dev/null", KitchenStarts))
        << ReadText(folder.Path() / "saved.log");
    ASSERT_TRUE(fs::exists(data / "default.xml"));
    std::ofstream(data / "default.xml", std::ios::binary | std::ios::trunc) << std::string(engine::InputLimits::MaxBundlesInfoBytes + 1, ' ');
    const fs::path log = folder.Path() / "down.log";
    const std::string down = " --resources '" + Resources().string() + "' --cdn 'http://127.0.0.1:9'" + ShortTimeouts;
    ASSERT_TRUE(RunProgramUntilAny(down, data, log, log.string() + ".console", {KitchenStarts, NoConnectionWindow},
                                   std::chrono::seconds(60)))
        << ReadText(log);
    const std::string text = ReadText(log);
    EXPECT_NE(text.find("more than the 16 MiB a bundles-info document may have; it is not read"), std::string::npos) << text;
    EXPECT_NE(text.find("The manifest 'default' can't be had; the built-in one stands in"), std::string::npos) << text;
    EXPECT_NE(text.find(KitchenStarts), std::string::npos) << text;
    EXPECT_EQ(text.find(NoConnectionWindow), std::string::npos) << text;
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

// The service settings that point the ad network at the simulated ad server:
// its native ads, its remote enable document and its public-IP echo.
fs::path AdServerSettings(const fs::path& folder, const adserver::SimulatedAdServer& server) {
    const fs::path settings = folder / "services.json";
    std::ofstream(settings) << nlohmann::json{{"AdNetworkEndpoint", server.BaseUrl()},
                                              {"AdNetworkIpEchoUrl", server.BaseUrl() + "/ip"}}
                                   .dump();
    return settings;
}

// The in-house ad network against the project's simulated ad server: the
// enable document switches it on and its preload cache fills with both kinds
// of native ad; with the server down the game plays on, the network stays off.
TEST(HeadlessBootOnAdServerTest, ThePreloadCacheFillsFromTheAdServerAndTheGamePlaysOnWithoutIt) {
    testkit::TempDir folder;
    adserver::SimulatedAdServer server(adserver::SimulatedAdServer::DefaultCreativesFolder());
    ASSERT_TRUE(server.Start());
    const fs::path settings = AdServerSettings(folder.Path(), server);
    const std::string arguments = " --service-settings '" + settings.string() + "'";
    const fs::path log = folder.Path() / "up.log";
    ASSERT_TRUE(RunProgramUntil(arguments, folder.Path() / "up", log, folder.Path() / "up.txt",
                                "AdNetwork: preload cache holds a native Rewarded ad"))
        << ReadText(log);
    const std::string text = ReadText(log);
    EXPECT_NE(text.find("AdNetwork: network status Enabled"), std::string::npos);
    EXPECT_NE(text.find("AdNetwork: preload cache holds a native Interstitial ad"), std::string::npos);
    EXPECT_EQ(server.EnableRequests(), 1);
    EXPECT_GE(server.AdRequests(), 2);

    // With the mediation filling nothing, the ad of the third level's win is the ad network's, shown in the
    // ad window. Scene and bundle loads finish on worker threads, so the frame it comes at varies by a few
    // hundred (about 5,500): the run's budget stays well clear of it.
    const fs::path played = folder.Path() / "played.log";
    ASSERT_TRUE(RunProgramUntil(arguments + " --no-mediation-fill --autoplay --fixed-step 0.1", folder.Path() / "played",
                                played, folder.Path() / "played.txt", "HouseAd: the ad window shows an ad",
                                std::chrono::seconds(150), 20000))
        << ReadText(played);
    EXPECT_GE(server.Impressions(), 1);
    EXPECT_EQ(Joined(ErrorLines(played, folder.Path() / "played.txt")), "");

    server.Stop();
    const fs::path down = folder.Path() / "down.log";
    ASSERT_TRUE(RunProgramUntil(arguments, folder.Path() / "down", down, folder.Path() / "down.txt", KitchenStarts))
        << ReadText(down);
    const std::string downText = ReadText(down);
    EXPECT_NE(downText.find("AdNetwork: network status ConfigUnavailable"), std::string::npos) << downText;
    EXPECT_EQ(downText.find("AdNetwork: preload cache holds"), std::string::npos);
    // The public-IP lookup, which asks the same (stopped) server, warns once; nothing is an error.
    EXPECT_EQ(Joined(ErrorLines(down, folder.Path() / "down.txt")), "");
    EXPECT_NE(downText.find("AdNetwork: the public IP lookup at '" + server.BaseUrl() + "/ip' failed"), std::string::npos);
}

}  // namespace

namespace {

// The in-house ad configuration a content server serves in place of the
// built-in one: the same creatives, with every ad of both kinds the in-house
// system's turn (a target of one mediated ad or less).
std::string EveryAdInHouseConfig(const fs::path& resources) {
    auto config = nlohmann::ordered_json::parse(ReadText(resources / "AdSystem" / "adconfig.json"));
    config["Version"] = "served-every-turn";
    for (const char* rules : {"InterstitialRules", "RewardedRules"}) {
        config[rules]["FirstShowCount"] = 1;
        config[rules]["Normal"]["NextShowCount"] = 1;
        config[rules]["Paying"]["NextShowCount"] = 1;
    }
    return config.dump(2);
}

// The game's configurations as a content server serves them, with the
// end-of-level interstitial open from the second level on (in place of the
// eighth, an hour after the first start).
fs::path ServedConfigurations(const fs::path& folder) {
    fs::create_directories(folder / "Configs");
    fs::copy(fs::path(HM_RESOURCES) / "Configs", folder / "Configs", fs::copy_options::recursive);
    const fs::path ads = folder / "Configs" / "Main" / "AdsConfig.xml";
    std::string text = ReadText(ads);
    const std::string from = R"(<placement name="interstitial_end_of_level")";
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos);
    const auto end = text.find("</placement>", at);
    const std::string placement = RemoveEmptyElements(
        ReplaceAttributeValues(text.substr(at, end - at), R"(<progress_level condition="GreaterEquals" value=")", "2",
                               true, "\"/>"),
        "hours_since_first_launch");
    text.replace(at, end - at, placement);
    std::ofstream(ads, std::ios::binary) << text;
    return folder;
}

// The in-house history's entries of one kind in the saved "ads" record.
nlohmann::json SavedAdHistory(const fs::path& data, const char* kind) {
    const auto save = nlohmann::json::parse(ReadText(data / "save.json"));
    const auto state = nlohmann::json::parse(save.at("states").at("ads").at("AdSystemState").get<std::string>());
    return state.at(kind).at("CurrentWeekEntries");
}

// The whole way of an ad through the program: the content server (--cdn)
// serves the in-house ad configuration whose rules give the in-house ad
// system every turn, and configurations that open the end-of-level
// interstitial from the second level; the simulated ad server fills the ad
// network. The scripted player sees the network's interstitial and its
// rewarded video (the win window's coin multiplier) in the ad window, and the
// reward arrives. With the ad server down the game plays on without the
// network's ads and without an error.
TEST(HeadlessBootOnBothServersTest, TheServedRulesGiveTheAdNetworkBothKindsAndTheRewardArrives) {
    testkit::TempDir folder;
    const fs::path resources = folder.Path() / "resources";
    fs::copy(HM_RESOURCES, resources, fs::copy_options::recursive);
    fs::create_directories(folder.Path() / "built");
    ContentServer content(folder.Path() / "built", ServedConfigurations(folder.Path() / "served"), "1.0.7");
    content.SetFile("adconfig.json", EveryAdInHouseConfig(resources));
    adserver::SimulatedAdServer server(adserver::SimulatedAdServer::DefaultCreativesFolder());
    ASSERT_TRUE(server.Start());
    const fs::path settings = AdServerSettings(folder.Path(), server);
    const std::string arguments = " --resources '" + resources.string() + "' --cdn '" + content.BaseUrl() +
                                  "' --service-settings '" + settings.string() + "' --autoplay --fixed-step 0.1";
    // The network's creatives: a picture for the interstitial, a video for the rewarded ad.
    const std::string interstitial = "a picture of 'Noodle Cart'", rewarded = "a video of 'Noodle Cart'";
    const std::string reward = "WinWindow: the ad's reward: x";
    const fs::path data = folder.Path() / "up", log = folder.Path() / "up.log", console = folder.Path() / "up.txt";
    ASSERT_TRUE(RunProgramUntilLogged(
        arguments, data, log, console,
        [&](const std::string& text) {
            return text.find(interstitial) != std::string::npos && text.find(reward) != std::string::npos;
        },
        std::chrono::seconds(240), 20000))
        << ReadText(log);
    const std::string text = ReadText(log);
    EXPECT_NE(text.find("AdSystem: remote configuration 'served-every-turn' in use"), std::string::npos);
    EXPECT_NE(text.find("Boot: configuration set 1.0.7"), std::string::npos);
    EXPECT_NE(text.find("HouseAd: the ad window shows an ad at frame"), std::string::npos);
    // The rewarded video shows before its reward is given.
    const auto video = text.find(rewarded);
    ASSERT_NE(video, std::string::npos) << text;
    const auto watched = text.find("Ads: the rewarded ad of 'multiplication_reward' ended watched, the reward is given", video);
    ASSERT_NE(watched, std::string::npos) << text;
    const auto paid = text.find(reward, watched);
    ASSERT_NE(paid, std::string::npos) << text;
    // Both shows reached the ad server: an impression beacon each.
    EXPECT_GE(server.Impressions(), 2);
    EXPECT_EQ(Joined(ErrorLines(log, console)), "") << text;

    // The saved documents: the in-house history holds the ad network's watches
    // (in-house entries without a creative id) of both kinds, the game counts
    // the watched multiplier ad, and its extra coins are in the player's rewards.
    for (const char* kind : {"InterstitialHistory", "RewardedHistory"}) {
        const auto entries = SavedAdHistory(data, kind);
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const nlohmann::json& entry) {
            return entry.at("Id") == "" && entry.at("IsThirdParty") == false;
        })) << kind << ": " << entries.dump();
    }
    const auto save = nlohmann::json::parse(ReadText(data / "save.json"));
    EXPECT_GE(save.at("states").at("ads").at("TotalAdWatchedCount").value("multiplication_reward", 0), 1)
        << save.at("states").at("ads").dump();
    const std::string paidLine = text.substr(paid, text.find('\n', paid) - paid);
    // The line's ", <coins> more coins".
    const auto coinsEnd = paidLine.find(" more coins");
    const auto coinsStart = coinsEnd == std::string::npos ? std::string::npos : paidLine.rfind(", ", coinsEnd);
    ASSERT_TRUE(coinsStart != std::string::npos && coinsEnd > coinsStart + 2 &&
                paidLine.find_first_not_of("0123456789", coinsStart + 2) == coinsEnd)
        << paidLine;
    const int extraCoins = std::stoi(paidLine.substr(coinsStart + 2, coinsEnd - coinsStart - 2));
    // The run is stopped once the reward is logged, while the scripted player
    // goes on: by then the coins wait in the player's rewards, or the next
    // collection has already paid them out.
    const std::string collected = "RewardsController: collects the reward of 'skill_check_additional_reward' on track General: Soft " +
                                  std::to_string(extraCoins);
    bool pending = text.find(collected, paid) != std::string::npos;
    for (const auto& track : save.at("states").at("rewards").at("Tracks"))
        for (const auto& rewards : track.at("Rewards"))
            for (const auto& item : rewards.at("RewardItemInfos"))
                pending = pending || (rewards.at("Source") == "skill_check_additional_reward" && item.at("Name") == "Soft" &&
                                      item.at("Value") == extraCoins);
    // The run is stopped soon after the line: the meta screen may have handed the
    // pending coins out by then, into the player's coins with the level's own
    // (", <extra> more coins on the level's <coins>"; a new player has no others).
    const auto levelStart = paidLine.find("on the level's ");
    const int levelCoins = levelStart == std::string::npos ? 0 : std::atoi(paidLine.c_str() + levelStart + 15);
    const int coins = save.value(nlohmann::json::json_pointer("/states/currency/Currencies/Soft"), 0);
    const bool handedOut = text.find("Boot: scene Start starts", paid) != std::string::npos && coins >= levelCoins + extraCoins;
    EXPECT_TRUE(pending || handedOut) << coins << " coins, " << save.at("states").at("rewards").dump();
    server.Stop();

    // The ad server down: the game plays its levels on, the network stays off
    // and shows nothing, and the failed public-IP lookup is one warning.
    const fs::path downData = folder.Path() / "down", down = folder.Path() / "down.log", downConsole = folder.Path() / "down.txt";
    ASSERT_TRUE(RunProgramUntilLogged(
        arguments, downData, down, downConsole,
        [](const std::string& text) { return text.find("WindowManager.ShowWindow: WinWindow") != std::string::npos; },
        std::chrono::seconds(120), 20000))
        << ReadText(down);
    const std::string downText = ReadText(down);
    EXPECT_NE(downText.find("AdNetwork: network status ConfigUnavailable"), std::string::npos) << downText;
    EXPECT_EQ(downText.find("AdNetwork: preload cache holds"), std::string::npos);
    EXPECT_EQ(downText.find("'Noodle Cart'"), std::string::npos);
    EXPECT_EQ(Joined(ErrorLines(down, downConsole)), "");
    const std::string warning = "AdNetwork: the public IP lookup at '" + server.BaseUrl() + "/ip' failed (connection error)";
    const auto first = downText.find(warning);
    EXPECT_NE(first, std::string::npos) << downText;
    EXPECT_EQ(downText.find(warning, first + 1), std::string::npos);
}

}  // namespace
