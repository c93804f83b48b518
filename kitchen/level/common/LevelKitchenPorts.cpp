/*
 * Holds the one process-wide LevelKitchenQueries, created when Current() is first called.
 */
#include "kitchen/level/common/LevelKitchenPorts.h"

namespace Dozered::Manager {

LevelKitchenQueries& LevelKitchenQueries::Current() {
    static LevelKitchenQueries queries;
    return queries;
}

}  // namespace Dozered::Manager
