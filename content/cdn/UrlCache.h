#pragma once

#include <string>
#include <unordered_map>

namespace QF::CDN {

// Absolute URLs of CDN-relative paths, built once per base CDN and path.
class UrlCache {
public:
    // baseCdn + "/" + relativeUrl, joined as they are (nothing trimmed or added);
    // the empty text when either part is empty.
    std::string GetUrl(const std::string& baseCdn, const std::string& relativeUrl);
    // The cached URL, or the empty text when the pair has none.
    std::string TryGet(const std::string& baseCdn, const std::string& relativeUrl) const;
    static std::string Create(const std::string& baseCdn, const std::string& relativeUrl);
    void Store(const std::string& baseCdn, const std::string& relativeUrl, std::string value);
    void Clear() { _values.clear(); }

private:
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> _values;
};

}  // namespace QF::CDN
