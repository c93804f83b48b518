#include "config/abtests/AbTestConfigSelectorConfig.h"

#include "config/access/ConfigRegistrationImpl.h"

// The registration of this source's root configuration (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
template void RegisterConfig<BrindlecourtConfigs::Config::Main::AbTestConfigSelectorConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
