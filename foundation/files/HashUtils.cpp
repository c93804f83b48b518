#include "foundation/files/HashUtils.h"

#include <algorithm>
#include <array>
#include <string>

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

// The checksum runs over the text's UTF-16 code units from the last to the
// first, each high byte first: those bytes are laid out once and handed to
// zlib's table-driven CRC-32, which gives the same value as the byte loop.
uint32_t HashUtils::Crc32String(std::string_view text) {
    std::string bytes;
    // ASCII text (most documents) is its own code units: no conversion needed.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        bytes.resize(text.size() * 2);
        char* out = bytes.data();
        for (auto it = text.rbegin(); it != text.rend(); ++it) {
            *out++ = 0;
            *out++ = *it;
        }
    } else {
        const std::u16string units = Utf16::FromUtf8(text);
        bytes.resize(units.size() * 2);
        char* out = bytes.data();
        for (auto it = units.rbegin(); it != units.rend(); ++it) {
            *out++ = static_cast<char>(*it >> 8);
            *out++ = static_cast<char>(*it & 0xFFu);
        }
    }
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
    for (size_t left = bytes.size(); left > 0;) {
        const uInt step = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
        crc = crc32(crc, data, step);
        data += step;
        left -= step;
    }
    return static_cast<uint32_t>(crc);
}

}  // namespace QF::Utils
