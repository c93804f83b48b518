#include "economy/util/CountChange.h"

#include <string>

#include "foundation/logging/Log.h"
#include "foundation/util/SaturatingCount.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Economy {

int32_t ChangeCount(std::string_view what, int32_t count, int64_t change) {
    // Any 32-bit count and a change of up to 63 bits: the sum needs a check of its own.
    int64_t exact = 0;
    if (__builtin_add_overflow(static_cast<int64_t>(count), change, &exact))
        exact = change > 0 ? QF::Utils::CountMax : 0;
    const int32_t kept = QF::Utils::SaturatedCount(exact, 0);
    if (kept != exact)
        QF::Utils::Logger::Log::TraceWarning(
            DarividIvuDov::State, std::string(what) + ": " + std::to_string(count) + (change < 0 ? " - " : " + ") +
                                      std::to_string(change < 0 ? -static_cast<uint64_t>(change) : static_cast<uint64_t>(change)) +
                                      " leaves the range 0.." + std::to_string(QF::Utils::CountMax) + "; it is kept at " +
                                      std::to_string(kept));
    return kept;
}

}  // namespace Dozered::Economy
