#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/window/AdCommonSettings.h"
#include "engine/device/SystemLanguage.h"

namespace Quillfern::AdCommon {

// The text keys of the ad window.
struct LocaleKeys {
    static constexpr const char* Loading = "Loading";
    static constexpr const char* CallToAction = "CallToAction";
};

// The ad window's few texts, from one table a language shipped with the
// program ("QuillfernAdCommon/Locales/" + the language's name), falling back
// to English and then to the empty text. A language chosen by the player is
// kept in the device preferences across runs.
class LocalizationManager {
public:
    static constexpr const char* OverrideLanguageKey = "Quillfern.VelloranAdNetwork.OverrideLanguage";
    static constexpr const char* LocalesPath = "QuillfernAdCommon/Locales/";

    using LocaleStorage = std::map<std::string, std::string>;

    explicit LocalizationManager(std::shared_ptr<const AdCommonSettings> commonSettings);

    std::string GetLocalizedValueByKey(const std::string& key);
    void OverrideLanguage(engine::SystemLanguage language);
    // The entry of `storage` under the current language's name, else defaultValue.
    std::string GetLocalizedValueFrom(const LocaleStorage& storage, const std::string& defaultValue) const;

    engine::SystemLanguage CurrentLanguage() const { return _currentLanguage; }
    // The device's language, from the language code it reports ("en", "ru", ...).
    static engine::SystemLanguage DeviceLanguage();

private:
    void LoadLanguage();
    LocaleStorage LoadLocaleStorage(engine::SystemLanguage language) const;

    std::shared_ptr<const AdCommonSettings> _commonSettings;
    engine::SystemLanguage _currentLanguage = engine::SystemLanguage::English;
    engine::SystemLanguage _currentLocaleLanguage = engine::SystemLanguage::Unknown;
    std::optional<LocaleStorage> _currentLocaleStorage;
    bool _isCurrentLocaleStorageInitialized = false;
    LocaleStorage _fallbackLocaleStorage;
};

}  // namespace Quillfern::AdCommon
