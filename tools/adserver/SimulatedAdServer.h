#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace adserver {

// The project's own native-ad server for tests and for trying the program:
// it answers the native-ad request ("/ads-api-native?key=...") with one ad of
// the project's creatives (a picture for an interstitial key, a video with its
// end card for a key ending in "_rewarded"), serves the creatives from a
// folder, takes the impression and click beacons, and answers 404 on its bare
// origin as the real server does. It stands in for the ad CDN too: every
// app's remote enable document there switches the network on from the first
// session; and "/ip" echoes the caller's address, as a public-IP echo does.
// Runs on its own thread for the object's life.
class SimulatedAdServer {
public:
    explicit SimulatedAdServer(std::filesystem::path creativesFolder);
    ~SimulatedAdServer();
    SimulatedAdServer(const SimulatedAdServer&) = delete;
    SimulatedAdServer& operator=(const SimulatedAdServer&) = delete;

    // Listens on 127.0.0.1 and the port (a free one for 0); false when it cannot.
    bool Start(int port = 0);
    void Stop();
    int Port() const { return _port; }
    std::string BaseUrl() const;

    int AdRequests() const { return _adRequests; }
    int Impressions() const { return _impressions; }
    int Clicks() const { return _clicks; }
    int EnableRequests() const { return _enableRequests; }

    // Where the build draws the creatives.
    static std::filesystem::path DefaultCreativesFolder();

private:
    std::string NativeAd(const std::string& key) const;

    std::filesystem::path _folder;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    std::atomic<int> _adRequests{0};
    std::atomic<int> _impressions{0};
    std::atomic<int> _clicks{0};
    std::atomic<int> _enableRequests{0};
};

}  // namespace adserver
