#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/engine/CustomResult.h"
#include "foundation/util/WrapperException.h"

namespace QF::Utils::Encoding {

// A decoded text, or the error that prevented it (then Value() is empty).
class EncodingResult : public QF::Utils::CustomResult {
public:
    static EncodingResult Encoded(std::string value) { return EncodingResult(true, nullptr, std::move(value)); }
    static EncodingResult Failed(std::exception_ptr exception) { return EncodingResult(false, std::move(exception), {}); }
    const std::string& Value() const { return _value; }
    // The value itself, moved out (a decoded document is not copied again).
    std::string TakeValue() { return std::move(_value); }

private:
    EncodingResult(bool success, std::exception_ptr exception, std::string value)
        : CustomResult(success, std::move(exception)), _value(std::move(value)) {}
    std::string _value;
};

// Text that was expected to be Base64 and is not. The decoder's error is part of
// the message, not an inner exception.
class MalformedBase64Exception : public QF::Utils::Exceptions::WrapperException {
public:
    MalformedBase64Exception(const std::string& path, int64_t position, const std::string& excerpt,
                             const std::string& decoderError);
};

// Raised by the decoder for text that is no Base64.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// UTF-8 and standard Base64 (RFC 4648, "=" padding, no line breaks).
class EncodingUtils {
public:
    static std::vector<uint8_t> StringToBytes(std::string_view text);
    // Bytes that are no valid UTF-8 become U+FFFD.
    static std::string StringFromBytes(const std::vector<uint8_t>& bytes);
    static std::string StringToBase64(std::string_view text);
    static std::string BytesToBase64(const uint8_t* data, size_t size);
    // Throws FormatException. Blanks and line breaks between the characters are skipped.
    static std::vector<uint8_t> BytesFromBase64(std::string_view base64);
    static EncodingResult TryToDecodeStringFromBase64(std::string_view base64);
    static std::string SafeDecodeStringFromBase64(std::string_view base64, const std::string& def);
    // Index (in UTF-16 code units) of the first character that is no Base64 character,
    // up to two trailing "=" aside; 0 for "" or only padding; -1 when all are valid.
    static int32_t GetInvalidBase64CharIndex(std::string_view value);
    static bool IsValidBase64Char(char16_t value);
};

}  // namespace QF::Utils::Encoding
