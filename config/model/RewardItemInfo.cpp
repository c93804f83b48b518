/*
 * Copies, adds and scales reward records in place. Append uses IsEqualType to turn away a record
 * of another name or kind, and Append and Multiply both change the amount and the duration, so
 * whoever shares the record sees the result. Clone gives a separate record for changes that must
 * stay private.
 */
#include "config/model/RewardItemInfo.h"

#include "values/DarividIvuDov.h"
#include "foundation/logging/Log.h"
#include "foundation/util/SaturatingCount.h"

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
    // Amounts of the save or the configuration: a sum beyond the range stays at its end.
    Value = QF::Utils::SaturatingCountAdd(Value, otherInfo.Value);
    Duration = Duration + otherInfo.Duration;
}

void RewardItemInfo::Multiply(int32_t multiplier) {
    Value = QF::Utils::SaturatingCountMultiply(Value, multiplier);
    Duration = Duration * static_cast<float>(multiplier);
}

// Fractions of a minute are dropped: 90 seconds give 1. A zero duration leaves the parsed value
// alone.
void RewardItemInfo::OnAfterParsing() {
    if (!Duration.IsZero()) Value = static_cast<int32_t>(Duration.Span().count() / QF::Utils::TicksPerMinute);
}

}  // namespace Dozered::Core::Config
