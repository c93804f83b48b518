#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "kitchen/windows/accuracy/AccuracyGameTextContainer.h"
#include "util/sound/SoundId.h"

namespace Dozered::Kitchen::Windows {

// The half-dial of five segments (lateral, average, maximum, average,
// lateral) with a pointer that swings over it until it is stopped.
class AccuracyGame : public engine::Component {
public:
    static const ::Dozered::Common::SoundId& PointerSound();

    std::vector<engine::Handle<AccuracyGameTextContainer>> AccuracyGameTextContainers;
    // Ascending end angles in degrees of the segments; they cover 0 to 180.
    std::vector<float> SegmentEndAngle{36, 72, 108, 144, 180.5f};
    engine::Handle<engine::GameObject> PointerRoot;

    void Init(float lateral, float average, float max, int32_t baseCoinIncome, AccuracyGameVisualType visualType);
    void StartAnimation(bool playAnimationSound);
    void StopMovement();
    void Deinit();

    float GetMultiplier() const;
    int GetMultiplierIndex() const;
    // 1 + the index of the first multiplier nearly equal to m; 0 when none.
    int GetNormalizedMultiplierIndexByMult(float m) const;
    // Seconds of one swing (one way).
    static float FullCycleTime();
    // The difference is below 1e-6 of the larger magnitude (and of 8 smallest floats).
    static bool NearlyEqual(float a, float b);

    const std::vector<float>& Multipliers() const { return _multipliers; }
    AccuracyGameVisualType VisualType() const { return _visualType; }
    bool IsSwinging() const { return _pointerSeq && _pointerSeq->IsActive(); }

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<AccuracyGame>(*this); }

protected:
    void OnDestroy() override;

private:
    std::vector<float> _multipliers;
    AccuracyGameVisualType _visualType = AccuracyGameVisualType::Mult;
    std::shared_ptr<engine::tween::Sequence> _pointerSeq;
};

}  // namespace Dozered::Kitchen::Windows
