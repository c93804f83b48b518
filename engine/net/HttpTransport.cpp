#include "engine/net/HttpTransport.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/core/Engine.h"
#include "engine/io/FileSystem.h"
#include "engine/io/InputLimits.h"
#include "engine/net/HttpRequest.h"

namespace engine {
namespace fs = std::filesystem;

// What the network thread owns of one exchange: a copy of the request's settings,
// the curl handle and what has arrived so far.
struct HttpTransport::Transfer {
    std::shared_ptr<HttpRequest> request;  // handed back to the main thread only
    std::shared_ptr<HttpRequest::Progress> progress;
    uint64_t epoch = 0;

    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<std::vector<uint8_t>> body;
    std::chrono::milliseconds timeout{0};
    std::chrono::milliseconds stallTimeout{0};
    bool useHttpContinue = true;
    std::optional<fs::path> downloadFile;
    uint64_t maxBodyBytes = 0;
    CertificateValidator validator;

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::vector<uint8_t> data;
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    std::string statusLine;
    std::FILE* file = nullptr;
    fs::path partialFile;
    std::string storeError;
    // Body bytes as they arrived (never decoded); the progress reports lag behind.
    uint64_t bodyBytes = 0;
    bool certificateRejected = false;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
        if (file) std::fclose(file);
    }
};

namespace {

using Transfer = HttpTransport::Transfer;

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (t->maxBodyBytes > 0 && bytes > t->maxBodyBytes - std::min(t->bodyBytes, t->maxBodyBytes)) {
        // Checked as it arrives: an answer that never ends is held neither in memory nor on disk.
        t->storeError = "The answer is longer than its bound of " + std::to_string(t->maxBodyBytes) + " bytes";
        return 0;  // ends the transfer
    }
    t->bodyBytes += bytes;
    if (t->file) {
        if (std::fwrite(data, 1, bytes, t->file) != bytes) {
            t->storeError = "Failed to write the download file '" + t->downloadFile->string() + "'";
            return 0;  // ends the transfer
        }
    } else {
        t->data.insert(t->data.end(), data, data + bytes);
    }
    return bytes;
}

std::string Trim(std::string text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    size_t first = 0;
    while (first < text.size() && blank(text[first])) ++first;
    return text.substr(first);
}

// The body's buffer grows once, not by doubling: the sender's length is taken
// as a hint up to a bound, never as a promise.
void ReserveForContentLength(Transfer& t, const std::pair<std::string, std::string>& header) {
    if (t.file || header.first.size() != 14 || strncasecmp(header.first.c_str(), "Content-Length", 14) != 0) return;
    uint64_t length = 0;
    const auto [end, error] = std::from_chars(header.second.data(), header.second.data() + header.second.size(), length);
    if (error != std::errc() || end != header.second.data() + header.second.size()) return;
    uint64_t reserve = std::min<uint64_t>(length, InputLimits::MaxDownloadReserveBytes);
    if (t.maxBodyBytes > 0) reserve = std::min(reserve, t.maxBodyBytes);
    t.data.reserve(static_cast<size_t>(reserve));
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string line = Trim(std::string(data, bytes));
    if (line.rfind("HTTP/", 0) == 0) {
        // Each response of a redirect or a 100-continue starts anew.
        t->statusLine = line;
        t->responseHeaders.clear();
    } else if (const size_t colon = line.find(':'); colon != std::string::npos && colon > 0) {
        t->responseHeaders.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
        ReserveForContentLength(*t, t->responseHeaders.back());
    }
    return bytes;
}

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    t->progress->expected.store(downloadTotal > 0 ? static_cast<uint64_t>(downloadTotal) : 0);
    t->progress->downloaded.store(downloadNow > 0 ? static_cast<uint64_t>(downloadNow) : 0);
    return t->progress->aborted.load() ? 1 : 0;
}

