/*
 * Takes a bundle request from SendWebRequest to Complete, by way of the cache, a download, or
 * both. Archives are opened and checked through OpenOnWorker, which fills an Outcome on a pool
 * thread and posts it back; a failed transfer goes from OnDownloaded straight to Complete. The
 * work functions hold copies of the cache, name, hash and path, and the request itself is reached
 * through weak pointers, so a pending step doesn't keep it alive. The final result is written in
 * Complete alone, just before the callbacks run.
 */
#include "engine/bundles/BundleWebRequest.h"

#include "engine/async/DispatchEpoch.h"
#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/ThreadPool.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleName.h"
#include "engine/bundles/detail/BundleArchive.h"
#include "engine/io/FileSystem.h"
#include "engine/io/InputLimits.h"

#include <algorithm>
#include <fstream>

namespace engine {

namespace fs = std::filesystem;
using detail::BundleArchive;

// What a worker hands back. A result of Success is provisional until the archive is set: Success
// without an archive means that opening failed.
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
    static Outcome Received(int64_t status) {
        Outcome outcome;
        outcome.result = WebRequestResult::Success;
        outcome.status = status;
        outcome.handlerDone = true;
        return outcome;
    }
};

namespace {

constexpr const char* AbortedError = "Request aborted";

void Remove(const fs::path& file) {
    if (!file.empty()) FileSystem::Delete(file);
}

// The file as a whole: its content hash when the list gives one, the archive,
// its manifest and every entry's checksum. nullptr with the reason in `error`;
// with deleteOnClose the file goes either way once it is no longer read.
std::shared_ptr<BundleArchive> OpenChecked(const fs::path& file, const Hash128& hash, std::string& error,
                                           bool deleteOnClose = false) {
    if (hash.IsValid()) {
        std::error_code ec;
        const uintmax_t size = fs::file_size(file, ec);
        // The size is checked before the buffer is allocated, as the whole file is read into
        // memory. The shift by 20 turns bytes into MiB, so 3145728 prints as 3.
        if (ec || size > InputLimits::MaxBundleFileBytes) {
            error = ec ? "can't read the file (" + ec.message() + ")"
                       : "the file is larger than " + std::to_string(InputLimits::MaxBundleFileBytes >> 20) + " MiB";
            return nullptr;
        }
        std::string bytes(static_cast<size_t>(size), '\0');
        std::ifstream in(file, std::ios::binary);
        if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            error = "can't read the file";
            return nullptr;
        }
        if (const Hash128 actual = Hash128::Compute(bytes.data(), bytes.size()); actual != hash) {
            error = "its content hash " + actual.ToString() + " is not the listed " + hash.ToString();
            return nullptr;
        }
    }
    auto archive = BundleArchive::Open(file, error, deleteOnClose);
    if (archive && !archive->CheckEntries(error)) return nullptr;
    return archive;
}

}  // namespace

std::shared_ptr<BundleWebRequest> BundleWebRequest::GetAssetBundle(std::string url, const Hash128& hash) {
    return GetAssetBundle(std::move(url), hash, BundleCache::Default());
}

std::shared_ptr<BundleWebRequest> BundleWebRequest::GetAssetBundle(std::string url, const Hash128& hash,
                                                                   std::shared_ptr<BundleCache> cache) {
    return std::shared_ptr<BundleWebRequest>(new BundleWebRequest(std::move(url), hash, std::move(cache)));
}

// _name is computed from the member _url, since the parameter has been moved from by then; this
// relies on _url being declared before _name.
BundleWebRequest::BundleWebRequest(std::string url, const Hash128& hash, std::shared_ptr<BundleCache> cache)
    : _url(std::move(url)), _hash(hash), _name(BundleCache::BundleNameFromUrl(_url)), _cache(std::move(cache)) {}

BundleWebRequest::~BundleWebRequest() {
    if (_http) _http->Abort();
}

void BundleWebRequest::SetMaxDownloadBytes(uint64_t bytes) {
    _maxDownloadBytes = bytes == 0 ? InputLimits::MaxBundleFileBytes : std::min(bytes, InputLimits::MaxBundleFileBytes);
}

// Sets a flag that Complete reads, which also covers a cache load, where there is no transfer to
// stop. The operation isn't finished here.
void BundleWebRequest::Abort() {
    if (IsDone() || _aborted) return;
    _aborted = true;
    if (_http) _http->Abort();
}

float BundleWebRequest::DownloadProgress() const {
    if (Result() == WebRequestResult::Success) return 1.0f;
    return _http ? _http->DownloadProgress() : 0.0f;
}

uint64_t BundleWebRequest::DownloadedBytes() const { return _http ? _http->DownloadedBytes() : 0; }

void BundleWebRequest::SendWebRequest() {
    if (_sent) return;
    _sent = true;
    // Even this failure, known at once, goes through the worker and the posted step, so the
    // operation doesn't complete inside SendWebRequest.
    if (!IsSafeBundleName(_name)) {
        OpenOnWorker({}, Outcome::Failed(WebRequestResult::DataProcessingError, 0,
                                         "the bundle name '" + _name + "' is not a plain file name"));
        return;
    }
    if (!_hash.IsValid() || !_cache->IsVersionCached(_name, _hash)) {
        Download();
        return;
    }
    // A cached version is served without a request.
    OpenOnWorker(
        [cache = _cache, name = _name, hash = _hash](Outcome& outcome) {
            // Both things VersionPath tests, the name and the hash, were checked before this was
            // queued, so the optional holds a value.
            outcome.archive = OpenChecked(*cache->VersionPath(name, hash), hash, outcome.error);
        },
        Outcome::Received(0));
}

