/*
 * Creates random ids and converts ids to and from text. Bytes are kept in the order their digits
 * are written, so parsing and printing mirror each other.
 */
#include "analytics/client/Guid.h"

#include <cctype>
#include <charconv>
#include <mutex>
#include <random>

namespace QF::Analytics {

namespace {

// The returned Guid only signals success; the result is in bytes, which may be partly filled on
// failure.
std::optional<Guid> ParseDigits(std::string_view hex, std::array<uint8_t, 16>& bytes) {
    if (hex.size() != 32) return std::nullopt;
    for (std::size_t i = 0; i < 16; ++i) {
        const char* first = hex.data() + 2 * i;
        // Both digits are checked first because from_chars would accept "4g" as 4.
        if (!std::isxdigit(static_cast<unsigned char>(first[0])) || !std::isxdigit(static_cast<unsigned char>(first[1])))
            return std::nullopt;
        std::from_chars(first, first + 2, bytes[i], 16);
    }
    return Guid();
}

}  // namespace

Guid Guid::NewGuid() {
    // Version 4: random but for the version and variant bits.
    static std::mutex mutex;
    static std::mt19937_64 random{std::random_device{}()};
    Guid id;
    {
        // The generator is shared by all threads, and drawing from it changes its state.
        std::lock_guard lock(mutex);
        for (std::size_t i = 0; i < 16; i += 8) {
            uint64_t value = random();
            for (std::size_t j = 0; j < 8; ++j) id._bytes[i + j] = static_cast<uint8_t>(value >> (8 * j));
        }
    }
    // For example, 0xab becomes 0x4b here, and 0xff in byte 8 becomes 0xbf.
    id._bytes[6] = static_cast<uint8_t>((id._bytes[6] & 0x0f) | 0x40);
    id._bytes[8] = static_cast<uint8_t>((id._bytes[8] & 0x3f) | 0x80);
    return id;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    // Mismatched brackets stay at 38 characters and are refused below.
    if (text.size() == 38 && ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
        text = text.substr(1, 36);
    std::string hex;
    if (text.size() == 36) {
        for (std::size_t i = 0; i < 36; ++i) {
            bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            // Refuses both a missing dash and a misplaced one.
            if (dash != (text[i] == '-')) return std::nullopt;
            if (!dash) hex.push_back(text[i]);
        }
    } else if (text.size() == 32) {
        hex = text;
    } else {
        return std::nullopt;
    }
    Guid id;
    if (!ParseDigits(hex, id._bytes)) return std::nullopt;
    return id;
}

std::string Guid::ToString() const {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < 16; ++i) {
        // Dashes before these bytes land at text positions 8, 13, 18 and 23, where Parse expects
        // them.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(digits[_bytes[i] >> 4]);
        text.push_back(digits[_bytes[i] & 0x0f]);
    }
    return text;
}

}  // namespace QF::Analytics
