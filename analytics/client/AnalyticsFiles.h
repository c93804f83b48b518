#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace QF::Analytics {

// File reads and writes of the analytics library. Failures throw
// std::runtime_error with the path in the message.
class AnalyticsFiles {
public:
    // The whole text; throws when the file is larger than maxBytes.
    static std::string ReadText(const std::filesystem::path& file, std::size_t maxBytes);
    // Writes a sibling temporary file and renames it over the target, so a
    // crash leaves the old content or the new one, never half of it. A
    // replaced file keeps its modification time: that time orders the event
    // files by their first write.
    static void WriteText(const std::filesystem::path& file, const std::string& text);
    // The time the file was first written (its modification time, which
    // WriteText keeps when it replaces the file).
    static std::filesystem::file_time_type FirstWritten(const std::filesystem::path& file, std::error_code& error);
};

}  // namespace QF::Analytics
