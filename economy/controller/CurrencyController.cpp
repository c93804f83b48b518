/*
 * Keeps one integer balance per currency kind in a map and passes changes through a single path.
 * AddCurrency and SpendCurrency work out the new balance, SetCurrency takes it as given, and all
 * three hand it to Store, which writes the map, saves the game and then fires CurrencyChanged. The
 * JSON functions at the top write the same map under "Currencies" and read it back.
 */
#include "economy/controller/CurrencyController.h"

#include "core/controller/StateJson.h"
#include "core/events/EconomyEvents.h"
#include "core/state/GameState.h"
#include "economy/util/CountChange.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/SaturatingCount.h"

namespace Dozered::Core::Controller {

namespace State {

void to_json(nlohmann::ordered_json& json, const CurrencyControllerState& state) {
    // The cast selects the BaseState overload; without it the call would resolve to this same
    // function and recurse without end.
    to_json(json, static_cast<const BaseState&>(state));
    json["Currencies"] = StateJson::EnumKeyedObject(state.Currencies);
}

void from_json(const nlohmann::ordered_json& json, CurrencyControllerState& state) {
    from_json(json, static_cast<BaseState&>(state));
    // The reader below touches just the kinds it finds in the JSON, so without this a balance held
    // before the load would survive it.
    state.Currencies.clear();
    StateJson::ReadEnumKeyed<::Dozered::Common::Enum::CurrencyType>(
        json, "Currencies", [&](::Dozered::Common::Enum::CurrencyType type, const StateJson::Json& value) {
            state.Currencies[type] = StateJson::Count("Currencies." + StateJson::EnumText(type), value);
        });
}

}  // namespace State

CurrencyController::CurrencyController(Core::State::GameState& owner) : BaseStateController(owner) {}

int32_t CurrencyController::GetCurrencyValue(CurrencyType type) const {
    // Looked up with find, as operator[] would insert an entry for each kind asked about, and the
    // next save would write it.
    const auto it = _state->Currencies.find(type);
    return it == _state->Currencies.end() ? 0 : it->second;
}

void CurrencyController::AddCurrency(CurrencyType type, int32_t value, const std::string& source) {
    if (type == CurrencyType::Unknown) return;
    // A balance stays within 0..2^31-1, whatever a reward from the save says.
    const int32_t balance =
        Economy::ChangeCount("CurrencyController.AddCurrency: the " + StateJson::EnumText(type) + " balance",
                             GetCurrencyValue(type), value);
    Store(type, balance, value, source);
}

void CurrencyController::SpendCurrency(CurrencyType type, int32_t value, const std::string& source) {
    if (type == CurrencyType::Unknown) return;
    // With a balance of 30, spending 50 leaves 0 and the event reports -50; spending 20 leaves 10
    // and reports -20. The value is widened to 64 bits before it is negated, because the lowest
    // int32_t has no positive counterpart in 32 bits.
    const int32_t balance = GetCurrencyValue(type);
    // Cut off at 0 when the balance is smaller; a negative spend still can't pass the top of the range.
    const int32_t left = balance < value ? 0
                                         : Economy::ChangeCount("CurrencyController.SpendCurrency: the " +
                                                                    StateJson::EnumText(type) + " balance",
                                                                balance, -static_cast<int64_t>(value));
    Store(type, left, QF::Utils::SaturatingCountNegate(value), source);
}

void CurrencyController::SetCurrency(CurrencyType type, int32_t value, const std::string& source) {
    Store(type, value, value, source);
}

// Saved before the event, so that subscribers reading the controller see the new balance.
void CurrencyController::Store(CurrencyType type, int32_t balance, int32_t changeAmount, const std::string& reason) {
    _state->Currencies[type] = balance;
    Owner().Save(true);
    QF::Events::EventManager::Fire(Events::CurrencyChanged{type, balance, changeAmount, reason});
}

}  // namespace Dozered::Core::Controller
