/*
 * Counts the player's lives and runs two timers on them: the delivery of new lives and a period of
 * endless energy. Both timers are stored as end times, with the smallest time point meaning "not
 * running", and are compared with the time controller's clock on request. Nothing here ticks by
 * itself: StartDelivery, CompleteDelivery and CompleteEndlessEnergy act when they are called.
 * Gains go through AddEnergyAmount, which fires EnergyChanged, stops the delivery once the lives
 * are full and saves. The limits, price and interval come from the definitions at each call.
 */
#include "economy/controller/EnergyController.h"

#include <algorithm>
#include <limits>

#include "core/controller/StateJson.h"
#include "core/events/EconomyEvents.h"
#include "core/state/GameState.h"
#include "economy/util/CountChange.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/SaturatingCount.h"
#include "config/model/GameplayConfig.h"

namespace Dozered::Core::Controller {

namespace State {

void to_json(nlohmann::ordered_json& json, const EnergyControllerState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    json["FirstDelivery"] = state.FirstDelivery;
    json["EnergyAmount"] = state.EnergyAmount;
    json["RestoredLivesInRow"] = state.RestoredLivesInRow;
    json["DeliveryTime"] = StateJson::Date(state.DeliveryTime);
    json["EndlessEnergyTime"] = StateJson::Date(state.EndlessEnergyTime);
}

void from_json(const nlohmann::ordered_json& json, EnergyControllerState& state) {
    from_json(json, static_cast<BaseState&>(state));
    // Each absent field falls back to the value of a new state. An absent FirstDelivery therefore
    // reads as false, and PostLoad then fills the lives.
    state.FirstDelivery = StateJson::ReadBool(json, "FirstDelivery").value_or(false);
    state.EnergyAmount = StateJson::ReadCount(json, "EnergyAmount").value_or(0);
    state.RestoredLivesInRow = StateJson::ReadCount(json, "RestoredLivesInRow").value_or(0);
    state.DeliveryTime = StateJson::ReadDate(json, "DeliveryTime").value_or(EnergyControllerState::DateTime::min());
    state.EndlessEnergyTime =
        StateJson::ReadDate(json, "EndlessEnergyTime").value_or(EnergyControllerState::DateTime::min());
}

}  // namespace State

namespace {

using QF::Events::EventManager;

int32_t Saturated(int64_t value) { return QF::Utils::SaturatedCount(value); }

}  // namespace

EnergyController::EnergyController(Core::State::GameState& owner, DefsController& defs, TimeController& time)
    : BaseStateController(owner), _defs(&defs), _time(&time) {}

int32_t EnergyController::MaxEnergy() const {
    const auto info = _defs->EnergyInfo();
    // Without an energy definition the maximum is 0, so IsMaxEnergy holds for a count of 0 and a
    // capped gain adds nothing.
    return info ? info->MaxEnergy : 0;
}

int32_t EnergyController::AllLivesPrice() const {
    const auto info = _defs->EnergyInfo();
    return info ? info->RestoreAllLivesPrice : 0;
}

int32_t EnergyController::AddEnergyAmountPerDelivery() const {
    const auto info = _defs->EnergyInfo();
    return info ? info->AddEnergyAmount : 0;
}

// The configuration refuses a non-positive interval when it is read; one made in
// code falls back the same way, so that the catch-up loop always ends.
EnergyController::TimeDelta EnergyController::GetDeliveryTime() const {
    const auto info = _defs->EnergyInfo();
    if (!info || info->AddEnergyTime <= TimeDelta::Zero) return Config::EnergyInfo::DefaultAddEnergyTime;
    return info->AddEnergyTime;
}

EnergyController::TimeDelta EnergyController::Until(DateTime end) const {
    const DateTime now = Now();
    // Also covers the smallest time point, which stands for "no end": subtracting the current time
    // from it would overflow.
    if (now >= end) return TimeDelta::Zero;
    return TimeDelta::FromSpan(std::chrono::duration_cast<QF::Utils::TimeSpan>(end - now));
}

EnergyController::TimeDelta EnergyController::GetDeliveryTimeForEnergy(int32_t n) const {
    // Zero means there is nothing to wait for: the lives are already there, or endless energy
    // makes them unnecessary.
    if (EnergyAmount() >= n || IsEndlessEnergy()) return TimeDelta::Zero;
    const int32_t perDelivery = AddEnergyAmountPerDelivery();
    // Whole deliveries still needed, with 0 standing in when a delivery adds nothing, so that
    // there is no division by zero. For 5 lives with 2 in hand and 1 per delivery, k is 3.
    int64_t k = perDelivery == 0 ? 0 : (static_cast<int64_t>(n) - EnergyAmount()) / perDelivery;
    TimeDelta result = TimeDelta::Zero;
    // The running delivery counts with its remaining time, the others with a full interval. With k
    // = 3, 10 minutes left and an interval of 30, the result is 10 + 30 + 30 = 70 minutes. If k
    // was 0 it drops to -1 here, which the loop condition tolerates.
    if (!IsCompleteDelivery()) {
        result = result + GetDeliveryTimeDelta();
        --k;
    }
    for (; k > 0; --k) result = result + GetDeliveryTime();
    return result;
}

void EnergyController::AddEnergyAmount(int32_t amount, bool isPurchase, bool checkMaxValue, int32_t priceHard,
                                       const std::string& reason) {
    // Widened to 64 bits so that the sum below can't overflow. With a maximum of 5, a capped gain
    // of 4 takes 3 lives to 5, while 7 lives stay at 7.
    const int64_t current = EnergyAmount();
    if (checkMaxValue) {
        // A capped gain never lifts the count above the maximum, nor lowers one already above it.
        _state->EnergyAmount =
            Saturated(std::clamp<int64_t>(current + amount, 0, std::max<int64_t>(MaxEnergy(), current)));
    } else {
        // Purchases and rewards are not capped, but the count stays within 0..2^31-1.
        _state->EnergyAmount = Economy::ChangeCount("EnergyController.AddEnergyAmount: the lives", EnergyAmount(), amount);
    }
    // The event carries the amount asked for, which can be more than a capped gain added. It fires
    // before the delivery is reset, so handlers still see the old delivery time; the save comes
    // last and includes the reset.
    EventManager::Fire(Events::EnergyChanged{EnergyAmount(), amount, IsMaxEnergy(), isPurchase, priceHard, reason});
    ResetDeliveryOnMaxLives();
    Owner().Save(false);
}

void EnergyController::ResetDeliveryOnMaxLives() {
    // Full lives end both the delivery and the row of restored lives. The method does not save;
    // AddEnergyAmount does so right after calling it.
    if (!IsMaxEnergy()) return;
    _state->RestoredLivesInRow = 0;
    _state->DeliveryTime = DateTime::min();
}

bool EnergyController::TrySpendEnergy() {
    // False is no refusal to play: it is also the answer during endless energy, when no life has
    // to be paid. CanStartLevel tells the two apart.
    if (IsEndlessEnergy() || EnergyAmount() <= 0) return false;
    DecreaseEnergyAmount(1);
    Owner().Save(false);
    return true;
}

void EnergyController::DecreaseEnergyAmount(int32_t amount) {
    // Limits the amount to the lives in hand, so the count can't go below 0 and a negative amount
    // can't add lives. Taking 5 from 2 takes 2, and the event reports -2, the real change. Saving
    // is left to the caller.
    amount = std::clamp(amount, 0, std::max(0, EnergyAmount()));
    _state->EnergyAmount -= amount;
    EventManager::Fire(Events::EnergyChanged{EnergyAmount(), -amount, IsMaxEnergy(), false, 0, ""});
}

void EnergyController::StartDelivery() {
    // Counts a full interval from now, so a call while a delivery runs replaces its end time.
    _state->DeliveryTime = Now() + GetDeliveryTime().Span();
    Owner().Save(false);
}

void EnergyController::CompleteDelivery() {
    const auto interval = GetDeliveryTime().Span();
    const DateTime now = Now();
    DateTime t = _state->DeliveryTime;
    int64_t gained = 0;
    // A delivery that never started has nothing to catch up.
    if (t == DateTime::min()) return;
    // Each passed interval moves the end time on by one step instead of restarting it from now, so
    // the part of an interval already waited is kept. With an end at 10:00, an interval of 30
    // minutes and the time 11:10, the steps at 10:00, 10:30 and 11:00 give three deliveries, and
    // the next one is due at 11:30.
    while (t <= now) {
        gained += AddEnergyAmountPerDelivery();
        _state->RestoredLivesInRow = Saturated(static_cast<int64_t>(_state->RestoredLivesInRow) + 1);
        t += interval;
    }
    // Set before the lives are added, so that EnergyChanged handlers already see the next end
    // time, or none when the gain fills the lives.
    _state->DeliveryTime = EnergyAmount() + gained >= MaxEnergy() ? DateTime::min() : t;
    AddEnergyAmount(Saturated(gained), false, true, 0, "");
    ResetDeliveryOnMaxLives();
}

void EnergyController::AddEndlessEnergy(TimeDelta timeSpan) {
    // A stored end is extended: 30 minutes added to an end 20 minutes ahead make 50. Time is
    // counted from now only when the end is the smallest time point, the value
    // CompleteEndlessEnergy restores.
    const DateTime base = _state->EndlessEnergyTime == DateTime::min() ? Now() : _state->EndlessEnergyTime;
    _state->EndlessEnergyTime = base + timeSpan.Span();
    MaximizeEnergyAmount();
    EventManager::Fire(Events::EndlessEnergyChanged{GetEndlessEnergyDelta(), timeSpan});
    Owner().Save(true);
}

void EnergyController::MaximizeEnergyAmount() {
    const int64_t missing = static_cast<int64_t>(MaxEnergy()) - EnergyAmount();
    // Lives above the maximum give a negative difference and are left alone. A difference of 0
    // still goes through, which fires the event and stops a delivery.
    if (missing >= 0) AddEnergyAmount(Saturated(missing), false, true, 0, "");
}

void EnergyController::CompleteEndlessEnergy() {
    _state->EndlessEnergyTime = DateTime::min();
    EventManager::Fire(Events::EndlessEnergyChanged{TimeDelta::Zero, TimeDelta::Zero});
    Owner().Save(false);
}

void EnergyController::PostLoad() {
    BaseStateController::PostLoad();
    if (_state->FirstDelivery) return;
    // Set before the lives are added, because AddEnergyAmount saves: the saved state then holds
    // the flag together with the lives, and the next load does not fill them again.
    _state->FirstDelivery = true;
    AddEnergyAmount(MaxEnergy(), false, true, 0, "");
}

}  // namespace Dozered::Core::Controller
