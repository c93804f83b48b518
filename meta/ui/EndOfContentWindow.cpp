/*
 * Builds the end-of-content window in code, watches for it to close, and then moves the player on
 * to a new prestige round. Awake and Init both lead to Build, and Init also asks the controller to
 * report the hiding. The hiding starts GoToPrestigeStart, which hands StartPrestigeRun to the
 * loading service, so the round changes in that callback and not while the window is up.
 */
#include "meta/ui/EndOfContentWindow.h"

#include <nlohmann/json.hpp>

#include "config/controller/DefsController.h"
#include "content/loading/LoadingService.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "economy/rewards/RewardInfoProvider.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/controller/ProgressController.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowParts.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"
#include "util/wrappers/ButtonWrapper.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/SettingsWindowInfo.h"
#include "config/model/WindowsConfig.h"

namespace Dozered::Meta::UI {

namespace Parts = Common::UI::Parts;
using Core::State::GameState;

void EndOfContentWindow::RegisterTemplateType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call returns here and leaves the first registration, with its field reader, in
    // place.
    if (registry.Has(ComponentName)) return;
    registry.Register<EndOfContentWindow>(ComponentName);
    // Its layout is built in; the template lists it without fields.
    engine::AssetReaders::Instance().RegisterFields<EndOfContentWindow>(
        ComponentName, [](EndOfContentWindow&, const nlohmann::json&, engine::AssetReadContext&) {});
}

void EndOfContentWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void EndOfContentWindow::Build() {
    // PrestigeText doubles as the built mark: whichever of Awake and Init comes first makes the
    // parts, and the later call adds no second set.
    if (PrestigeText) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& card = *Parts::Card(self, "End Of Content Card", {0.15f, 0.25f}, {0.85f, 0.75f}, {0.98f, 0.95f, 0.88f, 1}).Object();
    Parts::Panel(card, "End Of Content Crown", {0.4f, 0.66f}, {0.6f, 0.94f}, {0.96f, 0.72f, 0.12f, 1});
    auto& text = Parts::Label(card, "End Of Content Text", {0.06f, 0.3f}, {0.94f, 0.64f}, 96);
    PrestigeText = text.Object()->AddComponent<QF::Localization::Behaviours::LocaleTextDynamic>()
                       .HandleAs<QF::Localization::Behaviours::LocaleTextDynamic>();
    auto& close = Parts::Button(card, "End Of Content Close", {0.3f, 0.06f}, {0.7f, 0.24f}, {0.30f, 0.66f, 0.32f, 1},
                                Parts::Translate("Windows.EndOfContentWindow.Button"));
    if (auto* controller = Controller()) {
        controller->HideButton = close.HandleAs<::Dozered::Utils::ComponentWrappers::ButtonWrapper>();
        controller->SetCanBeHiddenByPlayer(true);
    }
}

void EndOfContentWindow::Init() {
    Build();
    // However it closes (its button or the back key) it ends hidden: the round starts then.
    if (!_waitingForHide)
        if (auto* controller = Controller()) {
            // Set before the callback is attached, so another Init during the wait adds no second
            // one, which would ask for the scene change twice. The callback clears it for the next
            // showing.
            _waitingForHide = true;
            // The callback holds a handle instead of this, as the window may be gone by then.
            // GoToPrestigeStart is static and runs either way.
            controller->Hidden().Then([self = HandleAs<EndOfContentWindow>()] {
                if (auto* window = self.Get()) window->_waitingForHide = false;
                GoToPrestigeStart();
            });
        }
    auto* progress = GameState::TryGet<Core::Controller::ProgressController>();
    // The round is read before the new one starts: 0, 1 or no progress controller shows the first
    // text, 2 and above the next one.
    const int32_t round = progress ? progress->PrestigeRound() : 0;
    if (auto* text = PrestigeText.Get()) text->SetText(round > 1 ? NextPrestigeTextId : FirstPrestigeTextId);
}

void EndOfContentWindow::GoToPrestigeStart() {
    auto* context = Context::HearthmereContext::TryInstance();
    if (!context || !context->Get<::Dozered::Manager::LoadingService>()) return;
    // Stays without a value when there are no definitions or no first restaurant, and is passed on
    // like that.
    std::optional<std::string> episode;
    if (auto* defs = GameState::TryGet<Core::Controller::DefsController>())
        if (!defs->RestaurantInfos().empty() && defs->RestaurantInfos().front()) episode = defs->RestaurantInfos().front()->Name;
    context->Get<::Dozered::Manager::LoadingService>()->GoToStart(true, StartPrestigeRun, episode, false);
}

void EndOfContentWindow::StartPrestigeRun() {
    auto* progress = GameState::TryGet<Core::Controller::ProgressController>();
    if (!progress) return;
    // The round must advance before the reward lookup below, which asks for PrestigeRound() again
    // and so gets the new round's reward. A null result adds nothing.
    progress->StartNewPrestigeRound();
    auto* rewards = GameState::TryGet<Core::Controller::RewardsController>();
    if (!rewards) return;
    if (const auto* items = rewards->RewardInfoProvider().GetPrestigeStartReward(progress->PrestigeRound()))
        rewards->AddPendingRewards(*items, PrestigeStartSource, Core::Rewards::RewardsTrack::PrestigeStart);
}

}  // namespace Dozered::Meta::UI
