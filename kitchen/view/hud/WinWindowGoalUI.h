/*
 * Declares the goal line of the win window, which keeps its last numbers, its resting position and
 * the running slide between calls to Setup.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/RectTransform.h"
#include "kitchen/windows/win/IWinWindowGoal.h"
#include "util/tween/TweenHelper.h"
#include "util/wrappers/TextWrapper.h"

namespace Dozered::Kitchen::View {

// The money goal on the win window; it slides in from an offset.
class WinWindowGoalUI : public engine::Component, public Windows::IWinWindowGoal {
public:
    static constexpr float TweenDuration = 0.5f;

    // Hex digits without a leading #, passed on to FormatGoalText.
    std::string CurrentAmountTextColor = "ffffff";
    std::string GoalAmountTextColor = "ffffff";
    engine::Handle<Utils::ComponentWrappers::TextWrapper> TextWrapper;
    // Added to the resting position to get the slide's start, so it is an offset and not a target.
    engine::Vector2 MoveDirectionVector{0, -100};

    void Setup() override;
    void SetGoal(int32_t goal);
    void SetCurrentProgress(int32_t progress);

    void Awake() override;
    void OnDestroy() override { _sequence = Utils::TweenHelper::ResetSequence(_sequence, true, false); }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<WinWindowGoalUI>(*this); }

private:
    void UpdateText();

    int32_t _goal = 0;
    int32_t _progress = 0;
    // Taken once in Awake, so a Setup during a slide still aims at the true resting place.
    engine::Vector2 _origin{0, 0};
    Utils::TweenHelper::SequencePtr _sequence;
};

}  // namespace Dozered::Kitchen::View
