#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleOperation.h"
#include "engine/bundles/Hash128.h"
#include "engine/io/InputLimits.h"
#include "engine/net/HttpRequest.h"

namespace engine {

class BundleCache;
class BundleWebRequest;

using WebRequestResult = HttpResult;

// Receives the bundle of a BundleWebRequest.
class BundleDownloadHandler {
public:
    // The whole answer arrived and was processed (true for HTTP errors too).
    bool IsDone() const { return _done; }
    // The loaded bundle after a successful request, else nullptr.
    const std::shared_ptr<AssetBundle>& GetBundle() const { return _bundle; }

private:
    friend class BundleWebRequest;
    bool _done = false;
    std::shared_ptr<AssetBundle> _bundle;
};

// A GET of a bundle over HTTP(S) through the bundle cache. With a valid version
// hash, a cached copy of that version is loaded without any network traffic
// (a damaged copy is dropped and downloaded again), and a download is checked and
// stored under the version before it is loaded; without one nothing is cached.
// A failed or damaged download never touches the cache. Destroying the request
// aborts it. Main thread; the transfer runs on the network thread (HttpRequest),
// the cache work on workers.
class BundleWebRequest : public BundleOperation, public std::enable_shared_from_this<BundleWebRequest> {
public:
    static std::shared_ptr<BundleWebRequest> GetAssetBundle(std::string url, const Hash128& hash);
    static std::shared_ptr<BundleWebRequest> GetAssetBundle(std::string url) { return GetAssetBundle(std::move(url), {}); }
    // The same over another cache (tests, tools).
    static std::shared_ptr<BundleWebRequest> GetAssetBundle(std::string url, const Hash128& hash,
                                                            std::shared_ptr<BundleCache> cache);
    ~BundleWebRequest() override;

    // Before SendWebRequest: decides on the server's certificate in place of the standard checks.
    void SetCertificateValidator(CertificateValidator validator) { _validator = std::move(validator); }
    // Before SendWebRequest: the most bytes a download may have (the bundle's
    // listed size); a longer answer ends as it arrives, as a DataProcessingError,
    // and leaves no file. 0, and anything above MaxBundleFileBytes, is that cap
    // (the default).
    void SetMaxDownloadBytes(uint64_t bytes);
    // Starts the request; a second call does nothing.
    void SendWebRequest();
    // Ends a running request as a connection error "Request aborted".
    void Abort();

    const std::string& Url() const { return _url; }
    const Hash128& Hash() const { return _hash; }
    // Received part of the download, 0 to 1 (0 while the size is unknown); 1 once the
    // answer is in, and for a bundle served by the cache once it is loaded.
    float DownloadProgress() const;
    float Progress() const override { return DownloadProgress(); }
    uint64_t DownloadedBytes() const;

    WebRequestResult Result() const { return _result; }
    bool IsNetworkError() const { return _result == WebRequestResult::ConnectionError; }
    bool IsHttpError() const { return _result == WebRequestResult::ProtocolError; }
    // The HTTP status of the answer; 0 when no answer arrived (or the cache served it).
    int64_t ResponseCode() const { return _responseCode; }
    const BundleDownloadHandler& DownloadHandler() const { return _handler; }
    // Why the cached copy of the version was dropped and the bundle downloaded
    // again; empty when no cached copy failed its check.
    const std::string& DroppedCachedCopyError() const { return _droppedCachedCopyError; }

private:
    struct Outcome;
    BundleWebRequest(std::string url, const Hash128& hash, std::shared_ptr<BundleCache> cache);
    void Download();
    void OnDownloaded(HttpRequest& http);
    // Opens the checked archive on a worker, then completes on the main thread.
    void OpenOnWorker(std::function<void(Outcome&)> open, Outcome outcome);
    void Complete(Outcome outcome);

    std::string _url;
    Hash128 _hash;
    std::string _name;
    std::shared_ptr<BundleCache> _cache;
    CertificateValidator _validator;
    std::shared_ptr<HttpRequest> _http;
    std::filesystem::path _downloadFile;
    uint64_t _maxDownloadBytes = InputLimits::MaxBundleFileBytes;
    bool _sent = false;
    bool _aborted = false;
    WebRequestResult _result = WebRequestResult::InProgress;
    int64_t _responseCode = 0;
    std::string _droppedCachedCopyError;
    BundleDownloadHandler _handler;
};

}  // namespace engine
