#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace testkit {

// A real HTTP server on 127.0.0.1 and a free port, running on its own thread
// for the life of the object. Add routes through Server() before Start().
class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& Server() { return *_server; }
    void Start();
    void Stop();
    int Port() const { return _port; }
    // "http://127.0.0.1:PORT"
    std::string BaseUrl() const;

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
};

}  // namespace testkit
