#pragma once

#include "config/codecs/ConfigPack.h"

namespace QF::Configs {
template <typename T>
class ConfigsSettings;
}

namespace Dozered::Core::Configs {

using GameConfigsSettings = QF::Configs::ConfigsSettings<Core::Common::ConfigPack>;

// Registers the root configuration C in its pack. Each configuration type's own
// source instantiates it (with ConfigRegistrationImpl.h), so the walk over all
// the types a root configuration reaches compiles beside that type, not in one
// place for all of them.
template <class C>
void RegisterConfig(GameConfigsSettings& settings, Core::Common::ConfigPack pack);

}  // namespace Dozered::Core::Configs
