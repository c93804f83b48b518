/*
 * Turns kitchen events into the running totals of a level: coins, served and lost visitors, hearts
 * and combo score. Each handler subscribes in its constructor and drops the same subscriptions in
 * DeInit. Apart from the count of lost visitors, the callbacks ask the active check at the moment
 * of the event, so earnings that arrive after the level stops counting are ignored. The callbacks
 * hold a raw this, so they must be unsubscribed before the handler is gone.
 */
#include "kitchen/level/handlers/ScoreHandlers.h"

#include "config/codecs/CurrencyType.h"
#include "config/controller/DefsController.h"
#include "config/model/GameplayConfig.h"
#include "core/state/GameState.h"
#include "progress/common/GameStateAccess.h"
#include "kitchen/level/manager/LevelProcessManager.h"

namespace Dozered::Kitchen::Handlers {

using Core::State::GameState;
using QF::Events::EventManager;

// The reward starts at 0, and each callback adds the same amount to it as to the breakdown fields,
// so it equals their sum as long as nobody else writes to either.
SoftCurrencyHandler::SoftCurrencyHandler(ActiveCheck isLevelActive)
    : ScoreHandlerBase(std::move(isLevelActive)),
      _softCurrencyReward(std::make_shared<Core::Config::RewardItemInfo>(
          ::Dozered::Common::CurrencyTypeFactoryExtensions::ConvertToString(::Dozered::Common::Enum::CurrencyType::Soft),
          Core::Config::RewardItemType::Currency, 0)) {
    _onItem = QF::Events::Action<Events::OrderCompleteOrderItem>([this](const Events::OrderCompleteOrderItem& e) {
        if (!CurLevelActive()) return;
        auto process = GameState::TryGetManager<Manager::LevelProcessManager>(false);
        if (!process) return;
        // A null food list is priced as an empty one. With food 30 and extra 6, the reward grows
        // by 36, FoodMoney by 30 and BoosterMoney by 6.
        const auto [food, extra] = process->CalculateMoneyForFoods(e.Foods ? *e.Foods : Events::FoodModelList());
        _softCurrencyReward->Value += food + extra;
        FoodMoney += food;
        BoosterMoney += extra;
    });
    _onCombo = QF::Events::Action<Events::ComboStepChanged>([this](const Events::ComboStepChanged& e) {
        if (!CurLevelActive()) return;
        // The event ComboManager fires when a chain breaks carries 0 money, so it changes nothing
        // here.
        _softCurrencyReward->Value += e.Money;
        TotalComboMoney += e.Money;
    });
    _onLike = QF::Events::Action<Events::VisitorLikeReceived>([this](const Events::VisitorLikeReceived&) {
        if (!CurLevelActive()) return;
        const int32_t tips = Progress::CoinsFromHearts();
        TotalTips += tips;
        _softCurrencyReward->Value += tips;
    });
    EventManager::Subscribe<Events::OrderCompleteOrderItem>(this, _onItem);
    EventManager::Subscribe<Events::ComboStepChanged>(this, _onCombo);
    EventManager::Subscribe<Events::VisitorLikeReceived>(this, _onLike);
}

void SoftCurrencyHandler::DeInit() {
    EventManager::Unsubscribe<Events::OrderCompleteOrderItem>(_onItem);
    EventManager::Unsubscribe<Events::ComboStepChanged>(_onCombo);
    EventManager::Unsubscribe<Events::VisitorLikeReceived>(_onLike);
}

ServedVisitorsHandler::ServedVisitorsHandler(ActiveCheck isLevelActive) : ScoreHandlerBase(std::move(isLevelActive)) {
    _onItem = QF::Events::Action<Events::VisitorItemCompleted>([this](const Events::VisitorItemCompleted& e) {
        // A visitor with three dishes counts once, at the last one; the HeartCount of the earlier
        // events isn't added.
        if (!CurLevelActive() || !e.IsLastDish) return;
        ++ServedVisitors;
        TotalHearts += e.HeartCount;
    });
    // A visitor who ran out of patience is lost whether the level still counts or not.
    _onLost = QF::Events::Action<Events::VisitorTimerFinished>([this](const Events::VisitorTimerFinished&) { ++LostVisitors; });
    EventManager::Subscribe<Events::VisitorItemCompleted>(this, _onItem);
    EventManager::Subscribe<Events::VisitorTimerFinished>(this, _onLost);
}

void ServedVisitorsHandler::DeInit() {
    EventManager::Unsubscribe<Events::VisitorItemCompleted>(_onItem);
    EventManager::Unsubscribe<Events::VisitorTimerFinished>(_onLost);
}

ComboScoreHandler::ComboScoreHandler(ActiveCheck isLevelActive) : ScoreHandlerBase(std::move(isLevelActive)) {
    _onCombo = QF::Events::Action<Events::ComboStepChanged>([this](const Events::ComboStepChanged& e) {
        // Adds the step's own score, not the chain total sent in the same event, which would count
        // earlier steps again: steps of 1, 1 and 2 give 4.
        if (CurLevelActive()) Score += e.Score;
    });
    EventManager::Subscribe<Events::ComboStepChanged>(this, _onCombo);
}

void ComboScoreHandler::DeInit() { EventManager::Unsubscribe<Events::ComboStepChanged>(_onCombo); }

}  // namespace Dozered::Kitchen::Handlers
