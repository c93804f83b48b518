/*
 * Exercises the path from an enable document on a CDN to a network status, first in pieces and
 * then whole. The plain tests feed text straight to the parser, the URL builder and the status
 * decision. The fixture tests run a loader against a local HTTP server whose handler answers with
 * whatever status and body the test has set, and whose request count and path the test reads back.
 * Handler and test share those fields across threads, so the strings and the status sit behind a
 * mutex. The server has to be started before a loader is built, because the loader takes its base
 * address from it.
 */
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "adnetwork/enable/RemoteConfigLoader.h"
#include "tests/adnetwork/AdNetworkTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace adnetwork_test {
namespace {

using Quillfern::VelloranAdNetwork::AdNetworkSettings;
using Quillfern::VelloranAdNetwork::AdNetworkStatus;
using Quillfern::VelloranAdNetwork::Internal::Config::AppConfigProvider;
using Quillfern::VelloranAdNetwork::Internal::Enable::CdnConfigurator;
using Quillfern::VelloranAdNetwork::Internal::Enable::DetectNetworkStatus;
using Quillfern::VelloranAdNetwork::Internal::Enable::RemoteConfig;
using Quillfern::VelloranAdNetwork::Internal::Enable::RemoteConfigLoader;

// The name holds two spaces in a row, and that decides the file asked for later: "Sample  App"
// becomes Sample__App.json, one underscore for each space.
constexpr const char* AppsDocument =
    R"({"Apps":{"Amazon":{"Name":"Sample  App","Bundle":"b","ExchangeId":"e","DefaultInterstitialPlacementKey":"i",)"
    R"("DefaultRewardedPlacementKey":"r","AppStore":"Amazon"}}})";

TEST(RemoteConfigTest, DocumentsParseWithTheirDefaultsAndBadOnesAreRefused) {
    auto empty = RemoteConfig::Parse("{}");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->is_enabled);
    EXPECT_EQ(empty->start_session, 0);
    auto enabled = RemoteConfig::Parse(R"({"is_enabled":true})");
    ASSERT_TRUE(enabled);
    EXPECT_TRUE(enabled->is_enabled);
    EXPECT_EQ(enabled->start_session, 0);
    auto limited = RemoteConfig::Parse(R"({"is_enabled":true,"start_session":-1})");
    ASSERT_TRUE(limited);
    EXPECT_EQ(limited->start_session, -1);
    // A literal null is a third outcome: it yields no configuration but does not throw, while the
    // texts in the loop below do. A caller therefore has to handle both an empty result and an
    // exception.
    EXPECT_FALSE(RemoteConfig::Parse("null"));
    // Besides broken syntax these cover a wrong root type, a string where a bool belongs, a
    // fraction, and 99999999999, which is too large for a 32-bit int. None of them may fall back
    // to the defaults that "{}" gets.
    for (const char* bad : {"", "[1]", R"({"is_enabled":"yes"})", R"({"start_session":1.5})",
                            R"({"start_session":99999999999})", "{"})
        EXPECT_THROW(RemoteConfig::Parse(bad), std::runtime_error) << bad;
    // This one is well-formed JSON, an object of 5,008 characters with a single key, so its
    // refusal does not come from a syntax error.
    EXPECT_THROW(RemoteConfig::Parse("{\"x\":\"" + std::string(5000, 'a') + "\"}"), std::runtime_error);
}

TEST(RemoteConfigTest, TheUrlNamesTheFlavourFolderAndTheAppWithUnderscores) {
    // One base address ends in a slash and the other does not, yet both must give exactly one
    // slash before the folder. The platform given to the settings picks the folder, prod or qa.
    CdnConfigurator prod(std::make_shared<AdNetworkSettings>("Amazon"), "https://cdn.example/");
    CdnConfigurator qa(std::make_shared<AdNetworkSettings>("QA"), "https://cdn.example");
    EXPECT_EQ(prod.BaseUrl(), "https://cdn.example/quillfern-ads-prod");
    EXPECT_EQ(qa.BaseUrl(), "https://cdn.example/quillfern-ads-qa");
    EXPECT_EQ(prod.RemoteConfigUrl("Sample App"), "https://cdn.example/quillfern-ads-prod/configs/Sample_App.json");
    // Spaces are neither trimmed nor merged: " a  b c" has one in front, two in the middle and one
    // near the end, which gives _a__b_c.
    EXPECT_EQ(qa.RemoteConfigUrl(" a  b c"), "https://cdn.example/quillfern-ads-qa/configs/_a__b_c.json");
}

