#pragma once

#include <zip.h>

#include <algorithm>
#include <cstring>

namespace testzip {

// A libzip source that reads as `size` zero bytes without ever holding them:
// the body of a deflate bomb, a few hundred kilobytes once compressed.
struct Zeros {
    zip_uint64_t size;
    zip_uint64_t offset = 0;
};

inline zip_int64_t ZeroSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* zeros = static_cast<Zeros*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN: zeros->offset = 0; return 0;
        case ZIP_SOURCE_READ: {
            const zip_uint64_t count = std::min(length, zeros->size - zeros->offset);
            std::memset(data, 0, count);
            zeros->offset += count;
            return static_cast<zip_int64_t>(count);
        }
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE: return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->size = zeros->size;
            stat->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: std::memset(data, 0, 2 * sizeof(int)); return 2 * sizeof(int);
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default: return -1;
    }
}

}  // namespace testzip
