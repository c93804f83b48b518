/*
 * Simulates the offerwall account as JSON text under one key of the device storage. The operations
 * on the balance share one path: await Connect, check that the wrapper still exists, let
 * TryDeliveryCoins move due deliveries into the balance, then read or change the account. Connect
 * takes a random while and loads the account once; from then on the copy in memory is the one
 * worked on, and changes are written back whole. Because other code may run during a wait, the
 * coroutines that use members afterwards hold a weak pointer to _alive and test it first.
 */
#include "ads/offerwall/FakeTapjoyWrapper.h"

#include <algorithm>
#include <limits>
#include <random>
#include <nlohmann/json.hpp>

#include "ads/offerwall/OfferwallWaits.h"
#include "engine/async/SuppressCancellationThrow.h"
#include "core/context/HearthmereContext.h"
#include "core/controller/StateJson.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/InputLimits.h"
#include "foundation/files/IDeviceStorage.h"
#include "foundation/logging/Log.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Core::Controller::Offerwall {

namespace Json = Core::Controller::StateJson;
using engine::InputLimits;
using QF::Utils::Logger::Log;

namespace {

// Takes 64 bits so that callers can add or subtract two 32-bit values without overflow before the
// clamp. 10 - 25 gives 0, and 2147483640 + 25 gives 2147483647.
int32_t ClampedBalance(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

double UniformDraw(double from, double to) {
    // The generator is static, so it is seeded on the first draw and continues its sequence on
    // later ones.
    static std::mt19937_64 generator{std::random_device{}()};
    return std::uniform_real_distribution<double>(from, to)(generator);
}

}  // namespace

// FromJson reads back these same names, so the two must change together, and a renamed key would
// lose accounts already stored.
std::string FakeTapjoyWrapper::BalanceState::ToJson() const {
    Json::Json json = Json::Json::object();
    Json::Json times = Json::Json::array();
    // Each inner pair starts with a string, which makes the JSON library build an object and not a
    // nested array. One waiting delivery of 25 becomes an entry with its date in Item1 and 25 in
    // Item2.
    for (const auto& [time, amount] : CoinsDeliveryTimes)
        times.push_back(Json::Json{{"Item1", Json::Date(time)}, {"Item2", amount}});
    json["CoinsDeliveryTimes"] = std::move(times);
    json["Balance"] = Balance;
    return json.dump();
}

std::optional<FakeTapjoyWrapper::BalanceState> FakeTapjoyWrapper::BalanceState::FromJson(const std::string& text,
                                                                                         std::string& error) {
    // Checked before parsing, so an oversized text costs no parse work.
    if (text.size() > InputLimits::MaxOfferwallStateBytes) {
        error = std::to_string(text.size()) + " bytes, more than " + std::to_string(InputLimits::MaxOfferwallStateBytes);
        return std::nullopt;
    }
    const auto json = engine::BoundedJson<Json::Json>::TryParse(text, error);
    if (!json) return std::nullopt;
    // Exceptions from reading the fields end in the catch below, so a caller sees a wrong shape as
    // an empty result with a text in error.
    try {
        if (!json->is_object()) Json::WrongType("BalanceState", *json, "an object");
        BalanceState state;
        // A missing balance counts as 0 and a negative one is raised to 0, which keeps the balance
        // from ever starting below zero.
        state.Balance = std::max(0, Json::ReadInt(*json, "Balance").value_or(0));
        if (const auto* times = Json::Find(*json, "CoinsDeliveryTimes")) {
            if (!times->is_array()) Json::WrongType("CoinsDeliveryTimes", *times, "an array");
            if (times->size() > InputLimits::MaxOfferwallDeliveries) {
                error = std::to_string(times->size()) + " deliveries, more than " +
                        std::to_string(InputLimits::MaxOfferwallDeliveries);
                return std::nullopt;
            }
            for (const auto& entry : *times) {
                if (!entry.is_object()) Json::WrongType("CoinsDeliveryTimes", entry, "an object");
                const auto time = Json::ReadDate(entry, "Item1");
                const auto amount = Json::ReadInt(entry, "Item2");
                // An entry without a time or an amount is dropped, and the rest of the account is
                // still used.
                if (!time || !amount) continue;
                state.CoinsDeliveryTimes.emplace_back(*time, std::max(0, *amount));
            }
        }
        return state;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

FakeTapjoyWrapper::FakeTapjoyWrapper() : FakeTapjoyWrapper(Services{}) {}

FakeTapjoyWrapper::FakeTapjoyWrapper(Services services) : _services(std::move(services)) {
    // The time controller is looked up on each call, not once here, so the system clock serves
    // only while there is no controller.
    if (!_services.now)
        _services.now = [] {
            auto* time = Core::State::GameState::TryGet<Core::Controller::TimeController>();
            return time ? time->InterpolatedTime() : std::chrono::system_clock::now();
        };
    if (!_services.storage) _services.storage = Context::HearthmereContext::DeviceStorage();
    if (!_services.random) _services.random = UniformDraw;
    if (!_services.showWindow)
        _services.showWindow = [](engine::CancellationToken token) {
            return ::Dozered::Common::UI::CommonWindowsHelper::ShowFakeTapjoyWindow(std::move(token));
        };
}

FakeTapjoyWrapper::DateTime FakeTapjoyWrapper::Now() const { return _services.now(); }

// Has three ways through: the account is loaded and the answer is immediate, another call is
// connecting and this one waits for it, or this call does the connecting.
engine::Task<bool> FakeTapjoyWrapper::Connect(engine::CancellationToken cancellationToken) {
    if (_balanceState) {
        _isConnecting = false;
        co_return true;
    }
    // Taken before the first suspension; afterwards it is the only way to tell whether `this` may
    // still be used.
    const std::weak_ptr<bool> alive = _alive;
    if (_isConnecting) {
        // The order inside the condition matters: alive is tested first, so _isConnecting is not
        // read from a destroyed wrapper.
        auto wait = WaitWhileBusy(
            [this, alive] { return !alive.expired() && _isConnecting; }, cancellationToken);
        co_await wait;
        // A waiting call succeeds only if the connecting one loaded the account. If that one was
        // cancelled, or this call's own token fired first, the account is still missing and the
        // result is false.
        co_return !alive.expired() && _balanceState.has_value();
    }
    _isConnecting = true;
    auto delay = DelayUnlessCancelled(_services.random(1.0, 6.0), cancellationToken);
    const bool waited = co_await delay;
    // Has to precede the branch below, which writes to a member.
    if (alive.expired()) co_return false;
    if (!waited) {
        Log::TraceError(DarividIvuDov::Tapjoy, "FakeTapjoyWrapper.Connect: Cancelled");
        // Lowered on cancellation too, otherwise later calls would wait for an attempt that no
        // longer runs.
        _isConnecting = false;
        co_return false;
    }
    // No suspension lies between loading and lowering the flag, so a waiter that sees the flag
    // down also finds the account.
    LoadBalanceState();
    _isConnecting = false;
    co_return true;
}

// Leaves _balanceState set whatever the storage holds. An unreadable text is logged and replaced
// by an empty account in memory, and the next save overwrites it in the storage.
void FakeTapjoyWrapper::LoadBalanceState() {
    const std::string text = _services.storage ? _services.storage->GetString(BalanceStateKey) : std::string();
    std::optional<BalanceState> loaded;
    if (!text.empty()) {
        std::string error;
        loaded = BalanceState::FromJson(text, error);
        if (!loaded)
            Log::TraceError(DarividIvuDov::Tapjoy,
                            std::string("FakeTapjoyWrapper.Connect: the stored account is unreadable, a new one starts: ") + error);
    }
    _balanceState = loaded ? std::move(*loaded) : BalanceState{};
}

engine::Task<int32_t> FakeTapjoyWrapper::GetCurrencyBalance(engine::CancellationToken cancellationToken) {
    const std::weak_ptr<bool> alive = _alive;
    auto connect = Connect(cancellationToken);
    const bool connected = co_await connect;
    if (!connected || alive.expired()) co_return 0;
    // Due deliveries are booked first, so the returned balance includes coins whose time came
    // since the last call.
    TryDeliveryCoins();
    co_return _balanceState->Balance;
}

engine::Task<bool> FakeTapjoyWrapper::SpendCurrency(int32_t amount, engine::CancellationToken cancellationToken) {
    const std::weak_ptr<bool> alive = _alive;
    auto connect = Connect(cancellationToken);
    const bool connected = co_await connect;
    if (!connected || alive.expired()) co_return false;
    // Delivering before the subtraction lets coins that are already due count towards the spend.
    // With 10 held, 25 due and a spend of 30, 5 remain.
    TryDeliveryCoins();
    // A spend larger than the balance is accepted and leaves 0.
    _balanceState->Balance = ClampedBalance(static_cast<int64_t>(_balanceState->Balance) - amount);
    SaveBalanceState();
    co_return true;
}

engine::Task<bool> FakeTapjoyWrapper::ShowOfferwall(std::string, engine::CancellationToken cancellationToken) {
    const std::weak_ptr<bool> alive = _alive;
    auto connect = Connect(cancellationToken);
    const bool connected = co_await connect;
    if (!connected || alive.expired()) co_return false;
    // A cancellation of the window arrives here as a flag, not as an exception thrown through this
    // coroutine.
    auto window = engine::SuppressCancellationThrow(_services.showWindow(cancellationToken));
    const bool cancelled = co_await window;
    // The token is asked as well, since the window may have closed normally although the token
    // fired meanwhile.
    co_return !cancelled && !cancellationToken.IsCancellationRequested();
}

engine::Task<bool> FakeTapjoyWrapper::RequestContent(std::string, engine::CancellationToken cancellationToken) {
    // Needs no connection and leaves the account alone; the result is false only when the token
    // ends the random delay of up to 2 seconds.
    auto delay = DelayUnlessCancelled(_services.random(0.0, 2.0), cancellationToken);
    const bool waited = co_await delay;
    co_return waited;
}

engine::Task<void> FakeTapjoyWrapper::AddCurrencyBalance(std::chrono::seconds deliveryDuration, int32_t amount,
                                                         engine::CancellationToken cancellationToken) {
    const std::weak_ptr<bool> alive = _alive;
    auto connect = Connect(cancellationToken);
    const bool connected = co_await connect;
    if (!connected || alive.expired()) co_return;
    // Clears out due deliveries first, so the limit below counts only those still waiting.
    TryDeliveryCoins();
    // Keeps the saved list loadable: FromJson rejects an account with more deliveries than this
    // limit, and refusing at the limit means the list never grows past it.
    if (_balanceState->CoinsDeliveryTimes.size() >= InputLimits::MaxOfferwallDeliveries) {
        Log::TraceError(DarividIvuDov::Tapjoy, "FakeTapjoyWrapper.AddCurrencyBalance: too many deliveries are waiting");
        co_return;
    }
    // Stores an absolute time, so a waiting delivery survives a restart. At 12:00:00 a duration of
    // 30 is due at 12:00:30; the balance itself changes only in TryDeliveryCoins.
    _balanceState->CoinsDeliveryTimes.emplace_back(Now() + deliveryDuration, amount);
    SaveBalanceState();
    Log::Trace(DarividIvuDov::Tapjoy, LogBalance());
}

void FakeTapjoyWrapper::TryDeliveryCoins() {
    if (!_balanceState) return;
    // One reading of the clock serves both passes. With two readings, an entry falling due in
    // between would be erased without being paid.
    const DateTime now = Now();
    auto& times = _balanceState->CoinsDeliveryTimes;
    // With a balance of 10, now at second 100 and 25 coins each due at 90, 100 and 130, the
    // balance becomes 60 and only the last entry stays.
    for (const auto& [time, amount] : times)
        if (time <= now) _balanceState->Balance = ClampedBalance(static_cast<int64_t>(_balanceState->Balance) + amount);
    std::erase_if(times, [now](const auto& pair) { return pair.first <= now; });
    SaveBalanceState();
}

void FakeTapjoyWrapper::SaveBalanceState() {
    // Does nothing before the account is loaded, so an early call cannot overwrite the stored one,
    // and nothing when there is no storage.
    if (_balanceState && _services.storage) _services.storage->SetString(BalanceStateKey, _balanceState->ToJson());
}

// Usable before the first connection too, when it lists no deliveries and a balance of 0.
std::string FakeTapjoyWrapper::LogBalance() const {
    std::string text = "CoinsDeliveryTimes:\n";
    if (_balanceState) {
        for (const auto& [time, amount] : _balanceState->CoinsDeliveryTimes)
            text += "   DeliveryTime: " + Json::Date(time).get<std::string>() + ", Amount: " + std::to_string(amount) + "\n";
    }
    text += "\nBalance: " + std::to_string(_balanceState ? _balanceState->Balance : 0);
    return text;
}

}  // namespace Dozered::Core::Controller::Offerwall
