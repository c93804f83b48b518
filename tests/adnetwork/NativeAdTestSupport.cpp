/*
 * Runs the local ad server and builds the ad network on top of it for the tests. Server handlers
 * record each request and look up the answer set for its path, while the test thread changes
 * answers and reads records, so both sides go through one mutex. The fixture points the network's
 * endpoint at that server, and Process turns the service's two callbacks into one outcome. Parts
 * are built as basics, remote, exchange and torn down in reverse, after stalled answers have been
 * released.
 */
#include "tests/adnetwork/NativeAdTestSupport.h"

#include <httplib.h>

#include "tests/adnetwork/ExchangeTestSupport.h"
#include "tests/support/LocalHttpServer.h"

namespace adnetwork_test {

// Shared by the test thread and the server's handler threads; the mutex guards everything but the
// server itself. It is mutable so that the const Find can lock it.
struct LocalAdServer::State {
    testkit::LocalHttpServer server;
    mutable std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::map<std::string, Answer> answers;
    std::map<std::string, int> hits;
    std::map<std::string, httplib::Params> queries;
    std::map<std::string, std::string> targets;
    std::string lastUserAgent;
    std::map<std::string, std::string> userAgents;
    std::vector<std::string> methods;
    std::map<std::string, std::string> bodies;
    std::map<std::string, std::multimap<std::string, std::string>> headers;

    // The answer set for the request's path, after recording the request.
    Answer Record(const httplib::Request& request) {
        // The answer is returned as a copy, so the lock is gone before the handler stalls or
        // sleeps and other requests can go on.
        std::lock_guard lock(mutex);
        // Records are keyed by the path without its query: "/ads-api-native?key=x" counts under
        // "/ads-api-native".
        ++hits[request.path];
        queries[request.path] = request.params;
        targets[request.path] = request.target;
        lastUserAgent = request.get_header_value("User-Agent");
        userAgents[request.path] = lastUserAgent;
        methods.push_back(request.method + " " + request.path);
        // A probe of the same address (the service monitor's) may come
        // after the post: it must not wipe what the post carried.
        if (request.method == "POST") {
            bodies[request.path] = request.body;
            headers[request.path] = {request.headers.begin(), request.headers.end()};
        }
        // An unset path gets 404, but its hit has already been counted.
        const auto found = answers.find(request.path);
        return found == answers.end() ? Answer{404, "", "text/plain"} : found->second;
    }