int VerifyWithValidator(X509_STORE_CTX* store, void* user) {
    auto* t = static_cast<Transfer*>(user);
    X509* leaf = X509_STORE_CTX_get0_cert(store);
    bool accepted = false;
    if (leaf) {
        unsigned char* der = nullptr;
        const int length = i2d_X509(leaf, &der);
        if (length > 0) {
            const std::vector<uint8_t> bytes(der, der + length);
            try {
                accepted = t->validator(bytes);
            } catch (...) {
                accepted = false;
            }
        }
        OPENSSL_free(der);
    }
    if (!accepted) {
        t->certificateRejected = true;
        X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
    }
    return accepted ? 1 : 0;
}

// The validator takes the place of OpenSSL's chain check; a rejection fails the handshake.
CURLcode InstallValidator(CURL*, void* sslContext, void* user) {
    auto* context = static_cast<SSL_CTX*>(sslContext);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_verify_callback(context, VerifyWithValidator, user);
    return CURLE_OK;
}

bool Configure(Transfer& t) {
    CURL* e = t.easy;
    bool ok = true;
    auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(e, option, value) == CURLE_OK; };
    set(CURLOPT_URL, t.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, HttpRequest::MaxRedirects);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_ERRORBUFFER, t.errorBuffer);
    set(CURLOPT_WRITEFUNCTION, OnBody);
    set(CURLOPT_WRITEDATA, &t);
    set(CURLOPT_BUFFERSIZE, 256L * 1024L);
    set(CURLOPT_HEADERFUNCTION, OnHeader);
    set(CURLOPT_HEADERDATA, &t);
    set(CURLOPT_XFERINFOFUNCTION, OnProgress);
    set(CURLOPT_XFERINFODATA, &t);
    set(CURLOPT_NOPROGRESS, 0L);
    if (t.timeout.count() > 0) set(CURLOPT_TIMEOUT_MS, static_cast<long>(t.timeout.count()));
    if (t.stallTimeout.count() > 0) {
        // Standing still: no connection within the time, or less than the
        // minimum speed over it (a server that took the connection and says
        // nothing, or trickles a few bytes a second).
        const long seconds = static_cast<long>(std::max<int64_t>(1, (t.stallTimeout.count() + 999) / 1000));
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.stallTimeout.count()));
        set(CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(HttpRequest::DefaultMinimumSpeed()));
        set(CURLOPT_LOW_SPEED_TIME, seconds);
    }

    static const char* const Empty = "";
    const bool sendsBody = t.method != HttpMethod::Head && (t.body || t.method != HttpMethod::Get);
    switch (t.method) {
        case HttpMethod::Head: set(CURLOPT_NOBODY, 1L); break;
        case HttpMethod::Post: set(CURLOPT_POST, 1L); break;
        case HttpMethod::Get:
            if (t.body) set(CURLOPT_CUSTOMREQUEST, "GET");
            break;
        case HttpMethod::Put: set(CURLOPT_CUSTOMREQUEST, "PUT"); break;
    }
    if (sendsBody) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body ? t.body->size() : 0));
        set(CURLOPT_POSTFIELDS, t.body && !t.body->empty() ? reinterpret_cast<const char*>(t.body->data()) : Empty);
    }

    bool hasContentType = false;
    for (const auto& [name, value] : t.headers) {
        hasContentType = hasContentType || curl_strequal(name.c_str(), "Content-Type");
        // "Name;" is curl's form of a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        t.headerList = curl_slist_append(t.headerList, line.c_str());
    }
    // curl would add a form content type of its own; only the caller's goes out.
    if (sendsBody && !hasContentType) t.headerList = curl_slist_append(t.headerList, "Content-Type:");
    if (sendsBody && !t.useHttpContinue) t.headerList = curl_slist_append(t.headerList, "Expect:");
    if (t.headerList) set(CURLOPT_HTTPHEADER, t.headerList);

    if (t.validator) {
        set(CURLOPT_SSL_VERIFYPEER, 0L);
        set(CURLOPT_SSL_VERIFYHOST, 0L);
        set(CURLOPT_SSL_CTX_FUNCTION, InstallValidator);
        set(CURLOPT_SSL_CTX_DATA, &t);
        // A resumed session or a pooled connection would skip the validator.
        set(CURLOPT_SSL_SESSIONID_CACHE, 0L);
        set(CURLOPT_FRESH_CONNECT, 1L);
        set(CURLOPT_FORBID_REUSE, 1L);
    } else {
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
    }
    return ok;
}

