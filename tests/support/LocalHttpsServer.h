#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace testkit {

// LocalHttpServer over TLS: a fresh self-signed certificate (P-256 key, for
// 127.0.0.1) per server. Add routes through Server() before Start().
class LocalHttpsServer {
public:
    LocalHttpsServer();
    ~LocalHttpsServer();
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    httplib::Server& Server();
    void Start();
    void Stop();
    int Port() const { return _port; }
    // "https://127.0.0.1:PORT"
    std::string BaseUrl() const;
    // The certificate's public key bytes as upper-case hexadecimal.
    const std::string& PublicKeyHex() const { return _publicKeyHex; }

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::thread _thread;
    int _port = 0;
    std::string _publicKeyHex;
};

}  // namespace testkit
