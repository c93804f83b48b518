#include "config/model/KitchenConfig.h"

namespace Dozered::Core::Config {

const std::string& MachineInfo::GetPlateUpgrade() const {
    return PlateUpgrade.empty() || PlateUpgrade == FoodInfo::NoneString ? Upgrade : PlateUpgrade;
}

}  // namespace Dozered::Core::Config
