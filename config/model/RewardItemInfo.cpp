#include "config/model/RewardItemInfo.h"

#include "values/DarividIvuDov.h"
#include "foundation/logging/Log.h"

namespace Dozered::Core::Config {

std::shared_ptr<RewardItemInfo> RewardItemInfo::Clone() const {
    return std::make_shared<RewardItemInfo>(Name, Type, Value, Duration);
}

bool RewardItemInfo::IsEqualType(const RewardItemInfo* other) const {
    return other && other->Name == Name && other->Type == Type;
}

void RewardItemInfo::Append(const RewardItemInfo& otherInfo) {
    if (!IsEqualType(&otherInfo)) {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Gameplay,
                                           "Something went wrong. Trying to add values of different types.");
        return;
    }
    // Wraps like the 32-bit sums it stands for instead of overflowing.
    Value = static_cast<int32_t>(static_cast<int64_t>(Value) + otherInfo.Value);
    Duration = Duration + otherInfo.Duration;
}

void RewardItemInfo::Multiply(int32_t multiplier) {
    Value = static_cast<int32_t>(static_cast<int64_t>(Value) * multiplier);
    Duration = Duration * static_cast<float>(multiplier);
}

void RewardItemInfo::OnAfterParsing() {
    if (!Duration.IsZero()) Value = static_cast<int32_t>(Duration.Span().count() / QF::Utils::TicksPerMinute);
}

}  // namespace Dozered::Core::Config
