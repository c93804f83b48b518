/*
 * Moves the foods on a machine from stage to stage: raw to ready, then ready to burnt. When the
 * place receives food, OnPlacePopulated picks the next state and TryStartDozered starts a timer;
 * at its end FinishStage puts the resulting foods back into the place, which can start the
 * following stage in the same way. Freed places, boosters and the end of a level stop, reset or
 * pause that timer. Listeners, the sounds among them, follow through OnStateChanged. Init must
 * supply the combination info and Setup the level record before a stage can start.
 */
#include "kitchen/play/dozered/BaseDozeredPlace.h"

#include <algorithm>

#include "config/codecs/BoosterType.h"
#include "core/state/GameState.h"
#include "economy/manager/BoosterManager.h"
#include "foundation/events/EventManager.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/play/info/CombinationInfo.h"
#include "kitchen/play/models/FoodModelUtils.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/place/PlaceUpgrades.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Kitchen {

using Common::Enum::BoosterType;
using Models::FoodModel;
using PlaceFry::DozeredState;
using QF::Events::EventManager;
using Utils::Sound::SoundHelper;

namespace {
std::shared_ptr<Manager::BoosterManager> Boosters() {
    return Core::State::GameState::TryGetManager<Manager::BoosterManager>(false);
}
float Seconds(const QF::Utils::TimeDelta& time) { return time.Sec(); }
}  // namespace

// ---- sounds ----

const Common::SoundId& DozeredPlaceSounds::BellSound() {
    static const Common::SoundId bell("Bell", "Common");
    return bell;
}

void DozeredPlaceSounds::Init(BaseDozeredPlace* place) {
    // Drops an earlier subscription first, so a second Init does not play the sounds twice.
    Deinit();
    if (!place) return;
    _place = place;
    _dozeredPlace = place->HandleAs<BaseDozeredPlace>();
    _onState = QF::Events::Action<FoodPlaceState>([this](const FoodPlaceState& s) { OnStateChanged(s); });
    place->OnStateChanged.Subscribe(this, _onState);
}

void DozeredPlaceSounds::Deinit() {
    // The handle tells whether the place still exists, which the raw pointer alone cannot.
    if (_place && _dozeredPlace) _place->OnStateChanged.Unsubscribe(_onState);
    _place = nullptr;
    _dozeredPlace.Reset();
}

bool DozeredPlaceSounds::HaveBurnedSound() const {
    return std::any_of(Sounds.begin(), Sounds.end(), [](const StageSound& s) { return s.Type == DozeredSoundType::Burned; });
}

const StageSound* DozeredPlaceSounds::Find(DozeredSoundType type) const {
    // An entry without a Sound is passed over, so a later entry of the same type can still be
    // used.
    for (const auto& sound : Sounds)
        if (sound.Type == type && sound.Sound) return &sound;
    return nullptr;
}

void DozeredPlaceSounds::Play(DozeredSoundType type) const {
    if (const auto* sound = Find(type)) SoundHelper::PlayByIdInPool(*sound->Sound, false);
}

void DozeredPlaceSounds::Stop(DozeredSoundType type) const {
    if (const auto* sound = Find(type)) SoundHelper::StopByIdInPool(*sound->Sound, 0);
}

void DozeredPlaceSounds::OnStateChanged(const FoodPlaceState& state) {
    switch (state.State) {
        case DozeredState::Raw:
            Play(DozeredSoundType::Regular);
            break;
        case DozeredState::Ready: {
            if (ForceStopDozeredSoundOnReady) Stop(DozeredSoundType::Regular);
            auto* timer = _place ? _place->Timer() : nullptr;
            // FinishStage reports Ready only after returning the foods, so a timer active by then
            // is already counting toward burnt. Without one, just the bell plays.
            if (timer && timer->IsActive()) Play(DozeredSoundType::Burning);
            SoundHelper::PlaySound(BellSound());
            break;
        }
        case DozeredState::Burnt:
            Play(DozeredSoundType::Burned);
            break;
        case DozeredState::Free:
            break;
    }
}

