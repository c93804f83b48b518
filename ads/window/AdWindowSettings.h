/*
 * Bundles the window's template path, preloading, caching and video timeout into one read-only
 * object. The constructor resolves each missing option to its default, so readers get plain values
 * and never an optional. AdWindowManager holds it through a pointer to const.
 */
#pragma once

#include <optional>
#include <string>

namespace Quillfern::AdCommon {

// The ad window's options; built once and never changed.
class AdWindowSettings {
public:
    struct Defaults {
        static constexpr const char* AdWindowTemplatePath = "QuillfernAdCommon/AdWindow";
        static constexpr bool PreloadWindows = true;
        static constexpr bool CacheWindows = true;
        static constexpr float VideoPrepareTimeOut = 5.0f;
    };

    // Only std::nullopt selects a default; false, 0 or an empty path is kept as given. For
    // example, AdWindowSettings(std::nullopt, false) keeps the default path and caching but turns
    // preloading off.
    explicit AdWindowSettings(std::optional<std::string> adWindowTemplatePath = std::nullopt,
                              std::optional<bool> preloadWindows = std::nullopt,
                              std::optional<bool> cacheWindows = std::nullopt,
                              std::optional<float> videoPrepareTimeOut = std::nullopt)
        : _adWindowTemplatePath(adWindowTemplatePath.value_or(Defaults::AdWindowTemplatePath)),
          _preloadWindows(preloadWindows.value_or(Defaults::PreloadWindows)),
          _cacheWindows(cacheWindows.value_or(Defaults::CacheWindows)),
          _videoPrepareTimeOut(videoPrepareTimeOut.value_or(Defaults::VideoPrepareTimeOut)) {}

    const std::string& AdWindowTemplatePath() const { return _adWindowTemplatePath; }
    bool PreloadWindows() const { return _preloadWindows; }
    bool CacheWindows() const { return _cacheWindows; }
    float VideoPrepareTimeOut() const { return _videoPrepareTimeOut; }

private:
    std::string _adWindowTemplatePath;
    bool _preloadWindows;
    bool _cacheWindows;
    float _videoPrepareTimeOut;
};

}  // namespace Quillfern::AdCommon
