#include "game/context/AccountWiring.h"

#include "account/cloud/AccountGameServices.h"
#include "account/controller/CloudController.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "progress/controller/ProgressController.h"
#include "progress/controller/ProgressState.h"
#include "shop/controller/PurchasesController.h"
#include "shop/purchases/PurchasesControllerState.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace Dozered::Game {

namespace {

using Core::State::GameState;
namespace C = ::Dozered::Core::Controller;

template <class T, class Reader>
auto Read(Reader read) -> decltype(read(std::declval<T&>())) {
    auto* controller = GameState::TryGet<T>();
    return controller ? read(*controller) : decltype(read(std::declval<T&>())){};
}

}  // namespace

void InstallAccountServices() {
    auto& services = Account::AccountGameServices::Current();
    services.finishedLinearLevels = [] {
        return Read<C::ProgressController>([](auto& p) { return p.FinishedLevelsCount(); });
    };
    services.finishedPrestigeLevels = [] {
        return Read<C::ProgressController>([](auto& p) { return p.FinishedPrestigeLevelsCount(); });
    };
    services.totalPrestigeLevels = [] {
        return Read<C::ProgressController>([](auto& p) { return p.TotalPrestigeLevels(); });
    };
    services.totalMoneySpent = [] { return Read<C::PurchasesController>([](auto& p) { return p.TotalMoneySpent(); }); };
    services.isPayer = [] { return Read<C::PurchasesController>([](auto& p) { return p.IsPayer(); }); };
    services.recordTotalLevels = [](const C::State::BaseState& record) -> std::optional<int32_t> {
        const auto* progress = dynamic_cast<const C::State::ProgressControllerState*>(&record);
        if (!progress) return std::nullopt;
        const int32_t linear = progress->FinishedLinearLevelsCount();
        return C::ProgressController::GetTotalPrestigeLevels(linear, progress->Prestige.PrestigeRound,
                                                             progress->FinishedPrestigeLevelsCount()) +
               linear;
    };
    services.recordMoneySpent = [](const C::State::BaseState& record) -> std::optional<float> {
        const auto* purchases = dynamic_cast<const C::State::PurchasesControllerState*>(&record);
        if (!purchases) return std::nullopt;
        return purchases->PlayerInfo.TotalMoneySpent();
    };
    services.addCompensationRewards = [](const Core::Config::RewardItemInfoList& rewards, const std::string& source) {
        if (auto* state = GameState::Instance())
            state->Require<Core::Controller::RewardsController>().AddPendingRewards(
                rewards, source, Core::Rewards::RewardsTrack::BrainCloudCompensations);
    };
    services.addFakePurchase = [](const std::string& productId, const std::string& productName, float price) {
        if (auto* state = GameState::Instance())
            state->Require<Core::Controller::PurchasesController>().AddFakePurchase(productId, productName, price);
    };
    services.showLoginScreen = [] { return Common::UI::CommonWindowsHelper::TryShowLoginScreen(); };
    services.showLoginWindow = [](Account::LoginWindowMode mode) -> engine::Task<void> {
        auto shown = Common::UI::CommonWindowsHelper::TryShowLoginWindow(static_cast<Common::UI::LoginWindowMode>(mode));
        co_await shown;
    };
    services.showGameErrorWindow = [](const std::string& devErrorText, std::function<void()> onHide) {
        Common::UI::CommonWindowsHelper::ShowErrorWindow(Common::UI::ErrorWindowType::GameError, devErrorText, false,
                                                         std::move(onHide));
    };
    services.showLoginInstructions = [](platform::backend::AuthenticationType type) {
        return Common::UI::CommonWindowsHelper::ShowLoginInformationWindow(type);
    };
    services.addGeneralRewards = [](const Core::Config::RewardItemInfoList& rewards, const std::string& source) {
        if (auto* state = GameState::Instance())
            state->Require<Core::Controller::RewardsController>().AddPendingRewards(rewards, source,
                                                                                   Core::Rewards::RewardsTrack::General);
    };
    services.showGeneralRewardWindow = []() -> engine::Task<void> {
        auto window = Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow({}, {}, Core::Rewards::RewardsTrack::General);
        co_await window;
    };

    GameState::SetStateUploader([](engine::CancellationToken token) -> engine::Task<void> {
        auto* state = GameState::Instance();
        if (!state) co_return;
        auto upload = state->Require<Core::Controller::CloudController>().UploadStateAsync(token);
        co_await upload;
    });
}

}  // namespace Dozered::Game
