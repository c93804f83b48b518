/*
 * Corrects the energy delivery interval after parsing and instantiates the registration of
 * GameplayConfig.
 */
#include "config/model/GameplayConfig.h"

#include "config/access/ConfigRegistrationImpl.h"
#include "values/DarividIvuDov.h"
#include "foundation/logging/Log.h"

namespace Dozered::Core::Config {

void EnergyInfo::OnAfterParsing() {
    // The comparison is strict, so zero is refused just like a negative interval, while any
    // positive one passes unchanged.
    if (AddEnergyTime > QF::Utils::TimeDelta::Zero) return;
    // Logged before the assignment below, because the message must still show the refused value.
    QF::Utils::Logger::Log::TraceError(
        DarividIvuDov::Gameplay, "EnergyInfo: \"add_energy_time\" '" + QF::Utils::TimeDelta::ToComplexString(AddEnergyTime) +
                                     "' is not positive; the default '" +
                                     QF::Utils::TimeDelta::ToComplexString(DefaultAddEnergyTime) + "' is kept");
    AddEnergyTime = DefaultAddEnergyTime;
}

}  // namespace Dozered::Core::Config

// The registration of this source's root configuration (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
template void RegisterConfig<::Dozered::Core::Config::GameplayConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
