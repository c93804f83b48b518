#include "config/model/LocaleConfig.h"

#include "config/access/ConfigRegistrationImpl.h"
#include "core/logging/DarividIvuDov.h"
#include "foundation/logging/Log.h"

namespace Dozered::Core::Config {

void LocaleConfig::OnAfterParsing() {
    Translations.clear();
    if (!LocaleStringRoot) return;
    for (const LocaleStringInfo& info : LocaleStringRoot->LocaleStringInfos) {
        // The table cannot hold a text without id; say so rather than drop it silently.
        if (info.LocaleId.empty()) {
            QF::Utils::Logger::Log::TraceError(DarividIvuDov::Locale,
                                               "LocaleConfig: a locale entry without id is skipped: '" +
                                                   info.LocaleText + "'");
            continue;
        }
        Translations[info.LocaleId] = info.LocaleText;
    }
}

}  // namespace Dozered::Core::Config

// The registration of this source's root configuration (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
template void RegisterConfig<::Dozered::Core::Config::LocaleConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