void BundleWebRequest::Download() {
    _downloadFile = _cache->NewDownloadPath();
    _http = HttpRequest::Create(HttpMethod::Get, _url);
    _http->SetDownloadFile(_downloadFile);
    _http->SetMaxBodyBytes(_maxDownloadBytes);
    if (_validator) _http->SetCertificateValidator(_validator);
    // A strong pointer in the callback would let the transfer keep its own request alive, and the
    // destructor that aborts it might not run.
    std::weak_ptr<BundleWebRequest> weakSelf = weak_from_this();
    _http->Send([weakSelf](HttpRequest& http) {
        if (auto self = weakSelf.lock()) self->OnDownloaded(http);
    });
    // Catches an Abort made while _http was still null, before sending or during the check of a
    // cached copy.
    if (_aborted) _http->Abort();
}

void BundleWebRequest::OnDownloaded(HttpRequest& http) {
    const int64_t status = http.StatusCode();
    const bool received = http.Result() == WebRequestResult::Success;
    if (!received || status < 200 || status > 299) {
        Remove(_downloadFile);
        // A 404 was received, so it becomes a ProtocolError with handlerDone true; a broken
        // connection keeps the transfer's own result and error text.
        auto outcome = Outcome::Failed(received ? WebRequestResult::ProtocolError : http.Result(), status,
                                       received ? "HTTP status " + std::to_string(status) : http.Error());
        outcome.handlerDone = outcome.result == WebRequestResult::ProtocolError;
        Complete(std::move(outcome));
        return;
    }
    OpenOnWorker(
        [cache = _cache, name = _name, hash = _hash, file = _downloadFile](Outcome& outcome) {
            // With a valid hash the conditions do the work in order: check the download, release
            // it with reset, move it into the cache, open the stored version. A branch is entered
            // when its step fails; if none is, the archive is open.
            if (!hash.IsValid()) {
                // Nothing to cache under: the file goes when the bundle closes.
                outcome.archive = OpenChecked(file, hash, outcome.error, true);
            } else if (!(outcome.archive = OpenChecked(file, hash, outcome.error))) {
                // Checked as a whole before it is cached: a damaged download never enters the cache.
                Remove(file);
            } else if (outcome.archive.reset(); !cache->Store(name, hash, file, outcome.error)) {
                Remove(file);
            } else if (!(outcome.archive = BundleArchive::Open(*cache->VersionPath(name, hash), outcome.error))) {
                // A stored version that can't be opened is removed, or later requests would find
                // it cached.
                cache->ClearCachedVersion(name, hash);
            }
            if (!outcome.archive) outcome.error = "the downloaded bundle is unusable: " + outcome.error;
        },
        Outcome::Received(status));
}

void BundleWebRequest::OpenOnWorker(std::function<void(Outcome&)> open, Outcome outcome) {
    std::weak_ptr<BundleWebRequest> weakSelf = weak_from_this();
    const uint64_t epoch = DispatchEpoch();
    ThreadPool::Shared().Enqueue([weakSelf, epoch, open = std::move(open), outcome = std::move(outcome)]() mutable {
        if (open) open(outcome);
        PostInEpoch([weakSelf, outcome = std::move(outcome)]() mutable {
            auto self = weakSelf.lock();
            if (!self) return;
            // Status 0 with no _http means the cache was the source. Download sets _http, so this
            // fallback happens at most once, and a later failure to open ends as
            // DataProcessingError.
            if (outcome.result == WebRequestResult::Success && !outcome.archive) {
                // The cached copy is damaged: drop it and fetch the bundle again.
                if (outcome.status == 0 && !self->_http) {
                    self->_droppedCachedCopyError = outcome.error.empty() ? "unreadable" : outcome.error;
                    self->_cache->ClearCachedVersion(self->_name, self->_hash);
                    self->Download();
                    return;
                }
                outcome.result = WebRequestResult::DataProcessingError;
            }
            self->Complete(std::move(outcome));
        }, epoch);
    });
}

void BundleWebRequest::Complete(Outcome outcome) {
    if (IsDone()) return;
    // An Abort that came after the data arrived still wins: Failed gives an outcome without an
    // archive and with handlerDone false.
    if (_aborted && outcome.result == WebRequestResult::Success)
        outcome = Outcome::Failed(WebRequestResult::ConnectionError, outcome.status, AbortedError);
    if (outcome.result == WebRequestResult::Success) {
        _handler._bundle = AssetBundle::FromArchive(std::move(outcome.archive), outcome.error);
        if (!_handler._bundle) outcome.result = WebRequestResult::DataProcessingError;
    }
    // These fields are set before Finish, because its callbacks may read them.
    _result = outcome.result;
    _responseCode = outcome.status;
    _handler._done = outcome.handlerDone;
    Finish(outcome.result == WebRequestResult::Success ? "" : outcome.error);
}

}  // namespace engine
