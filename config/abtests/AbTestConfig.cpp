#include "config/abtests/AbTestConfig.h"

#include "config/access/ConfigRegistrationImpl.h"

// The registration of this source's root configuration (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
template void RegisterConfig<BrindlecourtConfigs::Config::Main::AbTestConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
