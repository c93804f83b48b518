#include "foundation/files/HashUtils.h"

#include <algorithm>
#include <array>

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
    uint32_t crc = 0xFFFFFFFFu;
    // ASCII text (most documents) is its own code units: no conversion needed.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        for (auto it = text.rbegin(); it != text.rend(); ++it) {
            crc = Updc32(0, crc);
            crc = Updc32(static_cast<uint8_t>(*it), crc);
        }
        return crc ^ 0xFFFFFFFFu;
    }
    const std::u16string units = Utf16::FromUtf8(text);
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        crc = Updc32(static_cast<uint8_t>(*it >> 8), crc);
        crc = Updc32(static_cast<uint8_t>(*it & 0xFFu), crc);
    }
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace QF::Utils
