/*
 * Runs a timed download loop over a set of registered URLs. Each tick counts the timers down and
 * tries the downloads that are due; a started request holds a slot, and its temporary file name if
 * it has one, until OnAttemptEnded gives them back. That method sets the next wait from the
 * outcome and puts a checked answer on the waiting list, and the owner's callback, if given, then
 * decides the wait by accepting or refusing it. States are shared and callbacks carry a copy of
 * the alive flag, because a request can end after its download was dropped or the downloader
 * destroyed.
 */
#include "content/cdnresources/CdnResourcesIntervalDownloader.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <filesystem>
#include <system_error>

#include "engine/net/HttpRequest.h"
#include "foundation/web/NetworkReachabilityDetector.h"

namespace QF::Utils::CdnResourcesDownloadSystem {

using Logger::LogType;

namespace {

std::string Prefixed(const std::string& prefix, const std::string& rest) { return prefix + "." + rest; }

// The whole text must be digits: '1024' gives 1024, while '1024 ', '-1', an empty or missing text
// and a number beyond 64 bits give no value.
std::optional<uint64_t> ParseUnsigned(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    uint64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [at, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace

// Existing and non-empty is all this proves, hence 'potentially valid' in the log. The exists call
// reports through the error code, so a failed lookup counts as no file; file_size throws, for
// instance when the file vanishes in between, and the catch turns that into false.
bool Utils::ValidateFile(const Init::LogCallback& logCallback, const std::string& logPrefix, const std::string& filePath) {
    auto log = [&](LogType type, const std::string& message) {
        if (logCallback) logCallback(type, message);
    };
    try {
        std::error_code error;
        if (!std::filesystem::exists(filePath, error)) {
            log(LogType::Error, Prefixed(logPrefix, "ValidateBasicFileContent: no file found at '" + filePath + "'"));
            return false;
        }
        if (std::filesystem::file_size(filePath) == 0) {
            log(LogType::Error, Prefixed(logPrefix, "ValidateBasicFileContent: file is empty at '" + filePath + "'"));
            return false;
        }
        log(LogType::Log, Prefixed(logPrefix, "ValidateBasicFileContent: file potentially valid at '" + filePath + "'"));
        return true;
    } catch (const std::exception& e) {
        log(LogType::Error, Prefixed(logPrefix, "ValidateBasicFileContent: failed to validate file at '" + filePath +
                                                    "': " + e.what()));
        return false;
    }
}

CdnResourcesIntervalDownloader::CdnResourcesIntervalDownloader(Init::LogCallback logCallback,
                                                               int maxActiveWebRequestsCount, int maxProcessingQueueSize,
                                                               ResultAddedCallback onDownloadResultAdded,
                                                               ReachabilityCheck isInternetReachable)
    : _logCallback(std::move(logCallback)),
      _maxActiveWebRequestsCount(maxActiveWebRequestsCount),
      _maxProcessingQueueSize(maxProcessingQueueSize),
      _downloadResultAddedCallback(std::move(onDownloadResultAdded)),
      _isInternetReachable(isInternetReachable ? std::move(isInternetReachable) : ReachabilityCheck([] {
          return Web::NetworkReachabilityDetector::GetNetworkReachability() != engine::NetworkReachability::NotReachable;
      })) {
    _updater = std::make_unique<AsyncUpdater::IntervalAsyncUpdater>([this] { Tick(); },
                                                                    static_cast<float>(UpdateTimeInterval), -1.0f);
    _updater->Start();
}

// A request still running may call back later; its copy of the flag then reads false and the
// callback leaves the destroyed object alone.
CdnResourcesIntervalDownloader::~CdnResourcesIntervalDownloader() {
    Deinit();
    *_alive = false;
}

void CdnResourcesIntervalDownloader::Log(LogType type, const std::string& message) const {
    if (_logCallback) _logCallback(type, message);
}

void CdnResourcesIntervalDownloader::AddRepeatingDownloadRequest(const std::string& url, DownloadIntervalSet interval,
                                                                 const std::string& resultFilePath,
                                                                 StartChecker needToStartDownloadChecker,
                                                                 uint64_t maxBodyBytes) {
    // A known URL keeps its running countdown, so a new interval counts only from the next time
    // the timer is set.
    if (auto found = _activeDownloads.find(url); found != _activeDownloads.end()) {
        found->second->Interval = interval;
        found->second->NeedToStartDownloadChecker = std::move(needToStartDownloadChecker);
        return;
    }
    // The timer starts at 0 and the first tick takes it to -0.5, so a new download is already due
    // on that tick.
    auto state = std::make_shared<DownloadState>();
    state->Url = url;
    state->Interval = interval;
    state->NeedToStartDownloadChecker = std::move(needToStartDownloadChecker);
    state->ResultFilePath = resultFilePath;
    state->MaxBodyBytes = maxBodyBytes;
    _activeDownloads.emplace(url, std::move(state));
}

void CdnResourcesIntervalDownloader::RemoveProcessedResult(const DownloadResult& result) {
    const auto found = std::find(_waitingForProcessingResults.begin(), _waitingForProcessingResults.end(), result);
    if (found != _waitingForProcessingResults.end()) _waitingForProcessingResults.erase(found);
}

void CdnResourcesIntervalDownloader::CountDownloadAsFailed(const std::string& url) {
    if (auto found = _activeDownloads.find(url); found != _activeDownloads.end())
        found->second->LeftTimeUntilNextRequest = found->second->Interval.FailedInterval.count();
}

// Clearing the map is not enough: a running request and the snapshot in Tick still hold their
// states, and the mark tells them to stop. A running request keeps its slot and file name until it
// ends, and results already waiting stay in the list.
void CdnResourcesIntervalDownloader::DropAllCurrentDownloads() {
    for (auto& [url, state] : _activeDownloads) state->IsCancelled = true;
    _activeDownloads.clear();
}

void CdnResourcesIntervalDownloader::Deinit() {
    if (_updater) _updater->Stop();
    DropAllCurrentDownloads();
}

void CdnResourcesIntervalDownloader::Tick() {
    const bool internet = _isInternetReachable();
    // A snapshot: an attempt or a callback may register or drop downloads.
    std::vector<std::shared_ptr<DownloadState>> states;
    for (const auto& [url, state] : _activeDownloads) states.push_back(state);
    for (const auto& state : states) {
        if (state->IsCancelled) continue;
        // The timer goes on falling below zero while a request runs or a limit holds it back, so a
        // held download is tried on each tick until it may start. A wait of 1.0 goes to 0.5, 0 and
        // -0.5 and is due on the third tick, as zero is not yet due.
        state->LeftTimeUntilNextRequest -= UpdateTimeInterval;
        TryRequest(state, internet);
    }
}

// The checks that return without setting the timer try again on the next tick: no free slot, full
// list, unprocessed result, running request, busy file. Lack of internet and a refusing start
// condition set a new wait instead.
void CdnResourcesIntervalDownloader::TryRequest(const std::shared_ptr<DownloadState>& state, bool internet) {
    if (state->LeftTimeUntilNextRequest >= 0) return;
    if (_activeWebRequestsCount >= _maxActiveWebRequestsCount) return;
    if (static_cast<int>(_waitingForProcessingResults.size()) >= _maxProcessingQueueSize) return;
    for (const auto& waiting : _waitingForProcessingResults)
        if (waiting.Url == state->Url) return;  // the owner has not processed the previous result
    if (state->ActiveRequest) return;
    if (!internet) {
        state->LeftTimeUntilNextRequest = state->Interval.NoInternetInterval.count();
        return;
    }
    // After a drop and a new registration of the same URL, the old request may still be writing
    // this file; the new state waits until OnAttemptEnded frees the name.
    if (!state->ResultFilePath.empty() && _allTempFilesInActiveDownloadRequests.contains(state->ResultFilePath)) return;
    // Asked last, so it runs only when a request could really start. A refusal is treated like a
    // success: nothing is needed now, and the question comes again after the success interval.
    if (state->NeedToStartDownloadChecker && !state->NeedToStartDownloadChecker()) {
        state->LeftTimeUntilNextRequest = state->Interval.SuccessInterval.count();
        return;
    }
    TryDownloadResource(state);
}

void CdnResourcesIntervalDownloader::TryDownloadResource(const std::shared_ptr<DownloadState>& state) {
    auto request = engine::HttpRequest::Create(engine::HttpMethod::Get, state->Url);
    request->SetMaxBodyBytes(state->MaxBodyBytes);
    // File name, request and slot are recorded before Send, so that OnAttemptEnded finds them even
    // when the request ends or throws inside that call.
    if (!state->ResultFilePath.empty()) {
        request->SetDownloadFile(state->ResultFilePath);
        _allTempFilesInActiveDownloadRequests.insert(state->ResultFilePath);
    }
    state->ActiveRequest = request;
    ++_activeWebRequestsCount;
    Log(LogType::Log, std::string(LogPrefix) + ".TryDownloadResource: Resource request started. URL: " + state->Url);
    const std::shared_ptr<bool> alive = _alive;
    try {
        request->Send([this, alive, state](engine::HttpRequest& done) {
            if (*alive) OnAttemptEnded(state, done);
        });
    } catch (...) {
        // Judged like any other failed exchange.
        OnAttemptEnded(state, *request);
    }
}

void CdnResourcesIntervalDownloader::OnAttemptEnded(const std::shared_ptr<DownloadState>& state,
                                                    engine::HttpRequest& request) {
    if (!state->ActiveRequest) return;  // already judged
    // These are given back before the returns below, cancelled attempts included, or the slot and
    // the name would stay taken for good.
    state->ActiveRequest = nullptr;
    if (!state->ResultFilePath.empty()) _allTempFilesInActiveDownloadRequests.erase(state->ResultFilePath);
    --_activeWebRequestsCount;
    Log(LogType::Log, std::string(LogPrefix) + ".TryDownloadResource: Resource request finished. URL: " + state->Url);
    const DownloadIntervalSet& interval = state->Interval;
    if (state->IsCancelled) {
        state->LeftTimeUntilNextRequest = interval.FailedInterval.count();
        Log(LogType::Log, std::string(LogPrefix) + ".TryDownloadResource: Resource parsing dropped. Reason: request cancelled");
        return;
    }

    const bool isNetworkError = request.Result() == engine::HttpResult::ConnectionError ||
                                request.Result() == engine::HttpResult::DataProcessingError ||
                                request.Result() == engine::HttpResult::InProgress;
    const bool isHttpError = request.Result() == engine::HttpResult::ProtocolError;
    const int64_t code = request.StatusCode();
    const bool success = !isNetworkError && !isHttpError && code < 400;
    // A forbidden or missing file, 403 or 404, is retried after the failure interval like other
    // failures but without an error line; a 500 is logged.
    if (!success && code != 403 && code != 404) {
        Log(LogType::Error, std::string(LogPrefix) + ".TryParseHeader: failed to download resource from '" + state->Url +
                                "': isNetworkError: " + (isNetworkError ? "True" : "False") +
                                ", isHttpError: " + (isHttpError ? "True" : "False") +
                                ", response code: " + std::to_string(code));
        // An answer cut at its bound says why on a line of its own.
        if (request.Result() == engine::HttpResult::DataProcessingError)
            Log(LogType::Warning, std::string(LogPrefix) + ".TryParseHeader: " + request.Error());
    }
    state->LeftTimeUntilNextRequest = success ? interval.SuccessInterval.count() : interval.FailedInterval.count();
    if (!success) return;
    if (!ValidateResponse(request, state->Url, state->ResultFilePath)) {
        state->LeftTimeUntilNextRequest = interval.FailedInterval.count();
        return;
    }
    DownloadResult result(state->ResultFilePath, state->Url, state->ResultFilePath.empty() ? request.Text() : "");
    // Listed before the callback runs, so the callback can remove it; the local result stays valid
    // when the list entry is erased.
    _waitingForProcessingResults.push_back(result);
    if (_downloadResultAddedCallback) {
        const bool accepted = _downloadResultAddedCallback(result);
        state->LeftTimeUntilNextRequest = accepted ? interval.SuccessInterval.count() : interval.FailedInterval.count();
    }
}

// A file passes when three sizes agree; an answer in memory needs only a body and a readable
// Content-Length, which is not compared.
bool CdnResourcesIntervalDownloader::ValidateResponse(const engine::HttpRequest& request, const std::string& url,
                                                      const std::string& resultFilePath) {
    const std::string prefix(LogPrefix);
    const std::string code = std::to_string(request.StatusCode());
    const uint64_t downloadedBytes = resultFilePath.empty() ? request.Data().size() : request.DownloadedBytes();
    if (downloadedBytes == 0) {
        Log(LogType::Error, prefix + ".ValidateResponse: invalid download size, downloadedBytes = 0, url = '" + url +
                                "', responseCode = " + code);
        return false;
    }
    // An answer without this header, as with chunked transfer, is refused even when its body is
    // complete.
    const auto header = request.GetResponseHeader("Content-Length");
    const auto contentLength = ParseUnsigned(header);
    if (!contentLength) {
        Log(LogType::Error, prefix + ".ValidateResponse: invalid 'Content-Length', value is '" + header.value_or("") +
                                "', url = '" + url + "', responseCode = " + code);
        return false;
    }
    if (resultFilePath.empty()) {
        Log(LogType::Log, prefix + ".ValidateResponse: download valid for URL '" + url +
                              "', but temporary file path is missing");
        return true;
    }
    try {
        if (!Utils::ValidateFile(_logCallback, prefix, resultFilePath)) return false;
        const uint64_t fileSize = std::filesystem::file_size(resultFilePath);
        // With Content-Length 1000 and 1000 bytes received but only 600 in the file, the sizes
        // disagree and the attempt counts as failed.
        if (downloadedBytes == *contentLength && fileSize == *contentLength) {
            Log(LogType::Log, prefix + ".ValidateResponse: file potentially valid at '" + resultFilePath + "'");
            return true;
        }
        Log(LogType::Error, prefix + ".ValidateResponse: invalid file size, downloadedBytes = " +
                                std::to_string(downloadedBytes) + ", contentLength = " + std::to_string(*contentLength) +
                                ", tmpFileSize = " + std::to_string(fileSize) + ", url = '" + url +
                                "', tmpCachePath = '" + resultFilePath + "'");
        return false;
    } catch (const std::exception& e) {
        Log(LogType::Error,
            prefix + ".ValidateResponse: failed to validate file at '" + resultFilePath + "': " + e.what());
        return false;
    }
}

}  // namespace QF::Utils::CdnResourcesDownloadSystem
