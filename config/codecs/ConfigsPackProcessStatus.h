/*
 * Names the stages a configuration pack passes through, from download to finish, together with the
 * failures that can end a stage.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace QF::Configs {

// Where a configuration pack is on its way from the CDN.
enum class ConfigsPackProcessStatus : int32_t {
    // Failures are interleaved with the stages, at 1, 3, 5, 8 and 10, so an ordered comparison
    // does not tell success: UnpackFailed (3) is greater than ArchiveReady (2). Test for the
    // failure members by name.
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
    Finished = 12
};

constexpr auto DescribeEnum(ConfigsPackProcessStatus) {
    // All 13 values run from 0 without a gap and the pairs keep that order, so value and index
    // agree.
    return QF::Utils::Enums::EnumDescription<ConfigsPackProcessStatus, 13>{
        "ConfigsPackProcessStatus",
        {{{ConfigsPackProcessStatus::Downloading, "Downloading"},
          {ConfigsPackProcessStatus::DownloadFailed, "DownloadFailed"},
          {ConfigsPackProcessStatus::ArchiveReady, "ArchiveReady"},
          {ConfigsPackProcessStatus::UnpackFailed, "UnpackFailed"},
          {ConfigsPackProcessStatus::Parsing, "Parsing"},
          {ConfigsPackProcessStatus::ParsingFailed, "ParsingFailed"},
          {ConfigsPackProcessStatus::PrepareForProcessing, "PrepareForProcessing"},
          {ConfigsPackProcessStatus::Processing, "Processing"},
          {ConfigsPackProcessStatus::ProcessingFailed, "ProcessingFailed"},
          {ConfigsPackProcessStatus::Loading, "Loading"},
          {ConfigsPackProcessStatus::LoadingFailed, "LoadingFailed"},
          {ConfigsPackProcessStatus::PrepareForFinish, "PrepareForFinish"},
          {ConfigsPackProcessStatus::Finished, "Finished"}}}};
}

}  // namespace QF::Configs
