/*
 * Totals the pickaxes spent in the running event and adds new ones to its count, telling listeners
 * the result.
 */
#include "events/archeology/controller/ArcheologySystem.h"

#include <numeric>
#include <string>

#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Core::Archeology {

int32_t ArcheologyActiveEventManager::ActiveEventSpentPickaxeCount() const {
    const auto& perStage = ActiveEventSpentPickaxeCountPerStage();
    // Stages spent as 3, 0 and 5 give 8; no stages give 0.
    return std::accumulate(perStage.begin(), perStage.end(), 0);
}

const std::vector<int32_t>& ArcheologyActiveEventManager::ActiveEventSpentPickaxeCountPerStage() const {
    // Static because the method returns a reference, which must stay valid when there is no active
    // event.
    static const std::vector<int32_t> none;
    return _active ? _active->SpentPickaxeCountPerStage : none;
}

void ArcheologyActiveEventManager::AddPickaxes(int32_t amount) {
    using QF::Utils::Logger::Log;
    if (amount == 0) return;
    if (amount < 0) {
        Log::TraceError(DarividIvuDov::ArcheologyEvent, "ArcheologyActiveEventManager.AddPickaxes: negative amount " +
                                                     std::to_string(amount));
        return;
    }
    if (!_active || _active->Concluded) {
        Log::TraceError(DarividIvuDov::ArcheologyEvent, "ArcheologyActiveEventManager.AddPickaxes: no running event");
        return;
    }
    _active->PickaxeCount += amount;
    // Fired after the count is stored, so a listener that asks the manager reads the same number.
    OnPickaxeCountChanged.Fire(_active->PickaxeCount);
}

}  // namespace Dozered::Core::Archeology
