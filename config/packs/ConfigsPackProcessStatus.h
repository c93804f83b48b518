#pragma once

#include <string_view>

namespace QF::Configs {

// Where one pack of a download cycle stands.
enum class ConfigsPackProcessStatus {
    Downloading = 0,
    DownloadFailed = 1,
    ArchiveReady = 2,
    UnpackFailed = 3,
    Parsing = 4,
    ParsingFailed = 5,
    PrepareForProcessing = 6,
    Processing = 7,
    ProcessingFailed = 8,
    Loading = 9,
    LoadingFailed = 10,
    PrepareForFinish = 11,
    Finished = 12,
};

inline bool IsFailedStatus(ConfigsPackProcessStatus status) {
    using S = ConfigsPackProcessStatus;
    return status == S::DownloadFailed || status == S::UnpackFailed || status == S::ParsingFailed ||
           status == S::ProcessingFailed || status == S::LoadingFailed;
}

// The steps that need the engine run on the main thread.
inline bool IsMainThreadStatus(ConfigsPackProcessStatus status) {
    return status == ConfigsPackProcessStatus::PrepareForProcessing || status == ConfigsPackProcessStatus::PrepareForFinish;
}

std::string_view ToString(ConfigsPackProcessStatus status);

}  // namespace QF::Configs