TEST(RemoteConfigTest, TheStatusFollowsTheSwitchAndTheSessionLimit) {
    struct Case {
        bool success;
        std::optional<RemoteConfig> config;
        int sessionIndex;
        AdNetworkStatus expected;
    };
    // The switch decides first: a disabled document loses even at session 5 with a limit of 0.
    // After that the session index is held against start_session, so with a limit of 2 session 1
    // is refused and session 2 passes. Limits of 0 and -1 both let session 0 in. A failed load has
    // no document and reports ConfigUnavailable.
    const Case cases[] = {
        {true, RemoteConfig{false, 0}, 5, AdNetworkStatus::DisabledByConfig},
        {true, RemoteConfig{true, 2}, 1, AdNetworkStatus::DisabledBySessionLimit},
        {true, RemoteConfig{true, 2}, 2, AdNetworkStatus::Enabled},
        {true, RemoteConfig{true, -1}, 0, AdNetworkStatus::Enabled},
        {true, RemoteConfig{true, 0}, 0, AdNetworkStatus::Enabled},
        {false, std::nullopt, 3, AdNetworkStatus::ConfigUnavailable},
    };
    for (const auto& c : cases) {
        // A fresh log per case keeps a status line from an earlier row from satisfying the check
        // below.
        RecordedLog log;
        EXPECT_EQ(DetectNetworkStatus(*log.Settings(), c.success, c.config, c.sessionIndex), c.expected)
            << c.sessionIndex;
        EXPECT_TRUE(log.Has(std::string("networkStatus = ") + Quillfern::VelloranAdNetwork::ToString(c.expected)));
    }
    RecordedLog log;
    DetectNetworkStatus(*log.Settings(), true, RemoteConfig{true, 2}, 1);
    EXPECT_TRUE(log.Has("disabled by session (current session = 1, start_session = 2)"));
}

// A real ad CDN on 127.0.0.1 whose document and status the test sets.
class RemoteConfigLoadTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The pattern accepts whatever file name follows the folder, so a wrongly built name is
        // still answered and shows up in path instead of as a bare 404. The handler runs on a
        // thread of the server, which is why it locks before touching the shared fields.
        server.Server().Get(R"(/quillfern-ads-prod/configs/(.*))", [this](const httplib::Request& request,
                                                                         httplib::Response& response) {
            ++requests;
            std::lock_guard lock(mutex);
            path = request.path;
            response.status = status;
            response.set_content(body, "application/json");
        });
        server.Start();
    }
    // The handler holds a pointer to this fixture, so the server stops before anything else is
    // taken down.
    void TearDown() override {
        server.Stop();
        EngineFixture::TearDown();
    }

    // Passing nullopt plays an app without a configuration. The text is copied into the provider's
    // callback, so it does not depend on this call's argument staying alive. BaseUrl is read here,
    // at building time.
    std::shared_ptr<RemoteConfigLoader> Loader(std::optional<std::string> apps = std::string(AppsDocument)) {
        auto settings = std::make_shared<AdNetworkSettings>("Amazon");
        auto provider = std::make_shared<AppConfigProvider>(log.Settings(), settings, [apps] { return apps; });
        return std::make_shared<RemoteConfigLoader>(log.Settings(), settings, provider,
                                                    std::make_shared<CdnConfigurator>(settings, server.BaseUrl()));
    }

    // Loads once and waits for the one answer.
    void Load(std::shared_ptr<RemoteConfigLoader> loader) {
        loader->LoadRemoteConfig([this](bool success, std::optional<RemoteConfig> config) {
            ++answers;
            lastSuccess = success;
            lastConfig = config;
        });
        // When the caller passed a temporary, this drops the last reference the test holds, so an
        // answer proves that a running request does not rely on its caller keeping the loader.
        loader.reset();  // the request keeps what it needs
        // The wait ends at the first answer, and the two further steps give a second one the
        // chance to arrive before the count is compared with 1. A failed ASSERT leaves this helper
        // but not the test that called it.
        ASSERT_TRUE(RunUntilWithin([&] { return answers > 0; }));
        Step(2);
        EXPECT_EQ(answers, 1);
    }

    RecordedLog log;
    testkit::LocalHttpServer server;
    // Guards status, body and path between the test and the server's threads. The request counter
    // is atomic instead, so it can be read without the lock.
    std::mutex mutex;
    int status = 200;
    std::string body = R"({"is_enabled":true,"start_session":2})";
    std::string path;
    std::atomic<int> requests{0};
    // Has to be back at 0 before another Load in the same test, otherwise the wait there ends at
    // once on the previous answer.
    int answers = 0;
    bool lastSuccess = false;
    std::optional<RemoteConfig> lastConfig;
};

