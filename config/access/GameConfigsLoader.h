#pragma once

#include "config/access/ConfigsLoaderPortOf.h"
#include "config/codecs/ConfigPack.h"
#include "config/packs/ConfigsLoader.h"

namespace Dozered::Core::Configs {

// The game's configuration-pack loader over its packs, and the facade's port to it.
using GameConfigsLoader = QF::Configs::ConfigsLoader<Core::Common::ConfigPack>;
using GameConfigsLoaderPort = ConfigsLoaderPortOf<GameConfigsLoader>;

}  // namespace Dozered::Core::Configs

// Compiled once, in GameConfigsLoader.cpp.
extern template class QF::Configs::ConfigsLoader<Dozered::Core::Common::ConfigPack>;
extern template class Dozered::Core::Configs::ConfigsLoaderPortOf<Dozered::Core::Configs::GameConfigsLoader>;
