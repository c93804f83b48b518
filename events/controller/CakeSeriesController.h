#pragma once

#include <cstdint>
#include <string_view>
#include <nlohmann/json_fwd.hpp>

#include "config/controller/DefsController.h"
#include "core/events/LevelEvents.h"
#include "progress/controller/LevelStarted.h"
#include "core/state/BaseStateController.h"
#include "foundation/events/Delegate.h"
#include "foundation/events/EventBus.h"

namespace Dozered::Core::Controller::State {

class CakeSeriesControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.CakeSeriesControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    // The count the player sees.
    int32_t CurrentEventItemsCount = 0;
    // The count after the last finished level; the shown one catches up on the meta screen.
    int32_t FutureEventItemsCount = 0;
    bool IsStartWindowShown = false;
    bool IsLevelPlaying = false;
};

void to_json(nlohmann::ordered_json& json, const CakeSeriesControllerState& state);
void from_json(const nlohmann::ordered_json& json, CakeSeriesControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "cake_series". Every won level adds a cake, up to ten; with ten the
// bonus doubles the event items of reward windows, and a level lost while it
// is on empties the series.
class CakeSeriesController : public Core::State::BaseStateController<Core::Controller::State::CakeSeriesControllerState,
                                                                     Core::Controller::State::BaseState> {
public:
    static constexpr int32_t BonusActivationItemsCount = 10;
    static constexpr int32_t BonusMultiplier = 2;

    explicit CakeSeriesController(Core::State::GameState& owner, DefsController* defs = nullptr);
    ~CakeSeriesController() override;

    void Init() override;
    void PostLoad() override;
    void Reset() override;

    // The first time the cake-series start window is shown.
    QF::Events::EventBus<> OnEventStarted;
    // The new shown item count, when it catches up with the future count.
    QF::Events::EventBus<int32_t> OnEvenUpdated;

    // The series is unlocked for the player's level.
    bool IsEventActive() const;
    bool IsEventBonusActive() const { return IsEventActive() && _state->CurrentEventItemsCount > 9; }
    // The bonus is about to switch on.
    bool IsEventBonusActivationStage() const {
        return _state->FutureEventItemsCount == BonusActivationItemsCount &&
               _state->CurrentEventItemsCount != BonusActivationItemsCount;
    }
    bool CanShowEventStartWindow() const { return !_state->IsStartWindowShown; }
    int32_t CurrentItemsCount() const { return _state->CurrentEventItemsCount; }
    int32_t FutureEventItemsCount() const { return _state->FutureEventItemsCount; }
    bool IsLevelPlaying() const { return _state->IsLevelPlaying; }
    int32_t ItemsLeftForUnlock() const { return BonusActivationItemsCount - _state->CurrentEventItemsCount; }

    void SetStartWindowShownState();
    // The shown count catches up with the future one.
    void ProcessEventItems();
    void CheatSetEventItemsCounter(int32_t value);

private:
    void OnLevelStarted(const ::Dozered::Events::LevelStarted& payload);
    void OnLevelFinished(const ::Dozered::Events::LevelFinished& payload);
    void Subscribe();
    void Unsubscribe();

    DefsController* _defs;
    QF::Events::Action<::Dozered::Events::LevelStarted> _onLevelStarted;
    QF::Events::Action<::Dozered::Events::LevelFinished> _onLevelFinished;
    bool _subscribed = false;
};

}  // namespace Dozered::Core::Controller