bool OpenDownloadFile(Transfer& t) {
    if (!t.downloadFile) return true;
    if (t.downloadFile->has_parent_path()) FileSystem::CreateDirectory(t.downloadFile->parent_path());
    // Written beside the target and moved in once complete, so a failed download
    // never leaves a partial file under the target's name. Made new, so neither a
    // link left at its name nor one of its folders leads the data out.
    t.partialFile = *t.downloadFile;
    t.partialFile += ".download";
    if (const int fd = FileSystem::CreateNewFile(t.partialFile); fd >= 0) {
        t.file = ::fdopen(fd, "wb");
        if (!t.file) ::close(fd);
    }
    if (!t.file) t.storeError = "Failed to open the download file '" + t.downloadFile->string() + "'";
    return t.file != nullptr;
}

void CloseDownloadFile(Transfer& t, bool keep) {
    if (!t.downloadFile) return;
    if (t.file) {
        if (std::fclose(t.file) != 0 && keep && t.storeError.empty())
            t.storeError = "Failed to write the download file '" + t.downloadFile->string() + "'";
        t.file = nullptr;
    }
    if (keep && t.storeError.empty() && !FileSystem::Move(t.partialFile, *t.downloadFile))
        t.storeError = "Failed to move the download into '" + t.downloadFile->string() + "'";
    if (!keep || !t.storeError.empty()) {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(t.partialFile, ec))) FileSystem::Delete(t.partialFile);
    }
}

}  // namespace

HttpTransport& HttpTransport::Instance() {
    static HttpTransport transport;
    return transport;
}

HttpTransport::HttpTransport() {
    // Made first, so that it outlives the network thread at exit.
    MainThreadDispatcher::Instance();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
    // As browsers do: beyond this many connections to one host, transfers wait
    // their turn instead of flooding a small server's listen queue.
    curl_multi_setopt(static_cast<CURLM*>(_multi), CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
    _thread = std::thread([this] { Run(); });
}

HttpTransport::~HttpTransport() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    Wake();
    _thread.join();
    _pending.clear();
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
    curl_global_cleanup();
}

void HttpTransport::Wake() { curl_multi_wakeup(static_cast<CURLM*>(_multi)); }

void HttpTransport::WatchEngine() {
    Engine* engine = Engine::TryCurrent();
    if (!engine || engine == _watchedEngine) return;
    _watchedEngine = engine;
    engine->App().Quitting.Connect([this] {
        _watchedEngine = nullptr;
        ++_epoch;
        Wake();
        for (const auto& sent : _sentThisEpoch)
            if (auto request = sent.lock(); request && !request->_done) request->_onCompleted = nullptr;
        _sentThisEpoch.clear();
    });
}

void HttpTransport::Start(const std::shared_ptr<HttpRequest>& request) {
    WatchEngine();
    std::erase_if(_sentThisEpoch, [](const std::weak_ptr<HttpRequest>& sent) {
        const auto alive = sent.lock();
        return !alive || alive->_done;
    });
    _sentThisEpoch.push_back(request);
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->progress = request->_progress;
    t->epoch = _epoch.load();
    t->method = request->_method;
    t->url = request->_url;
    t->headers = request->_headers;
    t->body = request->_body;
    t->timeout = request->_timeout.count() > 0 ? request->_timeout : HttpRequest::DefaultTimeout();
    t->stallTimeout = request->_stallTimeout.count() > 0 ? request->_stallTimeout : HttpRequest::DefaultStallTimeout();
    t->useHttpContinue = request->_useHttpContinue;
    t->downloadFile = request->_downloadFile;
    t->maxBodyBytes = request->_maxBodyBytes;
    t->validator = request->_validator;
    {
        std::lock_guard lock(_mutex);
        _pending.push_back(std::move(t));
    }
    Wake();
}

