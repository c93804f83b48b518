#pragma once

#include <cmath>
#include <cstdint>

#include "foundation/util/TimeDelta.h"

namespace Dozered::Common {

// A duration scaled in single precision, as the balance values are tuned:
// whole milliseconds times the factor, rounded to float, truncated to whole
// milliseconds. A non-finite product gives zero.
inline QF::Utils::TimeDelta ScaleInSinglePrecision(QF::Utils::TimeDelta value, float factor) {
    const float product = static_cast<float>(value.MsLong()) * factor;
    if (!std::isfinite(product)) return QF::Utils::TimeDelta::Zero;
    return QF::Utils::TimeDelta::FromMsLong(static_cast<int64_t>(product));
}

}  // namespace Dozered::Common