    // Returns a copy made under the lock. A path that was not requested gives an empty value,
    // which is 0 for Hits.
    template <typename Map>
    typename Map::mapped_type Find(const Map& map, const std::string& path) const {
        std::lock_guard lock(mutex);
        const auto found = map.find(path);
        return found == map.end() ? typename Map::mapped_type() : found->second;
    }
};

LocalAdServer::LocalAdServer() : _state(std::make_unique<State>()) {
    // The handler holds a bare pointer to the state, so the server must stop before the state is
    // destroyed.
    auto handler = [state = _state.get()](const httplib::Request& request, httplib::Response& response) {
        const Answer answer = state->Record(request);
        if (answer.stall) {
            std::unique_lock lock(state->mutex);
            // The flag is checked before waiting, so an answer that stalls after Release goes
            // straight through.
            state->released.wait(lock, [state] { return state->release; });
        }
        if (answer.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
        response.status = answer.status;
        response.set_content(answer.body, answer.contentType);
    };
    _state->server.Server().Get(".*", handler);  // HEAD requests too
    _state->server.Server().Post(".*", handler);
    _state->server.Start();
}

LocalAdServer::~LocalAdServer() {
    // Stalled handlers must be let go first, or they would still be waiting while the server
    // stops.
    Release();
    _state->server.Stop();
}

void LocalAdServer::Set(const std::string& path, Answer answer) {
    std::lock_guard lock(_state->mutex);
    _state->answers[path] = std::move(answer);
}

int LocalAdServer::Hits(const std::string& path) const { return _state->Find(_state->hits, path); }

std::multimap<std::string, std::string> LocalAdServer::LastQuery(const std::string& path) const {
    const auto query = _state->Find(_state->queries, path);
    // Copied into a standard multimap, since the header does not include httplib.
    return {query.begin(), query.end()};
}

std::string LocalAdServer::LastTarget(const std::string& path) const { return _state->Find(_state->targets, path); }

std::string LocalAdServer::LastUserAgent() const {
    std::lock_guard lock(_state->mutex);
    return _state->lastUserAgent;
}

std::string LocalAdServer::UserAgentOf(const std::string& path) const { return _state->Find(_state->userAgents, path); }

std::string LocalAdServer::LastBody(const std::string& path) const { return _state->Find(_state->bodies, path); }

std::multimap<std::string, std::string> LocalAdServer::LastHeaders(const std::string& path) const {
    return _state->Find(_state->headers, path);
}

std::vector<std::string> LocalAdServer::Methods() const {
    std::lock_guard lock(_state->mutex);
    return _state->methods;
}

void LocalAdServer::Release() {
    {
        std::lock_guard lock(_state->mutex);
        // Set under the mutex, so a handler cannot check the flag and then miss the wake-up. It is
        // not reset, so stalling is over for this server.
        _state->release = true;
    }
    _state->released.notify_all();
}

std::string LocalAdServer::BaseUrl() const { return _state->server.BaseUrl(); }

void NativeAdFixture::Build(const Setup& setup) {
    namespace Network = Quillfern::VelloranAdNetwork;
    auto settings = std::make_shared<const Network::AdNetworkSettings>(
        setup.platform, setup.testMode, setup.debugMode, std::nullopt, std::make_shared<FixedIpResolver>(setup.ip),
        setup.geo, nullptr, nullptr, setup.timeout, std::nullopt, [] { return std::string("player-7"); });
    Network::AdNetworkBasics::Options options;
    options.productName = "Hearthmere";
    options.productVersion = "1.4.2";
    // The text is captured by value because setup may be a temporary, as with the default
    // argument, and the callback outlives this call.
    options.configSource = [text = setup.configText] { return text; };
    basics = Network::AdNetworkBasics::Create(log.Settings(), settings, std::move(options));
    Network::AdNetworkRemote::Options remoteOptions;
    remoteOptions.endpoint = server.BaseUrl();
    remoteOptions.applicationIdentifier = "com.dozered.hearthmere";
    remoteOptions.persistentDataPath = DataDir();
    // Reads the fixture's member at each call, so a test moves the network's time by changing now.
    remoteOptions.clock = [this] { return now; };
    remoteOptions.device.utcOffsetMinutes = [offset = setup.utcOffsetMinutes] { return offset; };
    remoteOptions.device.uniqueIdentifier = [] { return std::string("device-1"); };
    remote = Network::AdNetworkRemote::Create(*basics, std::move(remoteOptions));
}

void NativeAdFixture::TearDown() {
    // Stalled answers are released before the network goes, and remote goes before the basics it
    // was created from.
    server.Release();
    remote.reset();
    basics.reset();
    EngineFixture::TearDown();
}

std::shared_ptr<NativeAdFixture::ServiceOutcome> NativeAdFixture::Process(
    Quillfern::VelloranAdNetwork::Internal::Remote::IServiceManager& service, bool rewarded, bool wait) {
    using Quillfern::VelloranAdNetwork::Internal::Dto::AdRequest;
    // Both callbacks share ownership of the outcome, so one that comes after Process has returned
    // still has a place to write.
    auto outcome = std::make_shared<ServiceOutcome>();
    // Replaces the fixture's timer, so a test that needs the times of an earlier request must read
    // them before the next one.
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
    // Two more steps give a surplus callback the chance to arrive; the count must still be exactly
    // 1, whether the request succeeded or failed.
    Step(2);
    EXPECT_EQ(outcome->calls, 1);
    return outcome;
}

void ExchangeFixture::BuildExchange(Setup setup, float width, float height) {
    // The fixture's own geo replaces whatever the caller put in the setup.
    setup.geo = geo;
    // The default config text is swapped for the exchange one. A test's own text, or no text at
    // all, is kept.
    if (setup.configText == std::optional<std::string>(AppConfigText)) setup.configText = ExchangeConfigText;
    // Must come first: the exchange is created from basics and from the request manager of remote.
    Build(setup);
    namespace Brellix = Quillfern::VelloranAdNetwork::Internal::Remote::Brellix;
    Quillfern::VelloranAdNetwork::BrellixRemote::Options options;
    // The regions share one server but differ in path prefix, so a request's path tells which
    // region was chosen.
    options.origins = {{Brellix::EndpointRegion::Europe, server.BaseUrl() + "/eu"},
                       {Brellix::EndpointRegion::America, server.BaseUrl() + "/us"},
                       {Brellix::EndpointRegion::Asia, server.BaseUrl() + "/ap"}};
    options.cdnOrigin = server.BaseUrl();
    options.resolutionProvider = std::make_shared<FixedResolution>(width, height);
    options.clock = [this] { return now; };
    exchange = Quillfern::VelloranAdNetwork::BrellixRemote::Create(*basics, remote->cachedRequestManager, options);
}

void ExchangeFixture::TearDown() {
    // The exchange uses the request manager taken from remote, so it goes before the base fixture
    // drops remote.
    exchange.reset();
    NativeAdFixture::TearDown();
}

}  // namespace adnetwork_test
