#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "core/events/BoosterEvents.h"
#include "core/events/LevelEvents.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/events/EventBus.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/models/FoodModel.h"
#include "kitchen/view/scene/KitchenPresentation.h"
#include "util/skeletal/SkeletalAnimationWrapper.h"

namespace Dozered::Kitchen::View {

using SkeletalAnimationWrapper = Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper;
using DozeredPlaceHandle = engine::Handle<BaseDozeredPlace>;

// The scene's current level of an upgrade; `fallback` without an upgrade manager.
int CurrentUpgradeLevel(const std::string& upgrade, int fallback);

// Subscriptions to the dozered places of a machine, dropped again from the
// places that still exist.
class DozeredPlaceSubscriptions {
public:
    QF::Events::Action<BaseDozeredPlace*> OnStarted, OnStopped;
    QF::Events::Action<FoodPlaceState> OnState;

    void Subscribe(const void* watcher, const std::vector<DozeredPlaceHandle>& places);
    void Unsubscribe();

private:
    std::vector<DozeredPlaceHandle> _places;
};

// One skeletal animation that plays while any of its places cooks, after an
// optional delay and, with adaptive speed, stretched over the dozered time.
// Under KitchenKnight it stays on its first frame.
class DozeredAnimation : public BaseKitchenComponent {
public:
    std::vector<DozeredPlaceHandle> DozeredPlaces;
    engine::Handle<SkeletalAnimationWrapper> Animation;
    bool AdaptiveAnimationSpeed = false;
    bool RewindToStartAfterStateChanged = false;
    LayerOrderAnimationTimeDepended LayerSettings;
    float DelayBeforePlayingAnim = 0;

    bool IsInstaCookActive = false;
    bool IsPlaying = false;

    void Init(KitchenStarterBase& starter) override;
    // Seconds of the start delay still to wait.
    float RemainingTime() const { return _remainingTime; }

protected:
    virtual void OnStartDozered(BaseDozeredPlace* place);
    virtual void OnStopDozered(BaseDozeredPlace* place);
    virtual void OnBoosterActivate(const Events::BoosterInstantDozered& booster);
    virtual void SetPause(bool isPaused);

    void Update() override;
    void OnDestroy() override;

    void StopAnimation();
    void StartAnimation();
    // The place's position in DozeredPlaces; -1 when it is not there.
    int IndexOf(const BaseDozeredPlace* place) const;

private:
    void OnStateChanged(const FoodPlaceState& state);

    bool _isPaused = true;
    float _remainingTime = 0;
    DozeredPlaceSubscriptions _places;
    QF::Events::Action<Events::BoosterInstantDozered> _onBooster;
    QF::Events::Action<Events::OnPauseChanged> _onPause;
    bool _subscribed = false;
};

// One animation set of a machine: its animations and skins by upgrade level.
struct AnimationVariant {
    struct AnimationNamesList {
        std::vector<std::string> AnimationNames;
    };

    std::vector<std::string> LevelAnimations;
    std::vector<std::string> LevelSkins;
    bool Loop = false;
    bool AdaptiveAnimationSpeed = false;
    std::vector<AnimationNamesList> LevelAdaptiveAnimations;
    std::vector<std::string> LevelInAnimation;
    std::vector<std::string> LevelOutAnimations;

    bool HasLevelAdaptiveAnimations() const { return !LevelAdaptiveAnimations.empty(); }
    // list[level] when the level has an entry, otherwise empty (no clamping).
    static std::string GetLevelAnimation(int level, const std::vector<std::string>& list);
};

// Skins that depend on the level's boosters, with a prefix by upgrade level.
class BoosterDependantSkinSwitcher : public engine::Component {
public:
    struct BoosterSkinPair {
        std::vector<Common::Enum::BoosterType> BoosterTypes;
        std::string SkinName;
    };

    std::vector<std::string> UpgradeLevelsPrefixes;
    std::vector<BoosterSkinPair> BoosterSkinPairs;
    std::string DefaultSkinName;

