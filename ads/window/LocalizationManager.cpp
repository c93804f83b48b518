#include "ads/window/LocalizationManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/InputLimits.h"
#include "engine/io/Resources.h"
#include "foundation/util/SystemLanguageFactory.h"

namespace Quillfern::AdCommon {

using engine::SystemLanguage;
using QF::Utils::Enums::SystemLanguageFactory;

namespace {

std::string NameOf(SystemLanguage language) { return SystemLanguageFactory::ConvertToString(language); }

// Unknown for a text that names no language.
SystemLanguage LanguageNamed(const std::string& name) {
    const auto& names = SystemLanguageFactory::GetNames();
    const auto& values = SystemLanguageFactory::GetValues();
    for (size_t i = 0; i < names.size() && i < values.size(); ++i)
        if (names[i] == name) return values[i];
    return SystemLanguage::Unknown;
}

class ParseFailure : public std::exception {
public:
    explicit ParseFailure(std::string message) : _message(std::move(message)) {}
    const char* what() const noexcept override { return _message.c_str(); }

private:
    std::string _message;
};

}  // namespace

SystemLanguage LocalizationManager::DeviceLanguage() {
    static constexpr std::array<std::pair<const char*, SystemLanguage>, 24> kCodes{{
        {"en", SystemLanguage::English},   {"ru", SystemLanguage::Russian},    {"de", SystemLanguage::German},
        {"fr", SystemLanguage::French},    {"es", SystemLanguage::Spanish},    {"it", SystemLanguage::Italian},
        {"pt", SystemLanguage::Portuguese}, {"nl", SystemLanguage::Dutch},     {"pl", SystemLanguage::Polish},
        {"tr", SystemLanguage::Turkish},   {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
        {"zh", SystemLanguage::ChineseSimplified}, {"sv", SystemLanguage::Swedish}, {"da", SystemLanguage::Danish},
        {"fi", SystemLanguage::Finnish},   {"no", SystemLanguage::Norwegian},  {"nb", SystemLanguage::Norwegian},
        {"cs", SystemLanguage::Czech},     {"uk", SystemLanguage::Ukrainian},  {"ar", SystemLanguage::Arabic},
        {"th", SystemLanguage::Thai},      {"vi", SystemLanguage::Vietnamese}, {"id", SystemLanguage::Indonesian},
    }};
    engine::Engine* running = engine::Engine::TryCurrent();
    if (!running) return SystemLanguage::Unknown;
    std::string code = running->Device().SystemLanguage().substr(0, 2);
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [name, language] : kCodes)
        if (code == name) return language;
    return SystemLanguage::Unknown;
}

LocalizationManager::LocalizationManager(std::shared_ptr<const AdCommonSettings> commonSettings)
    : _commonSettings(std::move(commonSettings)) {
    if (!_commonSettings) _commonSettings = std::make_shared<const AdCommonSettings>();
    LoadLanguage();
}

void LocalizationManager::LoadLanguage() {
    engine::Engine* running = engine::Engine::TryCurrent();
    const std::string stored = running ? running->Prefs().GetString(OverrideLanguageKey, "") : std::string();
    _commonSettings->LogFormat(LogType::Log, "Quillfern.LocalizationManager.LoadLanguage: overrideLanguageStr = {0}",
                               {stored});
    const SystemLanguage chosen = LanguageNamed(stored);
    if (chosen != SystemLanguage::Unknown) {
        _currentLanguage = chosen;
    } else {
        _currentLanguage = DeviceLanguage();
        _commonSettings->LogFormat(LogType::Log, "Quillfern.LocalizationManager.LoadLanguage: systemLanguage = {0}",
                                   {NameOf(_currentLanguage)});
    }
    _fallbackLocaleStorage = LoadLocaleStorage(SystemLanguage::English);
}

LocalizationManager::LocaleStorage LocalizationManager::LoadLocaleStorage(SystemLanguage language) const {
    const std::string name = NameOf(language);
    const std::string path = std::string(LocalesPath) + name;
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        _commonSettings->LogFormat(LogType::Log,
                                   "Quillfern.LocalizationManager.LoadLocaleStorage: localeStorageAsset is null, "
                                   "language = {0}, localeStoragePath = {1}",
                                   {name, path});
        return {};
    }
    try {
        if (text->size() > engine::InputLimits::MaxAdLocaleTableBytes) throw ParseFailure("the table is too large");
        std::string error;
        auto json = engine::BoundedJson<nlohmann::json>::TryParse(*text, error);
        if (!json) throw ParseFailure(error);
        if (!json->is_object()) throw ParseFailure("the table is no JSON object");
        LocaleStorage storage;
        for (const auto& [key, value] : json->items()) {
            if (!value.is_string()) throw ParseFailure("the text of '" + key + "' is no string");
            storage[key] = value.get<std::string>();
        }
        _commonSettings->LogFormat(LogType::Log,
                                   "Quillfern.LocalizationManager.LoadLocaleStorage: language = {0}, success ({1} entries)",
                                   {name, static_cast<int32_t>(storage.size())});
        return storage;
    } catch (const std::exception& e) {
        _commonSettings->LogFormat(LogType::Error,
                                   "Quillfern.LocalizationManager.LoadLocaleStorage: language = {0}, failed to parse: {1}",
                                   {name, std::string(e.what())});
        _commonSettings->LogException(std::current_exception());
        return {};
    }
}

std::string LocalizationManager::GetLocalizedValueByKey(const std::string& key) {
    if (!_isCurrentLocaleStorageInitialized || _currentLocaleLanguage != _currentLanguage || !_currentLocaleStorage) {
        _currentLocaleStorage = LoadLocaleStorage(_currentLanguage);
        _currentLocaleLanguage = _currentLanguage;
        _isCurrentLocaleStorageInitialized = true;
    }
    if (auto it = _currentLocaleStorage->find(key); it != _currentLocaleStorage->end()) return it->second;
    if (auto it = _fallbackLocaleStorage.find(key); it != _fallbackLocaleStorage.end()) return it->second;
    _commonSettings->LogFormat(LogType::Warning,
                               "Quillfern.LocalizationManager.GetLocalizedValueByKey: key = {0}, language = {1}, not found",
                               {key, NameOf(_currentLanguage)});
    return "";
}

void LocalizationManager::OverrideLanguage(SystemLanguage language) {
    _commonSettings->LogFormat(LogType::Log, "Quillfern.LocalizationManager.OverrideLanguage: language = {0}",
                               {NameOf(language)});
    _currentLanguage = language;
    _isCurrentLocaleStorageInitialized = false;
    if (engine::Engine* running = engine::Engine::TryCurrent()) {
        running->Prefs().SetString(OverrideLanguageKey, NameOf(language));
        running->Prefs().Save();
    }
}

std::string LocalizationManager::GetLocalizedValueFrom(const LocaleStorage& storage,
                                                       const std::string& defaultValue) const {
    auto it = storage.find(NameOf(_currentLanguage));
    return it != storage.end() ? it->second : defaultValue;
}

}  // namespace Quillfern::AdCommon
