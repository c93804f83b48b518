#pragma once

#include <memory>
#include <string>

namespace engine {
class HttpRequest;
}

namespace QF::Web {

// The handle of one engine web request (possibly none).
class WebRequest {
public:
    // The name of the transport, as Mode reports it.
    static constexpr const char* EngineMode = "EngineWebRequest";

    WebRequest() = default;
    explicit WebRequest(std::shared_ptr<engine::HttpRequest> request) : _request(std::move(request)) {}

    bool IsValid() const { return _request != nullptr; }
    std::string Url() const;
    std::string Mode() const { return _request ? EngineMode : ""; }
    const std::shared_ptr<engine::HttpRequest>& Request() const { return _request; }
    // "IsValid: {0}, Mode: '{1}', Url: '{2}'"
    std::string ToString() const;

private:
    std::shared_ptr<engine::HttpRequest> _request;
};

}  // namespace QF::Web
