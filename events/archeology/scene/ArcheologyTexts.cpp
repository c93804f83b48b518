/*
 * Fills the event name and stage line from the active event manager, plays the note shown when
 * pickaxes run out, and holds one object level with another. The two texts get their strings by
 * formatting and translating in opposite orders, and the stage line also refreshes whenever a
 * stage advances. The note is a single tween sequence that is rebuilt for each run, so its text
 * has to be put back to its hidden starting pose before a replay.
 */
#include "events/archeology/scene/ArcheologyTexts.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "foundation/util/CompositeFormat.h"
#include "ui/windows/WindowParts.h"

namespace Dozered::Behaviour::Archeology {

namespace tween = engine::tween;
using Common::UI::Parts::Translate;

// ---- event name

void ArcheologyEventNameText::InitInternal() {
    // Without an active event this logs and leaves the text as it is, since there is no name to
    // look up.
    auto* active = ActiveEventManager();
    if (!active || !active->HasActiveEvent()) {
        LogException(std::make_exception_ptr(std::logic_error(
            "ArcheologyEventNameText.Init: ArcheologySystem.ActiveEventManager.HasActiveEvent is false")));
        return;
    }
    UpdateText();
}

void ArcheologyEventNameText::UpdateText() {
    auto* active = ActiveEventManager();
    if (!active) return;
    // The id is formatted into the key first and the finished key is translated: a view id of
    // "Ice" looks up "ArcheologyEvent.EventNames.Ice".
    if (auto* text = Text.Get())
        text->SetText(Translate(QF::Utils::Format(EventNameIdTemplate, active->ActiveEventViewId().value_or(""))));
}

// ---- stage line

void ArcheologyStageText::InitInternal() {
    // The delegate is kept in a field because OnDestroy needs the same one to unsubscribe.
    _onAdvanced = QF::Events::Action<>::Bind(this, &ArcheologyStageText::UpdateText);
    ActiveEventManager()->OnStageAdvanced.Subscribe(this, _onAdvanced);
    UpdateText();
}

void ArcheologyStageText::UpdateText() {
    auto* active = ActiveEventManager();
    if (!active || !active->HasActiveEvent()) return;
    // Here the translation comes first, as the placeholders are in the translated text. The index
    // counts from zero, so index 1 of 5 stages fills in 2 and 5.
    if (auto* text = StageText.Get())
        text->SetText(QF::Utils::Format(Translate(LocaleId), active->ActiveEventStageIndex() + 1,
                                        active->ActiveEventTotalStageCount()));
}

void ArcheologyStageText::OnDestroy() {
    // The delegate is still empty if the object goes away before InitInternal ran, hence the
    // second check.
    if (auto* active = ActiveEventManager(); active && _onAdvanced) active->OnStageAdvanced.Unsubscribe(_onAdvanced);
}

// ---- no pickaxes hint

bool ArcheologyNotEnoughPickaxesHint::IsPlaying() const { return _sequence && _sequence->IsPlaying(); }

// The first call relies on the pose that Start has set. Calls during a run are ignored, so
// repeated taps don't restart the note.
void ArcheologyNotEnoughPickaxesHint::PlayAnimation() {
    if (!_sequence) {
        CreateAnimation();
        return;
    }
    if (IsPlaying()) return;
    // From the beginning: a fresh run of the same steps.
    _sequence->Kill();
    ResetAnimation();
    CreateAnimation();
}

// Scale zero and y zero are the values the sequence grows and rises from, and alpha returns to 1
// because the last run faded it out.
void ArcheologyNotEnoughPickaxesHint::ResetAnimation() {
    auto* rect = TextRectTransform.Get();
    if (!rect) return;
    rect->Object()->GetTransform().SetLocalPosition({0, 0, 0});
    rect->Object()->GetTransform().SetLocalScale({0, 0, 0});
    if (auto* text = Text.Get()) text->SetAlpha(1);
    rect->Object()->SetActive(false);
}

void ArcheologyNotEnoughPickaxesHint::FullResetAnimation() {
    // Completing comes before the reset, so the end values of the steps can't overwrite the
    // starting pose.
    if (_sequence) _sequence->Complete();
    ResetAnimation();
}

void ArcheologyNotEnoughPickaxesHint::CreateAnimation() {
    auto* rect = TextRectTransform.Get();
    if (!rect) return;
    auto& transform = rect->Object()->GetTransform();
    // The steps hold a handle, not a pointer, so they do nothing once the text object is gone.
    auto object = rect->Object()->GetHandle();
    _sequence = tween::CreateSequence();
    _sequence->SetAutoKill(false);
    _sequence->AppendCallback([object] {
        if (auto* o = object.Get()) o->SetActive(true);
    });
    auto scale = tween::DOScale(transform, engine::Vector3{1, 1, 1}, ScaleInAnimationDuration);
    scale->SetEase(ScaleInAnimationEase);
    _sequence->Append(scale);
    // The target is an absolute local y, which equals the distance only because the reset puts y
    // at 0: the default run goes from 0 to 100.
    auto move = tween::To([object] { return object.Get() ? object.Get()->GetTransform().LocalPosition().y : 0.0f; },
                          [object](float y) {
                              if (auto* o = object.Get()) {
                                  auto p = o->GetTransform().LocalPosition();
                                  o->GetTransform().SetLocalPosition({p.x, y, p.z});
                              }
                          },
                          MoveUpAnimationDistance, MoveUpAnimationDuration);
    move->SetEase(MoveUpAnimationEase);
    _sequence->Append(move);
    _sequence->AppendInterval(AfterMoveWaitDuration);
    if (auto* text = Text.Get()) {
        auto fade = tween::DOFade(*text, 0, FadeOutAnimationDuration);
        fade->SetEase(FadeOutAnimationEase);
        _sequence->Append(fade);
    }
    _sequence->AppendCallback([object] {
        if (auto* o = object.Get()) o->SetActive(false);
    });
    ++_playCount;
}

void ArcheologyNotEnoughPickaxesHint::OnDestroy() {
    if (_sequence) _sequence->Kill(true);
}

// ---- position fixer

void ArcheologyCrutchPositionFixer::Update() {
    auto* target = Target.Get();
    auto* object = Object();
    if (!target || !object) return;
    auto position = object->GetTransform().Position();
    // Only x is taken over; y and z stay the object's own.
    position.x = target->GetTransform().Position().x;
    object->GetTransform().SetPosition(position);
}

}  // namespace Dozered::Behaviour::Archeology
