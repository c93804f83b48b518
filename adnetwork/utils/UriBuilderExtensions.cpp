/*
 * Escapes names and values byte by byte and joins them into the query of a UriBuilder.
 */
#include "adnetwork/utils/UriBuilderExtensions.h"

namespace Quillfern::VelloranAdNetwork::Internal::Utils {

std::string UriBuilderExtensions::EscapeDataString(std::string_view text) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    // unsigned char keeps bytes above 0x7F positive for the table index: the UTF-8 bytes of "é"
    // become "%C3%A9".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += Digits[c >> 4];
            escaped += Digits[c & 0x0F];
        }
    }
    return escaped;
}

void UriBuilderExtensions::AddQueryParams(UriBuilder& builder, const QueryParams& params) {
    std::string query;
    for (const auto& [name, value] : params) {
        // An absent value differs from an empty one: a=1, b absent and c empty give "a=1&c=".
        if (!value) continue;
        if (!query.empty()) query += '&';
        query += EscapeDataString(name) + "=" + EscapeDataString(*value);
    }
    // Replaces the builder's former query, even with an empty one.
    builder.SetQuery(std::move(query));
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Utils
