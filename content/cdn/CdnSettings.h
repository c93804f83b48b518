#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/files/IDeviceStorage.h"
#include "foundation/util/ProjectContextResolver.h"

namespace QF::CDN {

// The base CDN lists per CDN mode and the current mode of three kinds of
// download (general, bundles, configurations). A base CDN is a scheme and host
// without a trailing slash; entry 0 of a list is the primary host, the rest its
// fallbacks. A mode chosen by a tester is kept in device storage, but only while
// mode changes are enabled; otherwise every kind keeps the initial mode. Main thread.
template <typename TMode>
class CdnSettings {
public:
    static constexpr const char* PrefsKey = "cdn_mode";
    static constexpr const char* PrefsKeyBundles = "cdn_mode_bundles";
    static constexpr const char* PrefsKeyConfigs = "cdn_mode_configs";
    static constexpr const char* PrefsDisableCdnConfigs = "cdn_configs_disable";

    // Modes with their base CDN lists, in the table's own order.
    using CdnTable = std::vector<std::pair<TMode, std::vector<std::string>>>;
    using TableFunction = std::function<CdnTable()>;
    // Gives the fallback for a text it does not know.
    using ModeParse = std::function<TMode(const std::string& text, TMode fallback)>;
    using ModeToString = std::function<std::string(TMode)>;

    CdnSettings(CdnTable baseCdnByType, TMode initialMode, bool isChangeEnabled, ModeParse modeParse,
                ModeToString modeToString)
        : _baseCdnsByTypeByReference(std::move(baseCdnByType)),
          _initialMode(initialMode),
          _isChangeEnabled(isChangeEnabled),
          _modeParse(std::move(modeParse)),
          _modeToString(std::move(modeToString)) {
        PostConstruct();
    }
    // The table is asked anew at every read, so a table that changes is seen at once.
    CdnSettings(TableFunction baseCdnByType, TMode initialMode, bool isChangeEnabled, ModeParse modeParse,
                ModeToString modeToString)
        : _baseCdnsByTypeByMethod(std::move(baseCdnByType)),
          _initialMode(initialMode),
          _isChangeEnabled(isChangeEnabled),
          _modeParse(std::move(modeParse)),
          _modeToString(std::move(modeToString)) {
        PostConstruct();
    }

    TMode CurrentMode() const { return _general.mode; }
    void SetCurrentMode(TMode mode) { Change(_general, mode); }
    TMode CurrentBundlesMode() const { return _bundles.mode; }
    void SetCurrentBundlesMode(TMode mode) { Change(_bundles, mode); }
    TMode CurrentConfigsMode() const { return _configs.mode; }
    void SetCurrentConfigsMode(TMode mode) { Change(_configs, mode); }

    CdnTable BaseCdnsByType() const { return _baseCdnsByTypeByMethod ? _baseCdnsByTypeByMethod() : _baseCdnsByTypeByReference; }

    std::vector<std::string> BaseCdns() const { return BaseList(_general); }
    std::vector<std::string> BaseBundlesCdns() const { return BaseList(_bundles); }
    std::vector<std::string> BaseConfigsCdns() const { return BaseList(_configs); }
    // The primary base CDN; the empty text when the list is empty.
    std::string OriginCdn() const {
        const auto cdns = BaseCdns();
        return cdns.empty() ? std::string() : cdns.front();
    }

    // The modes a tester could switch to. All three give the same list object,
    // refilled by each call.
    const std::vector<TMode>& AvailableModes() { return FillAvailable(_general); }
    const std::vector<TMode>& AvailableBundlesModes() { return FillAvailable(_bundles); }
    const std::vector<TMode>& AvailableConfigsModes() { return FillAvailable(_configs); }

    // True exactly when "cdn_configs_disable" holds true (whatever its name says).
    bool CdnConfigsLoadIsActive() const {
        auto storage = Storage();
        return storage && storage->GetBool(PrefsDisableCdnConfigs);
    }
    void SetCdnConfigsLoadIsActive(bool value) {
        if (auto storage = Storage()) storage->SetBool(PrefsDisableCdnConfigs, value);
    }

private:
    struct Kind {
        const char* key;
        TMode mode;
        std::vector<std::string> cdns;  // the list of the mode, cached at each load
    };

    static std::shared_ptr<Storage::IDeviceStorage> Storage() { return Context::ProjectContextResolver::DeviceStorage(); }

    void PostConstruct() {
        Load(_general);
        Load(_bundles);
        Load(_configs);
    }

    void Load(Kind& kind) {
        TMode mode = _initialMode;
        if (_isChangeEnabled) {
            const auto storage = Storage();
            const std::string text = storage ? storage->GetString(kind.key) : std::string();
            if (!text.empty()) mode = _modeParse(text, _initialMode);
        }
        kind.cdns = Lookup(BaseCdnsByType(), mode);
        kind.mode = mode;
    }

    void Change(Kind& kind, TMode mode) {
        if (!_isChangeEnabled) return;
        if (auto storage = Storage()) storage->SetString(kind.key, _modeToString(mode));
        Load(kind);
    }

    std::vector<std::string> BaseList(const Kind& kind) const {
        return _baseCdnsByTypeByMethod ? Lookup(_baseCdnsByTypeByMethod(), kind.mode) : kind.cdns;
    }

    static std::vector<std::string> Lookup(const CdnTable& table, TMode mode) {
        for (const auto& [m, cdns] : table)
            if (m == mode) return cdns;
        return {};
    }

    const std::vector<TMode>& FillAvailable(const Kind& kind) {
        if (!_isChangeEnabled) return _availableModes;
        _availableModes.clear();
        for (const auto& [mode, cdns] : BaseCdnsByType())
            if (mode != kind.mode) _availableModes.push_back(mode);
        return _availableModes;
    }

    CdnTable _baseCdnsByTypeByReference;
    TableFunction _baseCdnsByTypeByMethod;
    TMode _initialMode;
    bool _isChangeEnabled;
    ModeParse _modeParse;
    ModeToString _modeToString;
    Kind _general{PrefsKey, _initialMode, {}};
    Kind _bundles{PrefsKeyBundles, _initialMode, {}};
    Kind _configs{PrefsKeyConfigs, _initialMode, {}};
    std::vector<TMode> _availableModes;
};

}  // namespace QF::CDN
