/*
 * Copies and combines difficulty modifiers in memory, and instantiates the registration that makes
 * DifficultyConfig known to the config system.
 */
#include "config/model/DifficultyConfig.h"

#include "config/access/ConfigRegistrationImpl.h"

namespace Dozered::Core::Config {

// The clone is a separate object, so it can be passed through Multiply while the source keeps its
// values. A new field must be copied here too.
std::shared_ptr<DifficultyModifierInfo> DifficultyModifierInfo::Clone() const {
    auto copy = std::make_shared<DifficultyModifierInfo>();
    copy->Difficulty = Difficulty;
    copy->TimeCoefficient = TimeCoefficient;
    copy->MoneyCoefficient = MoneyCoefficient;
    copy->WaitCoefficient = WaitCoefficient;
    copy->BurnCoefficient = BurnCoefficient;
    return copy;
}

// Works in place and leaves Difficulty alone: 1.5 times 2 stores 3, and a factor of 0 zeroes the
// result.
DifficultyModifierInfo& DifficultyModifierInfo::Multiply(const DifficultyModifierInfo& other) {
    TimeCoefficient *= other.TimeCoefficient;
    MoneyCoefficient *= other.MoneyCoefficient;
    WaitCoefficient *= other.WaitCoefficient;
    BurnCoefficient *= other.BurnCoefficient;
    return *this;
}

}  // namespace Dozered::Core::Config

// The registration of this source's root configuration (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
template void RegisterConfig<::Dozered::Core::Config::DifficultyConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
