#include "config/packs/DisposableZipFile.h"

#include <zip.h>

#include <algorithm>
#include <stdexcept>

#include "config/packs/ConfigPackLimits.h"

namespace QF::Configs::Impl {
namespace {

std::string ErrorText(zip_error_t* error) {
    std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

}  // namespace

DisposableZipFile::DisposableZipFile(const std::vector<uint8_t>& data) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data.data(), data.size(), 0, &error);
    if (!source) throw std::runtime_error("can't read the archive: " + ErrorText(&error));
    _file = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!_file) {
        zip_source_free(source);
        throw std::runtime_error("can't open the archive: " + ErrorText(&error));
    }
    zip_error_fini(&error);
}

DisposableZipFile::~DisposableZipFile() {
    // The archive owns its source once opened: discarding it frees both.
    if (_file) zip_discard(_file);
}

std::vector<DisposableZipFile::Entry> DisposableZipFile::Entries() const {
    std::vector<Entry> entries;
    const zip_int64_t count = zip_get_num_entries(_file, 0);
    if (count < 0 || static_cast<uint64_t>(count) > ConfigPackLimits::MaxEntries)
        throw std::runtime_error("the archive holds " + std::to_string(count) + " entries, more than the limit of " +
                                 std::to_string(ConfigPackLimits::MaxEntries));
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(_file, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!name) throw std::runtime_error(std::string("can't read an entry name: ") + zip_strerror(_file));
        std::string text = name;
        const bool folder = !text.empty() && (text.back() == '/' || text.back() == '\\');
        entries.push_back({std::move(text), folder});
    }
    return entries;
}

std::string DisposableZipFile::Read(size_t index) {
    zip_stat_t stat;
    if (zip_stat_index(_file, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        throw std::runtime_error(std::string("can't read an entry: ") + zip_strerror(_file));
    const std::string name = stat.name ? stat.name : "";
    // The declared size is only a hint: the limits are checked on what inflates.
    if (stat.size > ConfigPackLimits::MaxEntryBytes)
        throw std::runtime_error("entry '" + name + "' declares " + std::to_string(stat.size) +
                                 " bytes, more than the limit of " + std::to_string(ConfigPackLimits::MaxEntryBytes));
    zip_file_t* entry = zip_fopen_index(_file, index, 0);
    if (!entry) throw std::runtime_error(std::string("can't open an entry: ") + zip_strerror(_file));
    std::string content;
    content.reserve(static_cast<size_t>(std::min<zip_uint64_t>(stat.size, ReadChunk)));
    bool overLimit = false;
    zip_int64_t got = 0;
    char chunk[ReadChunk];
    while ((got = zip_fread(entry, chunk, sizeof chunk)) > 0) {
        if (content.size() + static_cast<size_t>(got) > ConfigPackLimits::MaxEntryBytes ||
            _inflated + static_cast<uint64_t>(got) > ConfigPackLimits::MaxArchiveBytes) {
            overLimit = true;
            break;
        }
        content.append(chunk, static_cast<size_t>(got));
        _inflated += static_cast<uint64_t>(got);
    }
    // A damaged entry shows when reading on to its end (a checksum error or missing data).
    const std::string error = zip_file_strerror(entry);
    zip_fclose(entry);
    if (overLimit)
        throw std::runtime_error("entry '" + name + "' inflates beyond the limit of " +
                                 std::to_string(ConfigPackLimits::MaxEntryBytes) + " bytes per entry and " +
                                 std::to_string(ConfigPackLimits::MaxArchiveBytes) + " per archive");
    if (got < 0 || content.size() != stat.size) throw std::runtime_error("can't read entry '" + name + "': " + error);
    return content;
}

std::string DisposableZipFile::FileNameOf(std::string_view entryName) {
    const size_t slash = entryName.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? entryName : entryName.substr(slash + 1);
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string_view::npos) return {};
    return std::string(name);
}

}  // namespace QF::Configs::Impl
