/*
 * Converts between clock times and Unix seconds, wraps the foundation's text encodings, turns
 * exceptions into log text and checks file names. The functions keep no state, so they can be
 * called in any order.
 */
#include "ads/system/utils/AdSystemUtils.h"

#include <algorithm>

#include "foundation/files/EncodingUtils.h"

namespace Quillfern::AdSystem::Utils {

using Foundation = QF::Utils::Encoding::EncodingUtils;

DateTime TimeUtils::GetOriginTime() { return DateTime{}; }

DateTime TimeUtils::ConvertFromUnixTimestamp(int64_t seconds) {
    // A stored day beyond the clock's range (about 292 years either way, less
    // a margin for the week arithmetic on it) is taken at the range's edge
    // instead of overflowing.
    constexpr int64_t limit =
        std::chrono::duration_cast<std::chrono::seconds>(DateTime::duration::max()).count() - 1'000'000;
    // The limit is applied to both signs. With a 64-bit nanosecond clock, 10,000,000,000 seconds
    // comes back as 9,222,372,036, which is the clock's maximum less the margin of about 11.5
    // days.
    return GetOriginTime() + std::chrono::seconds(std::clamp<int64_t>(seconds, -limit, limit));
}

int64_t TimeUtils::ConvertToUnixTimestamp(DateTime date) {
    // A plain cast would round toward zero; floor turns 1.5 seconds before the origin into -2, not
    // -1.
    return std::chrono::floor<std::chrono::seconds>(date - GetOriginTime()).count();
}

std::vector<uint8_t> EncodingUtils::StringToBytes(std::string_view text) { return Foundation::StringToBytes(text); }

std::string EncodingUtils::StringFromBytes(const std::vector<uint8_t>& bytes) {
    return Foundation::StringFromBytes(bytes);
}

std::string EncodingUtils::StringToBase64(std::string_view text) { return Foundation::StringToBase64(text); }

std::string EncodingUtils::DecodeStringFromBase64(std::string_view base64) {
    return StringFromBytes(Foundation::BytesFromBase64(base64));
}

std::string DescribeException(std::exception_ptr error) {
    try {
        // Rethrowing is the way to reach the object behind the pointer; the pointer must not be
        // null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void FileUtils::MarkAsNotBackupFile(const std::string&) {}

bool FileUtils::IsSafeFileName(std::string_view name) {
    // The lone dot needs its own test because the character check below accepts it. Two dots in a
    // row are refused anywhere, so "a..b" fails too.
    if (name.empty() || name.size() > 255 || name == "." || name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        // Spelled-out ranges don't depend on the locale, and they refuse every byte of a non-ASCII
        // UTF-8 character.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace Quillfern::AdSystem::Utils
