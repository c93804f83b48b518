/*
 * Samples a keyframed curve at one time: times outside the keys are answered first, so the search
 * after them finds a key on both sides.
 */
#include "ui/common/AnimationCurve.h"

#include <algorithm>

namespace Dozered::Common::UI {

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (!(time > _keys.front().time)) return _keys.front().value;  // NaN too
    if (time >= _keys.back().time) return _keys.back().value;
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Key& key) { return t < key.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float t = (time - a.time) / span;
    const float t2 = t * t, t3 = t2 * t;
    // Tangents are slopes per unit of time, hence the factor span: keys (0, 0) and (2, 4) with
    // zero tangents give 2 at time 1.
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent + (-2 * t3 + 3 * t2) * b.value +
           (t3 - t2) * span * b.inTangent;
}

}  // namespace Dozered::Common::UI
