/*
 * Runs one pooled counter from setup to hiding. Init binds the copy's own parts and leaves it
 * invisible, SetupValue sets the range to count through, PlayAnimation switches the object on and
 * brings it in, and Hide frees it for reuse. The owner calls them in that order. The playing flag
 * spans the whole time on show, not only the animation, and Hide clears it.
 */
#include "kitchen/view/combo/KitchenCounterIndicator.h"

#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "events/controller/TournamentController.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Kitchen::View {

using engine::tween::Ease;
using Utils::TweenHelper;

// Part handles, sequence and playing flag keep their defaults, so the copy shares none of the
// template's; OwnParts fills the handles later.
std::shared_ptr<engine::Component> KitchenCounterIndicator::Clone() const {
    auto copy = std::make_shared<KitchenCounterIndicator>();
    copy->IndicatorAppearanceDuration = IndicatorAppearanceDuration;
    copy->IndicatorAppearanceDelay = IndicatorAppearanceDelay;
    copy->PlaySound = PlaySound;
    return copy;
}

// Can be repeated: a handle already inside this tree is kept, and one outside it is replaced by a
// match from the children or stays as it was when there is none.
void KitchenCounterIndicator::OwnParts() {
    engine::GameObject* self = Object();
    if (!self) return;
    auto own = [self]<typename T>(engine::Handle<T>& handle) {
        if (handle) {
            // A handle into another counter's tree (the template's) is not ours.
            for (engine::GameObject* o = handle->Object(); o; o = o->Parent())
                if (o == self) return;
        }
        if (T* found = self->GetComponentInChildren<T>(true)) handle = found->template HandleAs<T>();
    };
    own(CanvasGroup);
    own(AnimatedCounter);
    own(IndicatorImage);
    if (AnimatedCounter)
        if (auto* text = AnimatedCounter->Object()->GetComponentInChildren<engine::ui::Text>(true))
            AnimatedCounter->Text = text->HandleAs<engine::ui::Text>();
}

void KitchenCounterIndicator::Init(bool isItemsIndicator) {
    // A copy is set up before it first wakes.
    OwnParts();
    // Items counters show only during a tournament, whose icon they then take
    // (none when the tournament has no art); outside one their group is
    // switched off before they show.
    if (isItemsIndicator)
        if (const auto* tournament = Core::State::GameState::TryGet<Core::Controller::TournamentController>();
            tournament && tournament->IsCollectingItems())
            if (auto* image = IndicatorImage.Get()) {
                const auto art = tournament->GetCurrentEventResources();
                // No art means no icon. The counter's own object is left out of the switch below,
                // as Init turns it off at the end and PlayAnimation turns it on.
                auto icon = art ? art->EventWindowIcon : nullptr;
                // Without the tournament's art the icon stays off rather than a blank square.
                if (image->Object() && image->Object() != Object()) image->Object()->SetActive(icon != nullptr);
                image->SetupSprite(std::move(icon));
            }
    GetTransform().SetLocalScale({0, 0, 0});
    if (CanvasGroup) CanvasGroup->SetAlpha(0);
    // An inactive counter is what TakeCounter treats as free.
    if (Object()) Object()->SetActive(false);
}

void KitchenCounterIndicator::SetupValue(int32_t totalMoney, int32_t stepMoney) {
    if (!AnimatedCounter) return;
    // Ends a count still running before its range is replaced. A total of 50 with a step of 10
    // then counts from 40 to 50.
    AnimatedCounter->ForceCompleteAnimation();
    AnimatedCounter->SetupStartCount(totalMoney - stepMoney);
    AnimatedCounter->SetupEndCount(totalMoney);
    AnimatedCounter->StartAnimation(1, 1);
}

void KitchenCounterIndicator::PlayAnimation(int32_t step) {
    if (engine::GameObject* self = Object()) {
        self->SetActive(false);
        self->SetActive(true);
    }
    _sequence = TweenHelper::ReplaceSequence(this, _sequence, true, false);
    // Only step 2 eases in: 0.06 s of delay, then 0.33 s of scale, with the fade inserted at 0 so
    // it does not wait. Later steps have zero duration and jump to full size after the delay.
    const float duration = step == FirstShownStep ? IndicatorAppearanceDuration : 0.0f;
    _sequence->AppendInterval(IndicatorAppearanceDelay);
    if (CanvasGroup) {
        auto fade = engine::tween::OfMember<float, engine::ui::CanvasGroup>(
            *CanvasGroup, &engine::ui::CanvasGroup::Alpha, &engine::ui::CanvasGroup::SetAlpha, 1.0f, duration);
        fade->SetEase(Ease::InCubic);
        _sequence->Insert(0, fade);
    }
    auto scale = engine::tween::DOScale(GetTransform(), 1.0f, duration);
    scale->SetEase(Ease::InCubic);
    _sequence->Append(scale);
    if (PlaySound) Utils::Sound::SoundHelper::PlaySound(IndicatorSound);
    _isPlaying = true;
}

void KitchenCounterIndicator::Hide() {
    if (Object()) Object()->SetActive(false);
    if (CanvasGroup) CanvasGroup->SetAlpha(0);
    _isPlaying = false;
}

void KitchenCounterIndicator::OnDestroy() { _sequence = TweenHelper::ResetSequence(_sequence, true, false); }

}  // namespace Dozered::Kitchen::View
