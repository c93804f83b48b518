#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/controller/DefsController.h"
#include "core/controller/TimeController.h"
#include "core/state/BaseStateController.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Core::Controller::State {

class EnergyControllerState : public BaseState {
public:
    using DateTime = std::chrono::system_clock::time_point;

    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.EnergyControllerState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 1; }
    std::string_view TypeFullName() const override { return FullName; }

    // False until the first load has filled the lives.
    bool FirstDelivery = false;
    // May exceed the maximum.
    int32_t EnergyAmount = 0;
    // Delivery intervals completed since the lives were last at the maximum.
    int32_t RestoredLivesInRow = 0;
    // When the running delivery completes; the smallest time point: none runs.
    DateTime DeliveryTime = DateTime::min();
    // The end of endless energy; the smallest time point: none.
    DateTime EndlessEnergyTime = DateTime::min();
};

void to_json(nlohmann::ordered_json& json, const EnergyControllerState& state);
void from_json(const nlohmann::ordered_json& json, EnergyControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "energy". Lives, their delivery one interval at a time up to the
// maximum, and endless energy, during which levels cost nothing.
class EnergyController : public Core::State::BaseStateController<Core::Controller::State::EnergyControllerState,
                                                                 Core::Controller::State::BaseState> {
public:
    using DateTime = TimeController::DateTime;
    using TimeDelta = QF::Utils::TimeDelta;

    EnergyController(Core::State::GameState& owner, DefsController& defs, TimeController& time);

    void PostLoad() override;

    int32_t EnergyAmount() const { return _state->EnergyAmount; }
    int32_t RestoredLivesInRow() const { return _state->RestoredLivesInRow; }
    int32_t MaxEnergy() const;
    int32_t AllLivesPrice() const;
    DateTime DeliveryTime() const { return _state->DeliveryTime; }
    DateTime EndlessEnergyTime() const { return _state->EndlessEnergyTime; }
    // The configured interval of one delivery.
    TimeDelta GetDeliveryTime() const;
    bool IsMaxEnergy() const { return IsMaxEnergyAmount(EnergyAmount()); }
    bool IsMaxEnergyAmount(int32_t amount) const { return amount >= MaxEnergy(); }
    bool IsEnoughEnergy(int32_t n) const { return EnergyAmount() >= n; }
    bool CanStartLevel() const { return EnergyAmount() >= 1 || IsEndlessEnergy(); }
    static constexpr int32_t LevelFailCost() { return 1; }
    bool IsCompleteDelivery() const { return _state->DeliveryTime <= DateTime::min(); }
    bool IsCompleteEndlessEnergy() const { return _state->EndlessEnergyTime <= DateTime::min(); }
    bool IsEndlessEnergy() const { return !IsCompleteEndlessEnergy() && !GetEndlessEnergyDelta().IsZero(); }
    TimeDelta GetEndlessEnergyDelta() const { return Until(_state->EndlessEnergyTime); }
    TimeDelta GetDeliveryTimeDelta() const { return Until(_state->DeliveryTime); }
    TimeDelta GetDeliveryTimeForEnergy(int32_t n) const;
    TimeDelta GetFullEnergyDeliveryTime() const { return GetDeliveryTimeForEnergy(MaxEnergy()); }

    // A capped gain never lifts the lives above the maximum, nor lowers lives already above it.
    void AddEnergyAmount(int32_t amount, bool isPurchase, bool checkMaxValue, int32_t priceHard,
                         const std::string& reason);
    // One life, unless endless energy runs or none is left; true when one was spent.
    bool TrySpendEnergy();
    void DecreaseEnergyAmount(int32_t amount);
    void StartDelivery();
    // Catches up every delivery interval that has passed, also while the game was closed.
    void CompleteDelivery();
    void AddEndlessEnergy(TimeDelta timeSpan);
    void MaximizeEnergyAmount();
    void CompleteEndlessEnergy();
    void ResetDeliveryOnMaxLives();

private:
    DateTime Now() const { return _time->InterpolatedTime(); }
    // End minus now; zero once now has reached the end.
    TimeDelta Until(DateTime end) const;
    int32_t AddEnergyAmountPerDelivery() const;

    DefsController* _defs;
    TimeController* _time;
};

}  // namespace Dozered::Core::Controller
