/*
 * Lists the outcomes of an ad with fixed numbers and turns each into its name at compile time or
 * at run time. The enum and the name table are tied together by position alone.
 */
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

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

// The value's name, as logs and analytics write it ("" for a value outside the list).
constexpr std::string_view CloseReasonName(CloseReason reason) {
    // Entry i must be the name of value i, so a new reason needs its name at the same index, with
    // no gap in the numbers. The views point to string literals, so a returned name outlives this
    // local array.
    constexpr std::string_view names[] = {
        "Unknown",
        "NotSupported",
        "NotAvailable",
        "Completed",
        "Cancelled",
        "Error_InvalidTemplate",
        "Error_VideoError",
        "Error_VideoTimeout",
        "Error_UnexpectedException",
        "Error_ErrorResponse",
        "Error_InvalidResponse",
        "Error_InvalidCreativeFormat",
        "Error_MetadataRequestError",
        "Error_InvalidMetadata",
        "Error_NoMetadataCreativeFound",
        "Error_NoMetadataAppFound",
        "Error_AppIconRequestError",
        "Error_BackgroundAppIconError",
        "Error_BackgroundStaticSpriteError",
        "Error_BackgroundVideoError",
        "DisabledByConfig",
    };
    const auto i = static_cast<int32_t>(reason);
    // Checks both ends because a cast can produce any number: 7 gives "Error_VideoTimeout", while
    // -1 and 21 give an empty view.
    return i >= 0 && i < static_cast<int32_t>(std::size(names)) ? names[i] : std::string_view();
}

}  // namespace Quillfern::AdCommon
