// The cross-promotion's own JSON promo list, used when the host feeds none: the
// list kept in the state or the built-in one at the start, then the download
// from a real server on 127.0.0.1 again and again, a bad answer logged and the
// list in use kept; and the promo reward texts read as records.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/io/InputLimits.h"
#include "engine/io/Resources.h"
#include "events/crosspromo/CrossPromoSystem.h"
#include "tests/events/CrossPromoTestHooks.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace {

namespace CP = QF::CrossPromoSystem;
using QF::Utils::Logger::LogType;
using Limits = engine::InputLimits;

// A promo's texts are derived from its id: "a" gives the project "project_a", so a reader that
// mixes up entries is noticed. A json object keeps its keys sorted, hence the same ids and type
// give the same text, and tests can compare a kept text with a second call's result.
std::string PromoList(const std::vector<std::string>& ids, const std::string& type = "Click") {
    nlohmann::json promos = nlohmann::json::array();
    for (const auto& id : ids)
        promos.push_back({{"PromoId", id},
                          {"PromoProject", "project_" + id},
                          {"AppsFlyerUrl", "https://quillfern.example/" + id},
                          {"Reward", R"({"coins":25})"},
                          {"MinLevel", 2},
                          {"Duration", "1.00:00:00"},
                          {"TimeoutToNextPromo", "01:00:00"},
                          {"Platforms", {"steam", "amazon"}},
                          {"PromoType", type}});
    return nlohmann::json{{"Promos", promos}}.dump();
}

std::vector<std::string> Ids(const CP::PromoConfig& config) {
    std::vector<std::string> ids;
    for (const auto& promo : config.Promos) ids.push_back(promo ? promo->PromoId : "<none>");
    return ids;
}

TEST(PromoConfigJsonTest, AListReadsEveryFieldAndBadOrOversizedTextIsRefused) {
    const auto config = CP::PromoConfig::FromJson(PromoList({"a", "b"}, "Install"));
    ASSERT_EQ(Ids(config), (std::vector<std::string>{"a", "b"}));
    const auto& a = *config.Promos[0];
    EXPECT_EQ(a.PromoProject, "project_a");
    EXPECT_EQ(a.AppsFlyerUrl, "https://quillfern.example/a");
    EXPECT_EQ(a.Reward, R"({"coins":25})");
    EXPECT_EQ(a.MinLevel, 2);
    EXPECT_EQ(a.Duration, "1.00:00:00");
    EXPECT_EQ(a.TimeoutToNextPromo, "01:00:00");
    EXPECT_EQ(a.Platforms, (std::vector<std::string>{"steam", "amazon"}));
    EXPECT_EQ(a.PromoType, CP::Config::PromoType::Install);
    // An object without "Promos" reads as an empty list, while the outermost array "[]" among the
    // texts below is refused.
    EXPECT_TRUE(CP::PromoConfig::FromJson("{}").Promos.empty());
    EXPECT_EQ(CP::PromoConfig::FromJson(R"({"Promos":[{"PromoId":"x","PromoType":1}]})").Promos[0]->PromoType,
              CP::Config::PromoType::Click);

    // The <= makes one entry more than the bound: with a bound of 3, i runs from 0 to 3 and gives
    // four "{}". The first gets no comma, so the text stays valid JSON and the count is what goes
    // over.
    std::string manyPromos = R"({"Promos":[)";
    for (size_t i = 0; i <= Limits::MaxCrossPromoConfigPromos; ++i) manyPromos += std::string(i ? "," : "") + "{}";
    manyPromos += "]}";
    std::string manyPlatforms = R"({"Promos":[{"Platforms":[)";
    for (size_t i = 0; i <= Limits::MaxCrossPromoPlatforms; ++i) manyPlatforms += std::string(i ? "," : "") + "\"p\"";
    manyPlatforms += "]}]}";
    // The texts break different rules: syntax, the type of a value, an unknown promo type, a
    // number beyond 32 bits, and the bounds on texts and counts. The "pad" entry has a valid promo
    // list, but its spaces alone use up MaxCrossPromoConfigBytes, so the characters around them
    // put the whole text over.
    const std::vector<std::string> bad = {
        "",
        "not json",
        "[]",
        R"({"Promos":{}})",
        R"({"Promos":[1]})",
        R"({"Promos":[{"PromoId":5}]})",
        R"({"Promos":[{"PromoType":"Banner"}]})",
        R"({"Promos":[{"PromoType":2}]})",
        R"({"Promos":[{"MinLevel":"two"}]})",
        R"({"Promos":[{"MinLevel":99999999999}]})",
        R"({"Promos":[{"Platforms":"steam"}]})",
        R"({"Promos":[{"Platforms":[3]}]})",
        R"({"Promos":[{"PromoId":")" + std::string(Limits::MaxCrossPromoIdBytes + 1, 'x') + R"("}]})",
        R"({"Promos":[{"Reward":")" + std::string(Limits::MaxCrossPromoTextBytes + 1, 'x') + R"("}]})",
        manyPromos,
        manyPlatforms,
        R"({"Promos":[],"pad":")" + std::string(Limits::MaxCrossPromoConfigBytes, ' ') + R"("})",
        std::string(100000, '[') + std::string(100000, ']'),
    };
    for (const auto& text : bad)
        EXPECT_THROW(CP::PromoConfig::FromJson(text), std::exception) << text.substr(0, 80);
}

