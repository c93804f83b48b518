#include "kitchen/windows/boosters/BoosterWindow.h"

#include <cstdlib>

#include "core/state/GameState.h"
#include "economy/boosters/BoosterTypeExtensions.h"
#include "economy/controller/CurrencyController.h"
#include "economy/manager/BoosterManager.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace Dozered::Kitchen::Windows {

using Core::State::GameState;

void BoosterWindow::InitWindow(BoosterType boosterType, bool momentOfNeed) {
    _momentOfNeed = momentOfNeed;
    if (auto* item = BoosterShopItem.Get())
        item->Init(boosterType, [this](BoosterType type, bool complete) { OnBuyFinished(type, complete); }, momentOfNeed);
}

void BoosterWindow::DeInit() {
    if (auto* item = BoosterShopItem.Get()) item->DeInit();
}

std::string BoosterWindow::ShopSource(BoosterType boosterType) {
    return std::string(Common::Enum::BoosterTypeExtensions::GetBoosterCategoryName(boosterType)) + "_booster";
}

void BoosterWindow::OnBuyFinished(BoosterType boosterType, bool complete) {
    const auto boosters = GameState::TryGetManager<Manager::BoosterManager>(false);
    if (!boosters) return;
    if (complete) {
        Hide();
        return;
    }
    GameState* state = GameState::Instance();
    auto* currency = state ? state->Get<Core::Controller::CurrencyController>() : nullptr;
    const int32_t coins = currency ? currency->GetCurrencyValue(_priceCurrencyType) : 0;
    const int32_t price = boosters->GetBoosterPackPrice(boosterType, _momentOfNeed);
    Common::UI::CommonWindowsHelper::TryShowShopMomentOfNeedWindow(std::abs(coins - price), ShopSource(boosterType));
}

}  // namespace Dozered::Kitchen::Windows
