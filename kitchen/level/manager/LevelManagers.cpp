/*
 * Works out the rules of the current level by combining its record with the difficulty modifier.
 * Controllers and records are looked up on each call and may be missing, so the getters fall back
 * to null, zero or a factor of 1. The level id is the state that moves: a progress event replaces
 * it, and later calls then describe the next level. The kitchen version adds the visitor count,
 * tips and time factors, and passes replay and exit on to the level controller.
 */
#include "kitchen/level/manager/LevelManagers.h"

#include <cmath>

#include "core/state/GameState.h"
#include "progress/common/GameStateAccess.h"
#include "economy/controller/BoostersController.h"
#include "economy/manager/BoosterManager.h"
#include "progress/common/TimeScaling.h"
#include "progress/controller/DifficultyController.h"
#include "progress/controller/KitchenController.h"
#include "progress/controller/LevelController.h"
#include "progress/controller/ProgressController.h"

namespace Dozered::Manager {

namespace C = Core::Controller;
using Core::State::GameState;
using QF::Events::EventManager;

BaseLevelManager::BaseLevelManager(std::shared_ptr<::Dozered::Common::UI::CommonWindowsHelper> windowsHelper, LevelId currentLevel)
    : _windowsHelper(std::move(windowsHelper)), _currentLevel(std::move(currentLevel)) {
    _onUpdateProgress = QF::Events::Action<Events::UpdateProgress>([this](const Events::UpdateProgress& e) { OnUpdateProgress(e); });
    EventManager::Subscribe<Events::UpdateProgress>(this, _onUpdateProgress);
}

// Covers a manager destroyed without DeInit; the callback captures this and must not outlive it.
BaseLevelManager::~BaseLevelManager() { EventManager::Unsubscribe<Events::UpdateProgress>(_onUpdateProgress); }

void BaseLevelManager::DeInit() {
    BaseManager::DeInit();
    EventManager::Unsubscribe<Events::UpdateProgress>(_onUpdateProgress);
}

std::shared_ptr<Core::Config::LevelInfo> BaseLevelManager::GetLevelInfoById(const LevelId& levelId) {
    auto* kitchen = GameState::TryGet<C::KitchenController>();
    return kitchen ? kitchen->GetLevelInfoById(levelId) : nullptr;
}

int32_t BaseLevelManager::CurrentLevelDifficulty(int32_t fallback) const {
    const auto record = CurrentLevelInfo();
    return record ? record->LevelDifficulty : fallback;
}

const Core::Config::DifficultyModifierInfo* BaseLevelManager::Modifier() const {
    const auto* difficulty = GameState::TryGet<C::DifficultyController>();
    const auto* progress = GameState::TryGet<C::ProgressController>();
    if (!difficulty) return nullptr;
    const auto record = CurrentLevelInfo();
    // With no record the lookup still runs, with an empty restaurant name and difficulty 0; a
    // missing progress controller counts as prestige round 0.
    return difficulty->GetInfo(record ? record->Id.RestaurantName() : std::string(), record ? record->LevelDifficulty : 0,
                               progress ? progress->PrestigeRound() : 0);
}

std::shared_ptr<Core::Config::LevelTargetInfo> BaseLevelManager::TargetInfo() const {
    const auto record = CurrentLevelInfo();
    if (!record) return nullptr;
    const auto* modifier = Modifier();
    // Without a modifier the caller gets the record's own target object, not a copy, so changing
    // it would change the record. The scaled copy carries just Type and Count.
    if (!modifier || !record->TargetInfo) return record->TargetInfo;
    auto scaled = std::make_shared<Core::Config::LevelTargetInfo>();
    scaled->Type = record->TargetInfo->Type;
    // Truncated toward zero; a product beyond the integers keeps the record's count.
    const float product = modifier->MoneyCoefficient * static_cast<float>(record->TargetInfo->Count);
    // 2147483520 is the largest float below 2^31, so a product that passes the test fits int32_t;
    // casting one that doesn't fit would be undefined. A count of 50 with a coefficient of 1.25
    // gives 62.5 and becomes 62.
    scaled->Count = std::isfinite(product) && std::fabs(product) < 2147483520.0f ? static_cast<int32_t>(product)
                                                                                : record->TargetInfo->Count;
    return scaled;
}

::Dozered::Common::LevelType BaseLevelManager::LevelType() const {
    // A time above zero makes it a time level even if the record also lists orders. The record's
    // unscaled time is tested, and a missing record gives Visitors.
    const auto record = CurrentLevelInfo();
    return record && record->Time > QF::Utils::TimeDelta::Zero ? ::Dozered::Common::LevelType::Time
                                                               : ::Dozered::Common::LevelType::Visitors;
}

QF::Utils::TimeDelta BaseLevelManager::LevelTime() const {
    const auto record = CurrentLevelInfo();
    if (!record) return QF::Utils::TimeDelta::Zero;
    const auto* modifier = Modifier();
    return modifier ? ::Dozered::Common::ScaleInSinglePrecision(record->Time, modifier->TimeCoefficient) : record->Time;
}

std::shared_ptr<Core::Config::KitchenBalance> BaseLevelManager::KitchenBalance() const {
    auto* kitchen = GameState::TryGet<C::KitchenController>();
    std::shared_ptr<Core::Config::KitchenBalance> balance;
    // The return value decides: when it is false, null goes back whatever balance holds.
    if (!kitchen || !kitchen->TryGetKitchenConfig(_currentLevel, balance)) return nullptr;
    return balance;
}

bool BaseLevelManager::CanStartLevel(const LevelId& levelId) const {
    auto* level = GameState::TryGet<C::LevelController>();
    return level && level->CanStartLevel(levelId);
}

void BaseLevelManager::StartLevel(const ::Dozered::Common::LevelStartParams& params) {
    if (auto* level = GameState::TryGet<C::LevelController>()) level->StartLevel(params);
}

// The one place the level id changes after construction. The field is private, so an override must
// call this version to keep following the progress.
void BaseLevelManager::OnUpdateProgress(const Events::UpdateProgress& e) { _currentLevel = e.NextLevel; }

// Takes its two arguments in the reverse order of the base constructor.
KitchenLevelManager::KitchenLevelManager(LevelId currentLevel, std::shared_ptr<::Dozered::Common::UI::CommonWindowsHelper> windowsHelper)
    : BaseLevelManager(std::move(windowsHelper), std::move(currentLevel)) {
    SetName("KitchenLevelManager");
    if (auto* boosters = GameState::TryGet<C::BoostersController>()) boosters->UpdateUnlocks();
}

int32_t KitchenLevelManager::VisitorsAmount() const {
    // An order list in the level parameters wins over the record, even an empty one, which gives 0
    // visitors.
    if (auto params = GameState::TryGetManager<LevelParamsManager>(false); params && params->Orders())
        return static_cast<int32_t>(params->Orders()->size());
    const auto record = CurrentLevelInfo();
    return record ? static_cast<int32_t>(record->Orders.size()) : 0;
}

bool KitchenLevelManager::TipsEnabledByBooster() const {
    auto boosters = GameState::TryGetManager<BoosterManager>(false);
    return boosters && boosters->IsBoosterTipsEnabled();
}

bool KitchenLevelManager::TipsEnabledByLevel() const {
    const auto record = CurrentLevelInfo();
    return record && record->IsTipsEnabled();
}

float KitchenLevelManager::VisitorWaitTimeModifier() const {
    const auto* modifier = Modifier();
    // The coefficient is inverted to turn it into a speed: 1.25 gives 0.8, so patience runs
    // slower.
    return modifier ? 1.0f / modifier->WaitCoefficient : 1.0f;
}

float KitchenLevelManager::BurnTimeModifier() const {
    const auto* modifier = Modifier();
    // Unlike the wait coefficient, this one is passed on without being inverted.
    return modifier ? modifier->BurnCoefficient : 1.0f;
}

bool KitchenLevelManager::IsImprovedDishLogicEnabled() const {
    auto* kitchen = GameState::TryGet<C::KitchenController>();
    return kitchen && kitchen->IsNeedToCheckAddonsInOrder(CurrentLevelId());
}

void KitchenLevelManager::ExitLevel() {
    if (auto* level = GameState::TryGet<C::LevelController>()) level->ReturnFromLevel();
}

void KitchenLevelManager::ReplayLevel(const std::vector<::Dozered::Common::Enum::BoosterType>& activeBoosters,
                                      const std::vector<::Dozered::Common::Enum::BoosterType>& recommendedBoosters) {
    // StartLevel is virtual, so a subclass that overrides it handles replays as well.
    StartLevel(::Dozered::Common::LevelStartParams(CurrentLevelId(), activeBoosters, recommendedBoosters, true));
}

}  // namespace Dozered::Manager
