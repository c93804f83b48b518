#pragma once

// Interim forms of foundation utilities that are being written elsewhere
// (exception base, result base, text excerpts, UTF-16 view, tolerant number
// parsing). The files, JSON and web code use them through this one header so
// that switching to the finished utilities touches nothing else.

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace QF::Utils::Interim {

// Base of the framework's exceptions: a message and an optional inner exception.
class WrapperException : public std::exception {
public:
    explicit WrapperException(std::string message, std::exception_ptr inner = nullptr)
        : _message(std::move(message)), _inner(std::move(inner)) {}
    const char* what() const noexcept override { return _message.c_str(); }
    const std::string& Message() const { return _message; }
    const std::exception_ptr& InnerException() const { return _inner; }

private:
    std::string _message;
    std::exception_ptr _inner;
};

class InvalidArgumentException : public WrapperException {
public:
    InvalidArgumentException(const std::string& argumentName, const std::string& reason, const std::string& context);
    static InvalidArgumentException Null(const std::string& argumentName, const std::string& context) {
        return {argumentName, "null", context};
    }
    static InvalidArgumentException Empty(const std::string& argumentName, const std::string& context) {
        return {argumentName, "empty", context};
    }
};

// Outcome of an operation: success, or the exception that prevented it.
class CustomResult {
public:
    CustomResult(bool success, std::exception_ptr exception) : _success(success), _exception(std::move(exception)) {}
    virtual ~CustomResult() = default;
    bool Success() const { return _success; }
    const std::exception_ptr& Exception() const { return _exception; }

private:
    bool _success;
    std::exception_ptr _exception;
};

// The text of an exception for messages: what() of a std::exception, "" for none.
std::string ExceptionText(const std::exception_ptr& exception);

// UTF-8 text seen as UTF-16 code units; bytes that are no valid UTF-8 count as U+FFFD.
std::u16string ToUtf16(std::string_view utf8);
std::string FromUtf16(std::u16string_view utf16);

// Diagnostic excerpts; positions count UTF-16 code units.
struct StringFormatter {
    static std::string GetSpan(std::string_view source, int64_t unsafeStartIndex, int64_t unsafeEndIndex);
    static std::string GetPartAround(std::string_view source, int64_t centerIndex, int64_t scopeSize) {
        return GetSpan(source, centerIndex - scopeSize, centerIndex + scopeSize);
    }
    static std::string GetPartAtStart(std::string_view source, int64_t length) { return GetSpan(source, 0, length); }
    static std::string GetWriteSafeString(std::u16string_view input);
};

// Tolerant invariant-culture number parsing: blanks, signs, parentheses, thousands separators,
// decimal point and exponent.
struct ParsingExtensions {
    static bool TrySafeParseToLong(std::string_view text, int64_t& result);
    static bool TrySafeParseToInt(std::string_view text, int32_t& result);
    static bool TrySafeParseToFloat(std::string_view text, float& result);
};

}  // namespace QF::Utils::Interim
