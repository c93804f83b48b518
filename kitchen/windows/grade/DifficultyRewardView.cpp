/*
 * Shows the reward for a level's grade and the marks of extra tips income, and keeps the marks in
 * step with the booster choice. Init stores the level, draws it through Refresh and subscribes
 * once; each selection event then runs Refresh again on the stored level.
 */
#include "kitchen/windows/grade/DifficultyRewardView.h"

#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "economy/manager/BoosterManager.h"
#include "engine/core/GameObject.h"
#include "foundation/logging/Log.h"
#include "foundation/util/FloatCompare.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::Windows {

using Core::State::GameState;
using QF::Events::EventManager;

namespace {
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void DifficultyRewardView::Init(std::shared_ptr<const Core::Config::LevelInfo> levelInfo, bool showOrlaneCalmBoostView) {
    _levelInfo = std::move(levelInfo);
    // Without a level no new subscription is made, though one from an earlier Init stays.
    if (!Refresh(showOrlaneCalmBoostView)) return;
    // Init may be called again for another level: the stored level changes, and the one
    // subscription serves it.
    if (_subscribed) return;
    _onBoosterSelected = QF::Events::Action<Events::AllBoosterSelectionChanged>::Bind(this, &DifficultyRewardView::OnBoosterSelected);
    EventManager::Subscribe<Events::AllBoosterSelectionChanged>(this, _onBoosterSelected);
    _subscribed = true;
}

bool DifficultyRewardView::Refresh(bool showOrlaneCalmBoostView) {
    if (!_levelInfo) {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Behaviour, "Can't init difficulty reward view - level info is null");
        SetShown(OnlyRewardView, false);
        return false;
    }
    // Stays 1, and so hides the marks, when the boosters are not chosen or there is no booster
    // manager.
    float multiplier = 1;
    if (const auto boosters = GameState::TryGetManager<Manager::BoosterManager>(false); boosters && showOrlaneCalmBoostView)
        multiplier = boosters->PotentialTipsMultiplierFromOrlaneCalmBooster();

    GameState* state = GameState::Instance();
    const Core::Config::RewardItemInfoList rewards =
        state ? state->Require<Core::Controller::RewardsController>()
                    .RewardInfoProvider()
                    .GetLevelDifficultyRewardItemInfos(_levelInfo->DifficultyGrade)
              : Core::Config::RewardItemInfoList{};
    SetShown(OnlyRewardView, !rewards.empty());
    // Only the first reward is shown, the same one in each counter. An empty list leaves the
    // counters as they were, under the hidden OnlyRewardView.
    if (!rewards.empty())
        for (const auto& counter : counters)
            if (auto* view = counter.Get()) view->Setup(rewards.front().get());

    // Any multiplier other than 1 counts: 1.5 shows the marks just as 2 does.
    const bool doubleIncome = !QF::Utils::Approximately(1.0f, multiplier);
    for (const auto& object : DoubleIncomeCounters) SetShown(object, doubleIncome);
    return true;
}

void DifficultyRewardView::Deinit() {
    // Lets an owner call Deinit and OnDestroy call it again.
    if (!_subscribed) return;
    EventManager::Unsubscribe<Events::AllBoosterSelectionChanged>(_onBoosterSelected);
    _subscribed = false;
}

// The same as set-up again with the new choice; the subscription is kept, since
// one made while the event is being delivered would be called at once.
void DifficultyRewardView::OnBoosterSelected(const Events::AllBoosterSelectionChanged& e) { Refresh(e.IsSelected); }

std::shared_ptr<engine::Component> DifficultyRewardView::Clone() const {
    auto copy = std::make_shared<DifficultyRewardView>(*this);
    // The copied action is bound to the source view. Were the flag copied as true, Init on the
    // copy would skip subscribing, and its Deinit would unsubscribe with the source's action.
    copy->_onBoosterSelected = {};
    copy->_subscribed = false;
    return copy;
}

}  // namespace Dozered::Kitchen::Windows