void HttpTransport::Run() {
    CURLM* multi = static_cast<CURLM*>(_multi);
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> arrived;
        {
            std::lock_guard lock(_mutex);
            if (_stopping) break;
            arrived.swap(_pending);
        }
        for (auto& t : arrived) Begin(std::move(t));
        DropAbandoned();
        EndAborted();
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            auto it = _active.find(easy);
            if (it == _active.end()) continue;
            auto t = std::move(it->second);
            _active.erase(it);
            curl_multi_remove_handle(multi, easy);
            Finish(std::move(t), code);
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, t] : _active) {
        curl_multi_remove_handle(multi, static_cast<CURL*>(easy));
        CloseDownloadFile(*t, false);
    }
    _active.clear();
}

void HttpTransport::Begin(std::unique_ptr<Transfer> t) {
    if (t->epoch != _epoch.load()) return;
    if (t->progress->aborted.load()) {
        Finish(std::move(t), CURLE_ABORTED_BY_CALLBACK);
        return;
    }
    t->easy = curl_easy_init();
    if (!t->easy || !Configure(*t)) {
        snprintf(t->errorBuffer, sizeof t->errorBuffer, "%s", "The request could not be set up");
        Finish(std::move(t), CURLE_FAILED_INIT);
        return;
    }
    if (!OpenDownloadFile(*t)) {
        Finish(std::move(t), CURLE_OK);
        return;
    }
    CURL* easy = t->easy;
    _active.emplace(easy, std::move(t));
    curl_multi_add_handle(static_cast<CURLM*>(_multi), easy);
}

void HttpTransport::DropAbandoned() {
    const uint64_t epoch = _epoch.load();
    for (auto it = _active.begin(); it != _active.end();) {
        if (it->second->epoch == epoch) {
            ++it;
            continue;
        }
        curl_multi_remove_handle(static_cast<CURLM*>(_multi), static_cast<CURL*>(it->first));
        CloseDownloadFile(*it->second, false);
        it = _active.erase(it);
    }
}

void HttpTransport::EndAborted() {
    for (auto it = _active.begin(); it != _active.end();) {
        if (!it->second->progress->aborted.load()) {
            ++it;
            continue;
        }
        auto t = std::move(it->second);
        curl_multi_remove_handle(static_cast<CURLM*>(_multi), static_cast<CURL*>(it->first));
        it = _active.erase(it);
        Finish(std::move(t), CURLE_ABORTED_BY_CALLBACK);
    }
}

void HttpTransport::Finish(std::unique_ptr<Transfer> t, int curlCode) {
    auto outcome = std::make_shared<HttpRequest::Outcome>();
    long status = 0;
    if (t->easy) curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    outcome->statusCode = status;
    const bool transferred = curlCode == CURLE_OK && t->storeError.empty();
    CloseDownloadFile(*t, transferred && status < 400);
    if (!t->storeError.empty()) {
        outcome->result = HttpResult::DataProcessingError;
        outcome->error = t->storeError;
    } else if (curlCode != CURLE_OK) {
        outcome->result = HttpResult::ConnectionError;
        if (t->progress->aborted.load())
            outcome->error = "Request aborted";
        else if (t->certificateRejected)
            outcome->error = "Unable to complete SSL connection: the certificate handler rejected the certificate";
        else
            outcome->error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (status >= 400) {
        outcome->result = HttpResult::ProtocolError;
        outcome->error = t->statusLine.empty() ? "HTTP/1.1 " + std::to_string(status) : t->statusLine;
    } else {
        outcome->result = HttpResult::Success;
    }
    // What arrived of an answer that could not be stored is not handed on.
    if (t->storeError.empty()) outcome->data = std::move(t->data);
    outcome->headers = std::move(t->responseHeaders);
    // A finished exchange reports the bytes it received exactly.
    t->progress->downloaded.store(t->bodyBytes);
    t->progress->done.store(true);
    const uint64_t epoch = t->epoch;
    if (epoch != _epoch.load()) return;
    MainThreadDispatcher::Instance().Post([this, request = std::move(t->request), outcome, epoch] {
        if (epoch == _epoch.load()) request->Complete(std::move(*outcome));
    });
}

}  // namespace engine
