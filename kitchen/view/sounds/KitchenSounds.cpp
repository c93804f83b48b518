/*
 * Turns kitchen events into sounds through two listeners that follow the same pattern. Start
 * builds the actions, keeps them in members and subscribes them; OnDestroy takes them off again,
 * with a flag guarding both ends. One listener answers each event with a sound held in its fields,
 * the other picks a sound from a numbered list by the combo step.
 */
#include "kitchen/view/sounds/KitchenSounds.h"

#include <algorithm>

#include "config/codecs/BoosterType.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "progress/controller/LevelController.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/place/PlaceBase.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Kitchen::View {

using Common::Enum::BoosterType;
using QF::Events::EventManager;
using Utils::Sound::SoundHelper;

// An unset sound is silent, so the handlers pass their fields on without checking them.
void KitchenSound::Play(const SoundPtr& sound) {
    if (sound) SoundHelper::PlaySound(*sound);
}

void KitchenSound::Start() {
    if (_subscribed) return;
    // The handlers capture this and read the sound field when the event fires, so a sound assigned
    // after Start is still the one played. They must be unsubscribed before the object goes.
    _onTrash = QF::Events::Action<Events::KitchenTrashFood>([this](const Events::KitchenTrashFood&) { Play(TrashSound); });
    _onBurn = QF::Events::Action<Events::KitchenBurnFood>::Bind(this, &KitchenSound::OnBurn);
    _onOrderItem = QF::Events::Action<Events::KitchenStartCompleteOrderItem>(
        [this](const Events::KitchenStartCompleteOrderItem&) { Play(OrderItemCompleteSound); });
    _onUpgrade = QF::Events::Action<Events::KitchenUpgradeEffect>([this](const Events::KitchenUpgradeEffect&) {
        Play(UpgradeSound);
        // Once per kitchen load.
        EventManager::Unsubscribe<Events::KitchenUpgradeEffect>(_onUpgrade);
    });
    _onProgress = QF::Events::Action<Events::KitchenProgressChanged>(
        [this](const Events::KitchenProgressChanged&) { Play(ProgressChangedSound); });
    _onBooster = QF::Events::Action<Events::BoosterActivated>([this](const Events::BoosterActivated& e) {
        if (e.BoosterType == BoosterType::SweetDreams) Play(SweetDreamsBoosterSound);
    });
    _onReady = QF::Events::Action<Events::KitchenFoodReady>([this](const Events::KitchenFoodReady&) { Play(ReadySound); });
    _onTips = QF::Events::Action<Events::KitchenTipsReceived>([this](const Events::KitchenTipsReceived&) { Play(TipsSound); });
    EventManager::Subscribe<Events::KitchenTrashFood>(this, _onTrash);
    EventManager::Subscribe<Events::KitchenBurnFood>(this, _onBurn);
    EventManager::Subscribe<Events::KitchenStartCompleteOrderItem>(this, _onOrderItem);
    EventManager::Subscribe<Events::KitchenUpgradeEffect>(this, _onUpgrade);
    EventManager::Subscribe<Events::KitchenProgressChanged>(this, _onProgress);
    EventManager::Subscribe<Events::BoosterActivated>(this, _onBooster);
    EventManager::Subscribe<Events::KitchenFoodReady>(this, _onReady);
    EventManager::Subscribe<Events::KitchenTipsReceived>(this, _onTips);
    _subscribed = true;
    // A KingsFeast booster already active at Start is heard here, since the BoosterActivated
    // handler answers SweetDreams only. Without a game state the check is skipped.
    if (auto* state = Core::State::GameState::Instance();
        state && state->Require<Core::Controller::LevelController>().IsBoosterActive(BoosterType::KingsFeast))
        Play(KingsFeastBoosterSound);
    // Walks pointers to the fields, so the first dereference gives the field and the second its
    // sound; unset fields are passed over.
    for (const SoundPtr* sound : {&BurnSound, &OrderItemCompleteSound, &ReadySound, &TipsSound, &TrashSound, &UpgradeSound,
                                  &BubbleTipSound, &ProgressChangedSound, &SweetDreamsBoosterSound, &KingsFeastBoosterSound})
        if (*sound) SoundHelper::Prepare(**sound);
}

void KitchenSound::OnBurn(const Events::KitchenBurnFood& e) {
    // A dozered place with its own burnt-stage sound plays that one instead.
    auto* object = e.PlaceBase ? e.PlaceBase->Object() : nullptr;
    auto* dozered = object ? object->GetComponent<BaseDozeredPlace>() : nullptr;
    // BurnSound is also the fallback when the event has no place, the place no object, or the
    // object no BaseDozeredPlace.
    if (!dozered || !dozered->DozeredSounds.HaveBurnedSound()) Play(BurnSound);
}

// Hands back the same action members that Start subscribed. Clearing the flag makes a second call
// do nothing and lets Start subscribe anew.
void KitchenSound::Unsubscribe() {
    if (!_subscribed) return;
    EventManager::Unsubscribe<Events::KitchenTrashFood>(_onTrash);
    EventManager::Unsubscribe<Events::KitchenBurnFood>(_onBurn);
    EventManager::Unsubscribe<Events::KitchenStartCompleteOrderItem>(_onOrderItem);
    EventManager::Unsubscribe<Events::KitchenUpgradeEffect>(_onUpgrade);
    EventManager::Unsubscribe<Events::KitchenProgressChanged>(_onProgress);
    EventManager::Unsubscribe<Events::BoosterActivated>(_onBooster);
    EventManager::Unsubscribe<Events::KitchenFoodReady>(_onReady);
    EventManager::Unsubscribe<Events::KitchenTipsReceived>(_onTips);
    _subscribed = false;
}

void KitchenSound::OnDestroy() { Unsubscribe(); }

ComboSounds::ComboSounds() {
    for (int i = 1; i <= SoundsCount; ++i) _sounds.push_back(std::make_shared<Common::SoundId>("Combo_" + std::to_string(i), "Common"));
}

// Steps count from 0 and sound names from 1, so step 0 gives Combo_1. Steps past the end keep the
// last sound: with five sounds, step 7 is cut to index 4, Combo_5. A negative step gives null,
// which plays nothing. The list keeps ownership of the returned sound.
const Common::SoundId* ComboSounds::SoundOf(int step) const {
    if (step < 0 || _sounds.empty()) return nullptr;
    return _sounds[static_cast<size_t>(std::min(step, static_cast<int>(_sounds.size()) - 1))].get();
}

void ComboSounds::Start() {
    // A repeated Start would otherwise replace the action that OnDestroy needs for unsubscribing.
    if (_subscribed) return;
    _onStep = QF::Events::Action<Events::ComboStepView>([this](const Events::ComboStepView& e) {
        if (const auto* sound = SoundOf(e.Step)) SoundHelper::PlaySound(*sound);
    });
    EventManager::Subscribe<Events::ComboStepView>(this, _onStep);
    _subscribed = true;
}

void ComboSounds::OnDestroy() {
    if (_subscribed) EventManager::Unsubscribe<Events::ComboStepView>(_onStep);
    _subscribed = false;
}

}  // namespace Dozered::Kitchen::View
