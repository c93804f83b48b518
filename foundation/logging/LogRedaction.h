#pragma once

#include <string>
#include <string_view>

namespace QF::Utils::Logger {

// Keeps secrets out of log lines: tokens, passwords, keys and session ids
// that travel in headers, query strings or bodies.
class LogRedaction {
public:
    static constexpr const char* Mask = "<redacted>";

    // The text that stands in a log line for a secret value.
    static std::string Redact(std::string_view value) { return value.empty() ? std::string() : Mask; }
    // Whether a header, parameter or field name usually carries a secret
    // ("Authorization", "Cookie", "api_key", "X-Auth-Token", "password", ...).
    static bool IsSensitiveName(std::string_view name);
    // The value itself, or the mask when the name is sensitive.
    static std::string RedactIfSensitive(std::string_view name, std::string_view value);
    // The address with the user information and the values of sensitive
    // query parameters masked: "https://h/p?token=<redacted>&page=2".
    static std::string RedactUrl(std::string_view url);
};

}  // namespace QF::Utils::Logger
