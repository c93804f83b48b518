#pragma once

#include <string>
#include <vector>

#include "content/services/CdnBundledResourcesProvider.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Manager {

// What to do with event art: fetch what is missing on disk, or load into
// memory what is on disk.
enum class LoadingOperation { Download = 0, LoadFromCache = 1 };

// A feature whose event art the background loader gets ahead of time (the
// sales, the cascade event, the tournament).
class IBundlesSource {
public:
    virtual ~IBundlesSource() = default;

    // The view ids needed within the period from now whose resources are not
    // in memory; with checkAvailabilityInCache only those valid on disk. No
    // id twice, in the source's own order.
    virtual std::vector<std::string> GetNeededToLoadEventViewIds(QF::Utils::TimeDelta futurePeriod,
                                                                 bool checkAvailabilityInCache) = 0;
    virtual QF::Scripts::Bundles::CdnBundledResourcesProvider& ResourcesProvider() = 0;
};

}  // namespace Dozered::Manager
