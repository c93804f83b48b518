#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Head, Post, Put };

// How an exchange ended. Every request ends in exactly one of the last four.
enum class HttpResult {
    InProgress,
    Success,              // a response arrived (status below 400)
    ConnectionError,      // no usable response: no connection, name lookup, time-out, TLS, broken transfer
    ProtocolError,        // a response with status 400 or above
    DataProcessingError,  // the response could not be stored (download file)
};

const char* ToString(HttpMethod method);

// Decides on the server's certificate (DER bytes of the leaf) during the TLS
// handshake, in place of the standard chain and host-name checks. Runs on the
// network thread.
using CertificateValidator = std::function<bool(const std::vector<uint8_t>& certificateDer)>;

// One HTTP exchange over libcurl. Configure, then Send: the transfer runs on the
// network thread and completes on the main thread, at the start of a frame,
// through the main-thread dispatcher; from then on IsDone() is true and the
// response reads are valid. Only http and https URLs are fetched; redirects are
// followed, up to MaxRedirects (a loop of redirects ends as a connection error).
// A request is sent once.
//
// Requests still running when the engine quits are abandoned: their completion
// never runs.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    using Completion = std::function<void(HttpRequest&)>;

    static std::shared_ptr<HttpRequest> Create(HttpMethod method, std::string url);

    // Redirects followed for one exchange; one more ends it.
    static constexpr long MaxRedirects = 5;

    // Before Send. Throws std::invalid_argument for a name that is no HTTP token,
    // a value with line breaks or NUL, and for the headers the transport owns
    // ("Content-Length", "Transfer-Encoding", "Host", "Connection"). A later value
    // of the same name replaces an earlier one.
    void SetHeader(const std::string& name, const std::string& value);
    // Uploaded as it is, whatever the method; the content type comes from the headers.
    void SetBody(std::vector<uint8_t> body);
    // The whole exchange; zero or less: the process's default (none unless set).
    void SetTimeout(std::chrono::milliseconds timeout) { _timeout = timeout; }
    // How long the exchange may stand still (no connection made, or fewer bytes
    // a second than the minimum speed below) before it ends as a connection
    // error; counted in whole seconds, at least one. Zero or less: the process's
    // default (none unless set).
    void SetStallTimeout(std::chrono::milliseconds timeout) { _stallTimeout = timeout; }
    // What requests without time-outs of their own get: the program sets them
    // once at start, so that no server can hold an exchange for good.
    static void SetDefaultTimeouts(std::chrono::milliseconds stall, std::chrono::milliseconds total);
    static std::chrono::milliseconds DefaultStallTimeout();
    static std::chrono::milliseconds DefaultTimeout();
    // The speed, in bytes a second averaged over the stall time-out, below which
    // an exchange counts as standing still (1 unless set): a server that trickles
    // a few bytes a second holds an exchange as long as one that sends nothing.
    static void SetDefaultMinimumSpeed(int64_t bytesPerSecond);
    static int64_t DefaultMinimumSpeed();
    // The "Expect: 100-continue" handshake before a body (on by default).
    void SetUseHttpContinue(bool use) { _useHttpContinue = use; }
    // The body goes into this file instead of memory.
    void SetDownloadFile(std::filesystem::path file) { _downloadFile = std::move(file); }
    // The most body bytes the caller takes (its reader's bound); 0: no bound.
    // The transfer ends at the first byte over, as a DataProcessingError whose
    // error says so, and nothing of it is kept (a download file is removed).
    void SetMaxBodyBytes(uint64_t bytes) { _maxBodyBytes = bytes; }
    uint64_t MaxBodyBytes() const { return _maxBodyBytes; }
    void SetCertificateValidator(CertificateValidator validator) { _validator = std::move(validator); }

    // Starts the exchange; `onCompleted` runs once, on the main thread, when it is over.
    // Throws std::logic_error when sent twice.
    void Send(Completion onCompleted = {});
    // Ends a sent exchange at once as a connection error "Request aborted"; its
    // completion still runs once. Does nothing before Send or once done.
    void Abort();

    HttpMethod Method() const { return _method; }
    const std::string& Url() const { return _url; }
    const std::vector<std::pair<std::string, std::string>>& RequestHeaders() const { return _headers; }
    bool IsSent() const { return _sent; }

    // Main thread, after completion.
    bool IsDone() const { return _done; }
    HttpResult Result() const { return _result; }
    // 0 while no response arrived.
    int64_t StatusCode() const { return _statusCode; }
    // Empty on success.
    const std::string& Error() const { return _error; }
    const std::vector<uint8_t>& Data() const { return _data; }
    std::string Text() const { return std::string(_data.begin(), _data.end()); }
    // The final response's headers, in the order received.
    const std::vector<std::pair<std::string, std::string>>& ResponseHeaders() const { return _responseHeaders; }
    // Case-insensitive name; nullopt when absent.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;

    // Any thread, during the transfer.
    uint64_t DownloadedBytes() const { return _progress->downloaded.load(); }
    // 0 to 1; 0 while the size is unknown, 1 once done.
    float DownloadProgress() const;

    // What the network thread hands back.
    struct Outcome {
        HttpResult result = HttpResult::ConnectionError;
        int64_t statusCode = 0;
        std::string error;
        std::vector<uint8_t> data;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    struct Progress {
        std::atomic<uint64_t> downloaded{0};
        std::atomic<uint64_t> expected{0};
        std::atomic<bool> done{false};
        std::atomic<bool> aborted{false};
    };

private:
    friend class HttpTransport;
    HttpRequest(HttpMethod method, std::string url) : _method(method), _url(std::move(url)) {}
    void Complete(Outcome outcome);

    HttpMethod _method;
    std::string _url;
    std::vector<std::pair<std::string, std::string>> _headers;
    std::optional<std::vector<uint8_t>> _body;
    std::chrono::milliseconds _timeout{0};
    std::chrono::milliseconds _stallTimeout{0};
    bool _useHttpContinue = true;
    std::optional<std::filesystem::path> _downloadFile;
    uint64_t _maxBodyBytes = 0;
    CertificateValidator _validator;
    Completion _onCompleted;

    bool _sent = false;
    bool _done = false;
    HttpResult _result = HttpResult::InProgress;
    int64_t _statusCode = 0;
    std::string _error;
    std::vector<uint8_t> _data;
    std::vector<std::pair<std::string, std::string>> _responseHeaders;
    std::shared_ptr<Progress> _progress = std::make_shared<Progress>();
};

}  // namespace engine
