#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "ads/system/settings/AdSystemSettings.h"

namespace Quillfern::AdSystem::Utils {

// Unix times of the ad system's day counting.
class TimeUtils {
public:
    // 1970-01-01 00:00:00.
    static DateTime GetOriginTime();
    // Seconds beyond the clock's range give its edge.
    static DateTime ConvertFromUnixTimestamp(int64_t seconds);
    // Whole seconds from the origin, floored (half a second before it is -1).
    static int64_t ConvertToUnixTimestamp(DateTime date);
};

// UTF-8 and standard Base64.
class EncodingUtils {
public:
    static std::vector<uint8_t> StringToBytes(std::string_view text);
    static std::string StringFromBytes(const std::vector<uint8_t>& bytes);
    static std::string StringToBase64(std::string_view text);
    // Throws for text that is no Base64; the caller handles it.
    static std::string DecodeStringFromBase64(std::string_view base64);
};

// The message of an error for a log line.
std::string DescribeException(std::exception_ptr error);

class FileUtils {
public:
    // Nothing to do on this platform: no file is backed up by the system.
    static void MarkAsNotBackupFile(const std::string& path);
    // A name that came with downloaded data and becomes a file of the cache
    // folder: not empty, at most 255 bytes, only [A-Za-z0-9._-], no "..", and
    // neither "." nor a separator, so it never leaves its folder.
    static bool IsSafeFileName(std::string_view name);
};

}  // namespace Quillfern::AdSystem::Utils
