/*
 * Keeps the one shared set of kitchen queries, built on first use.
 */
#include "kitchen/level/manager/LevelKitchenPorts.h"

namespace Dozered::Manager {

LevelKitchenQueries& LevelKitchenQueries::Current() {
    static LevelKitchenQueries queries;
    return queries;
}

}  // namespace Dozered::Manager
