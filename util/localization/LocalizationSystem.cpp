#include "util/localization/LocalizationSystem.h"

#include <utility>

#include "core/logging/DarividIvuDov.h"
#include "foundation/logging/Log.h"

namespace Dozered::Utils::Localization {

LocalizationSystem& LocalizationSystem::Instance() {
    static LocalizationSystem system;
    return system;
}

void LocalizationSystem::SetCurrentLocale(std::string locale) { _locale = std::move(locale); }

std::string LocalizationSystem::ResolveId(const std::string& id) const { return _idOverride ? _idOverride(id) : id; }

std::string LocalizationSystem::Translate(const std::string& id) const {
    const std::string resolved = ResolveId(id);
    const auto found = _translations.find(resolved);
    return found == _translations.end() ? resolved : found->second;
}

void LocalizationSystem::UpdateLocaleTranslations(Translations translations) {
    QF::Utils::Logger::Log::Trace(::Dozered::DarividIvuDov::Locale, "LocalizationSystem.UpdateTranslation");
    if (translations.empty() && _logException)
        _logException(std::make_exception_ptr(
            LocalizationTranslationsUpdateException("LocalizationSystem.UpdateTranslation failed")));
    _translations = std::move(translations);
}

}  // namespace Dozered::Utils::Localization
