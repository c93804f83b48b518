#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace QF::Configs::Impl {

// A ZIP archive read from memory. The archive bytes stay with the caller and
// must outlive the reader; closing releases the reader and its stream.
class DisposableZipFile {
public:
    struct Entry {
        std::string Name;  // as stored, with its folders
        bool IsFolder = false;
    };

    // Throws std::runtime_error with libzip's reason when the bytes are no archive.
    explicit DisposableZipFile(const std::vector<uint8_t>& data);
    // A temporary would die before the reader: refused at compile time.
    explicit DisposableZipFile(std::vector<uint8_t>&&) = delete;
    ~DisposableZipFile();
    DisposableZipFile(const DisposableZipFile&) = delete;
    DisposableZipFile& operator=(const DisposableZipFile&) = delete;

    // Entries in archive order.
    std::vector<Entry> Entries() const;
    // The whole content of entry `index`; throws std::runtime_error when it can't
    // be read completely, fails its checksum, or inflates beyond the pack limits
    // (an entry's own and the archive's so far).
    std::string Read(size_t index) const;

    // The entry's file name without its folders ("/" and "\\" both separate);
    // empty for a name that must not become a file (nothing left, "." or "..").
    static std::string FileNameOf(std::string_view entryName);

private:
    zip* _file = nullptr;
    mutable uint64_t _inflated = 0;
};

}  // namespace QF::Configs::Impl
