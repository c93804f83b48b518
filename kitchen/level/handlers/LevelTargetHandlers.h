/*
 * Declares a shared progress counter and three final handlers that feed it from different kitchen
 * events. The base owns the target, the progress and the activity check, while the derived classes
 * own their subscriptions.
 */
#pragma once

#include <cstdint>
#include <functional>

#include "kitchen/play/KitchenEvents.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Kitchen::Handlers::LevelTargetHandlers {

// Counts the running level's progress toward its target (coins, likes or
// dishes), only while the level-active check holds.
class BaseLevelTargetHandler {
public:
    using ActiveCheck = std::function<bool()>;

    explicit BaseLevelTargetHandler(ActiveCheck isLevelActive);
    virtual ~BaseLevelTargetHandler() = default;

    // Releases the check and whatever it captured. Overrides unsubscribe first and then call this.
    virtual void DeInit() { _isLevelActive = nullptr; }

    // Progress beyond the target still counts as complete.
    bool IsCompleteLevelTarget() const { return _curLevelTargetProgress >= _curLevelTarget; }
    int32_t CurLevelTarget() const { return _curLevelTarget; }
    int32_t CurLevelTargetProgress() const { return _curLevelTargetProgress; }
    // Stores the progress and announces it, also when it did not change.
    void SetCurLevelTargetProgress(int32_t progress);
    // Bypasses Count, so it works on an inactive level too.
    void DebugMaxProgress() { SetCurLevelTargetProgress(_curLevelTarget); }

protected:
    // An empty check means active, both when none was given and after DeInit.
    bool CurLevelActive() const { return !_isLevelActive || _isLevelActive(); }
    // Adds to the progress while the level is active.
    void Count(int32_t amount);

private:
    // Read once in the constructor, so a later change of the level's target info is not noticed.
    int32_t _curLevelTarget = 0;
    int32_t _curLevelTargetProgress = 0;
    ActiveCheck _isLevelActive;
};

class MoneyTargetHandler final : public BaseLevelTargetHandler {
public:
    explicit MoneyTargetHandler(ActiveCheck isLevelActive);
    // Unsubscribes here because the action members are already destroyed by the time the base
    // destructor runs.
    ~MoneyTargetHandler() override { Unsubscribe(); }
    void DeInit() override;

private:
    void Unsubscribe();
    // The actions are kept as members because unsubscribing needs the same ones that were
    // subscribed.
    QF::Events::Action<Events::OrderCompleteOrderItem> _onItem;
    QF::Events::Action<Events::ComboStepChanged> _onCombo;
    QF::Events::Action<Events::VisitorLikeReceived> _onLike;
};

class LikeLevelTargetHandler final : public BaseLevelTargetHandler {
public:
    explicit LikeLevelTargetHandler(ActiveCheck isLevelActive);
    ~LikeLevelTargetHandler() override { Unsubscribe(); }
    void DeInit() override;

private:
    void Unsubscribe();
    QF::Events::Action<Events::VisitorLikeReceived> _onLike;
};

class DishLevelTargetHandler final : public BaseLevelTargetHandler {
public:
    explicit DishLevelTargetHandler(ActiveCheck isLevelActive);
    ~DishLevelTargetHandler() override { Unsubscribe(); }
    void DeInit() override;

private:
    void Unsubscribe();
    QF::Events::Action<Events::OrderCompleteOrderItem> _onItem;
};

}  // namespace Dozered::Kitchen::Handlers::LevelTargetHandlers
