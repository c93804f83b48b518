/*
 * Gives the account services lambdas that ask the purchases controller at the moment of the call,
 * and gives the game state a coroutine that uploads it through the cloud controller. The lambdas
 * capture nothing, so a state that is replaced or gone later leaves no stale pointer in them.
 */
#include "game/context/AccountWiring.h"

#include "account/cloud/AccountGameServices.h"
#include "account/controller/CloudController.h"
#include "core/state/GameState.h"
#include "shop/controller/PurchasesController.h"
#include "shop/purchases/PurchasesControllerState.h"

namespace Dozered::Game {

namespace {

using Core::State::GameState;
namespace C = ::Dozered::Core::Controller;

template <class T, class Reader>
auto Read(Reader read) -> decltype(read(std::declval<T&>())) {
    // With no controller the answer is the value-initialised form of what the reader returns: zero
    // for a number, false for a flag.
    auto* controller = GameState::TryGet<T>();
    return controller ? read(*controller) : decltype(read(std::declval<T&>())){};
}

}  // namespace

void InstallAccountServices() {
    auto& services = Account::AccountGameServices::Current();
    services.totalMoneySpent = [] { return Read<C::PurchasesController>([](auto& p) { return p.TotalMoneySpent(); }); };
    services.isPayer = [] { return Read<C::PurchasesController>([](auto& p) { return p.IsPayer(); }); };
    services.recordMoneySpent = [](const C::State::BaseState& record) -> std::optional<float> {
        // A record of another type fails the cast and gives nullopt, which stays distinct from a
        // player who has spent 0.
        const auto* purchases = dynamic_cast<const C::State::PurchasesControllerState*>(&record);
        if (!purchases) return std::nullopt;
        return purchases->PlayerInfo.TotalMoneySpent();
    };
    services.addFakePurchase = [](const std::string& productId, const std::string& productName, float price) {
        if (auto* state = GameState::Instance())
            state->Require<Core::Controller::PurchasesController>().AddFakePurchase(productId, productName, price);
    };

    GameState::SetStateUploader([](engine::CancellationToken token) -> engine::Task<void> {
        auto* state = GameState::Instance();
        if (!state) co_return;
        auto upload = state->Require<Core::Controller::CloudController>().UploadStateAsync(token);
        co_await upload;
    });
}

}  // namespace Dozered::Game