// Serves the promo list at "/promo/crosspromoconfig.json", counting requests.
class PromoListServer {
public:
    // httplib answers on its own threads while the test calls Serve and Hits from another, so the
    // body and the count are touched under the mutex. The route is registered before Start, so
    // that no request can come in ahead of it.
    PromoListServer() {
        _server.Server().Get("/promo/crosspromoconfig.json", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(_mutex);
            ++_hits;
            response.set_content(_body, "application/json");
        });
        _server.Start();
    }
    std::string Base() const { return _server.BaseUrl() + "/promo"; }
    // Changes the answer for later requests. One that has already copied the body still delivers
    // the old text, so a test has to wait for an effect of the new body.
    void Serve(std::string body) {
        std::lock_guard lock(_mutex);
        _body = std::move(body);
    }
    int Hits() {
        std::lock_guard lock(_mutex);
        return _hits;
    }

private:
    testkit::LocalHttpServer _server;
    std::mutex _mutex;
    std::string _body;
    int _hits = 0;
};

// Holds one promo system at a time together with what its callbacks touch. A test prepares the
// built-in file, the served body and the internet flag, calls Start, and then steps the engine
// until the system's list or log shows the result.
class CrossPromoJsonSourceTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        testkit::EngineFixture::SetUp();
        _previousRoot = engine::Resources::Root();
        // The resource root is shared by the process, so the earlier one is kept for TearDown.
        // Inside the test's own data folder a built-in list exists just when WriteBuiltIn made
        // one.
        engine::Resources::SetRoot(DataDir() / "resources");
        art = std::make_shared<crosspromotest::FakePromoArt>();
        art->available = {"a", "b", "c", "built_in"};
    }
    void TearDown() override {
        // The system ends first, while the resource root and the base fixture are still in place.
        // A test that stops before Start leaves the pointer null, hence the check.
        if (system) system->Destroy();
        system.reset();
        engine::Resources::SetRoot(_previousRoot);
        testkit::EngineFixture::TearDown();
    }
    CP::CrossPromoExternalSettings Settings() {
        CP::CrossPromoExternalSettings settings;
        settings.LogCallback = [this](LogType type, std::string_view message) {
            log.push_back({type, std::string(message)});
        };
        settings.IsFeatureEnabledCallback = [] { return true; };
        settings.SaveCallback = [this](const std::string& json) { saved.push_back(json); };
        // The clock stands still at 24 * 20000 = 480000 hours, so the system reads the same time
        // here however long a test steps.
        settings.CurrentTimeGetter = [] { return CP::DateTime(std::chrono::hours(24 * 20000)); };
        settings.GlobalLevelIndexCallback = [] { return 5; };
        settings.IsAppInstalledCallback = [](const std::string&) { return false; };
        settings.IsInternetReachableCallback = [this] { return internet.load(); };
        settings.StoreNameGetter = [] { return std::string("steam"); };
        settings.Resources = art;
        // The system adds the file name itself: the base ends in "/promo" and the request arrives
        // at "/promo/crosspromoconfig.json".
        settings.UrlCallback = [this] { return server.Base(); };
        // Short pauses, so that a second download comes within the test.
        settings.ConfigDownloadInterval.SuccessInterval = std::chrono::seconds(2);
        settings.ConfigDownloadInterval.FailedInterval = std::chrono::seconds(2);
        return settings;
    }
    // The saved state is loaded before Init because the starting list may come from the text kept
    // in it. Assigning the new system deletes the previous one, so a reference from an earlier
    // call is dead afterwards; tests that restart call Destroy on the old system first.
    CP::CrossPromoSystem& Start(CP::CrossPromoExternalSettings settings, const std::string& savedState = "") {
        system = std::make_unique<CP::CrossPromoSystem>(std::move(settings));
        system->LoadGlobalState(savedState);
        system->Init();
        return *system;
    }
    void WriteBuiltIn(const std::string& text) {
        std::filesystem::create_directories(DataDir() / "resources" / "CrossPromo");
        std::ofstream(DataDir() / "resources" / "CrossPromo" / "crosspromoconfig.json") << text;
    }
    bool Logged(LogType type, const std::string& part) const {
        for (const auto& [t, message] : log)
            if (t == type && message.find(part) != std::string::npos) return true;
        return false;
    }

    PromoListServer server;
    std::shared_ptr<crosspromotest::FakePromoArt> art;
    std::atomic<bool> internet{true};
    std::vector<std::pair<LogType, std::string>> log;
    std::vector<std::string> saved;
    std::unique_ptr<CP::CrossPromoSystem> system;

