// hm_adserver [--port N] [--creatives DIR]: the simulated native-ad server,
// until interrupted. Name its address as "AdNetworkEndpoint" in the program's
// service settings to let the program ask it for ads (it also serves the ad
// CDN's enable documents, and its "/ip" named as "AdNetworkIpEchoUrl" lets the
// preload cache start).
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include <unistd.h>

#include "tools/adserver/SimulatedAdServer.h"

int main(int argc, char** argv) {
    int port = 8787;
    std::filesystem::path creatives = adserver::SimulatedAdServer::DefaultCreativesFolder();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (arg == "--creatives" && i + 1 < argc) {
            creatives = argv[++i];
        } else {
            std::cerr << "usage: hm_adserver [--port N] [--creatives DIR]\n";
            return 2;
        }
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // the server's thread leaves them to this one
    adserver::SimulatedAdServer server(creatives);
    if (!server.Start(port)) {
        std::cerr << "hm_adserver: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::cout << "Simulated ad server at " << server.BaseUrl() << ", creatives from " << creatives.string() << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    std::cout << "hm_adserver: " << server.AdRequests() << " ad requests, " << server.Impressions() << " impressions, "
              << server.Clicks() << " clicks" << std::endl;
    return 0;
}
