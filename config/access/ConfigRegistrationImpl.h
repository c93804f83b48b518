#pragma once

#include "config/access/ConfigRegistration.h"
#include "config/packs/ConfigsSettings.h"

namespace Dozered::Core::Configs {

// Included only by the sources that instantiate RegisterConfig for their type.
template <class C>
void RegisterConfig(GameConfigsSettings& settings, Core::Common::ConfigPack pack) {
    settings.template RegisterConfig<C>(pack);
}

}  // namespace Dozered::Core::Configs
