#pragma once

#include <vector>

namespace Dozered::Common::UI {

// A keyframed curve: cubic Hermite between keys by their tangents, holding
// the first and last values outside the keys' range.
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    AnimationCurve() = default;
    // Keys in time order.
    explicit AnimationCurve(std::vector<Key> keys) : _keys(std::move(keys)) {}

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return _keys; }

private:
    std::vector<Key> _keys;
};

}  // namespace Dozered::Common::UI
