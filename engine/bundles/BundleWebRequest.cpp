#include "engine/bundles/BundleWebRequest.h"

#include <mutex>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/ThreadPool.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleName.h"
#include "engine/bundles/detail/BundleArchive.h"
#include "engine/bundles/detail/TransferThread.h"

namespace engine {

namespace fs = std::filesystem;
using detail::BundleArchive;
using detail::Transfer;
using detail::TransferThread;

// What the main thread and the workers share of one request.
struct BundleWebRequest::Shared {
    std::atomic<bool> aborted{false};
    std::mutex mutex;
    std::shared_ptr<Transfer> transfer;
};

struct BundleWebRequest::Outcome {
    WebRequestResult result = WebRequestResult::ConnectionError;
    int64_t status = 0;
    std::string error;
    bool handlerDone = false;
    std::shared_ptr<BundleArchive> archive;

    static Outcome Failed(WebRequestResult result, int64_t status, std::string error) {
        Outcome outcome;
        outcome.result = result;
        outcome.status = status;
        outcome.error = std::move(error);
        return outcome;
    }
};

namespace {

constexpr const char* AbortedError = "Request aborted";

void Remove(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}

}  // namespace

std::shared_ptr<BundleWebRequest> BundleWebRequest::GetAssetBundle(std::string url, const Hash128& hash) {
    return GetAssetBundle(std::move(url), hash, BundleCache::Default());
}

std::shared_ptr<BundleWebRequest> BundleWebRequest::GetAssetBundle(std::string url, const Hash128& hash,
                                                                   std::shared_ptr<BundleCache> cache) {
    return std::shared_ptr<BundleWebRequest>(new BundleWebRequest(std::move(url), hash, std::move(cache)));
}

BundleWebRequest::BundleWebRequest(std::string url, const Hash128& hash, std::shared_ptr<BundleCache> cache)
    : _url(std::move(url)), _hash(hash), _cache(std::move(cache)), _shared(std::make_shared<Shared>()) {}

BundleWebRequest::~BundleWebRequest() {
    if (!IsDone()) Abort();
}

void BundleWebRequest::Abort() {
    if (IsDone()) return;
    _shared->aborted = true;
    std::lock_guard lock(_shared->mutex);
    if (_shared->transfer) {
        _shared->transfer->abortRequested = true;
        TransferThread::Instance().Wake();
    }
}

float BundleWebRequest::DownloadProgress() const {
    if (_result == WebRequestResult::Success) return 1.0f;
    std::lock_guard lock(_shared->mutex);
    if (!_shared->transfer) return 0.0f;
    const uint64_t expected = _shared->transfer->expected;
    const uint64_t received = _shared->transfer->received;
    if (expected == 0) return 0.0f;
    return received >= expected ? 1.0f : static_cast<float>(static_cast<double>(received) / static_cast<double>(expected));
}

uint64_t BundleWebRequest::DownloadedBytes() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->transfer ? _shared->transfer->received.load() : 0;
}

void BundleWebRequest::SendWebRequest() {
    if (_sent) return;
    _sent = true;
    std::weak_ptr<BundleWebRequest> weakSelf = weak_from_this();
    const auto post = [weakSelf](Outcome outcome) {
        MainThreadDispatcher::Instance().Post([weakSelf, outcome = std::move(outcome)]() mutable {
            if (auto self = weakSelf.lock()) self->Complete(std::move(outcome));
        });
    };

    const std::string name = BundleCache::BundleNameFromUrl(_url);
    if (!IsSafeBundleName(name)) {
        post(Outcome::Failed(WebRequestResult::DataProcessingError, 0, "the bundle name '" + name + "' is not a plain file name"));
        return;
    }

    ThreadPool::Shared().Enqueue([post, shared = _shared, cache = _cache, url = _url, hash = _hash, name] {
        // A cached version is served without a request; a damaged one is dropped and fetched again.
        if (hash.IsValid() && cache->IsVersionCached(name, hash)) {
            std::string error;
            if (auto archive = BundleArchive::Open(*cache->VersionPath(name, hash), error)) {
                Outcome cached;
                cached.result = WebRequestResult::Success;
                cached.handlerDone = true;
                cached.archive = std::move(archive);
                post(std::move(cached));
                return;
            }
            cache->ClearCachedVersion(name, hash);
        }

        auto transfer = std::make_shared<Transfer>();
        transfer->url = url;
        transfer->file = cache->NewDownloadPath();
        transfer->finished = [post, cache, hash, name](Transfer& t) {
            Outcome outcome;
            outcome.status = t.statusCode;
            switch (t.outcome) {
                case Transfer::Outcome::Aborted:
                    outcome.error = AbortedError;
                    break;
                case Transfer::Outcome::NetworkError:
                    outcome.error = t.error;
                    break;
                case Transfer::Outcome::WriteError:
                    outcome.result = WebRequestResult::DataProcessingError;
                    outcome.error = "can't write the download to disk";
                    break;
                case Transfer::Outcome::Completed:
                    outcome.handlerDone = true;
                    if (t.statusCode < 200 || t.statusCode > 299) {
                        outcome.result = WebRequestResult::ProtocolError;
                        outcome.error = "HTTP status " + std::to_string(t.statusCode);
                    } else {
                        outcome.result = WebRequestResult::Success;
                    }
                    break;
            }
            if (outcome.result != WebRequestResult::Success) {
                Remove(t.file);
                post(std::move(outcome));
                return;
            }
            // Checking the archive reads its directory: off the transfer thread.
            ThreadPool::Shared().Enqueue([post, cache, hash, name, file = t.file, outcome = std::move(outcome)]() mutable {
                std::string error;
                if (!hash.IsValid()) {
                    outcome.archive = BundleArchive::Open(file, error, true);
                } else if (!cache->Store(name, hash, file, error)) {
                    Remove(file);
                } else if (!(outcome.archive = BundleArchive::Open(*cache->VersionPath(name, hash), error))) {
                    cache->ClearCachedVersion(name, hash);
                }
                if (!outcome.archive) {
                    outcome.result = WebRequestResult::DataProcessingError;
                    outcome.error = "the downloaded bundle is unusable: " + error;
                }
                post(std::move(outcome));
            });
        };
        std::lock_guard lock(shared->mutex);
        shared->transfer = transfer;
        if (shared->aborted) transfer->abortRequested = true;
        TransferThread::Instance().Start(std::move(transfer));
    });
}

void BundleWebRequest::Complete(Outcome outcome) {
    if (IsDone()) return;
    if (_shared->aborted && outcome.result == WebRequestResult::Success) {
        outcome = Outcome::Failed(WebRequestResult::ConnectionError, outcome.status, AbortedError);
    }
    if (outcome.result == WebRequestResult::Success) {
        _handler._bundle = AssetBundle::FromArchive(std::move(outcome.archive), outcome.error);
        if (!_handler._bundle) outcome.result = WebRequestResult::DataProcessingError;
    }
    _result = outcome.result;
    _responseCode = outcome.status;
    _handler._done = outcome.handlerDone;
    Finish(outcome.result == WebRequestResult::Success ? "" : outcome.error);
}

}  // namespace engine
