#include "config/abtests/PartialConfigRolloutConfig.h"

#include "config/access/ConfigRegistrationImpl.h"

// The registration of this source's root configuration (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
template void RegisterConfig<BrindlecourtConfigs::Config::Main::PartialConfigRolloutConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
