/*
 * Numbers the restaurants by their place in the file and refuses a file that lacks the list.
 */
#include "config/model/RestaurantsOrderConfig.h"

#include <stdexcept>

#include "config/access/ConfigRegistrationImpl.h"

namespace Dozered::Core::Config {

void RestaurantsOrderConfig::OnAfterParsing() {
    if (!Restaurants) throw std::invalid_argument("RestaurantsOrderConfig: the file has no \"restaurants\" element");
    const auto& list = Restaurants->Restaurants;
    // A null entry is passed over but still uses up its number: with the entries A, null, B, A
    // gets 0 and B gets 2.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->Index = static_cast<int32_t>(i);
}

}  // namespace Dozered::Core::Config

// The registration of this source's root configuration (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
template void RegisterConfig<::Dozered::Core::Config::RestaurantsOrderConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
