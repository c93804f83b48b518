#pragma once

#include <chrono>
#include <string>
#include <utility>

namespace QF::Utils::CdnResourcesDownloadSystem {

using Seconds = std::chrono::duration<double>;

// How long a registered download waits after each outcome of its last attempt.
class DownloadIntervalSet {
public:
    Seconds FailedInterval{60};
    Seconds SuccessInterval{300};
    Seconds NoInternetInterval{10};

    // A new set with the defaults at every call.
    static DownloadIntervalSet Default() { return {}; }
};

enum class DownloadProcessingStatus { Success = 0, NoInternet = 1, Fail = 2 };

// One downloaded resource waiting for its owner: the body as text (empty for a
// file download), or the file that received it.
struct DownloadResult {
    DownloadResult(std::string resultFilePath, std::string url, std::string text)
        : Text(std::move(text)), ResultFilePath(std::move(resultFilePath)), Url(std::move(url)) {}

    std::string Text;
    std::string ResultFilePath;
    std::string Url;

    friend bool operator==(const DownloadResult&, const DownloadResult&) = default;
};

}  // namespace QF::Utils::CdnResourcesDownloadSystem
