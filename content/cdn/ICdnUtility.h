#pragma once

#include <string>
#include <vector>

namespace QF::CDN {

// What downloads ask of the CDN configuration.
class ICdnUtility {
public:
    virtual ~ICdnUtility() = default;
    // Entry `index` of the current base CDN list; the empty text out of range.
    virtual std::string GetBaseCdn(int index) const = 0;
    // The absolute URL of a CDN-relative path on a base CDN, built once per pair.
    virtual std::string GetUrlFromCache(const std::string& baseCdn, const std::string& relativeUrl) = 0;
    // Entry `index` of a caller's own CDN list; the empty text out of range.
    virtual std::string GetCustomCdn(int index, const std::vector<std::string>& cdnArray) const = 0;
};

}  // namespace QF::CDN
