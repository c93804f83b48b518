#pragma once

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "adnetwork/AdNetworkBasics.h"
#include "adnetwork/AdNetworkRemote.h"
#include "tests/adnetwork/AdNetworkTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace adnetwork_test {

// The bytes of a PNG picture whose header gives the size (the pixels are
// never decoded by the network).
inline std::string Png(uint32_t width, uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
    bytes += std::string("\x08\x06\0\0\0", 5);
    bytes += std::string(4, '\0');  // the header's checksum is not read
    bytes += std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    return bytes;
}

// A public address the test knows.
class FixedIpResolver final : public Quillfern::VelloranAdNetwork::IIpResolver {
public:
    explicit FixedIpResolver(std::optional<std::string> ip) : _ip(std::move(ip)) {}
    const std::optional<std::string>& IP() const override { return _ip; }
    int AddOnIpResolved(IpResolvedHandler) override { return 1; }
    void RemoveOnIpResolved(int) override {}

private:
    std::optional<std::string> _ip;
};

// A real ad server on 127.0.0.1 whose answers the test sets per path: a
// status, a body, a pause before answering, or no answer until the test ends.
class LocalAdServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        int delayMs = 0;
        bool stall = false;
    };

    LocalAdServer() {
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            Answer answer;
            {
                std::lock_guard lock(_mutex);
                ++_hits[request.path];
                _queries[request.path] = request.params;
                _targets[request.path] = request.target;
                _lastUserAgent = request.get_header_value("User-Agent");
                _userAgents[request.path] = _lastUserAgent;
                _methods.push_back(request.method + " " + request.path);
                // A probe of the same address (the service monitor's) may come
                // after the post: it must not wipe what the post carried.
                if (request.method == "POST") {
                    _bodies[request.path] = request.body;
                    _headers[request.path] = {request.headers.begin(), request.headers.end()};
                }
                const auto found = _answers.find(request.path);
                answer = found == _answers.end() ? Answer{404, "", "text/plain"} : found->second;
            }
            if (answer.stall) {
                std::unique_lock lock(_mutex);
                _released.wait(lock, [this] { return _release; });
            }
            if (answer.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
            response.status = answer.status;
            response.set_content(answer.body, answer.contentType);
        };
        _server.Server().Get(".*", handler);  // HEAD requests too
        _server.Server().Post(".*", handler);
        _server.Start();
    }
    ~LocalAdServer() {
        Release();
        _server.Stop();
    }

    void Set(const std::string& path, Answer answer) {
        std::lock_guard lock(_mutex);
        _answers[path] = std::move(answer);
    }
    int Hits(const std::string& path) const {
        std::lock_guard lock(_mutex);
        const auto found = _hits.find(path);
        return found == _hits.end() ? 0 : found->second;
    }
    // The last query and target sent to one path: other requests (a look-up
    // of the public address, a beacon) may arrive in between.
    std::multimap<std::string, std::string> LastQuery(const std::string& path) const {
        std::lock_guard lock(_mutex);
        const auto found = _queries.find(path);
        if (found == _queries.end()) return {};
        return {found->second.begin(), found->second.end()};
    }
    std::string LastTarget(const std::string& path) const {
        std::lock_guard lock(_mutex);
        const auto found = _targets.find(path);
        return found == _targets.end() ? std::string() : found->second;
    }
    std::string LastUserAgent() const {
        std::lock_guard lock(_mutex);
        return _lastUserAgent;
    }
    std::string UserAgentOf(const std::string& path) const {
        std::lock_guard lock(_mutex);
        const auto found = _userAgents.find(path);
        return found == _userAgents.end() ? std::string() : found->second;
    }
    // The body and headers of the last post to one path.
    std::string LastBody(const std::string& path) const {
        std::lock_guard lock(_mutex);
        const auto found = _bodies.find(path);
        return found == _bodies.end() ? std::string() : found->second;
    }
    std::multimap<std::string, std::string> LastHeaders(const std::string& path) const {
        std::lock_guard lock(_mutex);
        const auto found = _headers.find(path);
        return found == _headers.end() ? std::multimap<std::string, std::string>() : found->second;
    }
    std::vector<std::string> Methods() const {
        std::lock_guard lock(_mutex);
        return _methods;
    }
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _release = true;
        }
        _released.notify_all();
    }
    std::string BaseUrl() const { return _server.BaseUrl(); }

private:
    testkit::LocalHttpServer _server;
    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _release = false;
    std::map<std::string, Answer> _answers;
    std::map<std::string, int> _hits;
    std::map<std::string, httplib::Params> _queries;
    std::map<std::string, std::string> _targets;
    std::string _lastUserAgent;
    std::map<std::string, std::string> _userAgents;
    std::vector<std::string> _methods;
    std::map<std::string, std::string> _bodies;
    std::map<std::string, std::multimap<std::string, std::string>> _headers;
};

