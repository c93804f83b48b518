#include "foundation/files/HashUtils.h"

#include <algorithm>
#include <array>

#include <zlib.h>

#include "foundation/util/Utf16.h"

namespace QF::Utils {
namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// Built at compile time, so it is read-only from the start and safe on every thread.
constexpr std::array<uint32_t, 256> Crc32Table = MakeTable();
static_assert(Crc32Table[1] == 0x77073096u);

}  // namespace

uint32_t HashUtils::Updc32(uint8_t octet, uint32_t crc) { return Crc32Table[(octet ^ crc) & 0xFFu] ^ (crc >> 8); }

uint32_t HashUtils::Crc32String(std::string_view text) {
    // The bytes go to zlib's CRC (several bytes a step) in chunks: the same
    // value as Updc32 byte by byte, an order of magnitude faster.
    std::array<unsigned char, 32 * 1024> chunk;
    size_t used = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto put = [&](uint8_t high, uint8_t low) {
        chunk[used++] = high;
        chunk[used++] = low;
        if (used == chunk.size()) {
            crc = crc32(crc, chunk.data(), static_cast<uInt>(used));
            used = 0;
        }
    };
    // ASCII text (most documents) is its own code units: no conversion needed.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        for (auto it = text.rbegin(); it != text.rend(); ++it) put(0, static_cast<uint8_t>(*it));
    } else {
        const std::u16string units = Utf16::FromUtf8(text);
        for (auto it = units.rbegin(); it != units.rend(); ++it)
            put(static_cast<uint8_t>(*it >> 8), static_cast<uint8_t>(*it & 0xFFu));
    }
    return static_cast<uint32_t>(crc32(crc, chunk.data(), static_cast<uInt>(used)));
}

}  // namespace QF::Utils
