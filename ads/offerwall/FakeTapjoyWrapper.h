#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/offerwall/ITapjoyWrapper.h"

namespace QF::Storage {
class IDeviceStorage;
}

namespace Dozered::Core::Controller::Offerwall {

// The offerwall without its SDK: connections and content requests take a
// random while, the currency account lives in the device storage, and showing
// the offerwall opens the simulated offerwall's window, in which coins are
// scheduled to arrive after a chosen number of seconds.
class FakeTapjoyWrapper final : public ITapjoyWrapper {
public:
    using DateTime = std::chrono::system_clock::time_point;
    static constexpr const char* BalanceStateKey = "FakeTapjoyWrapper.BalanceState";

    // The simulated account: deliveries waiting (in the order added) and the delivered, unspent currency.
    struct BalanceState {
        std::vector<std::pair<DateTime, int32_t>> CoinsDeliveryTimes;
        int32_t Balance = 0;

        std::string ToJson() const;
        // None for a text that is no account (logged); reading is bounded.
        static std::optional<BalanceState> FromJson(const std::string& text, std::string& error);
    };

    // What the wrapper reads of the game; unset parts take the game's own
    // (the game clock, the device storage, a uniform random draw, the window).
    struct Services {
        std::function<DateTime()> now;
        std::shared_ptr<QF::Storage::IDeviceStorage> storage;
        std::function<double(double from, double to)> random;
        std::function<engine::Task<void>(engine::CancellationToken)> showWindow;
    };

    FakeTapjoyWrapper();
    explicit FakeTapjoyWrapper(Services services);

    engine::Task<bool> Connect(engine::CancellationToken cancellationToken) override;
    engine::Task<int32_t> GetCurrencyBalance(engine::CancellationToken cancellationToken) override;
    engine::Task<bool> SpendCurrency(int32_t amount, engine::CancellationToken cancellationToken) override;
    engine::Task<bool> ShowOfferwall(std::string placementName, engine::CancellationToken cancellationToken) override;
    engine::Task<bool> RequestContent(std::string placementName, engine::CancellationToken cancellationToken) override;
    void SetupTags(const std::vector<std::string>&) override {}
    // Schedules `amount` to arrive `deliveryDuration` from now.
    engine::Task<void> AddCurrencyBalance(std::chrono::seconds deliveryDuration, int32_t amount,
                                          engine::CancellationToken cancellationToken);

    // The account as held now (none before the first connection), and its text.
    const std::optional<BalanceState>& State() const { return _balanceState; }
    std::string LogBalance() const;

private:
    void TryDeliveryCoins();
    void SaveBalanceState();
    void LoadBalanceState();
    DateTime Now() const;

    Services _services;
    bool _isConnecting = false;
    std::optional<BalanceState> _balanceState;
    // Flows of this wrapper look at it after their waits: gone means the wrapper is.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Dozered::Core::Controller::Offerwall
