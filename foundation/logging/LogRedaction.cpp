#include "foundation/logging/LogRedaction.h"

#include <array>

namespace QF::Utils::Logger {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace

bool LogRedaction::IsSensitiveName(std::string_view name) {
    static constexpr std::array<std::string_view, 14> Words = {
        "authorization", "cookie",  "token",     "secret",  "password",  "passwd", "pwd",
        "apikey",        "api_key", "api-key",   "session", "signature", "credential", "private"};
    const std::string lower = Lower(name);
    if (lower == "key" || lower.ends_with("_key") || lower.ends_with("-key")) return true;
    for (std::string_view word : Words)
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

std::string LogRedaction::RedactIfSensitive(std::string_view name, std::string_view value) {
    return IsSensitiveName(name) ? Redact(value) : std::string(value);
}

std::string LogRedaction::RedactUrl(std::string_view url) {
    std::string out;
    // User information: "scheme://user:pass@host".
    const size_t scheme = url.find("://");
    size_t rest = 0;
    if (scheme != std::string_view::npos) {
        const size_t authorityStart = scheme + 3;
        const size_t authorityEnd = std::min(url.find_first_of("/?#", authorityStart), url.size());
        const size_t at = url.substr(authorityStart, authorityEnd - authorityStart).rfind('@');
        out.append(url.substr(0, authorityStart));
        if (at != std::string_view::npos) {
            out.append(Mask).append("@");
            rest = authorityStart + at + 1;
        } else {
            rest = authorityStart;
        }
    }
    const size_t query = url.find('?', rest);
    if (query == std::string_view::npos) return out.append(url.substr(rest));
    out.append(url.substr(rest, query + 1 - rest));
    const size_t fragment = std::min(url.find('#', query), url.size());
    std::string_view parameters = url.substr(query + 1, fragment - query - 1);
    for (size_t start = 0;;) {
        const size_t amp = parameters.find('&', start);
        const std::string_view pair = parameters.substr(start, amp == std::string_view::npos ? amp : amp - start);
        if (start > 0) out += '&';
        const size_t equals = pair.find('=');
        if (equals != std::string_view::npos && IsSensitiveName(pair.substr(0, equals)))
            out.append(pair.substr(0, equals + 1)).append(Redact(pair.substr(equals + 1)));
        else
            out.append(pair);
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    return out.append(url.substr(fragment));
}

}  // namespace QF::Utils::Logger
