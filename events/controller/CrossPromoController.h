#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/controller/TimeController.h"
#include "core/state/BaseStateController.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Core::Controller {

class CrossPromoControllerState : public Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.CrossPromoControllerState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 1; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller {

// One promoted game's entry of the cross-promotion configuration.
struct ExternalPromoInfo {
    std::string PromoId;                                  // "promo_id"
    int32_t MinLevel = 0;                                 // "min_level"
    QF::Utils::TimeDelta CrossPromoWindowAutoOpenLoop;    // "cross_promo_window_autoopen_loop"
};

// Key "cross_promo". Cross-promotion rotation.
class CrossPromoController
    : public Core::State::BaseStateController<CrossPromoControllerState, Core::Controller::State::BaseState> {
public:
    CrossPromoController(Core::State::GameState& owner, TimeController& time);

    // The running promo's entry; none until the rotation picks one.
    bool HasActivePromo() const { return _current != nullptr; }
    std::shared_ptr<ExternalPromoInfo> GetCurrentPromoConfig() const { return _current; }
    void SetCurrentPromo(std::shared_ptr<ExternalPromoInfo> promo) { _current = std::move(promo); }

    // The last automatic opening: the promo it showed and when.
    const std::string& LastPromoId() const { return _lastPromoId; }
    TimeController::DateTime LastShownDate() const { return _lastShownDate; }
    // Records an automatic opening of the running promo now.
    void SetAutoOpenedInfo() {
        _lastShownDate = _time->InterpolatedTime();
        _lastPromoId = _current ? _current->PromoId : std::string();
    }

private:
    TimeController* _time;
    std::shared_ptr<ExternalPromoInfo> _current;
    std::string _lastPromoId;
    TimeController::DateTime _lastShownDate{};
};

}  // namespace Dozered::Core::Controller
