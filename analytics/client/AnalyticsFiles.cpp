#include "analytics/client/AnalyticsFiles.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/io/FileSystem.h"

namespace QF::Analytics {

namespace fs = std::filesystem;

std::string AnalyticsFiles::ReadText(const fs::path& file, std::size_t maxBytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("can't open '" + file.string() + "'");
    std::string text;
    char buffer[8192];
    while (in) {
        in.read(buffer, sizeof buffer);
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes)
            throw std::runtime_error("'" + file.string() + "' is larger than " + std::to_string(maxBytes) + " bytes");
    }
    if (in.bad()) throw std::runtime_error("can't read '" + file.string() + "'");
    return text;
}

void AnalyticsFiles::WriteText(const fs::path& file, const std::string& text) {
    // The file keeps the time it was first written (the delivery order of events).
    std::error_code error;
    const auto firstWritten = fs::last_write_time(file, error);
    const bool existed = !error;
    // Every step checked (write, flush, close, rename): a failed one leaves the file as it was.
    if (!engine::FileSystem::WriteAllTextAtomic(file, text))
        throw std::runtime_error("can't write '" + file.string() + "'");
    if (existed) fs::last_write_time(file, firstWritten, error);
}

fs::file_time_type AnalyticsFiles::FirstWritten(const fs::path& file, std::error_code& error) {
    return fs::last_write_time(file, error);
}

}  // namespace QF::Analytics
