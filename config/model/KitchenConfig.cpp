#include "config/model/KitchenConfig.h"

#include "config/access/ConfigRegistrationImpl.h"

namespace Dozered::Core::Config {

const std::string& MachineInfo::GetPlateUpgrade() const {
    return PlateUpgrade.empty() || PlateUpgrade == FoodInfo::NoneString ? Upgrade : PlateUpgrade;
}

}  // namespace Dozered::Core::Config

// The registration of this source's root configuration (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
template void RegisterConfig<::Dozered::Core::Config::KitchenConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
