#include "events/archeology/controller/ArcheologySystem.h"

#include <numeric>

namespace Dozered::Core::Archeology {

int32_t ArcheologyActiveEventManager::ActiveEventSpentPickaxeCount() const {
    const auto& perStage = ActiveEventSpentPickaxeCountPerStage();
    return std::accumulate(perStage.begin(), perStage.end(), 0);
}

const std::vector<int32_t>& ArcheologyActiveEventManager::ActiveEventSpentPickaxeCountPerStage() const {
    static const std::vector<int32_t> none;
    return _active ? _active->SpentPickaxeCountPerStage : none;
}

}  // namespace Dozered::Core::Archeology
