/*
 * Looks up texts by id in one shared table and turns failures into a placeholder text and a log
 * message. Initialize supplies the callbacks; until then messages are dropped and ids are used
 * unchanged. SetCurrentLocale and UpdateLocaleTranslations are separate steps, so after a language
 * change the old table stays in use until another is installed.
 */
#include "util/localization/LocalizationSystem.h"

#include <utility>

#include "util/localization/LocaleUtils.h"

namespace QF::Localization {

using QF::Utils::Logger::LogType;

void LocalizationSystem::Initialize(LocalizationSystemExternalDependencies dependencies) {
    _externalDependencies = std::move(dependencies);
}

void LocalizationSystem::SetCurrentLocale(GameLanguage language) {
    _currentLocaleLanguage = language == GameLanguage::Unknown ? Utils::LocaleUtils::FixedSystemLanguage() : language;
}

std::string LocalizationSystem::CurrentLocaleString() const {
    return GameLanguageFactory::ConvertToString(_currentLocaleLanguage);
}

void LocalizationSystem::UpdateLocaleTranslations(std::shared_ptr<const Translations> table) {
    Write(LogType::Log, "LocalizationSystem.UpdateTranslation");
    if (!table || table->empty()) {
        if (const auto& report = LogExceptionCallback())
            report(std::make_exception_ptr(
                Exceptions::LocalizationTranslationsUpdateException("LocalizationSystem.UpdateTranslation failed")));
    }
    // Find dereferences _currentLocale without a check, so it must never be null; a missing table
    // is replaced by an empty one.
    _currentLocale = table ? std::move(table) : std::make_shared<Translations>();
}

// The result points into the current table and is good only while that table is held, so Translate
// returns a copy.
const std::string* LocalizationSystem::Find(const std::string& id) const {
    const auto found = _currentLocale->find(id);
    return found == _currentLocale->end() ? nullptr : &found->second;
}

bool LocalizationSystem::CanTranslate(const std::string& id) const {
    if (id.empty()) return false;
    const std::string* text = Find(id);
    return text && !text->empty();
}

std::string LocalizationSystem::Translate(const std::string& id) const {
    std::string stringId = id;
    // The swap comes before the empty check, so an override that returns an empty id also ends in
    // MissingText.
    if (const auto& swap = _externalDependencies.AbTestOverrideLocaleIdFunc) stringId = swap(stringId);
    if (stringId.empty()) {
        Write(LogType::Warning, "LocalizationSystem.Translate: stringId is null or empty");
        return MissingText;
    }
    if (const std::string* text = Find(stringId); text && !text->empty()) return *text;
    Write(LogType::Warning, "Can't translate " + stringId);
    return MissingText;
}

std::string LocalizationSystem::TranslateWithFallback(const std::vector<std::string>& ids) const {
    for (const std::string& id : ids)
        if (CanTranslate(id)) return Translate(id);
    // No id matched as given. The last one still goes through Translate, which applies the
    // override and logs a warning if that finds no text either.
    return Translate(ids.empty() ? std::string() : ids.back());
}

std::string LocalizationSystem::TranslateFormat(const std::string& id,
                                                const std::vector<QF::Utils::FormatArg>& args) const {
    try {
        return QF::Utils::FormatComposite(Translate(id), args);
    } catch (const std::exception& e) {
        Write(LogType::Error, "LocalizationSystem.TranslateFormat(" + id + ") Format error: " + e.what());
        return MissingText;
    }
}

void LocalizationSystem::Write(LogType type, const std::string& message) const {
    if (const auto& log = LogCallback()) log(type, message);
}

}  // namespace QF::Localization
