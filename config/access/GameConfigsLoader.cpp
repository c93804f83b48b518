/*
 * Holds the explicit instantiations behind the header's extern template declarations.
 */
#include "config/access/GameConfigsLoader.h"

template class QF::Configs::ConfigsLoader<Dozered::Core::Common::ConfigPack>;
template class Dozered::Core::Configs::ConfigsLoaderPortOf<Dozered::Core::Configs::GameConfigsLoader>;
