/*
 * Converts between bytes, text and Base64, and finds the character that spoils a Base64 text. One
 * alphabet string drives the encoder and, through a table built at compile time, the decoder. The
 * throwing decoder does the work; the Try form turns its exception into a failed result, and the
 * Safe form turns that into a default.
 */
#include "foundation/files/EncodingUtils.h"

#include <array>

#include "foundation/util/CompositeFormat.h"
#include "foundation/util/Utf16.h"

namespace QF::Utils::Encoding {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps each alphabet character to its value, 'A' to 0 and '/' to 63, and the rest to -1. '=' is
// among the rest, so padding in a wrong place is refused as a bad character.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(Alphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr std::array<int8_t, 256> DecodeTable = MakeDecodeTable();

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

MalformedBase64Exception::MalformedBase64Exception(const std::string& path, int64_t position,
                                                   const std::string& excerpt, const std::string& decoderError)
    : WrapperException(QF::Utils::Format("Invalid base64 string at {0} {1} in '{2}', exception: {3}", position,
                                         excerpt, path, decoderError)) {}

std::vector<uint8_t> EncodingUtils::StringToBytes(std::string_view text) { return {text.begin(), text.end()}; }

std::string EncodingUtils::StringFromBytes(const std::vector<uint8_t>& bytes) {
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The trip through UTF-16 is what replaces invalid bytes.
    return Utf16::ToUtf8(Utf16::FromUtf8(raw));
}

std::string EncodingUtils::BytesToBase64(const uint8_t* data, size_t size) {
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        // Three bytes make 24 bits, read as four 6-bit values: "Man" is 0x4D616E, giving 19, 22, 5
        // and 46, and so "TWFu".
        const uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        out.push_back(Alphabet[(v >> 18) & 63]);
        out.push_back(Alphabet[(v >> 12) & 63]);
        out.push_back(Alphabet[(v >> 6) & 63]);
        out.push_back(Alphabet[v & 63]);
    }
    if (const size_t rest = size - i; rest > 0) {
        // The missing bytes count as zero bits: "M" alone gives 19 and 16, so "TQ==", while two
        // bytes need one '='.
        const uint32_t v = (uint32_t{data[i]} << 16) | (rest == 2 ? uint32_t{data[i + 1]} << 8 : 0u);
        out.push_back(Alphabet[(v >> 18) & 63]);
        out.push_back(Alphabet[(v >> 12) & 63]);
        out.push_back(rest == 2 ? Alphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string EncodingUtils::StringToBase64(std::string_view text) {
    return BytesToBase64(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::vector<uint8_t> EncodingUtils::BytesFromBase64(std::string_view base64) {
    std::string compact;
    compact.reserve(base64.size());
    for (char c : base64)
        if (!IsBlank(c)) compact.push_back(c);
    if (compact.size() % 4 != 0)
        throw FormatException(
            "The input is not a valid Base-64 string as it is not a multiple of 4 characters long.");
    // At most two '=' are taken as padding; a third stays in the loop's range and is refused
    // there.
    size_t padding = 0;
    while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=') ++padding;
    std::vector<uint8_t> out;
    out.reserve(compact.size() / 4 * 3);
    uint32_t buffer = 0;
    int bits = 0;
    for (size_t i = 0; i + padding < compact.size(); ++i) {
        const int8_t v = DecodeTable[static_cast<unsigned char>(compact[i])];
        if (v < 0)
            throw FormatException(
                "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two "
                "padding characters, or an illegal character among the padding characters.");
        // Bits already written shift off the top unused. For "TQ==" the values 19 and 16 make 1232
        // with 12 bits; 1232 >> 4 is 77, "M", and the 4 bits left over are dropped.
        buffer = (buffer << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFFu));
        }
    }
    return out;
}

EncodingResult EncodingUtils::TryToDecodeStringFromBase64(std::string_view base64) {
    try {
        return EncodingResult::Encoded(StringFromBytes(BytesFromBase64(base64)));
    } catch (...) {
        return EncodingResult::Failed(std::current_exception());
    }
}

std::string EncodingUtils::SafeDecodeStringFromBase64(std::string_view base64, const std::string& def) {
    auto result = TryToDecodeStringFromBase64(base64);
    return result.Success() ? result.Value() : def;
}

bool EncodingUtils::IsValidBase64Char(char16_t value) {
    return (value >= u'A' && value <= u'Z') || (value >= u'a' && value <= u'z') || (value >= u'0' && value <= u'9') ||
           value == u'+' || value == u'/';
}

int32_t EncodingUtils::GetInvalidBase64CharIndex(std::string_view value) {
    if (value.empty()) return 0;
    const std::u16string units = Utf16::FromUtf8(value);
    int64_t last = static_cast<int64_t>(units.size()) - 1;
    for (int skipped = 0; skipped < 2 && last >= 0 && units[static_cast<size_t>(last)] == u'='; ++skipped) --last;
    if (last < 0) return 0;
    // Blanks are reported here, although the decoder skips them. For "ab=c" nothing is trailing
    // padding, so the '=' at 2 is returned.
    for (int64_t i = 0; i <= last; ++i)
        if (!IsValidBase64Char(units[static_cast<size_t>(i)])) return static_cast<int32_t>(i);
    return -1;
}

}  // namespace QF::Utils::Encoding