// ---- the place ----

BaseDozeredPlace::BaseDozeredPlace() = default;
// Covers an object destroyed without OnDestroy; when the unsubscribing is already done, it returns
// at once. The actions are bound to this object and must not outlive it.
BaseDozeredPlace::~BaseDozeredPlace() { Unsubscribe(); }

void BaseDozeredPlace::Init(KitchenStarterBase& starter) {
    DozeredSounds.Init(this);
    _combinationInfo = starter.CombinationInfo();
    // A repeated Init renews the sounds and the combination info above, but subscribing again
    // would handle each event twice.
    if (_subscribed) return;
    _onFreed = QF::Events::Action<Events::PlaceBasePlaceFreed>::Bind(this, &BaseDozeredPlace::OnPlaceFreed);
    _onBooster = QF::Events::Action<Events::BoosterActivated>::Bind(this, &BaseDozeredPlace::OnBoosterActivated);
    _onSecondChance = QF::Events::Action<Events::BoosterSecondChance>::Bind(this, &BaseDozeredPlace::OnSecondChance);
    _onReceived = QF::Events::Action<Events::PlaceBasePlaceReceivedFood>::Bind(this, &BaseDozeredPlace::OnReceivedFood);
    _onLevelFinished = QF::Events::Action<Events::LevelFinished>::Bind(this, &BaseDozeredPlace::OnLevelFinished);
    EventManager::Subscribe<Events::PlaceBasePlaceFreed>(this, _onFreed);
    EventManager::Subscribe<Events::BoosterActivated>(this, _onBooster);
    EventManager::Subscribe<Events::BoosterSecondChance>(this, _onSecondChance);
    EventManager::Subscribe<Events::PlaceBasePlaceReceivedFood>(this, _onReceived);
    EventManager::Subscribe<Events::LevelFinished>(this, _onLevelFinished);
    _subscribed = true;
}

void BaseDozeredPlace::Unsubscribe() {
    if (!_subscribed) return;
    EventManager::Unsubscribe<Events::PlaceBasePlaceFreed>(_onFreed);
    EventManager::Unsubscribe<Events::BoosterActivated>(_onBooster);
    EventManager::Unsubscribe<Events::BoosterSecondChance>(_onSecondChance);
    EventManager::Unsubscribe<Events::PlaceBasePlaceReceivedFood>(_onReceived);
    EventManager::Unsubscribe<Events::LevelFinished>(_onLevelFinished);
    _subscribed = false;
}

void BaseDozeredPlace::OnDisable() {
    BaseKitchenComponent::OnDisable();
    // Only the timer is removed here; the event subscriptions stay until OnDestroy or the
    // destructor.
    RemoveTimer();
}

void BaseDozeredPlace::OnDestroy() {
    DozeredSounds.Deinit();
    Unsubscribe();
    _timer.reset();
}

void BaseDozeredPlace::Setup(const Models::MachineModel& machine) {
    _machine = machine;
    _upgradeLevelInfo = PlaceUpgrades::CurrentLevelInfo(PlaceUpgrades::GetMachineUpgrade(machine, false));
}

FoodPlace* BaseDozeredPlace::Place() {
    if (!_place && Object())
        if (auto* place = Object()->GetComponent<FoodPlace>()) _place = place->HandleAs<FoodPlace>();
    return _place.Get();
}

const Models::StateModel* BaseDozeredPlace::DozeredStateModel() {
    FoodPlace* place = Place();
    if (!_combinationInfo || !place) return nullptr;
    return _combinationInfo->GetNextStateModel(place->FoodModels());
}

float BaseDozeredPlace::DozeredTime() const { return _upgradeLevelInfo ? Seconds(_upgradeLevelInfo->DozeredTime) : 0.0f; }
float BaseDozeredPlace::OvercookTime() const { return _upgradeLevelInfo ? Seconds(_upgradeLevelInfo->OvercookTime) : 0.0f; }

