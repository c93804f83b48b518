#pragma once

#include <cstdint>

namespace Quillfern::AdCommon {

// Why an ad window closed or an ad was not shown.
enum class CloseReason : int32_t {
    Unknown = 0,
    NotSupported = 1,
    NotAvailable = 2,
    Completed = 3,
    Cancelled = 4,
    Error_InvalidTemplate = 5,
    Error_VideoError = 6,
    Error_VideoTimeout = 7,
    Error_UnexpectedException = 8,
    Error_ErrorResponse = 9,
    Error_InvalidResponse = 10,
    Error_InvalidCreativeFormat = 11,
    Error_MetadataRequestError = 12,
    Error_InvalidMetadata = 13,
    Error_NoMetadataCreativeFound = 14,
    Error_NoMetadataAppFound = 15,
    Error_AppIconRequestError = 16,
    Error_BackgroundAppIconError = 17,
    Error_BackgroundStaticSpriteError = 18,
    Error_BackgroundVideoError = 19,
    DisabledByConfig = 20,
};

}  // namespace Quillfern::AdCommon
