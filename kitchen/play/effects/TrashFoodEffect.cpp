/*
 * Runs the animation over thrown-away food and fires NeedToTrashMoment when the food may go. Init
 * subscribes to the animation's start and end, which set the playing flag, and Play starts the
 * animation and a countdown. Update ends that countdown either by pause-aware time or by a press.
 */
#include "kitchen/play/effects/TrashFoodEffect.h"

#include "core/state/GameState.h"
#include "engine/input/InputSystem.h"
#include "progress/controller/PauseController.h"
#include "kitchen/play/manager/KitchenPlayManagers.h"

namespace Dozered::Kitchen::Place {

namespace {
Manager::KitchenTrashManager::TrashEffectParams EffectParams() {
    auto trash = Core::State::GameState::TryGetManager<Manager::KitchenTrashManager>(false);
    return trash ? trash->EffectParams : Manager::KitchenTrashManager::TrashEffectParams{};
}

float PausedDeltaTime() {
    auto* pause = Core::Controller::PauseController::Instance();
    // Without a pause controller no time passes, so only a press can end the countdown.
    return pause ? pause->CurDeltaTime() : 0.0f;
}

// The primary pointer (the first finger or the mouse) went down this frame.
bool PrimaryPointerPressed() {
    for (const auto& touch : engine::input::InputSystem::Current().Touches())
        if (touch.fingerId == 0 && touch.phase == engine::input::TouchPhase::Began) return true;
    return false;
}
}  // namespace

void TrashFoodEffect::Init() {
    if (auto* bubbles = RandomBubbles.Get()) bubbles->Stop();
    auto* effect = BaseEffect.Get();
    if (!effect) return;
    effect->SetupPause(true);
    Unsubscribe();
    effect->OnStartAnimation.Subscribe(this, QF::Events::Action<>::Bind(this, &TrashFoodEffect::OnStartAnimation));
    effect->OnCompleteAnimation.Subscribe(this, QF::Events::Action<>::Bind(this, &TrashFoodEffect::OnEndAnimation));
    _subscribed = true;
}

void TrashFoodEffect::Unsubscribe() {
    if (!_subscribed) return;
    if (auto* effect = BaseEffect.Get()) {
        effect->OnStartAnimation.Unsubscribe(QF::Events::Action<>::Bind(this, &TrashFoodEffect::OnStartAnimation));
        effect->OnCompleteAnimation.Unsubscribe(QF::Events::Action<>::Bind(this, &TrashFoodEffect::OnEndAnimation));
    }
    _subscribed = false;
}

void TrashFoodEffect::Play() {
    const auto params = EffectParams();
    if (auto* bubbles = RandomBubbles.Get()) bubbles->Play();
    if (auto* effect = BaseEffect.Get()) {
        effect->SetTimeScale(params.OnSpotTimeMultiplier);
        effect->PlayFirstAnimation(false, 0);
        effect->SetupPause(false);
        effect->PlayFirstAnimation(false, 0);
    }
    // Calling Play again while a removal is pending starts the delay afresh.
    _removalLeft = params.ActualRemovalDelay;
}

void TrashFoodEffect::OnTimeUp() {
    // Cleared before the event, so a handler already sees no pending removal, and a delay it
    // starts by calling Play is not wiped afterwards.
    _removalLeft.reset();
    NeedToTrashMoment.Fire();
}

void TrashFoodEffect::Update() {
    // The flag comes from the animation's own start event, not from Play. Further presses only set
    // the time scale again, because the first one emptied the countdown.
    if (_isPlaying && PrimaryPointerPressed()) {
        if (_removalLeft) OnTimeUp();
        if (auto* effect = BaseEffect.Get()) effect->SetTimeScale(TapTimeScale);
    }
    if (!_removalLeft) return;
    *_removalLeft -= PausedDeltaTime();
    // With a delay of 0.5 and frames of 0.2, the rest goes 0.3, 0.1, -0.1, and the moment fires on
    // the third frame.
    if (*_removalLeft <= 0) OnTimeUp();
}

void TrashFoodEffect::OnDestroy() {
    _removalLeft.reset();
    Unsubscribe();
}

}  // namespace Dozered::Kitchen::Place