    // The pair with the most boosters that are all active wins (list order on
    // ties); the default without one.
    std::string SkinName(int upgradeLevel) const;
};

// Switches a machine between its empty, raw, ready and burnt animation sets
// as the food on its places changes state.
class DozeredSwitchAnimation : public BaseKitchenComponent {
public:
    Models::UpgradeModel Upgrade;
    bool IgnoreEmptyVariantLevelInAnimationsOnInit = false;
    bool IgnoreEmptyVariantLevelInAnimationsAfterBurnt = false;
    bool UseOnlyReadyVariantForKitchenKnight = false;
    bool UseBoosterDependantSkins = false;
    engine::Handle<BoosterDependantSkinSwitcher> SkinSwitcher;
    bool UseSkinsFromAnotherUpgrades = false;
    Models::UpgradeModel SkinOnlyUpgrade;
    AnimationVariant EmptyVariant, RawVariant, ReadyVariant, BurntVariant;
    std::vector<DozeredPlaceHandle> DozeredPlaces;
    engine::Handle<SkeletalAnimationWrapper> Animation;
    LayerOrderAnimationTimeDepended LayerSettings;

    void Init(KitchenStarterBase& starter) override;
    void PostInit(KitchenStarterBase& starter) override;

    void SetupAnimationVariant(const AnimationVariant& variant, bool ignoreInAnimations, bool ignoreOutAnimations);
    std::string GetSkinName(const AnimationVariant& variant, int upgradeLevel) const;
    // The current entry's length over the work time; 1 for no work time.
    float CalculateRateScale(float workTime);
    // Fits the variant's adaptive animations of the queue on track 0 into what
    // the fixed ones leave of the work time, or speeds the whole skeleton up
    // when the fixed ones alone take longer.
    void CalculateAndUpdateAdaptiveTimeScale(const AnimationVariant& variant, float workTime);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnStateChanged(const FoodPlaceState& state);
    void SetupTimed(const AnimationVariant& variant, float workTime);

    bool _wasBurnt = false;
    bool _isInstantCookActiveAndUsable = false;
    DozeredPlaceSubscriptions _places;
    QF::Events::Action<Events::OnPauseChanged> _onPause;
};

// A machine sprite that shows its dozered picture while the places cook and
// its idle picture otherwise, by upgrade level.
class DozeredStageDependentView : public BaseKitchenComponent {
public:
    struct LevelDozeredSprite {
        std::shared_ptr<const engine::Sprite> Dozered;
        std::shared_ptr<const engine::Sprite> Idle;
    };

    std::vector<DozeredPlaceHandle> DozeredPlaces;
    std::vector<LevelDozeredSprite> LevelSprites;
    Models::UpgradeModel Upgrade;
    bool SetupIdleIfFoodReady = false;
    bool ChangeAfterDozeredAnimation = false;
    engine::Handle<SkeletalAnimationWrapper> DozeredAnimation;

    void Init(KitchenStarterBase& starter) override;

protected:
    void OnDestroy() override;

private:
    void SetCurrentLevel(int level);
    void Show(bool dozered);

    int _currLevel = -1;
    const LevelDozeredSprite* _currLevelDozeredSprite = nullptr;
    engine::Handle<engine::render::SpriteRenderer> _spriteRenderer;
    DozeredPlaceSubscriptions _places;
    QF::Events::Action<> _onAnimationComplete;
};

// Starts and stops a machine's cooking and burning particle effects.
class DozeredStageDependentParticleSystemView : public BaseKitchenComponent {
public:
    DozeredPlaceHandle DozeredPlace;
    engine::Handle<engine::anim::ParticleSystem> DozeredParticleSystem;
    engine::Handle<engine::anim::ParticleSystem> BurningParticleSystem;
    bool SetupIdleIfFoodReady = false;

    void Init(KitchenStarterBase& starter) override;
    void Apply(PlaceFry::DozeredState state);

protected:
    void OnDestroy() override;

private:
    DozeredPlaceSubscriptions _places;
};

}  // namespace Dozered::Kitchen::View

namespace Dozered::Kitchen::Place {

// Scene objects shown only in one dozered state of a place.
class CustomEffectView : public BaseKitchenComponent {
public:
    struct EffectState {
        engine::Handle<engine::GameObject> EffectView;
        PlaceFry::DozeredState State = PlaceFry::DozeredState::Free;
    };

    engine::Handle<BaseDozeredPlace> DozeredPlace;
    std::vector<EffectState> EffectViews;

    void Init(KitchenStarterBase& starter) override;
    void Apply(PlaceFry::DozeredState state);

protected:
    void OnDestroy() override;

private:
    View::DozeredPlaceSubscriptions _places;
};

}  // namespace Dozered::Kitchen::Place
