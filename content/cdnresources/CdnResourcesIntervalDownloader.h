#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/cdnresources/DownloadIntervalSet.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "foundation/logging/LogCallbacks.h"

namespace engine {
class HttpRequest;
}

namespace QF::Utils::CdnResourcesDownloadSystem {

// The file checks the downloads share.
class Utils {
public:
    // The file exists and is not empty; each outcome is logged under the prefix.
    static bool ValidateFile(const Init::LogCallback& logCallback, const std::string& logPrefix,
                             const std::string& filePath);
};

// Keeps a set of remote files fresh: every registered URL is downloaded again
// and again, after an interval that depends on the outcome of its last attempt
// (success, failure, no internet), into memory or into a file, and checked
// against the declared size before its result is handed on. Results wait in a
// bounded list until the owner processes them; while one waits, its URL is not
// downloaded again. Ticks every 0.5 s of game time. Main thread.
class CdnResourcesIntervalDownloader {
public:
    static constexpr const char* LogPrefix = "Quillfern.CdnResourcesIntervalDownloader";
    static constexpr double UpdateTimeInterval = 0.5;

    using ResultAddedCallback = std::function<bool(const DownloadResult&)>;
    using StartChecker = std::function<bool()>;
    // Whether any connection is up; by default the engine's reachability.
    using ReachabilityCheck = std::function<bool()>;

    CdnResourcesIntervalDownloader(Init::LogCallback logCallback, int maxActiveWebRequestsCount,
                                   int maxProcessingQueueSize, ResultAddedCallback onDownloadResultAdded = nullptr,
                                   ReachabilityCheck isInternetReachable = nullptr);
    ~CdnResourcesIntervalDownloader();
    CdnResourcesIntervalDownloader(const CdnResourcesIntervalDownloader&) = delete;
    CdnResourcesIntervalDownloader& operator=(const CdnResourcesIntervalDownloader&) = delete;

    // A URL registered already keeps its result file, bound and timer; only its
    // interval and start condition change. An empty result path: into memory.
    // maxBodyBytes (0: none) is the most its reader takes: a longer answer ends
    // as it arrives and counts as a failed attempt.
    void AddRepeatingDownloadRequest(const std::string& url, DownloadIntervalSet interval,
                                     const std::string& resultFilePath = "", StartChecker needToStartDownloadChecker = nullptr,
                                     uint64_t maxBodyBytes = 0);
    void RemoveProcessedResult(const DownloadResult& result);
    void CountDownloadAsFailed(const std::string& url);
    void DropAllCurrentDownloads();
    void Deinit();

    std::vector<DownloadResult>& WaitingForProcessingResults() { return _waitingForProcessingResults; }
    int ActiveWebRequestsCount() const { return _activeWebRequestsCount; }

private:
    struct DownloadState {
        std::string Url;
        DownloadIntervalSet Interval;
        std::shared_ptr<engine::HttpRequest> ActiveRequest;
        double LeftTimeUntilNextRequest = 0;
        StartChecker NeedToStartDownloadChecker;
        bool IsCancelled = false;
        std::string ResultFilePath;
        uint64_t MaxBodyBytes = 0;
    };

    void Tick();
    void TryRequest(const std::shared_ptr<DownloadState>& state, bool internet);
    void TryDownloadResource(const std::shared_ptr<DownloadState>& state);
    void OnAttemptEnded(const std::shared_ptr<DownloadState>& state, engine::HttpRequest& request);
    bool ValidateResponse(const engine::HttpRequest& request, const std::string& url, const std::string& resultFilePath);
    void Log(Logger::LogType type, const std::string& message) const;

    std::map<std::string, std::shared_ptr<DownloadState>> _activeDownloads;
    std::set<std::string> _allTempFilesInActiveDownloadRequests;
    std::unique_ptr<AsyncUpdater::IntervalAsyncUpdater> _updater;
    Init::LogCallback _logCallback;
    int _activeWebRequestsCount = 0;
    int _maxActiveWebRequestsCount;
    int _maxProcessingQueueSize;
    ResultAddedCallback _downloadResultAddedCallback;
    ReachabilityCheck _isInternetReachable;
    std::vector<DownloadResult> _waitingForProcessingResults;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QF::Utils::CdnResourcesDownloadSystem