private:
    std::filesystem::path _previousRoot;
};

TEST_F(CrossPromoJsonSourceTest, TheBuiltInListServesUntilTheDownloadArrivesWhichIsKeptInTheState) {
    WriteBuiltIn(PromoList({"built_in"}));
    server.Serve(PromoList({"a", "b"}));
    auto& promos = Start(Settings());
    // Checked without stepping the engine, so this is the list the system chose at its start.
    EXPECT_EQ(Ids(promos.Config()), std::vector<std::string>{"built_in"});
    ASSERT_TRUE(RunUntilWithin([&] { return promos.Config().Promos.size() == 2; }));
    EXPECT_EQ(Ids(promos.Config()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(promos.State().LastConfigJsonText, PromoList({"a", "b"}));
    EXPECT_TRUE(Logged(LogType::Log, "Quillfern.CrossPromoRemoveConfigDownloader.TryParseResponse: remote config text "
                                     "downloaded from '" + server.Base() + "/crosspromoconfig.json'"));
    // The change was saved with the accepted text in it.
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(saved.back().find("\"LastConfigJsonText\""), std::string::npos);

    // A restart starts from the kept text, before any download, over the built-in one.
    const std::string state = promos.State().ToJson();
    promos.Destroy();
    // The server now offers something else, so "a" and "b" after the restart must come from the
    // state's text.
    server.Serve(PromoList({"c"}));
    auto& again = Start(Settings(), state);
    EXPECT_EQ(Ids(again.Config()), (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(RunUntilWithin([&] { return Ids(again.Config()) == std::vector<std::string>{"c"}; }));
}

TEST_F(CrossPromoJsonSourceTest, ABadDownloadIsLoggedAndTheListInUseStays) {
    const std::string good = PromoList({"a"});
    server.Serve(good);
    auto& promos = Start(Settings());
    ASSERT_TRUE(RunUntilWithin([&] { return promos.Config().Promos.size() == 1; }));
    // A list over its bound is not even taken in: its transfer ends at the bound.
    const std::string overBound = "is longer than its bound of " + std::to_string(Limits::MaxCrossPromoConfigBytes) + " bytes";
    // The failed download's own line is an error; the bound it passed says so beside it.
    const std::vector<std::tuple<std::string, LogType, std::string>> cases = {
        {"{\"Promos\": 3}", LogType::Error, "the list in use stays"},
        {"<html>gone</html>", LogType::Error, "the list in use stays"},
        {R"({"Promos":[],"pad":")" + std::string(Limits::MaxCrossPromoConfigBytes, ' ') + "\"}", LogType::Warning,
         overBound}};
    for (const auto& [bad, type, line] : cases) {
        SCOPED_TRACE(bad.substr(0, 40));
        log.clear();
        const int hits = server.Hits();
        server.Serve(bad);
        // A request may have been answered just before Serve changed the body, so a higher count
        // alone does not prove that the bad text was read; the log line is needed too. The init
        // captures give the lambda plain variables, as some compilers do not let it capture
        // structured bindings.
        ASSERT_TRUE(RunUntilWithin(
            [&, type = type, &line = line] { return server.Hits() > hits && Logged(type, line); }));
        EXPECT_EQ(Ids(promos.Config()), std::vector<std::string>{"a"});
        // The kept text must stay as well, or a restart would begin from the bad one.
        EXPECT_EQ(promos.State().LastConfigJsonText, good);
    }
}

TEST_F(CrossPromoJsonSourceTest, OfflineNothingIsAskedAndABadKeptTextFallsBackToTheBuiltInList) {
    internet = false;
    WriteBuiltIn(PromoList({"built_in"}));
    CP::CrossPromoSystemState state;
    state.LastConfigJsonText = "{\"Promos\": [";
    auto& promos = Start(Settings(), state.ToJson());
    EXPECT_EQ(Ids(promos.Config()), std::vector<std::string>{"built_in"});
    EXPECT_TRUE(Logged(LogType::Log, "Quillfern.ConfigParser.ParseConfig: failed to parse config"));
    Step(120);
    EXPECT_EQ(server.Hits(), 0);

    // Without a built-in list and a kept text the list is empty until a download.
    promos.Destroy();
    std::filesystem::remove_all(DataDir() / "resources");
    internet = true;
    server.Serve(PromoList({"b"}));
    auto& fresh = Start(Settings());
    EXPECT_TRUE(fresh.Config().Promos.empty());
    ASSERT_TRUE(RunUntilWithin([&] { return fresh.Config().Promos.size() == 1; }));
}

TEST_F(CrossPromoJsonSourceTest, AHostsSourceReplacesTheDownload) {
    auto settings = Settings();
    // The settings passed to Start are a copy that shares this source, so UpdateConfig still
    // reaches the running system after Init.
    auto source = std::make_shared<CP::ExternalCrossPromoConfigSource>();
    settings.ConfigSourceOverride = source;
    server.Serve(PromoList({"a"}));
    auto& promos = Start(settings);
    source->UpdateConfig(CP::PromoConfig::FromJson(PromoList({"c"})));
    Step(120);
    EXPECT_EQ(server.Hits(), 0);
    EXPECT_EQ(Ids(promos.Config()), std::vector<std::string>{"c"});
}

struct Coins {
    int coins = 0;
};
// nlohmann::json finds this function by argument-dependent lookup, so it has to be in the
// namespace of Coins. at() throws when "coins" is missing and get_to when it is not a number;
// TryParsePromoReward turns that into the empty record, so {"gems":3} gives 0 coins.
void from_json(const nlohmann::json& json, Coins& reward) { json.at("coins").get_to(reward.coins); }

TEST_F(CrossPromoJsonSourceTest, APromoRewardTextReadsAsItsRecordAndABadOneAsTheEmptyRecord) {
    auto& promos = Start(Settings());
    const struct {
        std::string json;
        int coins;
        const char* logged;
        LogType type;
    } cases[] = {
        {R"({"coins":25})", 25, "Parsed successfully", LogType::Log},
        {"", 0, "Quillfern.CrossPromoRewardManager.TryParseReward: Json is empty", LogType::Log},
        {R"({"gems":3})", 0, "Can't parse pending reward json: {\"gems\":3}", LogType::Error},
        {"{{", 0, "Can't parse pending reward json", LogType::Error},
        {"{\"coins\":\"" + std::string(Limits::MaxCrossPromoTextBytes, '1') + "\"}", 0, "Can't parse pending reward json",
         LogType::Error},
    };
    for (const auto& c : cases) {
        log.clear();
        const auto reward = promos.TryParsePromoReward<Coins>(c.json);
        // A text that cannot be read still yields a value, the default record with 0 coins. Having
        // no value at all is the answer of a system whose feature is off, as the end of the test
        // shows.
        ASSERT_TRUE(reward.has_value()) << c.json;
        EXPECT_EQ(reward->coins, c.coins) << c.json;
        EXPECT_TRUE(Logged(c.type, c.logged)) << c.json;
    }
    auto off = Settings();
    off.IsFeatureEnabledCallback = [] { return false; };
    CP::CrossPromoSystem inert(off);
    EXPECT_FALSE(inert.TryParsePromoReward<Coins>(R"({"coins":25})").has_value());
}

}  // namespace
