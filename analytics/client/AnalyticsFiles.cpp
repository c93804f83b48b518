#include "analytics/client/AnalyticsFiles.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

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
    fs::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("can't create '" + temporary.string() + "'");
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            throw std::runtime_error("can't write '" + temporary.string() + "'");
        }
    }
    std::error_code error;
    auto firstWritten = fs::last_write_time(file, error);
    if (!error) fs::last_write_time(temporary, firstWritten, error);
    fs::rename(temporary, file, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw std::runtime_error("can't replace '" + file.string() + "': " + error.message());
    }
}

}  // namespace QF::Analytics