inline const char* AppConfigText = R"({"Apps": {
  "QA": {"Name": "hearthmere_qa", "Bundle": "com.dozered.hearthmere.qa",
         "DefaultInterstitialPlacementKey": "qa_interstitial", "DefaultRewardedPlacementKey": "qa_rewarded"},
  "NoKeys": {"Name": "hearthmere_nokeys", "DefaultInterstitialPlacementKey": "", "DefaultRewardedPlacementKey": "nk"}}})";

// What a test changes of the network it builds.
struct NetworkSetup {
    std::string platform = "QA";
    std::optional<std::string> ip;
    std::optional<float> timeout;
    std::optional<std::string> configText = std::string(AppConfigText);
    int utcOffsetMinutes = 330;
    std::shared_ptr<Quillfern::VelloranAdNetwork::IGeoResolver> geo;
    Quillfern::VelloranAdNetwork::BoolCallback testMode;
    Quillfern::VelloranAdNetwork::BoolCallback debugMode;
};

// An engine, a local ad server and the ad network's remote parts over it.
class NativeAdFixture : public testkit::EngineFixture {
protected:
    using Setup = NetworkSetup;

    void Build(const Setup& setup = Setup()) {
        namespace Network = Quillfern::VelloranAdNetwork;
        auto settings = std::make_shared<const Network::AdNetworkSettings>(
            setup.platform, setup.testMode, setup.debugMode, std::nullopt, std::make_shared<FixedIpResolver>(setup.ip),
            setup.geo, nullptr, nullptr, setup.timeout, std::nullopt, [] { return std::string("player-7"); });
        Network::AdNetworkBasics::Options options;
        options.productName = "Hearthmere";
        options.productVersion = "1.4.2";
        options.configSource = [text = setup.configText] { return text; };
        basics = Network::AdNetworkBasics::Create(log.Settings(), settings, std::move(options));
        Network::AdNetworkRemote::Options remoteOptions;
        remoteOptions.endpoint = server.BaseUrl();
        remoteOptions.applicationIdentifier = "com.dozered.hearthmere";
        remoteOptions.persistentDataPath = DataDir();
        remoteOptions.clock = [this] { return now; };
        remoteOptions.device.utcOffsetMinutes = [offset = setup.utcOffsetMinutes] { return offset; };
        remoteOptions.device.uniqueIdentifier = [] { return std::string("device-1"); };
        remote = Network::AdNetworkRemote::Create(*basics, std::move(remoteOptions));
    }

    void TearDown() override {
        server.Release();
        remote.reset();
        basics.reset();
        EngineFixture::TearDown();
    }

    std::shared_ptr<Quillfern::VelloranAdNetwork::Internal::Remote::RequestTimer> NewTimer() {
        return std::make_shared<Quillfern::VelloranAdNetwork::Internal::Remote::RequestTimer>(log.Settings());
    }

    // How one request to an ad service ended: its calls (one is right), the
    // failure's reason and data, or the complete ad.
    struct ServiceOutcome {
        int calls = 0;
        std::optional<Quillfern::AdCommon::CloseReason> reason;
        Quillfern::VelloranAdNetwork::AdData error;
        std::shared_ptr<const Quillfern::VelloranAdNetwork::Internal::Dto::CompleteAdResponse> ad;
    };

    // Asks the service for an ad for "level_end" with a new timer and, when
    // told to wait, runs the engine until it answers.
    std::shared_ptr<ServiceOutcome> Process(Quillfern::VelloranAdNetwork::Internal::Remote::IServiceManager& service,
                                            bool rewarded, bool wait = true) {
        using Quillfern::VelloranAdNetwork::Internal::Dto::AdRequest;
        auto outcome = std::make_shared<ServiceOutcome>();
        timer = NewTimer();
        auto onError = [outcome](Quillfern::AdCommon::CloseReason reason, const Quillfern::VelloranAdNetwork::AdData& data) {
            ++outcome->calls;
            outcome->reason = reason;
            outcome->error = data;
        };
        auto onReady = [outcome](std::shared_ptr<const Quillfern::VelloranAdNetwork::Internal::Dto::CompleteAdResponse> ad) {
            ++outcome->calls;
            outcome->ad = std::move(ad);
        };
        if (rewarded)
            service.ProcessRewardedAdRequest(AdRequest{"level_end", timer}, onError, onReady);
        else
            service.ProcessInterstitialAdRequest(AdRequest{"level_end", timer}, onError, onReady);
        if (wait) {
            EXPECT_TRUE(RunUntilWithin([&] { return outcome->calls > 0; }));
        }
        Step(2);
        EXPECT_EQ(outcome->calls, 1);
        return outcome;
    }

    RecordedLog log;
    LocalAdServer server;
    float now = 0;
    std::shared_ptr<Quillfern::VelloranAdNetwork::AdNetworkBasics> basics;
    std::shared_ptr<Quillfern::VelloranAdNetwork::AdNetworkRemote> remote;
    std::shared_ptr<Quillfern::VelloranAdNetwork::Internal::Remote::RequestTimer> timer;
};

}  // namespace adnetwork_test
