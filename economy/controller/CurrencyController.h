#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "config/codecs/CurrencyType.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class CurrencyControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.CurrencyControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    // A kind without an entry has balance 0.
    std::map<::Dozered::Common::Enum::CurrencyType, int32_t> Currencies;
};

void to_json(nlohmann::ordered_json& json, const CurrencyControllerState& state);
void from_json(const nlohmann::ordered_json& json, CurrencyControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "currency". The balance of each currency kind; every change is saved at
// once and announced with CurrencyChanged.
class CurrencyController : public Core::State::BaseStateController<Core::Controller::State::CurrencyControllerState,
                                                                   Core::Controller::State::BaseState> {
public:
    using CurrencyType = ::Dozered::Common::Enum::CurrencyType;

    explicit CurrencyController(Core::State::GameState& owner);

    const std::map<CurrencyType, int32_t>& Currencies() const { return _state->Currencies; }
    int32_t GetCurrencyValue(CurrencyType type) const;
    bool IsEnough(CurrencyType type, int32_t value) const { return GetCurrencyValue(type) >= value; }

    void AddCurrency(CurrencyType type, int32_t value, const std::string& source);
    // Never below 0; the event reports the amount asked for.
    void SpendCurrency(CurrencyType type, int32_t value, const std::string& source);
    // For debug tools: the event's change is the new balance.
    void SetCurrency(CurrencyType type, int32_t value, const std::string& source);

private:
    void Store(CurrencyType type, int32_t balance, int32_t changeAmount, const std::string& reason);
};

}  // namespace Dozered::Core::Controller
