/*
 * Runs a dial whose swinging pointer selects a reward multiplier. Init lays out five mirrored
 * multipliers and labels them, StartAnimation swings the pointer back and forth, and StopMovement
 * ends the swing. The result is not stored: GetMultiplier works it out from the pointer's present
 * angle, so it must be read after stopping and before Deinit, which turns the pointer back to 0.
 */
#include "kitchen/windows/accuracy/AccuracyGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/logging/Log.h"
#include "foundation/util/FloatCompare.h"
#include "kitchen/windows/accuracy/WinWindowServices.h"
#include "kitchen/windows/controller/AccuracyGameController.h"
#include "util/sound/SoundHelper.h"
#include "util/tween/TweenHelper.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::Windows {

using QF::Utils::Logger::Log;

const ::Dozered::Common::SoundId& AccuracyGame::PointerSound() {
    static const ::Dozered::Common::SoundId sound("WinWindow_SkillCheckPointer", "Common");
    return sound;
}

bool AccuracyGame::NearlyEqual(float a, float b) { return QF::Utils::Approximately(a, b); }

float AccuracyGame::FullCycleTime() {
    const auto& services = WinWindowServices::Current();
    // Zero when no cycle time is supplied, which StartAnimation treats as no swing.
    return services.MultiplicationCycleTime ? services.MultiplicationCycleTime() : 0.0f;
}

void AccuracyGame::Init(float lateral, float average, float max, int32_t baseCoinIncome,
                        AccuracyGameVisualType visualType) {
    _multipliers = {lateral, average, max, average, lateral};
    // One fractional multiplier switches all labels to the decimal view: 2, 3, 5 count as whole,
    // while 1.5, 2, 3 do not. Other visual types do not use the distinction.
    bool allWhole = visualType == AccuracyGameVisualType::Mult;
    if (allWhole)
        for (float m : _multipliers) allWhole = allWhole && NearlyEqual(m, std::nearbyint(m));
    _visualType = visualType;
    if (Object()) Object()->SetActive(true);
    if (_multipliers.size() != AccuracyGameTextContainers.size())
        Log::TraceError(::Dozered::DarividIvuDov::Behaviour,
                        "AccuracyGame: Multipliers count and texts count are not equal. View may be incorrect");
    // After a mismatch only the pairs that exist are filled, so neither list is read past its end.
    const size_t count = std::min(_multipliers.size(), AccuracyGameTextContainers.size());
    for (size_t i = 0; i < count; ++i) {
        const float m = _multipliers[i];
        // Coin labels show the reward worked out from the base income; the other types receive the
        // multiplier itself.
        const float value = visualType == AccuracyGameVisualType::Coin
                                ? static_cast<float>(Core::Controller::AccuracyGameController::CalculateAccuracyGameReward(
                                      baseCoinIncome, m))
                                : m;
        if (auto* container = AccuracyGameTextContainers[i].Get()) container->SetValue(value, visualType, allWhole);
    }
}

void AccuracyGame::StartAnimation(bool playAnimationSound) {
    auto* pointer = PointerRoot.Get();
    if (!pointer) return;
    pointer->GetTransform().SetLocalRotationZ(0);
    _pointerSeq = Utils::TweenHelper::ReplaceSequence(this, _pointerSeq);
    // Written as a negation, the test below also rejects NaN.
    const float cycle = FullCycleTime();
    // A swing without duration would loop without end within one frame.
    if (!(cycle > 0)) return;
    // The flag is captured by value because the callbacks run after this method has returned.
    auto sound = [playAnimationSound] {
        if (playAnimationSound) Utils::Sound::SoundHelper::PlaySound(PointerSound());
    };
    auto& transform = pointer->GetTransform();
    auto there = engine::tween::DOLocalRotate(transform, 180.0f, cycle);
    there->SetEase(engine::tween::Ease::InOutQuad);
    auto back = engine::tween::DOLocalRotate(transform, 0.0f, cycle);
    back->SetEase(engine::tween::Ease::InOutQuad);
    // The sound is called for at both ends of the dial. A cycle of 1.5 seconds is one way, so a
    // full loop takes 3.
    _pointerSeq->Append(there).AppendCallback(sound).Append(back).AppendCallback(sound);
    _pointerSeq->SetLoops(-1);
}

void AccuracyGame::StopMovement() {
    // The rotation is not touched here, so the stopping angle remains for GetMultiplier.
    if (_pointerSeq) _pointerSeq->Kill(false);
    _pointerSeq = nullptr;
}

void AccuracyGame::Deinit() {
    if (Object()) Object()->SetActive(false);
    _pointerSeq = Utils::TweenHelper::ResetSequence(_pointerSeq, true, false);
    if (auto* pointer = PointerRoot.Get()) pointer->GetTransform().SetLocalRotationZ(0);
}

void AccuracyGame::OnDestroy() { _pointerSeq = Utils::TweenHelper::ResetSequence(_pointerSeq, false); }

int AccuracyGame::GetMultiplierIndex() const {
    const auto* pointer = PointerRoot.Get();
    // fmod keeps the sign, so -30 becomes 330 below, which lies past the default segments and
    // gives -1. A missing pointer counts as angle 0.
    float angle = pointer ? std::fmod(pointer->GetTransform().LocalRotationZ(), 360.0f) : 0.0f;
    if (angle < 0) angle += 360.0f;
    // The first end above the angle wins, so the ends must ascend and are exclusive: 100 gives
    // index 2, and exactly 36 gives index 1. The last end of 180.5 lets a full 180 still count.
    for (size_t i = 0; i < SegmentEndAngle.size(); ++i)
        if (angle < SegmentEndAngle[i]) return static_cast<int>(i);
    return -1;
}

float AccuracyGame::GetMultiplier() const {
    // The upper bound also covers a call before Init, when the multipliers are still empty.
    const int index = GetMultiplierIndex();
    // A stop beyond the dial's segments pays nothing extra.
    if (index < 0 || index >= static_cast<int>(_multipliers.size())) return 1.0f;
    return _multipliers[static_cast<size_t>(index)];
}

int AccuracyGame::GetNormalizedMultiplierIndexByMult(float m) const {
    // Mirrored segments share the lower number: with 1.5, 2, 3, 2, 1.5, a value of 2 gives 2 and 3
    // gives 3.
    for (size_t i = 0; i < _multipliers.size(); ++i)
        if (NearlyEqual(_multipliers[i], m)) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace Dozered::Kitchen::Windows
