/*
 * Answers ad, creative, beacon, enable and address requests over HTTP on the loopback address. The
 * constructor only registers the handlers; Start binds the port and runs the listening loop on a
 * thread, and Stop ends both. NativeAd writes links that lead back to this server, so a client
 * following them fetches its creatives here and its beacons raise the counters. The handlers run
 * on the HTTP library's threads, which is why those counters are atomic.
 */
#include "tools/adserver/SimulatedAdServer.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <iterator>

namespace adserver {

namespace {

// Accepts one plain file name of ASCII letters, digits, dots, underscores and hyphens.
// "endcard.png" passes; an empty name, "a/b" and "a..b" do not.
bool IsSafeName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
              c == '-'))
            return false;
    return true;
}

// The comparison is case-sensitive: ".PNG" is served as plain bytes.
const char* ContentType(const std::filesystem::path& file) {
    const auto extension = file.extension().string();
    if (extension == ".png") return "image/png";
    if (extension == ".mp4") return "video/mp4";
    return "application/octet-stream";
}

}  // namespace

SimulatedAdServer::SimulatedAdServer(std::filesystem::path creativesFolder)
    : _folder(std::move(creativesFolder)), _server(std::make_unique<httplib::Server>()) {
    // One request per connection, so none stays open waiting for a next one.
    _server->set_keep_alive_max_count(1);
    auto origin = [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("no such page", "text/plain");
    };
    _server->Get("/", origin);  // HEAD requests reach the GET handlers too
    _server->Get("/ads-api-native", [this](const httplib::Request& request, httplib::Response& response) {
        // Counted before the key is looked at, so requests answered with 400 are in the total too.
        ++_adRequests;
        // A missing parameter reads as an empty string, so it is refused just as an empty one is.
        const std::string key = request.get_param_value("key");
        if (key.empty()) {
            response.status = 400;
            response.set_content("{\"error\":\"no key\"}", "application/json");
            return;
        }
        response.set_content(NativeAd(key), "application/json");
    });
    _server->Get(R"(/creatives/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.matches[1];
        const auto file = _folder / name;
        std::ifstream in(file, std::ios::binary);
        if (!IsSafeName(name) || !in) {
            response.status = 404;
            return;
        }
        // Read from disk on every request, so a changed creative is served without a restart.
        response.set_content(std::string(std::istreambuf_iterator<char>(in), {}), ContentType(file));
    });
    // A public-IP echo: the caller's address.
    _server->Get("/ip", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.remote_addr, "text/plain");
    });
    // The ad CDN's remote enable documents, one per flavour folder and app.
    _server->Get(R"(/quillfern-ads-(qa|prod)/configs/([^/]+)\.json)",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     // Raised before the name check, so it includes requests that end in 404.
                     // Group 1 of the pattern is the flavour, group 2 the app; neither changes the
                     // document sent.
                     ++_enableRequests;
                     if (!IsSafeName(request.matches[2])) {
                         response.status = 404;
                         return;
                     }
                     response.set_content(R"({"is_enabled":true,"start_session":0})", "application/json");
                 });
    // The key that NativeAd puts in the beacon links is not read; just the total is kept.
    _server->Get("/beacon/impression", [this](const httplib::Request&, httplib::Response& response) {
        ++_impressions;
        response.status = 200;
    });
    _server->Get("/beacon/click", [this](const httplib::Request&, httplib::Response& response) {
        ++_clicks;
        response.status = 200;
    });
}

// A thread still joinable when destroyed would end the program, and the handlers use this object,
// so the loop must finish first.
SimulatedAdServer::~SimulatedAdServer() { Stop(); }

// Binds on the caller's thread, so a taken port is reported as false and _port is final before a
// handler can read it through BaseUrl.
bool SimulatedAdServer::Start(int port) {
    if (port == 0) {
        _port = _server->bind_to_any_port("127.0.0.1");
    } else {
        _port = _server->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (_port <= 0) return false;
    // The call blocks until the server is stopped, hence the thread. Start then waits until the
    // server runs, so the caller may send a request at once.
    _thread = std::thread([this] { _server->listen_after_bind(); });
    while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// Stopping makes the listening loop return, which lets the join finish. A second call finds
// nothing to join, so the destructor may follow an explicit Stop.
void SimulatedAdServer::Stop() {
    if (_server) _server->stop();
    if (_thread.joinable()) _thread.join();
}

// Holds a usable port only after Start has returned true; before that the port is 0.
std::string SimulatedAdServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

std::filesystem::path SimulatedAdServer::DefaultCreativesFolder() { return HM_ADSERVER_CREATIVES; }

std::string SimulatedAdServer::NativeAd(const std::string& key) const {
    const std::string base = BaseUrl();
    // The length is tested first because size() - 9 would wrap around for a shorter key. For
    // "level_rewarded", 14 characters, the comparison starts at 5.
    const bool rewarded = key.size() >= 9 && key.compare(key.size() - 9, 9, "_rewarded") == 0;
    // Both variants end with a comma, since "clickUrl" follows them in the document. The rewarded
    // one has a video, and its image is the end card.
    const std::string creative =
        rewarded ? R"("videos":[{"width":360,"height":640,"url":")" + base + R"(/creatives/video.mp4"}],)"
                   R"("images":[{"width":360,"height":640,"url":")" + base + R"(/creatives/endcard.png"}],)"
                 : R"("images":[{"width":640,"height":360,"url":")" + base + R"(/creatives/static.png"}],)";
    return R"({"type":"native","version":"1.2","placementId":)" + std::string(rewarded ? "7002" : "7001") +
           R"(,"bannerId":31,"title":"Noodle Cart","description":"Slurp your way across town!","ctaText":"Play",)"
           R"("advertiser":"Dozered","rating":4.6,"icons":[{"width":96,"height":96,"url":")" + base +
           R"(/creatives/icon.png"}],"beacons":[{"type":"impression","url":")" + base + "/beacon/impression?key=" +
           key + R"("}],)" + creative + R"("clickUrl":")" + base + "/beacon/click?key=" + key +
           R"(","refreshInterval":"60","customization":{"campaign_name":"noodle_cart_spring","ad_id":")" +
           (rewarded ? "noodle_video" : "noodle_static") + R"(","redirect_url":"https://example.com/noodle-cart"}})";
}

}  // namespace adserver
