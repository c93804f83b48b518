#include "config/model/DefsConfig.h"

#include <algorithm>

namespace Dozered::Core::Config {

void BackgroundLoadingInfo::OnAfterParsing() {
    std::sort(ConfigsLoadingInfos.begin(), ConfigsLoadingInfos.end(),
              [](const ConfigsLoadingInfo& a, const ConfigsLoadingInfo& b) { return a.ExpiryPeriod < b.ExpiryPeriod; });
}

}  // namespace Dozered::Core::Config
