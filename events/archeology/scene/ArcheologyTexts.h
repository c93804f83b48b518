/*
 * Declares the small text views of the event scene and their timings. The two event texts hook
 * into the base view's InitInternal, where the event manager is available, while the hint and the
 * position fixer are plain components that need no manager.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "events/archeology/view/BaseArcheologyViewComponent.h"
#include "foundation/events/Delegate.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
namespace engine::tween {
class Sequence;
}
namespace engine::ui {
class Text;
}

namespace Dozered::Behaviour::Archeology {

// The event's name over the field.
class ArcheologyEventNameText : public QF::Archeology::View::BaseArcheologyViewComponent {
public:
    static constexpr const char* EventNameIdTemplate = "ArcheologyEvent.EventNames.{0}";
    engine::Handle<engine::ui::Text> Text;
    void UpdateText();

protected:
    const char* ViewName() const override { return "ArcheologyEventNameText"; }
    void InitInternal() override;
};

// "Stage 2/5": the stage number and the stage count.
class ArcheologyStageText : public QF::Archeology::View::BaseArcheologyViewComponent {
public:
    static constexpr const char* LocaleId = "ArcheologyEvent.Stages";
    engine::Handle<engine::ui::Text> StageText;
    void UpdateText();

protected:
    const char* ViewName() const override { return "ArcheologyStageText"; }
    void InitInternal() override;
    void OnDestroy() override;

private:
    // Empty until InitInternal binds it.
    QF::Events::Action<> _onAdvanced;
};

// The "no pickaxes" note that pops up over the counter, rises and fades.
class ArcheologyNotEnoughPickaxesHint : public engine::Component {
public:
    // With these defaults a full run lasts 0.5 + 1 + 1 + 0.5 = 3 seconds.
    float ScaleInAnimationDuration = 0.5f;
    engine::tween::Ease ScaleInAnimationEase = engine::tween::Ease::OutBack;
    float MoveUpAnimationDuration = 1;
    engine::tween::Ease MoveUpAnimationEase = engine::tween::Ease::OutCubic;
    float MoveUpAnimationDistance = 100;
    float AfterMoveWaitDuration = 1;
    float FadeOutAnimationDuration = 0.5f;
    engine::tween::Ease FadeOutAnimationEase = engine::tween::Ease::InCubic;
    // Its object is what gets scaled, moved and switched on and off; without it no sequence is
    // built.
    engine::Handle<engine::RectTransform> TextRectTransform;
    engine::Handle<engine::ui::Text> Text;

    void PlayAnimation();
    void ResetAnimation();
    void FullResetAnimation();
    void CreateAnimation();
    bool IsPlaying() const;
    // How often the hint started from its beginning.
    int PlayCount() const { return _playCount; }

protected:
    void Start() override { ResetAnimation(); }
    void OnDestroy() override;

private:
    // Null until the first run, then kept after a run ends so the next call can tell a finished
    // note from one that was never played.
    std::shared_ptr<engine::tween::Sequence> _sequence;
    // Goes up once per sequence built, so calls ignored during a run don't count.
    int _playCount = 0;
};

// Keeps its object's world x on the target's.
class ArcheologyCrutchPositionFixer : public engine::Component {
public:
    // While this is empty the object keeps its own x.
    engine::Handle<engine::GameObject> Target;

protected:
    void Update() override;
};

}  // namespace Dozered::Behaviour::Archeology
