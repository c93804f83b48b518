/*
 * Turns the parsed list of locale entries into the id-to-text table within fixed limits. A list
 * that is too large as a whole is refused: the table ends up empty and the limits flag false. A
 * single unusable entry is only logged and skipped, which leaves the flag true.
 */
#include "config/model/LocaleConfig.h"

#include <string>

#include "config/access/ConfigRegistrationImpl.h"
#include "values/DarividIvuDov.h"
#include "foundation/logging/Log.h"
#include "engine/io/InputLimits.h"

namespace Dozered::Core::Config {

void LocaleConfig::OnAfterParsing() {
    using Limits = engine::InputLimits;
    using QF::Utils::Logger::Log;
    // Both results are reset first, so a repeated parse neither mixes in old texts nor keeps an
    // old refusal.
    Translations.clear();
    _withinLimits = true;
    if (!LocaleStringRoot) return;
    const auto& entries = LocaleStringRoot->LocaleStringInfos;
    // The count includes entries that would be skipped below, and it is checked before any text is
    // copied.
    if (entries.size() > Limits::MaxTranslationEntries) {
        Log::TraceError(DarividIvuDov::Locale, "LocaleConfig: the table holds " + std::to_string(entries.size()) +
                                                   " entries, more than " + std::to_string(Limits::MaxTranslationEntries) +
                                                   "; it is refused");
        _withinLimits = false;
        return;
    }
    std::size_t tableBytes = 0;
    for (const LocaleStringInfo& info : entries) {
        // The table cannot hold a text without id; say so rather than drop it silently.
        if (info.LocaleId.empty()) {
            Log::TraceError(DarividIvuDov::Locale, "LocaleConfig: a locale entry without id is skipped: '" +
                                                       info.LocaleText.substr(0, Limits::MaxTranslationIdBytes) + "'");
            continue;
        }
        // The bounds are inclusive and count bytes, so text with multi-byte characters reaches
        // them with fewer characters.
        if (info.LocaleId.size() > Limits::MaxTranslationIdBytes || info.LocaleText.size() > Limits::MaxTranslationTextBytes) {
            Log::TraceError(DarividIvuDov::Locale, "LocaleConfig: a locale entry over the length bounds is skipped: '" +
                                                       info.LocaleId.substr(0, Limits::MaxTranslationIdBytes) + "'");
            continue;
        }
        // Skipped entries add nothing, but a repeated id counts each time although the map keeps
        // one text. Id "ok" with texts of 3 and 5 bytes adds 5 + 7 = 12.
        tableBytes += info.LocaleId.size() + info.LocaleText.size();
        if (tableBytes > Limits::MaxTranslationTableBytes) {
            Log::TraceError(DarividIvuDov::Locale, "LocaleConfig: the table's texts exceed " +
                                                       std::to_string(Limits::MaxTranslationTableBytes) + " bytes; it is refused");
            // Entries copied so far are dropped, so that a refused table is not left half filled.
            Translations.clear();
            _withinLimits = false;
            return;
        }
        Translations[info.LocaleId] = info.LocaleText;
    }
}

}  // namespace Dozered::Core::Config

// The registration of this source's root configuration (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
template void RegisterConfig<::Dozered::Core::Config::LocaleConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
