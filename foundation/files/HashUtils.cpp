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

// The bytes of the units, last unit first and high byte first, go to zlib's
// CRC in blocks: the value Updc32 gives byte by byte, several times faster.
template <typename Unit>
uint32_t CrcOfReversedUnits(const Unit* units, size_t count) {
    std::array<unsigned char, 32 * 1024> block;
    uLong crc = crc32(0L, Z_NULL, 0);
    while (count > 0) {
        const size_t n = std::min(count, block.size() / 2);
        for (size_t i = 0; i < n; ++i) {
            const auto unit = static_cast<uint16_t>(units[count - 1 - i]);
            block[2 * i] = static_cast<unsigned char>(unit >> 8);
            block[2 * i + 1] = static_cast<unsigned char>(unit & 0xFFu);
        }
        crc = crc32(crc, block.data(), static_cast<uInt>(2 * n));
        count -= n;
    }
    return static_cast<uint32_t>(crc);
}

}  // namespace

uint32_t HashUtils::Updc32(uint8_t octet, uint32_t crc) { return Crc32Table[(octet ^ crc) & 0xFFu] ^ (crc >> 8); }

uint32_t HashUtils::Crc32String(std::string_view text) {
    // ASCII text (most documents) is its own code units: no conversion needed.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return CrcOfReversedUnits(text.data(), text.size());
    const std::u16string units = Utf16::FromUtf8(text);
    return CrcOfReversedUnits(units.data(), units.size());
}

}  // namespace QF::Utils
