/*
 * Runs the lives clock and the sale of life packages on top of the energy controller, which is
 * asked for amounts and remaining times. Two one-second updaters call DeliveryTick and
 * EndlessTick; each looks the controller up again, broadcasts the remaining time as an event and
 * completes the period once that time is zero. Purchases go through the scene's CurrencyManager,
 * with an ad as the alternative to coins. DeInit stops both updaters.
 */
#include "economy/manager/EnergyManager.h"

#include "config/model/PackageRecords.h"
#include "core/events/EconomyEvents.h"
#include "values/DarividIvuDov.h"
#include "core/state/GameState.h"
#include "economy/controller/EnergyController.h"
#include "economy/manager/CurrencyManager.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace Dozered::Manager {
namespace {

using ::Dozered::Common::Enum::CurrencyType;
using ::Dozered::Common::UI::CommonWindowsHelper;
using QF::Utils::AsyncUpdater::IntervalAsyncUpdater;
using QF::Utils::Logger::Log;

Core::Controller::EnergyController* Energy() {
    return Core::State::GameState::TryGet<Core::Controller::EnergyController>();
}

// The package is written as C# writes a null argument: as nothing.
constexpr const char* NullPackageError = "EnergyPackage [{0}] is null";

}  // namespace

EnergyManager::EnergyManager(std::shared_ptr<CommonWindowsHelper> windowsHelper)
    : _windowsHelper(std::move(windowsHelper)) {
    SetName("EnergyManager");
    _deliveryUpdater = std::make_unique<IntervalAsyncUpdater>(QF::Events::Bind(this, &EnergyManager::DeliveryTick),
                                                              1.0f, 0.0f);
    _endlessUpdater = std::make_unique<IntervalAsyncUpdater>(QF::Events::Bind(this, &EnergyManager::EndlessTick),
                                                             1.0f, 0.0f);
    _deliveryUpdater->Start();
    _endlessUpdater->Start();
}

EnergyManager::~EnergyManager() = default;

// Without a controller both amounts read 0, so IsMaxEnergy is true (0 >= 0) while CanStartLevel is
// false.
int32_t EnergyManager::MaxEnergy() const { return Energy() ? Energy()->MaxEnergy() : 0; }
int32_t EnergyManager::CurrentEnergy() const { return Energy() ? Energy()->EnergyAmount() : 0; }
bool EnergyManager::CanStartLevel() const { return Energy() && Energy()->CanStartLevel(); }
bool EnergyManager::IsEndlessEnergy() const { return Energy() && Energy()->IsEndlessEnergy(); }
QF::Utils::TimeDelta EnergyManager::EndlessEnergyDelta() const {
    return Energy() ? Energy()->GetEndlessEnergyDelta() : QF::Utils::TimeDelta::Zero;
}

void EnergyManager::DeliveryTick() {
    auto* energy = Energy();
    // Endless energy suspends this whole tick: no delivery is started, announced or completed here
    // until it ends.
    if (!energy || energy->IsEndlessEnergy()) return;
    if (energy->IsCompleteDelivery()) {
        // A finished delivery is followed by a new one only below the maximum; at the maximum the
        // tick ends without an event.
        if (energy->IsMaxEnergy()) return;
        energy->StartDelivery();
    }
    const auto delta = energy->GetDeliveryTimeDelta();
    QF::Events::EventManager::Fire(Events::EnergyTick{delta});
    // The event goes out first, so listeners are told of the zero before the delivery is
    // completed. A later tick then decides whether another one starts.
    if (delta.IsZero()) energy->CompleteDelivery();
}

void EnergyManager::EndlessTick() {
    auto* energy = Energy();
    if (!energy || energy->IsCompleteEndlessEnergy()) return;
    const auto delta = energy->GetEndlessEnergyDelta();
    QF::Events::EventManager::Fire(Events::EndlessEnergyTick{delta});
    if (delta.IsZero()) energy->CompleteEndlessEnergy();
}

void EnergyManager::ShowEnergyWindow(bool depleted) {
    CommonWindowsHelper::TryShowEnergyWindow();
    if (depleted) QF::Events::EventManager::Fire(Events::EnergyDepleted{CurrentEnergy()});
}

bool EnergyManager::CanBuyPackage(const Core::Config::EnergyPackageInfo* package, bool byAds) const {
    if (!package) {
        Log::TraceErrorFormat(DarividIvuDov::State, NullPackageError, {""});
        return false;
    }
    // An ad pays only for a package that offers it; with byAds set on any other package the coin
    // price below still decides.
    if (package->Ads && byAds) return true;
    auto currency = Core::State::GameState::TryGetManager<CurrencyManager>(false);
    return currency && currency->IsEnough(CurrencyType::Soft, package->Price);
}

bool EnergyManager::TryBuyPackage(const Core::Config::EnergyPackageInfo* package, bool byAds) {
    auto* energy = Energy();
    if (!package || !energy) {
        Log::TraceErrorFormat(DarividIvuDov::State, NullPackageError, {""});
        return false;
    }
    if (package->Ads && byAds) {
        // The second argument is true for packages, while the reward receiver passes false there
        // so that a reward may exceed the maximum.
        energy->AddEnergyAmount(package->EnergyAmount, true, false, 0, "ad_watched");
        return true;
    }
    auto currency = Core::State::GameState::TryGetManager<CurrencyManager>(false);
    if (!currency) {
        CommonWindowsHelper::TryShowShopMomentOfNeedWindow(0, "lives_refill");
        return false;
    }
    int32_t missing = 0;
    // Payment comes first, and lives are added only when it succeeded. At a price of 900 with 600
    // coins nothing is spent, missing becomes 300 and the shop opens for that amount.
    if (currency->TrySpendCurrency(CurrencyType::Soft, package->Price, missing, "energy")) {
        energy->AddEnergyAmount(package->EnergyAmount, true, false, package->Price, "purchase_life");
        return true;
    }
    CommonWindowsHelper::TryShowShopMomentOfNeedWindow(missing, "lives_refill");
    return false;
}

void EnergyManager::DeInit() {
    BaseManager::DeInit();
    _deliveryUpdater->Stop();
    _endlessUpdater->Stop();
}

}  // namespace Dozered::Manager
