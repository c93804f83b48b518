#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "config/model/UpgradesInfo.h"
#include "core/events/BoosterEvents.h"
#include "kitchen/play/KitchenEvents.h"
#include "core/events/LevelEvents.h"
#include "engine/core/Handle.h"
#include "foundation/events/EventBus.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/effects/KitchenKnightEffect.h"
#include "kitchen/play/effects/NonStickShieldEffect.h"
#include "kitchen/play/models/FoodModel.h"
#include "kitchen/play/models/StateModel.h"
#include "kitchen/play/timer/CallbackTimer.h"
#include "util/sound/SoundId.h"

namespace Dozered::Kitchen {

class FoodPlace;
class BaseDozeredPlace;

// What a dozered place says when its food changes state.
struct FoodPlaceState {
    BaseDozeredPlace* Place = nullptr;
    PlaceFry::DozeredState State = PlaceFry::DozeredState::Free;
};

// A dozered place's timer, each frame of a stage.
struct DozeredTimerState {
    BaseDozeredPlace* Place = nullptr;
    PlaceFry::TimerState TimerState;
};

enum class DozeredSoundType { Regular = 0, Burning = 1, Burned = 2 };

// One stage's sound; the same id object plays and stops it.
struct StageSound {
    std::shared_ptr<Common::SoundId> Sound;
    DozeredSoundType Type = DozeredSoundType::Regular;
};

// The sounds of a dozered place's stages, with the bell when food is ready.
class DozeredPlaceSounds {
public:
    std::vector<StageSound> Sounds;
    bool ForceStopDozeredSoundOnReady = false;

    static const Common::SoundId& BellSound();

    void Init(BaseDozeredPlace* place);
    void Deinit();
    bool HaveBurnedSound() const;

private:
    void OnStateChanged(const FoodPlaceState& state);
    const StageSound* Find(DozeredSoundType type) const;
    void Play(DozeredSoundType type) const;
    void Stop(DozeredSoundType type) const;

    engine::Handle<engine::Component> _dozeredPlace;
    BaseDozeredPlace* _place = nullptr;
    QF::Events::Action<FoodPlaceState> _onState;
};

// Turns the food on the food place of its object into the food's next state
// after the stage's time: raw to ready after the dozered time, ready to burnt
// after the burn time. Boosters shorten, skip or cancel stages.
class BaseDozeredPlace : public BaseKitchenComponent {
public:
    using FoodList = std::vector<Models::FoodModel>;

    DozeredPlaceSounds DozeredSounds;
    QF::Events::EventBus<BaseDozeredPlace*> OnDozeredStarted;
    QF::Events::EventBus<BaseDozeredPlace*> OnDozeredStopped;
    QF::Events::EventBus<DozeredTimerState> OnDozeredUpdate;
    QF::Events::EventBus<FoodPlaceState> OnStateChanged;
    engine::Handle<Place::KitchenKnightEffect> OrlaneKnightEffect;
    engine::Handle<Place::NonStickShieldEffect> NonStickShieldEffect;

    BaseDozeredPlace();
    ~BaseDozeredPlace() override;

    void Init(KitchenStarterBase& starter) override;
    void PostInit(KitchenStarterBase&) override {}

    // The machine and the current level of its own upgrade (never the plate upgrade).
    void Setup(const Models::MachineModel& machine);
    const Models::MachineModel& Machine() const { return _machine; }
    const std::optional<Core::Config::UpgradeLevelInfo>& UpgradeLevelInfo() const { return _upgradeLevelInfo; }
    // The tutorials and tests may set another level record.
    void SetUpgradeLevelInfo(std::optional<Core::Config::UpgradeLevelInfo> info) { _upgradeLevelInfo = std::move(info); }

    FoodPlace* Place();
    const Models::StateModel* DozeredStateModel();
    float DozeredTime() const;
    float OvercookTime() const;
    bool IsDozered() const { return _isDozered; }
    bool IsOverdozered() const { return _isOverdozered; }
    PlaceFry::CallbackTimer* Timer() const { return _timer.get(); }
    const Models::StateModel* NextStateModel() const { return _nextStateModel; }
    const Info::CombinationInfo* Combinations() const { return _combinationInfo; }

    void TryStartDozered(const FoodList* foods, const Models::StateModel* nextStateModel, bool restartTimer);
    void SetDozeredTimeMultiplier(float multiplier);

protected:
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnPlacePopulated() = 0;
    // The level's difficulty factor of burn stages.
    virtual float BurnFactor() const;

private:
    void TryStartDozered(const FoodList& foods, const Models::StateModel* nextStateModel, float time, bool restartTimer);
    void FinishStage(const FoodList& foods);
    void RemoveTimer();
    PlaceFry::DozeredState PlaceState();
    void Unsubscribe();

    void OnPlaceFreed(const Events::PlaceBasePlaceFreed& e);
    void OnReceivedFood(const Events::PlaceBasePlaceReceivedFood& e);
    void OnBoosterActivated(const Events::BoosterActivated& e);
    void OnSecondChance(const Events::BoosterSecondChance& e);
    void OnLevelFinished(const Events::LevelFinished& e);

    engine::Handle<FoodPlace> _place;
    std::optional<Core::Config::UpgradeLevelInfo> _upgradeLevelInfo;
    Models::MachineModel _machine;
    bool _isDozered = false;
    bool _isOverdozered = false;
    std::unique_ptr<PlaceFry::CallbackTimer> _timer;
    const Models::StateModel* _nextStateModel = nullptr;
    const Info::CombinationInfo* _combinationInfo = nullptr;
    bool _subscribed = false;
    bool _finishing = false;

    QF::Events::Action<Events::PlaceBasePlaceFreed> _onFreed;
    QF::Events::Action<Events::PlaceBasePlaceReceivedFood> _onReceived;
    QF::Events::Action<Events::BoosterActivated> _onBooster;
    QF::Events::Action<Events::BoosterSecondChance> _onSecondChance;
    QF::Events::Action<Events::LevelFinished> _onLevelFinished;
};

// Cooks the place's food set as a whole.
class DefaultDozeredPlace : public BaseDozeredPlace {
protected:
    void OnPlacePopulated() override;
};

// Cooks every food on the place to its own next state.
class SeparatedDozeredPlace : public BaseDozeredPlace {
public:
    bool AllowAdditivesDuringDozered = false;

protected:
    void OnPlacePopulated() override;
};

}  // namespace Dozered::Kitchen