// Scales the overcooking time only; without a level manager the factor 1 leaves it unchanged.
float BaseDozeredPlace::BurnFactor() const {
    auto level = Core::State::GameState::TryGetManager<Manager::KitchenLevelManager>(false);
    return level ? level->BurnTimeModifier() : 1.0f;
}

// The foods passed in are what the place will hold after the stage, so a burnt one among them
// means that this stage is overcooking. With DozeredTime 5 s, OvercookTime 4 s and a burn factor
// of 1.5, a cooking stage takes 5 s, or 0 with the instant booster, while an overcooking stage
// takes 6 s either way, since the last assignment replaces the instant zero.
void BaseDozeredPlace::TryStartDozered(const FoodList* foods, const Models::StateModel* nextStateModel, bool restartTimer) {
    if (!foods || !nextStateModel) return;
    // Without a level record the machine has no times and does not cook.
    if (!_upgradeLevelInfo) return;
    _isOverdozered = std::any_of(foods->begin(), foods->end(), [](const FoodModel& f) { return f.State() == DozeredState::Burnt; });
    const auto boosters = Boosters();
    float time = boosters && boosters->IsInstantDozeredEnabled() ? 0.0f : DozeredTime();
    // Returns before a timer is created, so ready foods are given no burning stage.
    if (boosters && _isOverdozered && boosters->IsNoOvercookEnabled()) return;
    if (_isOverdozered) time = BurnFactor() * OvercookTime();
    TryStartDozered(*foods, nextStateModel, time, restartTimer);
}

void BaseDozeredPlace::TryStartDozered(const FoodList& foods, const Models::StateModel* nextStateModel, float time,
                                       bool restartTimer) {
    FoodPlace* place = Place();
    if (!place || place->IsEmpty() || !nextStateModel) return;
    _nextStateModel = nextStateModel;
    _isDozered = true;
    // Raw is reported when the stage leads to ready foods, which means that cooking has begun. A
    // stage toward burnt reports no state at its start.
    if (Models::FoodModelUtils::FoodsDozeredState(&foods) == DozeredState::Ready) OnStateChanged.Fire(FoodPlaceState{this, DozeredState::Raw});
    // The foods are captured by value because the caller's list may be gone when the timer ends;
    // SeparatedDozeredPlace passes a local one.
    auto onEnd = [this, foods] { FinishStage(foods); };
    auto onTick = [this] {
        if (_timer) OnDozeredUpdate.Fire(DozeredTimerState{this, _timer->TimerState()});
    };
    if (restartTimer) {
        RemoveTimer();
        _timer = std::make_unique<PlaceFry::CallbackTimer>(Object(), time, onEnd, onTick);
    } else if (_timer && _finishing) {
        // The finishing timer clears itself after this callback; stepping it
        // again from inside its own end would finish the stage once more.
        _timer->SetupCallbackAction(onEnd, onTick);
    } else if (_timer) {
        // Only the actions change: time is not passed on, so the existing timer keeps its own
        // length while its end now yields the new foods.
        _timer->PauseTimer();
        _timer->SetupCallbackAction(onEnd, onTick);
        _timer->PlayTimer();
    }
    OnDozeredStarted.Fire(this);
}

void BaseDozeredPlace::FinishStage(const FoodList& foods) {
    FoodPlace* place = Place();
    if (!place) return;
    place->FreePlace(false);
    // Set only around ReceiveFoods: the event for received food can reach OnPlacePopulated and
    // start the next stage before that call returns, and TryStartDozered must then know that the
    // timer is inside its own end.
    _finishing = true;
    place->ReceiveFoods(foods, false);
    _finishing = false;
    _isDozered = false;
    _nextStateModel = nullptr;
    OnDozeredStopped.Fire(this);
    if (auto* knight = OrlaneKnightEffect.Get(); knight && !place->ContainsBurnt()) knight->Play();
    if (auto* shield = NonStickShieldEffect.Get()) shield->Appear();
    OnStateChanged.Fire(FoodPlaceState{this, Models::FoodModelUtils::FoodsDozeredState(&foods)});
}

