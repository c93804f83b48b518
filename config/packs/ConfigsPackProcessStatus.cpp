#include "config/packs/ConfigsPackProcessStatus.h"

namespace QF::Configs {

std::string_view ToString(ConfigsPackProcessStatus status) {
    switch (status) {
        case ConfigsPackProcessStatus::Downloading: return "Downloading";
        case ConfigsPackProcessStatus::DownloadFailed: return "DownloadFailed";
        case ConfigsPackProcessStatus::ArchiveReady: return "ArchiveReady";
        case ConfigsPackProcessStatus::UnpackFailed: return "UnpackFailed";
        case ConfigsPackProcessStatus::Parsing: return "Parsing";
        case ConfigsPackProcessStatus::ParsingFailed: return "ParsingFailed";
        case ConfigsPackProcessStatus::PrepareForProcessing: return "PrepareForProcessing";
        case ConfigsPackProcessStatus::Processing: return "Processing";
        case ConfigsPackProcessStatus::ProcessingFailed: return "ProcessingFailed";
        case ConfigsPackProcessStatus::Loading: return "Loading";
        case ConfigsPackProcessStatus::LoadingFailed: return "LoadingFailed";
        case ConfigsPackProcessStatus::PrepareForFinish: return "PrepareForFinish";
        case ConfigsPackProcessStatus::Finished: return "Finished";
    }
    return "Unknown";
}

}  // namespace QF::Configs
