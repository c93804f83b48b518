#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/cdn/CdnSettings.h"
#include "content/cdn/ICdnUtility.h"
#include "content/cdn/UrlCache.h"

namespace QF::CDN {

// The base CDNs of the current mode and the absolute URLs of CDN-relative paths.
// Changing a mode through the utility also forgets every URL built so far.
template <typename TMode>
class CdnUtility : public ICdnUtility {
public:
    explicit CdnUtility(std::shared_ptr<CdnSettings<TMode>> settings) : _settings(std::move(settings)) {}

    std::string GetBaseCdn(int index) const override { return GetCustomCdn(index, _settings->BaseCdns()); }

    std::string GetCustomCdn(int index, const std::vector<std::string>& cdnArray) const override {
        return index >= 0 && static_cast<size_t>(index) < cdnArray.size() ? cdnArray[static_cast<size_t>(index)] : std::string();
    }

    std::string GetUrlFromCache(const std::string& baseCdn, const std::string& relativeUrl) override {
        return _cache.GetUrl(baseCdn, relativeUrl);
    }

    // The absolute URL on the base CDN at the index; the empty text past the list.
    std::string GetUrlAtBaseCdn(int baseCdnIndex, const std::string& relativeUrl) {
        const std::string baseCdn = GetBaseCdn(baseCdnIndex);
        return baseCdn.empty() ? std::string() : _cache.GetUrl(baseCdn, relativeUrl);
    }

    void ChangeMode(TMode mode) {
        _settings->SetCurrentMode(mode);
        _cache.Clear();
    }
    void ChangeBundlesMode(TMode mode) {
        _settings->SetCurrentBundlesMode(mode);
        _cache.Clear();
    }
    void ChangeConfigsMode(TMode mode) {
        _settings->SetCurrentConfigsMode(mode);
        _cache.Clear();
    }
    // The URL cache stays as it is.
    void ChangeEnableCdnConfigs(bool enable) { _settings->SetCdnConfigsLoadIsActive(enable); }

    const std::shared_ptr<CdnSettings<TMode>>& Settings() const { return _settings; }

private:
    std::shared_ptr<CdnSettings<TMode>> _settings;
    UrlCache _cache;
};

}  // namespace QF::CDN
