#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/SingleInstance.h"
#include "foundation/logging/LogCallbacks.h"
#include "foundation/util/CompositeFormat.h"
#include "foundation/util/WrapperException.h"
#include "util/localization/GameLanguage.h"

namespace QF::Localization::Exceptions {

// Reported when a language's translation table arrives empty.
class LocalizationTranslationsUpdateException : public QF::Utils::Exceptions::WrapperException {
public:
    using WrapperException::WrapperException;
};

}  // namespace QF::Localization::Exceptions

namespace QF::Localization {

// What the translation system needs of the application: where its messages go
// and how a requested id may be swapped before lookup (none: never).
struct LocalizationSystemExternalDependencies {
    using IdOverride = std::function<std::string(const std::string& id)>;

    LocalizationSystemExternalDependencies() = default;
    LocalizationSystemExternalDependencies(QF::Init::LogCallback logCallback,
                                           QF::Init::LogExceptionCallback logExceptionCallback,
                                           IdOverride abTestOverrideLocaleIdFunc)
        : LogCallback(std::move(logCallback)),
          LogExceptionCallback(std::move(logExceptionCallback)),
          AbTestOverrideLocaleIdFunc(std::move(abTestOverrideLocaleIdFunc)) {}

    QF::Init::LogCallback LogCallback;
    QF::Init::LogExceptionCallback LogExceptionCallback;
    IdOverride AbTestOverrideLocaleIdFunc;
};

// The translation core: the current language and its table from text ids to
// texts. Translation never throws: a missing or empty text gives "---" and a
// message through the injected log callback. Main thread.
class LocalizationSystem : public QF::Utils::SingleInstance<LocalizationSystem> {
public:
    using Translations = std::map<std::string, std::string>;

    static constexpr const char* MissingText = "---";

    LocalizationSystem() = default;

    void Initialize(LocalizationSystemExternalDependencies dependencies);

    GameLanguage CurrentLocale() const { return _currentLocaleLanguage; }
    // Unknown becomes the device's language (normalised); any other value is kept as given.
    void SetCurrentLocale(GameLanguage language);
    // The member name of the current language: the variant of its translation file.
    std::string CurrentLocaleString() const;

    // The table becomes the current one, held and not copied; an empty (or no)
    // table is reported through the exception callback and installed all the same.
    void UpdateLocaleTranslations(std::shared_ptr<const Translations> table);

    // A non-empty text for the id as given (the id override is not applied).
    bool CanTranslate(const std::string& id) const;
    std::string Translate(const std::string& id) const;
    // The first id of the list that can be translated; else the last one's
    // translation ("---" with a warning).
    std::string TranslateWithFallback(const std::vector<std::string>& ids) const;
    // The translation formatted with the arguments ({0}, {1}, ...); "---" and an
    // error when they do not fit the text.
    std::string TranslateFormat(const std::string& id, const std::vector<QF::Utils::FormatArg>& args) const;

    const QF::Init::LogCallback& LogCallback() const { return _externalDependencies.LogCallback; }
    const QF::Init::LogExceptionCallback& LogExceptionCallback() const {
        return _externalDependencies.LogExceptionCallback;
    }

private:
    void Write(QF::Utils::Logger::LogType type, const std::string& message) const;
    const std::string* Find(const std::string& id) const;

    GameLanguage _currentLocaleLanguage = GameLanguage::English;
    std::shared_ptr<const Translations> _currentLocale = std::make_shared<Translations>();
    LocalizationSystemExternalDependencies _externalDependencies;
};

}  // namespace QF::Localization
