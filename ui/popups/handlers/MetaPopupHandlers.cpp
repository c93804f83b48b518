#include "ui/popups/handlers/MetaPopupHandlers.h"

#include <memory>

#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "engine/async/Waits.h"
#include "kitchen/level/controller/ProgressController.h"
#include "shop/controller/PurchasesController.h"
#include "shop/manager/ShopManagers.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace Dozered::Manager::Common {

using Core::Config::SaleShowTrigger;
using Core::State::GameState;

namespace {

engine::Task<void> Nothing() { co_return; }

// Shows the sale through the scene's purchase manager and waits until its window closed.
engine::Task<void> ShowSale(std::string name, engine::CancellationToken token) {
    auto purchases = GameState::TryGetManager<PurchaseManager>();
    if (!purchases) co_return;
    auto closed = std::make_shared<bool>(false);
    purchases->ShowSaleWindow(name, [closed] { *closed = true; });
    const auto isClosed = [closed] { return *closed; };
    if (!*closed) co_await engine::WaitUntil(isClosed, token);
}

}  // namespace

SaleShowTrigger SaleAutoOpenPopupHandler::ConvertToSaleTrigger(PopupTrigger trigger) {
    switch (trigger) {
        case PopupTrigger::LevelLost: return SaleShowTrigger::LevelLost;
        case PopupTrigger::LevelWon: return SaleShowTrigger::LevelWon;
        default: return SaleShowTrigger::Meta;
    }
}

std::vector<PopupHandler::Request> SaleAutoOpenPopupHandler::GetRequests(const PopupsRequestArgs& args) {
    std::vector<Request> requests;
    auto* state = GameState::Instance();
    if (!state) return requests;
    // Asked once the scene opened: the last level's result has been used up.
    if (auto* progress = state->Get<Core::Controller::ProgressController>())
        progress->LastLevelFinishReason = ::Dozered::Common::LevelFinishReason::None;
    auto* purchases = state->Get<Core::Controller::PurchasesController>();
    if (!purchases) return requests;
    for (const std::string& name : purchases->GetAvailableToAutoOpenSales({ConvertToSaleTrigger(args.Trigger)})) {
        if (!purchases->GetPurchaseInfo(name)) continue;
        requests.push_back([name, token = args.Token]() -> engine::Task<void> {
            auto* running = GameState::Instance();
            auto* sales = running ? running->Get<Core::Controller::PurchasesController>() : nullptr;
            // The sale may have run out between asking and running.
            if (!sales || !(sales->GetLeftSaleTime(name) > QF::Utils::TimeSpan::zero() || sales->IsOneTimeOffer(name)))
                return Nothing();
            return ShowSale(name, token);
        });
    }
    return requests;
}

std::vector<PopupHandler::Request> OfferwallRewardPopupHandler::GetRequests(const PopupsRequestArgs& args) {
    auto* state = GameState::Instance();
    auto* rewards = state ? state->Get<Core::Controller::RewardsController>() : nullptr;
    if (!rewards || !rewards->HasPendingRewards(Core::Rewards::RewardsTrack::Offerwall)) return {};
    return {[token = args.Token]() {
        return ::Dozered::Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow(
            token, {}, Core::Rewards::RewardsTrack::Offerwall, std::nullopt);
    }};
}

PopupHandlerList CreateMetaPopupHandlers() {
    return {std::make_shared<SaleAutoOpenPopupHandler>(), std::make_shared<OfferwallRewardPopupHandler>()};
}

}  // namespace Dozered::Manager::Common
