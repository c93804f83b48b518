#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quillfern::VelloranAdNetwork::Internal::Utils {

// An address built from parts: the query is set without its "?".
class UriBuilder {
public:
    explicit UriBuilder(std::string base) : _base(std::move(base)) {}

    const std::string& Query() const { return _query; }
    void SetQuery(std::string query) { _query = std::move(query); }
    // The base, then "?" and the query when there is one.
    std::string ToString() const { return _query.empty() ? _base : _base + "?" + _query; }

private:
    std::string _base;
    std::string _query;
};

// Query parameters in their order; an absent value leaves its pair out.
using QueryParams = std::vector<std::pair<std::string, std::optional<std::string>>>;

class UriBuilderExtensions {
public:
    static void AddQueryParams(UriBuilder& builder, const QueryParams& params);
    // Every byte outside letters, digits and "-._~" as "%XX" (upper case).
    static std::string EscapeDataString(std::string_view text);
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Utils
