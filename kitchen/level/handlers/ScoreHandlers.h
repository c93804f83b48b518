/*
 * Declares the counters that gather a level's earnings from events, with totals in public fields
 * that start at 0. A shared base holds the check for whether the level still counts, and the
 * concrete handlers consult it as events arrive. Their destructors unsubscribe too, so a handler
 * dropped without an explicit DeInit is still detached from its events.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

#include "config/model/RewardItemInfo.h"
#include "kitchen/play/KitchenEvents.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Kitchen::Handlers {

// What the running level earns, counted while the level-active check holds.
class ScoreHandlerBase {
public:
    using ActiveCheck = std::function<bool()>;
    explicit ScoreHandlerBase(ActiveCheck isLevelActive) : _isLevelActive(std::move(isLevelActive)) {}
    virtual ~ScoreHandlerBase() = default;
    virtual void DeInit() = 0;

protected:
    // An empty check counts as active; testing it first also avoids the bad_function_call that an
    // empty std::function throws when called.
    bool CurLevelActive() const { return !_isLevelActive || _isLevelActive(); }

private:
    ActiveCheck _isLevelActive;
};

// The coins of the level: food, the price booster's extra, combo money and tips.
class SoftCurrencyHandler final : public ScoreHandlerBase {
public:
    explicit SoftCurrencyHandler(ActiveCheck isLevelActive);
    // In a destructor this resolves to the class's own DeInit. The base destructor couldn't do it,
    // since the actions are already destroyed by then.
    ~SoftCurrencyHandler() override { DeInit(); }
    void DeInit() override;

    // Hands out the live object, so a holder sees Value grow as the level goes on.
    const std::shared_ptr<Core::Config::RewardItemInfo>& SoftCurrencyReward() const { return _softCurrencyReward; }
    int32_t FoodMoney = 0;
    int32_t BoosterMoney = 0;
    int32_t TotalComboMoney = 0;
    int32_t TotalTips = 0;

private:
    std::shared_ptr<Core::Config::RewardItemInfo> _softCurrencyReward;
    QF::Events::Action<Events::OrderCompleteOrderItem> _onItem;
    QF::Events::Action<Events::ComboStepChanged> _onCombo;
    QF::Events::Action<Events::VisitorLikeReceived> _onLike;
};

// Served and lost visitors, and the hearts the served ones left.
class ServedVisitorsHandler final : public ScoreHandlerBase {
public:
    explicit ServedVisitorsHandler(ActiveCheck isLevelActive);
    ~ServedVisitorsHandler() override { DeInit(); }
    void DeInit() override;
    // Can only raise the count: from 12, a request for 5 leaves 12 and one for 20 gives 20.
    void DebugSetupTotalHearts(int32_t totalHearts) { TotalHearts = std::max(TotalHearts, totalHearts); }

    int32_t ServedVisitors = 0;
    int32_t LostVisitors = 0;
    int32_t TotalHearts = 0;

private:
    QF::Events::Action<Events::VisitorItemCompleted> _onItem;
    QF::Events::Action<Events::VisitorTimerFinished> _onLost;
};

// The combo score of the level.
class ComboScoreHandler final : public ScoreHandlerBase {
public:
    explicit ComboScoreHandler(ActiveCheck isLevelActive);
    ~ComboScoreHandler() override { DeInit(); }
    void DeInit() override;
    void DebugSetupComboScore(int32_t comboScore) { Score = std::max(Score, comboScore); }

    int32_t Score = 0;

private:
    QF::Events::Action<Events::ComboStepChanged> _onCombo;
};

}  // namespace Dozered::Kitchen::Handlers
