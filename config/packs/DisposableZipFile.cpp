/*
 * Opens a ZIP archive held in memory with libzip, lists its entries and inflates them into strings
 * under size limits. The constructor either leaves an open archive or throws, so the other methods
 * use the handle without a check. The position of an entry in the list from Entries is the index
 * that Read takes. Read adds what it inflates to a total kept across calls on the same reader, so
 * reading one entry twice counts it twice.
 */
#include "config/packs/DisposableZipFile.h"

#include <zip.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/io/InputLimits.h"

namespace QF::Configs::Impl {
namespace {

// Copies the message before releasing the error, because the text belongs to the error object. The
// caller must not use the error afterwards.
std::string ErrorText(zip_error_t* error) {
    std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

}  // namespace

DisposableZipFile::DisposableZipFile(const std::vector<uint8_t>& data) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, and it makes no copy of it either.
    zip_source_t* source = zip_source_buffer_create(data.data(), data.size(), 0, &error);
    if (!source) throw std::runtime_error("can't read the archive: " + ErrorText(&error));
    _file = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!_file) {
        // A failed open does not take the source over, so it has to be freed here.
        zip_source_free(source);
        throw std::runtime_error("can't open the archive: " + ErrorText(&error));
    }
    zip_error_fini(&error);
    if (const zip_int64_t count = zip_get_num_entries(_file, 0); count > engine::InputLimits::MaxArchiveEntries) {
        // No destructor runs for a constructor that throws.
        zip_discard(std::exchange(_file, nullptr));
        throw std::runtime_error("the archive holds " + std::to_string(count) + " entries, more than " +
                                 std::to_string(engine::InputLimits::MaxArchiveEntries));
    }
}

DisposableZipFile::~DisposableZipFile() {
    // The archive owns its source once opened: discarding it frees both.
    if (_file) zip_discard(_file);
}

std::vector<DisposableZipFile::Entry> DisposableZipFile::Entries() const {
    std::vector<Entry> entries;
    const zip_int64_t count = zip_get_num_entries(_file, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(_file, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!name) throw std::runtime_error(std::string("can't read an entry name: ") + zip_strerror(_file));
        std::string text = name;
        // Only a trailing separator marks a folder: "a/b/" is one, "a/b" is not.
        const bool folder = !text.empty() && (text.back() == '/' || text.back() == '\\');
        entries.push_back({std::move(text), folder});
    }
    return entries;
}

std::string DisposableZipFile::Read(size_t index) const {
    using engine::InputLimits;
    zip_stat_t stat;
    if (zip_stat_index(_file, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        throw std::runtime_error(std::string("can't read an entry: ") + zip_strerror(_file));
    const std::string name = stat.name ? stat.name : "";
    const auto tooBig = [&name](uint64_t limit, const char* what) {
        return std::runtime_error("can't read entry '" + name + "': " + what + " inflates to more than " +
                                  std::to_string(limit >> 20) + " MiB");
    };
    // The declared size is the sender's word: it refuses early, and only hints
    // how much to reserve. The limits are counted while inflating.
    if (stat.size > InputLimits::MaxPackEntryBytes) throw tooBig(InputLimits::MaxPackEntryBytes, "it");
    zip_file_t* entry = zip_fopen_index(_file, index, 0);
    if (!entry) throw std::runtime_error(std::string("can't open an entry: ") + zip_strerror(_file));
    std::string content;
    content.reserve(static_cast<size_t>(stat.size));
    char buffer[64 * 1024];
    zip_int64_t got = 0;
    while ((got = zip_fread(entry, buffer, sizeof buffer)) > 0) {
        const auto count = static_cast<uint64_t>(got);
        // Written as subtractions so that the unsigned sums cannot wrap. Neither difference drops
        // below zero, because both totals grow only by chunks that passed this test. With a limit
        // of 100 and 90 bytes held, a chunk of 20 is refused since 20 > 10.
        if (count > InputLimits::MaxPackEntryBytes - content.size() || count > InputLimits::MaxPackBytes - _inflated) {
            zip_fclose(entry);
            throw content.size() + count > InputLimits::MaxPackEntryBytes ? tooBig(InputLimits::MaxPackEntryBytes, "it")
                                                                         : tooBig(InputLimits::MaxPackBytes, "the archive");
        }
        content.append(buffer, static_cast<size_t>(count));
        _inflated += count;
    }
    // A damaged entry shows when reading on to its end (a checksum error or missing data).
    std::string error = got < 0 ? zip_file_strerror(entry) : "";
    // The entry is closed even after a read error; the closing code becomes the message only when
    // reading reported none.
    if (const int closed = zip_fclose(entry); closed != 0 && error.empty()) {
        zip_error_t code;
        zip_error_init_with_code(&code, closed);
        error = ErrorText(&code);
    }
    if (error.empty() && content.size() != stat.size) error = "it is shorter or longer than its header says";
    if (!error.empty()) throw std::runtime_error("can't read entry '" + name + "': " + error);
    return content;
}

std::string DisposableZipFile::FileNameOf(std::string_view entryName) {
    const size_t slash = entryName.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? entryName : entryName.substr(slash + 1);
    // "packs/a.xml" gives "a.xml", while "packs/" and "packs/.." give an empty name. A name with a
    // zero byte is refused because C file functions would cut it short there.
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string_view::npos) return {};
    return std::string(name);
}

}  // namespace QF::Configs::Impl
