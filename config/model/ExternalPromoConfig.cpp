#include "config/model/ExternalPromoConfig.h"

#include "config/access/ConfigRegistrationImpl.h"

// The registration of this source's root configuration (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
template void RegisterConfig<::Dozered::Core::Config::ExternalPromoConfig>(GameConfigsSettings&,
                                                                           Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
