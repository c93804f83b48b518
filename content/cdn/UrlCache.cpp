/*
 * Joins a base CDN and a relative path into one URL and keeps the result in a two-level map, base
 * first, then path.
 */
#include "content/cdn/UrlCache.h"

namespace QF::CDN {

std::string UrlCache::GetUrl(const std::string& baseCdn, const std::string& relativeUrl) {
    if (baseCdn.empty() || relativeUrl.empty()) return {};
    // The empty text can mark a miss because a built URL holds at least the slash; a pair stored
    // as empty would be built again.
    if (std::string cached = TryGet(baseCdn, relativeUrl); !cached.empty()) return cached;
    std::string url = Create(baseCdn, relativeUrl);
    Store(baseCdn, relativeUrl, url);
    return url;
}

std::string UrlCache::TryGet(const std::string& baseCdn, const std::string& relativeUrl) const {
    auto base = _values.find(baseCdn);
    if (base == _values.end()) return {};
    auto url = base->second.find(relativeUrl);
    return url == base->second.end() ? std::string() : url->second;
}

std::string UrlCache::Create(const std::string& baseCdn, const std::string& relativeUrl) {
    return baseCdn + "/" + relativeUrl;
}

void UrlCache::Store(const std::string& baseCdn, const std::string& relativeUrl, std::string value) {
    _values[baseCdn][relativeUrl] = std::move(value);
}

}  // namespace QF::CDN
