/*
 * Serves HTTP on a loopback port the system picks, from a thread of its own. Start returns once
 * the server is running, and BaseUrl has the real port from then on.
 */
#include "tests/support/LocalHttpServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

namespace testkit {

LocalHttpServer::LocalHttpServer() : _server(std::make_unique<httplib::Server>()) {
    // An idle keep-alive connection would hold Stop() for seconds.
    _server->set_keep_alive_max_count(1);
}

LocalHttpServer::~LocalHttpServer() { Stop(); }

void LocalHttpServer::Start() {
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("can't bind a local port");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LocalHttpServer::Stop() {
    // Covers a server never started or already stopped, so the destructor can follow an explicit
    // Stop.
    if (!_thread.joinable()) return;
    _server->stop();
    _thread.join();
}

std::string LocalHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

}  // namespace testkit
