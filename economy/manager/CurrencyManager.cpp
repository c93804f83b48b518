/*
 * Answers balance and price questions by asking the currency controller of the current game state
 * afresh on each call, so no balance is cached here. Without a controller the balance reads 0 and
 * no price counts as affordable. A purchase runs through TrySpendCurrency, and the shortfall it
 * reports can be handed to ShowCurrencyStoreWindow as the required count.
 */
#include "economy/manager/CurrencyManager.h"

#include <algorithm>

#include "core/state/GameState.h"
#include "economy/controller/CurrencyController.h"
#include "foundation/util/SaturatingCount.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace Dozered::Manager {
namespace {

using ::Dozered::Common::UI::CommonWindowsHelper;

Core::Controller::CurrencyController* Controller() {
    return Core::State::GameState::TryGet<Core::Controller::CurrencyController>();
}

}  // namespace

CurrencyManager::CurrencyManager(std::shared_ptr<CommonWindowsHelper> windowsHelper)
    : _windowsHelper(std::move(windowsHelper)) {
    SetName("CurrencyManager");
}

int32_t CurrencyManager::GetCurrencyValue(CurrencyType type) const {
    auto* currency = Controller();
    return currency ? currency->GetCurrencyValue(type) : 0;
}

bool CurrencyManager::IsEnough(CurrencyType type, int32_t count) const {
    auto* currency = Controller();
    return currency && currency->IsEnough(type, count);
}

int32_t CurrencyManager::GetCurrencyCountToBuy(CurrencyType type, int32_t price) const {
    if (IsEnough(type, price)) return 0;
    // A price of 100 against a balance of 30 gives 70. The subtraction is done in 64 bits, so it
    // cannot overflow before being narrowed.
    return QF::Utils::SaturatedCount(static_cast<int64_t>(price) - GetCurrencyValue(type), 0);
}

bool CurrencyManager::TrySpendCurrency(CurrencyType type, int32_t count, int32_t& insufficientCount,
                                       const std::string& sink) {
    if (IsEnough(type, count)) {
        Controller()->SpendCurrency(type, count, sink);
        insufficientCount = 0;
        return true;
    }
    insufficientCount = GetCurrencyCountToBuy(type, count);
    return false;
}

void CurrencyManager::ShowCurrencyStoreWindow(CurrencyType type, int32_t requiredCount, const std::string& source) {
    if (CommonWindowsHelper::IsCurrentWindow(CommonWindowsHelper::ShopWindow)) return;
    // Only a soft-currency request with no shortfall, and with a windows helper present, opens the
    // plain shop; a shortfall of 70 goes to the moment-of-need window.
    if (requiredCount == 0 && type == CurrencyType::Soft && _windowsHelper) {
        CommonWindowsHelper::TryShowShopWindow([] {}, source);
        return;
    }
    CommonWindowsHelper::TryShowShopMomentOfNeedWindow(requiredCount, source);
}

}  // namespace Dozered::Manager
