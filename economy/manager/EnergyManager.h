#pragma once

#include <memory>

#include "core/manager/BaseManager.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Common::UI {
class CommonWindowsHelper;
}

namespace Dozered::Core::Config {
class EnergyPackageInfo;
}

namespace Dozered::Manager {

// The scene's lives: drives delivery and endless energy with two one-second
// ticks of game time and sells life packages.
class EnergyManager : public Core::Manager::BaseManager<EnergyManager> {
public:
    // Starts both ticks at once.
    explicit EnergyManager(std::shared_ptr<::Dozered::Common::UI::CommonWindowsHelper> windowsHelper = nullptr);
    ~EnergyManager() override;

    int32_t MaxEnergy() const;
    int32_t CurrentEnergy() const;
    bool CanStartLevel() const;
    bool IsMaxEnergy() const { return CurrentEnergy() >= MaxEnergy(); }
    bool IsEndlessEnergy() const;
    QF::Utils::TimeDelta EndlessEnergyDelta() const;

    // Opens the lives window; with the flag (the player cannot start) it then reports EnergyDepleted.
    void ShowEnergyWindow(bool depleted);
    bool CanBuyPackage(const Core::Config::EnergyPackageInfo* package, bool byAds) const;
    bool TryBuyPackage(const Core::Config::EnergyPackageInfo* package, bool byAds);

    void DeInit() override;

private:
    void DeliveryTick();
    void EndlessTick();

    std::shared_ptr<::Dozered::Common::UI::CommonWindowsHelper> _windowsHelper;
    std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _deliveryUpdater;
    std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _endlessUpdater;
};

}  // namespace Dozered::Manager
