#include "config/model/DefsConfig.h"

#include <algorithm>

#include "config/access/ConfigRegistrationImpl.h"

namespace Dozered::Core::Config {

void BackgroundLoadingInfo::OnAfterParsing() {
    std::sort(ConfigsLoadingInfos.begin(), ConfigsLoadingInfos.end(),
              [](const ConfigsLoadingInfo& a, const ConfigsLoadingInfo& b) { return a.ExpiryPeriod < b.ExpiryPeriod; });
}

}  // namespace Dozered::Core::Config

// The registration of this source's root configuration (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
template void RegisterConfig<::Dozered::Core::Config::DefsConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
