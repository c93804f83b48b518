#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "ui/common/AnimationCurve.h"
#include "core/starter/GameComponent.h"

namespace engine::ui {
class Text;
}

namespace Dozered::Common::UI {

// Shows a whole number through a format on its label (the engine label
// stands in for the text wrapper).
class BaseCountView : public Dozered::Utils::GameComponent {
public:
    static constexpr const char* DefaultCountFormat = "{0}";

    engine::Handle<engine::ui::Text> Text;
    std::string CountFormat = DefaultCountFormat;
    int Value = 0;

    void CheckDescription() override {}
    // Stores the value and shows it when there is a label.
    virtual void SetupText(int value);
};

// Counts from a start to an end value over a time, nearest whole numbers
// (halves to even) on the way, then exactly the end, then the end callback.
class AnimatedCounter : public BaseCountView {
public:
    AnimationCurve Ease{{{0, 0, 1, 1}, {1, 1, 1, 1}}};

    void SetupStartCount(int value);
    void SetupEndCount(int value) { _endCount = value; }
    void SetupEndAnimationCallback(std::function<void()> callback) { _endCallback = std::move(callback); }
    void StartAnimation(float duration = 1, float timeScale = 1);
    void ForceCompleteAnimation();
    bool IsPlaying() const { return _sequence && _sequence->IsPlaying(); }

    void OnDestroy() override;
    std::shared_ptr<engine::Component> Clone() const override;

private:
    int _startCount = 0;
    int _endCount = 0;
    std::function<void()> _endCallback;
    std::shared_ptr<engine::tween::Sequence> _sequence;
};

}  // namespace Dozered::Common::UI
