#pragma once

#include <string_view>

#include "config/codecs/ConfigsPackProcessStatus.h"

namespace QF::Configs {

inline bool IsFailedStatus(ConfigsPackProcessStatus status) {
    using S = ConfigsPackProcessStatus;
    return status == S::DownloadFailed || status == S::UnpackFailed || status == S::ParsingFailed ||
           status == S::ProcessingFailed || status == S::LoadingFailed;
}

// The steps that need the engine run on the main thread.
inline bool IsMainThreadStatus(ConfigsPackProcessStatus status) {
    return status == ConfigsPackProcessStatus::PrepareForProcessing || status == ConfigsPackProcessStatus::PrepareForFinish;
}

inline std::string_view ToString(ConfigsPackProcessStatus status) { return QF::Utils::Enums::MemberName(status); }

}  // namespace QF::Configs
