#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <iostream>
#include <stdexcept>

#include "engine/net/HttpTransport.h"

namespace engine {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsTokenChar(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

std::atomic<int64_t> g_defaultStallMs{0};
std::atomic<int64_t> g_defaultTotalMs{0};
std::atomic<int64_t> g_defaultMinimumSpeed{1};

}  // namespace

void HttpRequest::SetDefaultTimeouts(std::chrono::milliseconds stall, std::chrono::milliseconds total) {
    g_defaultStallMs.store(std::max<int64_t>(0, stall.count()));
    g_defaultTotalMs.store(std::max<int64_t>(0, total.count()));
}

std::chrono::milliseconds HttpRequest::DefaultStallTimeout() { return std::chrono::milliseconds(g_defaultStallMs.load()); }
std::chrono::milliseconds HttpRequest::DefaultTimeout() { return std::chrono::milliseconds(g_defaultTotalMs.load()); }

void HttpRequest::SetDefaultMinimumSpeed(int64_t bytesPerSecond) {
    g_defaultMinimumSpeed.store(std::max<int64_t>(1, bytesPerSecond));
}

int64_t HttpRequest::DefaultMinimumSpeed() { return g_defaultMinimumSpeed.load(); }

const char* ToString(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Head: return "HEAD";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
    }
    return "GET";
}

std::shared_ptr<HttpRequest> HttpRequest::Create(HttpMethod method, std::string url) {
    return std::shared_ptr<HttpRequest>(new HttpRequest(method, std::move(url)));
}

void HttpRequest::SetHeader(const std::string& name, const std::string& value) {
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar))
        throw std::invalid_argument("invalid header name '" + name + "'");
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        throw std::invalid_argument("invalid value for header '" + name + "'");
    for (const char* owned : {"Content-Length", "Transfer-Encoding", "Host", "Connection"})
        if (EqualsIgnoreCase(name, owned)) throw std::invalid_argument("Cannot override system-specified header '" + name + "'");
    auto same = std::find_if(_headers.begin(), _headers.end(), [&](const auto& h) { return EqualsIgnoreCase(h.first, name); });
    if (same != _headers.end())
        same->second = value;
    else
        _headers.emplace_back(name, value);
}

void HttpRequest::SetBody(std::vector<uint8_t> body) { _body = std::move(body); }

void HttpRequest::Send(Completion onCompleted) {
    if (_sent) throw std::logic_error("a web request is sent once");
    _sent = true;
    _onCompleted = std::move(onCompleted);
    HttpTransport::Instance().Start(shared_from_this());
}

void HttpRequest::Abort() {
    if (!_sent || _done) return;
    _progress->aborted.store(true);
    HttpTransport::Instance().Wake();
}

std::optional<std::string> HttpRequest::GetResponseHeader(std::string_view name) const {
    for (const auto& [key, value] : _responseHeaders)
        if (EqualsIgnoreCase(key, name)) return value;
    return std::nullopt;
}

float HttpRequest::DownloadProgress() const {
    if (_progress->done.load()) return 1.0f;
    const uint64_t expected = _progress->expected.load();
    if (expected == 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(_progress->downloaded.load()) / expected));
}

void HttpRequest::Complete(Outcome outcome) {
    _result = outcome.result;
    _statusCode = outcome.statusCode;
    _error = std::move(outcome.error);
    _data = std::move(outcome.data);
    _responseHeaders = std::move(outcome.headers);
    _done = true;
    _progress->done.store(true);
    // Released before the call returns, so that what the handler captured dies with the exchange.
    Completion completion = std::move(_onCompleted);
    _onCompleted = nullptr;
    if (!completion) return;
    try {
        completion(*this);
    } catch (const std::exception& e) {
        std::cerr << "Unhandled exception in a web request's completion (" << _url << "): " << e.what() << '\n';
    } catch (...) {
        std::cerr << "Unhandled exception in a web request's completion (" << _url << ")\n";
    }
}

}  // namespace engine