TEST_F(RemoteConfigLoadTest, ADocumentArrivesParsed) {
    Load(Loader());
    EXPECT_TRUE(lastSuccess);
    ASSERT_TRUE(lastConfig);
    EXPECT_TRUE(lastConfig->is_enabled);
    EXPECT_EQ(lastConfig->start_session, 2);
    EXPECT_EQ(path, "/quillfern-ads-prod/configs/Sample__App.json");
    EXPECT_TRUE(log.Has("config successfully parsed from json, is_enabled = True, start_session = 2"));
    EXPECT_TRUE(log.Has("loading from '" + server.BaseUrl() + "/quillfern-ads-prod/configs/Sample__App.json' finished"));
}

TEST_F(RemoteConfigLoadTest, FailuresEndWithoutAConfiguration) {
    struct Case {
        int status;
        std::string body;
        std::string logged;
        int exceptions;
    };
    // The last column separates the two kinds of failure. An HTTP error is logged without an
    // exception, while a document that arrives with 200 but gives no configuration logs one. That
    // includes "null", although the parser itself does not throw for it.
    const Case cases[] = {
        {404, "gone", "failed with status code 404", 0},
        {200, "{not json", "parse config from json failed = '{not json'", 1},
        {200, "null", "parse config from json failed = 'null'", 1},
        {200, "", "parse config from json failed", 1},
    };
    for (const auto& c : cases) {
        {
            // The inner block releases the lock before Load runs. Held any longer, it would block
            // the handler on the same mutex and the request could not be answered.
            std::lock_guard lock(mutex);
            status = c.status;
            body = c.body;
        }
        answers = 0;
        log.lines.clear();
        log.exceptions = 0;
        Load(Loader());
        EXPECT_FALSE(lastSuccess) << c.body;
        EXPECT_FALSE(lastConfig) << c.body;
        EXPECT_TRUE(log.Has(c.logged)) << c.body;
        EXPECT_EQ(log.exceptions, c.exceptions) << c.body;
    }
}

TEST_F(RemoteConfigLoadTest, ADownServerAndAMissingAppConfigurationFailOnce) {
    // Built while the server still runs, so it has a real address, which then refuses the
    // connection. With no HTTP answer the logged status code is 0.
    auto loader = Loader();
    server.Stop();
    Load(loader);
    EXPECT_FALSE(lastSuccess);
    EXPECT_TRUE(log.Has(Quillfern::AdCommon::LogType::Warning, "failed with status code 0"));

    answers = 0;
    Load(Loader(std::nullopt));
    EXPECT_FALSE(lastSuccess);
    EXPECT_TRUE(log.Has("Quillfern.RemoteConfigLoader.LoadRemoteConfig: no app config available"));
    // Neither load reached the handler. The server is down for the second one as well, so it is
    // the log line above that shows the loader gave up for lack of an app configuration.
    EXPECT_EQ(requests.load(), 0);
}

}  // namespace
}  // namespace adnetwork_test
