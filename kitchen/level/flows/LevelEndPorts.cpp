/*
 * Holds the one shared set of level-end services, created on first use.
 */
#include "kitchen/level/flows/LevelEndPorts.h"

namespace Dozered::Manager {

LevelOutsideServices& LevelOutsideServices::Current() {
    static LevelOutsideServices services;
    return services;
}

}  // namespace Dozered::Manager
