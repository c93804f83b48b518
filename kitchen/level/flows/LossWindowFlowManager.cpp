#include "kitchen/level/flows/LossWindowFlowManager.h"

#include <cmath>
#include <string>

#include "values/DarividIvuDov.h"
#include "foundation/logging/Log.h"

namespace Dozered::Manager {

int32_t LossWindowFlowManager::KeptCoins(int32_t coins, float coinsWhenLostMultiplier) {
    const float kept = std::ceil(coinsWhenLostMultiplier * static_cast<float>(coins));
    if (std::isfinite(kept) && kept >= -2147483648.0f && kept < 2147483648.0f) return static_cast<int32_t>(kept);
    QF::Utils::Logger::Log::TraceError(DarividIvuDov::Manager,
                                       "LossWindowFlowManager: the loss multiplier " +
                                           std::to_string(coinsWhenLostMultiplier) + " gives no coin count; 0 kept");
    return 0;
}

}  // namespace Dozered::Manager
