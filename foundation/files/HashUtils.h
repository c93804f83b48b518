#pragma once

#include <cstdint>
#include <string_view>

namespace QF::Utils {

// CRC-32 (reflected polynomial 0xEDB88320) of texts as the document files keep it.
class HashUtils {
public:
    // Over the UTF-16 code units of the text from the last to the first, high byte
    // before low byte: the standard CRC-32 of the reversed UTF-16BE bytes. 0 for "".
    static uint32_t Crc32String(std::string_view text);
    // The next CRC value for one byte.
    static uint32_t Updc32(uint8_t octet, uint32_t crc);
};

}  // namespace QF::Utils
