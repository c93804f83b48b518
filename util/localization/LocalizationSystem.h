#pragma once

#include <functional>
#include <map>
#include <string>

#include "foundation/logging/LogCallbacks.h"
#include "foundation/util/WrapperException.h"

namespace Dozered::Utils::Localization {

// Reported when a language's translation table arrives empty.
class LocalizationTranslationsUpdateException : public QF::Utils::Exceptions::WrapperException {
public:
    using WrapperException::WrapperException;
};

// The translation system: the current language and its table. Every id it
// translates first goes through the installed id-override function (the
// running A/B tests swap translation ids there). Main thread.
class LocalizationSystem {
public:
    using Translations = std::map<std::string, std::string>;
    using IdOverride = std::function<std::string(const std::string& id)>;

    static constexpr const char* DefaultLocale = "en";

    static LocalizationSystem& Instance();

    // The current language code; the variant of the locale configuration.
    const std::string& CurrentLocaleString() const { return _locale; }
    void SetCurrentLocale(std::string locale);

    // Nothing removes the function.
    void SetIdOverride(IdOverride idOverride) { _idOverride = std::move(idOverride); }
    void SetExceptionLogCallback(QF::Init::LogExceptionCallback callback) { _logException = std::move(callback); }

    // The id after the override function, as the lookup uses it.
    std::string ResolveId(const std::string& id) const;
    // The translation of the (overridden) id, or the id itself when the table lacks it.
    std::string Translate(const std::string& id) const;

    // Takes the table as the current language's translations; an empty one is
    // reported through the exception callback first.
    void UpdateLocaleTranslations(Translations translations);

private:
    std::string _locale = DefaultLocale;
    Translations _translations;
    IdOverride _idOverride;
    QF::Init::LogExceptionCallback _logException;
};

}  // namespace Dozered::Utils::Localization
