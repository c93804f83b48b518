#include "config/model/KitchenLevelsConfig.h"

#include "config/access/ConfigRegistrationImpl.h"

namespace Dozered::Core::Config {

void KitchenLevelsConfig::OnAfterParsing() {
    // A file without its levels element has no levels to number.
    if (!KitchenLevelInfo) return;
    int32_t index = 0;
    for (const auto& level : KitchenLevelInfo->Levels) {
        const int32_t position = index++;
        if (level)
            level->SetupLevelId(
                Dozered::Common::LevelId(KitchenLevelInfo->Name, position, Dozered::Common::LevelHandlerType::Normal));
    }
}

}  // namespace Dozered::Core::Config

// The registration of this source's root configuration (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
template void RegisterConfig<::Dozered::Core::Config::KitchenLevelsConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
