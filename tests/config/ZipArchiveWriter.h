#pragma once

#include <zip.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace packtest {

// A ZIP archive in memory whose entries `fill` adds through libzip.
inline std::string MakeZipWith(const std::function<void(zip_t*)>& fill) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("can't make an archive");
    fill(archive);
    zip_close(archive);
    std::string bytes;
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(zip_source_tell(buffer)));
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    return bytes;
}

// A ZIP archive in memory (the pack tests' and the benchmark's fixtures); a
// name ending in "/" is a folder.
inline std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    return MakeZipWith([&entries](zip_t* archive) {
        for (const auto& [name, content] : entries) {
            if (!name.empty() && name.back() == '/') {
                zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
                continue;
            }
            zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
            zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        }
    });
}

}  // namespace packtest
