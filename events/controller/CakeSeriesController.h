#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"
#include "foundation/events/EventBus.h"

namespace Dozered::Core::Controller::State {

class CakeSeriesControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.CakeSeriesControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "cake_series". The cake series.
class CakeSeriesController : public Core::State::BaseStateController<Core::Controller::State::CakeSeriesControllerState,
                                                                     Core::Controller::State::BaseState> {
public:
    explicit CakeSeriesController(Core::State::GameState& owner);

    // The first time the cake-series start window is shown.
    QF::Events::EventBus<> OnEventStarted;
    // The new shown item count, when it catches up with the pending count.
    QF::Events::EventBus<int32_t> OnEvenUpdated;

    // The series is open and more than 9 items are shown.
    bool IsEventBonusActive() const { return _isOpen && _shownItemCount > 9; }
    // The pending count has just reached 10 and the shown one has not.
    bool IsEventBonusActivationStage() const { return _pendingItemCount == 10 && _shownItemCount != 10; }
    // The series is open.
    bool IsEventActive() const { return _isOpen; }
    // Its start window has not been seen in this series yet.
    bool CanShowEventStartWindow() const { return _canShowStartWindow; }
    void SetCanShowEventStartWindow(bool can) { _canShowStartWindow = can; }

    // What the series' flow records as it runs.
    void SetItemCounts(bool isOpen, int32_t shownItemCount, int32_t pendingItemCount) {
        _isOpen = isOpen;
        _shownItemCount = shownItemCount;
        _pendingItemCount = pendingItemCount;
    }

private:
    bool _isOpen = false;
    int32_t _shownItemCount = 0;
    int32_t _pendingItemCount = 0;
    bool _canShowStartWindow = false;
};

}  // namespace Dozered::Core::Controller
