#pragma once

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

    LocalAdServer();
    ~LocalAdServer();

    void Set(const std::string& path, Answer answer);
    int Hits(const std::string& path) const;
    // The last query and target sent to one path: other requests (a look-up
    // of the public address, a beacon) may arrive in between.
    std::multimap<std::string, std::string> LastQuery(const std::string& path) const;
    std::string LastTarget(const std::string& path) const;
    std::string LastUserAgent() const;
    std::string UserAgentOf(const std::string& path) const;
    // The body and headers of the last post to one path.
    std::string LastBody(const std::string& path) const;
    std::multimap<std::string, std::string> LastHeaders(const std::string& path) const;
    std::vector<std::string> Methods() const;
    // Lets the stalled answers go.
    void Release();
    std::string BaseUrl() const;

private:
    struct State;
    std::unique_ptr<State> _state;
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

    void Build(const Setup& setup = Setup());

    void TearDown() override;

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
                                            bool rewarded, bool wait = true);

    RecordedLog log;
    LocalAdServer server;
    float now = 0;
    std::shared_ptr<Quillfern::VelloranAdNetwork::AdNetworkBasics> basics;
    std::shared_ptr<Quillfern::VelloranAdNetwork::AdNetworkRemote> remote;
    std::shared_ptr<Quillfern::VelloranAdNetwork::Internal::Remote::RequestTimer> timer;
};

}  // namespace adnetwork_test
