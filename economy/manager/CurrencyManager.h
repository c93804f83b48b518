#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/codecs/CurrencyType.h"
#include "core/manager/BaseManager.h"

namespace Dozered::Common::UI {
class CommonWindowsHelper;
}

namespace Dozered::Manager {

// The scene's purchases with currency: tests and spends prices and opens the
// shop for missing coins.
class CurrencyManager : public Core::Manager::BaseManager<CurrencyManager> {
public:
    using CurrencyType = ::Dozered::Common::Enum::CurrencyType;

    // Without a windows helper (the event scene) the shop opens only in its moment-of-need form.
    explicit CurrencyManager(std::shared_ptr<::Dozered::Common::UI::CommonWindowsHelper> windowsHelper = nullptr);

    int32_t GetCurrencyValue(CurrencyType type) const;
    bool IsEnough(CurrencyType type, int32_t count) const;
    // What is missing of a price, never below 0.
    int32_t GetCurrencyCountToBuy(CurrencyType type, int32_t price) const;
    // Spends the price when enough is there; otherwise changes nothing and reports what is missing.
    bool TrySpendCurrency(CurrencyType type, int32_t count, int32_t& insufficientCount, const std::string& sink);
    void ShowCurrencyStoreWindow(CurrencyType type, int32_t requiredCount, const std::string& source);

    // While set, the HUD counters ignore balance changes so that a reward animation can count them up.
    bool FreezeViews() const { return _freezeViews; }
    void SetFreezeViews(bool freeze) { _freezeViews = freeze; }

private:
    std::shared_ptr<::Dozered::Common::UI::CommonWindowsHelper> _windowsHelper;
    bool _freezeViews = false;
};

}  // namespace Dozered::Manager