void BaseDozeredPlace::RemoveTimer() {
    // The timer object stays allocated, so a non-null _timer does not mean a running one;
    // OnBoosterActivated asks IsActive for that.
    if (_timer) _timer->RemoveTimer();
}

void BaseDozeredPlace::SetDozeredTimeMultiplier(float multiplier) {
    if (_timer) _timer->SetDeltaTimeMultiplier(multiplier);
}

PlaceFry::DozeredState BaseDozeredPlace::PlaceState() {
    FoodPlace* place = Place();
    if (!place) return DozeredState::Free;
    const FoodList models = place->FoodModels();
    return Models::FoodModelUtils::FoodsDozeredState(&models);
}

void BaseDozeredPlace::OnReceivedFood(const Events::PlaceBasePlaceReceivedFood& e) {
    FoodPlace* place = Place();
    // The event is not tied to one place, so food received elsewhere has to be filtered out.
    if (place && e.Place == place) OnPlacePopulated();
}

void BaseDozeredPlace::OnPlaceFreed(const Events::PlaceBasePlaceFreed& e) {
    FoodPlace* place = Place();
    // A place freed of only some of its foods keeps its stage; the cleanup waits until it is
    // empty.
    if (!place || e.Place != place || !place->IsEmpty()) return;
    if (auto* shield = NonStickShieldEffect.Get()) shield->Disappear();
    _isDozered = false;
    RemoveTimer();
    _isOverdozered = false;
    _nextStateModel = nullptr;
    OnDozeredStopped.Fire(this);
    OnStateChanged.Fire(FoodPlaceState{this, DozeredState::Free});
}

void BaseDozeredPlace::OnBoosterActivated(const Events::BoosterActivated& e) {
    // Boosters act here only on a running timer. NonStickShield stops a burning stage and reports
    // the foods as they now are; a cooking stage ignores it.
    if (!_timer || !_timer->IsActive()) return;
    if (e.BoosterType == BoosterType::NonStickShield) {
        if (!_isOverdozered) return;
        RemoveTimer();
        OnDozeredStopped.Fire(this);
        OnStateChanged.Fire(FoodPlaceState{this, PlaceState()});
    } else if (e.BoosterType == BoosterType::KitchenKnight) {
        if (_isOverdozered)
            _timer->Reset();
        else
            _timer->Reset(0, 0);
    }
}

void BaseDozeredPlace::OnSecondChance(const Events::BoosterSecondChance&) {
    FoodPlace* place = Place();
    if (!place || !_isOverdozered) return;
    // Foods already burnt are cleared from the place; foods still on the way to burnt have their
    // timer reset instead.
    if (PlaceState() == DozeredState::Burnt)
        place->FreePlace(true);
    else if (_timer)
        _timer->Reset();
}

void BaseDozeredPlace::OnLevelFinished(const Events::LevelFinished&) {
    // Paused rather than removed, so the stage and its foods stay as they were.
    if (_timer) _timer->PauseTimer();
}

void DefaultDozeredPlace::OnPlacePopulated() {
    // The foods in the place are matched as one combination, and the model's After list is the
    // whole result. Without a matching model no stage starts.
    const Models::StateModel* model = DozeredStateModel();
    if (model) TryStartDozered(&model->After, model, true);
}

void SeparatedDozeredPlace::OnPlacePopulated() {
    FoodPlace* place = Place();
    const Info::CombinationInfo* info = Combinations();
    if (!place || !info) return;
    const FoodList models = place->FoodModels();
    const FoodList foods = info->TransitAllFoodsToNextState(models);
    const Models::StateModel* model = info->GetStateModelOfFirstSuitableFood(models);
    if (foods.empty() || !model) return;
    // With additives allowed, one resulting food gives !true || true, a fresh timer; two give
    // !true || false, so the existing timer goes on and its end now covers both. With additives
    // not allowed, each addition starts the timer again.
    TryStartDozered(&foods, model, !AllowAdditivesDuringDozered || foods.size() < 2);
}

}  // namespace Dozered::Kitchen
