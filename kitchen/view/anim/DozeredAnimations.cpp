/*
 * Turns the events of dozered places into what the player sees: skeletal animations, sprites,
 * particle systems and switched objects. Each view fills in the callbacks it needs on a
 * DozeredPlaceSubscriptions, subscribes it to its places in Init and releases it in OnDestroy.
 * DozeredAnimation runs and rewinds a single animation, while DozeredSwitchAnimation queues a
 * different variant for each food state and fits its speed to the time that state lasts. The
 * remaining views choose a picture or effect from the same events, and start out in their idle or
 * free look.
 */
#include "kitchen/view/anim/DozeredAnimations.h"

#include <algorithm>
#include <stdexcept>

#include "core/state/GameState.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Engine.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "kitchen/play/effects/KitchenKnightEffect.h"
#include "kitchen/play/place/FoodPlace.h"
#include "upgrades/manager/UpgradeManager.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::View {

using BoosterType = Common::Enum::BoosterType;
using PlaceFry::DozeredState;
using QF::Events::EventManager;
using QF::Utils::Logger::Log;

namespace {

// Levels outside the list use its nearest end: with three entries, level 5 gives the last and
// level -1 the first. The list must hold at least one entry, as an empty one has no valid index to
// clamp to.
template <typename T>
const T& Clamped(const std::vector<T>& list, int index) {
    return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

// Gives the entry playing on track 0, or null as soon as the wrapper, its skeleton, its state or
// the entry is absent. Callers take null as having no length to measure.
engine::anim::TrackEntry* CurrentEntry(SkeletalAnimationWrapper* animation) {
    auto* skeleton = animation ? animation->Animation() : nullptr;
    auto* state = skeleton ? skeleton->State() : nullptr;
    return state ? state->GetCurrent(0) : nullptr;
}

// Empty handles count as not dozered, so a place that is gone can't keep a view in its working
// look.
bool AnyDozered(const std::vector<DozeredPlaceHandle>& places) {
    return std::any_of(places.begin(), places.end(), [](const DozeredPlaceHandle& p) { return p && p->IsDozered(); });
}

}  // namespace

// The fallback serves only when there is no upgrade manager; with one, its answer is returned as
// it is.
int CurrentUpgradeLevel(const std::string& upgrade, int fallback) {
    auto upgrades = Core::State::GameState::TryGetManager<Manager::UpgradeManager>(false);
    return upgrades ? upgrades->GetCurrentUpgradeLevel(upgrade) : fallback;
}

// The callbacks have to be set before this call, because an empty one is not subscribed. Earlier
// subscriptions are dropped first, so a second call replaces the list of places instead of
// doubling the events.
void DozeredPlaceSubscriptions::Subscribe(const void* watcher, const std::vector<DozeredPlaceHandle>& places) {
    Unsubscribe();
    for (const auto& handle : places) {
        BaseDozeredPlace* place = handle.Get();
        if (!place) continue;
        if (OnStarted) place->OnDozeredStarted.Subscribe(watcher, OnStarted);
        if (OnStopped) place->OnDozeredStopped.Subscribe(watcher, OnStopped);
        if (OnState) place->OnStateChanged.Subscribe(watcher, OnState);
        _places.push_back(handle);
    }
}

// Passes the same callback members that Subscribe used, so they must not be reassigned in between.
// Places destroyed meanwhile are skipped, and clearing the list makes a repeated call harmless.
void DozeredPlaceSubscriptions::Unsubscribe() {
    for (const auto& handle : _places) {
        BaseDozeredPlace* place = handle.Get();
        if (!place) continue;
        if (OnStarted) place->OnDozeredStarted.Unsubscribe(OnStarted);
        if (OnStopped) place->OnDozeredStopped.Unsubscribe(OnStopped);
        if (OnState) place->OnStateChanged.Unsubscribe(OnState);
    }
    _places.clear();
}

// --- DozeredAnimation ---

void DozeredAnimation::Init(KitchenStarterBase&) {
    // With the booster already active the animation rests on its first frame and nothing is
    // subscribed, which is why OnDestroy checks _subscribed before it touches the event manager.
    if (Place::IsBoosterActive(BoosterType::KitchenKnight)) {
        IsInstaCookActive = true;
        StopAnimation();
        return;
    }
    _places.OnStarted = QF::Events::Action<BaseDozeredPlace*>([this](BaseDozeredPlace* p) { OnStartDozered(p); });
    _places.OnStopped = QF::Events::Action<BaseDozeredPlace*>([this](BaseDozeredPlace* p) { OnStopDozered(p); });
    _places.OnState = QF::Events::Action<FoodPlaceState>::Bind(this, &DozeredAnimation::OnStateChanged);
    _places.Subscribe(this, DozeredPlaces);
    _onBooster = QF::Events::Action<Events::BoosterInstantDozered>(
        [this](const Events::BoosterInstantDozered& e) { OnBoosterActivate(e); });
    // Once instant cooking is on, pause changes are ignored, so the end of a pause can't alter the
    // animation's state.
    _onPause = QF::Events::Action<Events::OnPauseChanged>([this](const Events::OnPauseChanged& e) {
        if (!IsInstaCookActive) SetPause(e.IsPaused);
    });
    EventManager::Subscribe<Events::BoosterInstantDozered>(this, _onBooster);
    EventManager::Subscribe<Events::OnPauseChanged>(this, _onPause);
    _subscribed = true;
    if (auto* animation = Animation.Get()) {
        animation->SetupTimeScale(animation->TimeScale());
        animation->SetupPause(true);
    }
    _isPaused = false;
}

// Rewinding and pausing go together: the first frame is the idle look, and the animation holds it
// until StartAnimation.
void DozeredAnimation::StopAnimation() {
    if (auto* animation = Animation.Get()) {
        animation->RewindToStartFrame(0);
        animation->SetupPause(true);
    }
}

void DozeredAnimation::StartAnimation() {
    if (auto* animation = Animation.Get()) animation->SetupPause(false);
}

// Compares by identity and gives the position in DozeredPlaces, or -1 when the place is not among
// them.
int DozeredAnimation::IndexOf(const BaseDozeredPlace* place) const {
    for (size_t i = 0; i < DozeredPlaces.size(); ++i)
        if (DozeredPlaces[i].Get() == place) return static_cast<int>(i);
    return -1;
}

void DozeredAnimation::Update() {
    if (auto* animation = Animation.Get()) LayerSettings.TryFindAndSetupLayer(*animation);
    // The delay counts down only outside a pause. StartAnimation is called in the one frame that
    // brings the rest to zero or below; later frames stop at this check.
    if (_isPaused || _remainingTime <= 0) return;
    _remainingTime -= engine::Engine::Current().Time().deltaTime;
    if (_remainingTime <= 0) StartAnimation();
}

// Several places share one animation: the first to start sets IsPlaying, and starts of others are
// ignored until OnStopDozered clears it. Starts are also ignored while the object is inactive in
// the hierarchy.
void DozeredAnimation::OnStartDozered(BaseDozeredPlace* place) {
    if (IsPlaying || !Object() || !Object()->ActiveInHierarchy()) return;
    if (IsInstaCookActive) {
        StopAnimation();
        return;
    }
    // The adaptive speed makes the animation fill what is left after the delay: one that ends at 2
    // seconds, with a dozered time of 5 and a delay of 1, gets the scale 2 / (5 - 1) = 0.5.
    SkeletalAnimationWrapper* animation = Animation.Get();
    // Only for a dozered time longer than the delay, which the scene data keeps.
    if (AdaptiveAnimationSpeed && animation && place && place->DozeredTime() > DelayBeforePlayingAnim)
        if (auto* entry = CurrentEntry(animation))
            animation->SetupTimeScale(entry->AnimationEnd() / (place->DozeredTime() - DelayBeforePlayingAnim));
    if (DelayBeforePlayingAnim <= 0) {
        StartAnimation();
    } else {
        if (animation) animation->SetupPause(true);
        _remainingTime = DelayBeforePlayingAnim;
    }
    // Set during the delay too, so that a second place starting meanwhile doesn't begin the delay
    // anew.
    IsPlaying = true;
}

// All the places are asked again, so the animation goes on as long as one of them is still dozered
// and rewinds with the last.
void DozeredAnimation::OnStopDozered(BaseDozeredPlace*) {
    if (!IsPlaying || AnyDozered(DozeredPlaces)) return;
    StopAnimation();
    IsPlaying = false;
}

// This only rewinds and pauses; IsPlaying stays as it is, because starting and stopping belong to
// the place's other two events.
void DozeredAnimation::OnStateChanged(const FoodPlaceState& state) {
    if (RewindToStartAfterStateChanged && state.State != DozeredState::Raw) StopAnimation();
}

// Only raises the flag. An animation already running goes on until its places stop, and the next
// start is the one that keeps it at rest.
void DozeredAnimation::OnBoosterActivate(const Events::BoosterInstantDozered&) { IsInstaCookActive = true; }

// The end of a pause doesn't by itself run the animation: it stays still when nothing is playing
// or when part of the delay is left, in which case Update starts it later.
void DozeredAnimation::SetPause(bool isPaused) {
    if (auto* animation = Animation.Get()) animation->SetupPause(isPaused || !IsPlaying || _remainingTime > 0);
    _isPaused = isPaused;
}

void DozeredAnimation::OnDestroy() {
    _places.Unsubscribe();
    if (_subscribed) {
        EventManager::Unsubscribe<Events::BoosterInstantDozered>(_onBooster);
        EventManager::Unsubscribe<Events::OnPauseChanged>(_onPause);
        _subscribed = false;
    }
    BaseKitchenComponent::OnDestroy();
}

// --- AnimationVariant and skins ---

std::string AnimationVariant::GetLevelAnimation(int level, const std::vector<std::string>& list) {
    // Unlike Clamped, a level outside the list gives an empty name, which callers take as having
    // no such animation for that level.
    return level >= 0 && level < static_cast<int>(list.size()) ? list[static_cast<size_t>(level)] : std::string();
}

// Among the pairs whose boosters are all active, the one naming the most boosters wins, and the
// earlier one on a tie. With pairs for A and for A and B, both boosters active give the second
// pair's skin. A pair without boosters always qualifies, so it takes precedence over
// DefaultSkinName.
std::string BoosterDependantSkinSwitcher::SkinName(int upgradeLevel) const {
    const BoosterSkinPair* best = nullptr;
    for (const auto& pair : BoosterSkinPairs) {
        const bool allActive = std::all_of(pair.BoosterTypes.begin(), pair.BoosterTypes.end(),
                                           [](BoosterType type) { return Place::IsBoosterActive(type); });
        if (allActive && (!best || pair.BoosterTypes.size() > best->BoosterTypes.size())) best = &pair;
    }
    const std::string name = best ? best->SkinName : DefaultSkinName;
    // The prefix follows the upgrade level and goes before the chosen name; levels beyond the list
    // keep the last prefix.
    return UpgradeLevelsPrefixes.empty() ? name : Clamped(UpgradeLevelsPrefixes, upgradeLevel) + name;
}

// --- DozeredSwitchAnimation ---

void DozeredSwitchAnimation::Init(KitchenStarterBase&) {
    _places.OnState = QF::Events::Action<FoodPlaceState>::Bind(this, &DozeredSwitchAnimation::OnStateChanged);
    _places.Subscribe(this, DozeredPlaces);
    _onPause = QF::Events::Action<Events::OnPauseChanged>([this](const Events::OnPauseChanged& e) {
        if (auto* animation = Animation.Get()) animation->SetupPause(e.IsPaused);
    });
    EventManager::Subscribe<Events::OnPauseChanged>(this, _onPause);
    SetupAnimationVariant(EmptyVariant, IgnoreEmptyVariantLevelInAnimationsOnInit, false);
    if (auto* animation = Animation.Get()) animation->SetupTimeScale(animation->TimeScale());
}

void DozeredSwitchAnimation::PostInit(KitchenStarterBase&) {
    _isInstantCookActiveAndUsable = UseOnlyReadyVariantForKitchenKnight && Place::IsBoosterActive(BoosterType::KitchenKnight);
    // Shows the ready variant's main animation alone, without lead-in or lead-out. The flag set
    // above makes OnStateChanged ignore later states, so this look stays.
    if (_isInstantCookActiveAndUsable) SetupAnimationVariant(ReadyVariant, true, true);
}

void DozeredSwitchAnimation::Update() {
    if (auto* animation = Animation.Get()) LayerSettings.TryFindAndSetupLayer(*animation);
}

void DozeredSwitchAnimation::OnDestroy() {
    _places.Unsubscribe();
    if (_onPause) EventManager::Unsubscribe<Events::OnPauseChanged>(_onPause);
    BaseKitchenComponent::OnDestroy();
}

// The variant is queued first because both adaptive calculations measure the entries on the track.
// AdaptiveAnimationSpeed takes precedence over the per-level adaptive lists, and a variant with
// neither goes back to speed 1, so the speed of the previous state doesn't carry over.
void DozeredSwitchAnimation::SetupTimed(const AnimationVariant& variant, float workTime) {
    SetupAnimationVariant(variant, false, false);
    auto* animation = Animation.Get();
    if (!animation) return;
    if (variant.AdaptiveAnimationSpeed) animation->SetupTimeScale(CalculateRateScale(workTime));
    else if (variant.HasLevelAdaptiveAnimations()) CalculateAndUpdateAdaptiveTimeScale(variant, workTime);
    else animation->SetupTimeScale(1);
    animation->SetupPause(false);
}

// Raw and Ready last for a known time, the dozered time and the overcook time, so they go through
// SetupTimed and return. Burnt and Free have no such time: they leave the switch and play at speed
// 1. A state without a place counts as taking no time.
void DozeredSwitchAnimation::OnStateChanged(const FoodPlaceState& state) {
    if (_isInstantCookActiveAndUsable) return;
    auto* animation = Animation.Get();
    switch (state.State) {
        case DozeredState::Raw:
            SetupTimed(RawVariant, state.Place ? state.Place->DozeredTime() : 0.0f);
            return;
        case DozeredState::Ready:
            SetupTimed(ReadyVariant, state.Place ? state.Place->OvercookTime() : 0.0f);
            return;
        case DozeredState::Burnt:
            // Remembered until the place is free, since the Free state alone doesn't tell whether
            // the food was burnt; the empty variant may then skip its lead-in.
            _wasBurnt = true;
            SetupAnimationVariant(BurntVariant, false, false);
            break;
        case DozeredState::Free:
            SetupAnimationVariant(EmptyVariant, _wasBurnt && IgnoreEmptyVariantLevelInAnimationsAfterBurnt, false);
            _wasBurnt = false;
            break;
        default:
            throw std::out_of_range("DozeredSwitchAnimation: unknown dozered state " +
                                    std::to_string(static_cast<int>(state.State)));
    }
    if (animation) {
        animation->SetupTimeScale(1);
        animation->SetupPause(false);
    }
}

// With booster skins on, the variant's own LevelSkins are not looked at. An empty name comes back
// when there is no skin list or no switcher to ask.
std::string DozeredSwitchAnimation::GetSkinName(const AnimationVariant& variant, int upgradeLevel) const {
    if (!UseBoosterDependantSkins) return variant.LevelSkins.empty() ? std::string() : Clamped(variant.LevelSkins, upgradeLevel);
    const auto* switcher = SkinSwitcher.Get();
    return switcher ? switcher->SkinName(upgradeLevel) : std::string();
}

// Sets the skin and builds the queue on track 0: the optional lead-in, the main animation, then
// the optional lead-out. A variant without animations, or without skins when booster skins are
// off, changes nothing, so the previous look stays on.
void DozeredSwitchAnimation::SetupAnimationVariant(const AnimationVariant& variant, bool ignoreInAnimations,
                                                   bool ignoreOutAnimations) {
    if (variant.LevelAnimations.empty() || (variant.LevelSkins.empty() && !UseBoosterDependantSkins)) return;
    if (UseBoosterDependantSkins && !SkinSwitcher) {
        Log::TraceError(DarividIvuDov::Behaviour, "BoosterDependantSkinSwitcher not found!");
        return;
    }
    auto* animation = Animation.Get();
    if (!animation) return;
    const int level = CurrentUpgradeLevel(Upgrade.ToString(), 0);
    const int skinLevel = UseSkinsFromAnotherUpgrades ? CurrentUpgradeLevel(SkinOnlyUpgrade.ToString(), 0) : level;
    const std::string skin = GetSkinName(variant, skinLevel);
    // The main animation is clamped but the lead-in and lead-out need an exact level. With two
    // entries in each list, level 3 plays the second main animation with nothing before or after
    // it.
    const std::string& main = Clamped(variant.LevelAnimations, level);
    const std::string in = AnimationVariant::GetLevelAnimation(level, variant.LevelInAnimation);
    const std::string out = AnimationVariant::GetLevelAnimation(level, variant.LevelOutAnimations);
    animation->SetupSkin(skin);
    if (in.empty() || ignoreInAnimations) {
        animation->SetupAnimation(main, variant.Loop, 0);
    } else {
        animation->SetupAnimation(in, false, 0);
        animation->AddAnimation(main, variant.Loop, 0, 0);
    }
    if (!out.empty() && !ignoreOutAnimations) animation->AddAnimation(out, variant.Loop, 0, 0);
}

// Only the entry now on track 0 is measured, not those queued behind it. An entry that ends at 3
// seconds with 6 seconds of work gives 0.5; no work time or no entry gives 1.
float DozeredSwitchAnimation::CalculateRateScale(float workTime) {
    if (workTime == 0) return 1;
    auto* entry = CurrentEntry(Animation.Get());
    return entry ? entry->AnimationEnd() / workTime : 1.0f;
}

// Fits the whole queue into the work time by changing, where possible, only the animations named
// as adaptive for this level; the others keep their own speed.
void DozeredSwitchAnimation::CalculateAndUpdateAdaptiveTimeScale(const AnimationVariant& variant, float workTime) {
    auto* animation = Animation.Get();
    auto* first = CurrentEntry(animation);
    if (!first) return;
    const auto& names = Clamped(variant.LevelAdaptiveAnimations, CurrentUpgradeLevel(Upgrade.ToString(), 0)).AnimationNames;
    const auto adaptive = [&names](const engine::anim::TrackEntry& entry) {
        return std::find(names.begin(), names.end(), entry.GetAnimation().name) != names.end();
    };
    // The adaptive lengths add up in a, the fixed ones in f, each entry counted for one pass of
    // its animation.
    float a = 0, f = 0;
    for (auto* entry = first; entry; entry = entry->Next()) (adaptive(*entry) ? a : f) += entry->GetAnimation().duration;
    // With a = 2, f = 1 and 5 seconds of work, the adaptive entries get 2 / (5 - 1) = 0.5 and last
    // 4 seconds, which with the fixed second makes 5.
    if (f < workTime) {
        for (auto* entry = first; entry; entry = entry->Next()) entry->SetTimeScale(adaptive(*entry) ? a / (workTime - f) : 1.0f);
    } else if (workTime <= 0) {
        // Work that takes no time has nothing to fit into: dividing by it would
        // give the skeleton an endless (or, with nothing queued, undefined) speed,
        // so it plays at its own speed, as the rate scale does for no work time.
        animation->SetupTimeScale(1);
    } else {
        // The fixed part alone already fills the time, so everything is sped up together: a = 2
        // and f = 4 in 3 seconds of work give 6 / 3 = 2.
        animation->SetupTimeScale((a + f) / workTime);
    }
}

// --- DozeredStageDependentView ---

void DozeredStageDependentView::Init(KitchenStarterBase&) {
    if (Object())
        if (auto* renderer = Object()->GetComponent<engine::render::SpriteRenderer>())
            _spriteRenderer = renderer->HandleAs<engine::render::SpriteRenderer>();
    // Without an upgrade manager the level is -1, which Clamped turns into the first sprite pair.
    // The renderer has to be found before this, because SetCurrentLevel shows the idle sprite at
    // once.
    SetCurrentLevel(CurrentUpgradeLevel(Upgrade.ToString(), -1));
    _places.OnStarted = QF::Events::Action<BaseDozeredPlace*>([this](BaseDozeredPlace*) {
        if (!ChangeAfterDozeredAnimation) Show(true);
    });
    _places.OnStopped = QF::Events::Action<BaseDozeredPlace*>([this](BaseDozeredPlace*) {
        if (!AnyDozered(DozeredPlaces)) Show(false);
    });
    // Returns to the idle sprite once each place holds only ready food, even if the places haven't
    // reported a stop. A handle or dozered place without a food place counts as ready, so it
    // doesn't hold the others back.
    _places.OnState = QF::Events::Action<FoodPlaceState>([this](const FoodPlaceState&) {
        if (!SetupIdleIfFoodReady) return;
        const bool allReady = std::all_of(DozeredPlaces.begin(), DozeredPlaces.end(), [](const DozeredPlaceHandle& p) {
            FoodPlace* place = p ? p->Place() : nullptr;
            return !place || place->ContainsOnlyReady();
        });
        if (allReady) Show(false);
    });
    _places.Subscribe(this, DozeredPlaces);
    // In this mode the dozered sprite appears when the animation completes, not when the place
    // starts, which is why the start callback above does nothing then.
    if (ChangeAfterDozeredAnimation)
        if (auto* animation = DozeredAnimation.Get()) {
            _onAnimationComplete = QF::Events::Action<>([this] { Show(true); });
            animation->OnCompleteAnimation.Subscribe(this, _onAnimationComplete);
        }
}

// The chosen pair is kept as a pointer into LevelSprites, so that list must not be resized or
// replaced afterwards without calling this again. An empty list leaves the pointer as it was.
void DozeredStageDependentView::SetCurrentLevel(int level) {
    _currLevel = level;
    if (LevelSprites.empty()) return;
    _currLevelDozeredSprite = &Clamped(LevelSprites, level);
    Show(false);
}

void DozeredStageDependentView::Show(bool dozered) {
    auto* renderer = _spriteRenderer.Get();
    if (!renderer || !_currLevelDozeredSprite) return;
    renderer->SetSprite(dozered ? _currLevelDozeredSprite->Dozered : _currLevelDozeredSprite->Idle);
}

void DozeredStageDependentView::OnDestroy() {
    _places.Unsubscribe();
    if (auto* animation = DozeredAnimation.Get(); animation && _onAnimationComplete) {
        animation->OnCompleteAnimation.Unsubscribe(_onAnimationComplete);
        animation->OnCompleteAnimation.CleanUp();
    }
    BaseKitchenComponent::OnDestroy();
}

// --- DozeredStageDependentParticleSystemView ---

namespace {

// The list begins with the system itself, and the search result is compared with it so that it
// isn't played or stopped twice.
void PlayWithChildren(engine::anim::ParticleSystem* system, bool play) {
    if (!system) return;
    std::vector<engine::anim::ParticleSystem*> systems{system};
    if (system->Object())
        for (auto* child : system->Object()->GetComponentsInChildren<engine::anim::ParticleSystem>(true))
            if (child != system) systems.push_back(child);
    for (auto* s : systems) play ? s->Play() : s->Stop();
}

}  // namespace

void DozeredStageDependentParticleSystemView::Init(KitchenStarterBase&) {
    // Both systems are stopped until the first state change arrives.
    Apply(DozeredState::Free);
    _places.OnState = QF::Events::Action<FoodPlaceState>([this](const FoodPlaceState& s) { Apply(s.State); });
    _places.Subscribe(this, {DozeredPlace});
}

// Each known state sets both systems, so the result doesn't depend on the state before. Unlike
// DozeredSwitchAnimation, an unknown state is ignored and leaves them as they are.
void DozeredStageDependentParticleSystemView::Apply(DozeredState state) {
    auto* dozered = DozeredParticleSystem.Get();
    auto* burning = BurningParticleSystem.Get();
    switch (state) {
        case DozeredState::Raw:
            PlayWithChildren(dozered, true);
            PlayWithChildren(burning, false);
            break;
        case DozeredState::Ready:
            // Ready food may still be on the heat, so the effect goes on unless the view is set to
            // fall idle at this point.
            PlayWithChildren(dozered, !SetupIdleIfFoodReady);
            PlayWithChildren(burning, false);
            break;
        case DozeredState::Burnt:
            PlayWithChildren(dozered, false);
            PlayWithChildren(burning, true);
            break;
        case DozeredState::Free:
            PlayWithChildren(dozered, false);
            PlayWithChildren(burning, false);
            break;
        default:
            break;
    }
}

void DozeredStageDependentParticleSystemView::OnDestroy() {
    _places.Unsubscribe();
    BaseKitchenComponent::OnDestroy();
}

}  // namespace Dozered::Kitchen::View

namespace Dozered::Kitchen::Place {

void CustomEffectView::Init(KitchenStarterBase&) {
    Apply(PlaceFry::DozeredState::Free);
    _places.OnState = QF::Events::Action<FoodPlaceState>([this](const FoodPlaceState& s) { Apply(s.State); });
    _places.Subscribe(this, {DozeredPlace});
}

// Goes over the whole list on each change, so effects that share a state appear together, and a
// state with no entry hides them all.
void CustomEffectView::Apply(PlaceFry::DozeredState state) {
    for (const auto& effect : EffectViews)
        if (auto* object = effect.EffectView.Get()) object->SetActive(effect.State == state);
}

void CustomEffectView::OnDestroy() {
    _places.Unsubscribe();
    BaseKitchenComponent::OnDestroy();
}

}  // namespace Dozered::Kitchen::Place
