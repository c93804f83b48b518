/*
 * Gathers the tutorials' callbacks in one ports object, installs it and then registers the
 * tutorial handlers. The callbacks look their controllers up when called, so a missing game state
 * gives a placeholder, an empty value or no action.
 */
#include "game/kitchen/TutorialPorts.h"

#include "content/controller/SceneController.h"
#include "tutorial/controller/TutorialsController.h"
#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "tutorial/manager/TutorialsManager.h"
#include "tutorial/scripted/TutorialHandlerTable.h"
#include "core/context/HearthmereContext.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "util/controller/LocaleController.h"

namespace Dozered::Context {

void TutorialPorts::Install() {
    using Core::State::GameState;
    Manager::TutorialsManagerPorts ports;
    // An id that can't be translated gives three dashes, not the id or an empty text, so the gap
    // stays visible on screen.
    ports.Translate = [](const std::string& id) -> std::string {
        auto* state = GameState::Instance();
        auto* locale = state ? state->Get<Core::Controller::LocaleController>() : nullptr;
        if (!locale || !locale->CanTranslate(id)) return "---";
        return locale->Translate(id);
    };
    ports.CurrentScene = []() -> Core::Common::SceneName {
        auto* state = GameState::Instance();
        auto* scenes = state ? state->Get<Core::Controller::SceneController>() : nullptr;
        return scenes ? scenes->GetCurrentScene() : Core::Common::SceneName{};
    };
    // Without a state or a boosters controller the grant is dropped and the caller is not told.
    ports.AddBoosters = [](Common::Enum::BoosterType type, int32_t amount, const std::string& source) {
        auto* state = GameState::Instance();
        if (auto* boosters = state ? state->Get<Core::Controller::BoostersController>() : nullptr)
            boosters->AddBoosters(type, amount, source);
    };
    // The window manager comes from the application context, not from the game state; null means
    // no window is open or no manager exists.
    ports.CurrentWindowObject = []() -> engine::GameObject* {
        auto windows = Context::HearthmereContext::Instance().Get<::Dozered::Common::UI::WindowManager>();
        auto* current = windows ? windows->CurrentWindow() : nullptr;
        return current ? current->Object() : nullptr;
    };
    // The cast also accepts classes derived from the upgrade shop handler.
    ports.IsUpgradeShopTutorial = [](const Tutorial::Handler::BaseTutorialHandler& handler) {
        return dynamic_cast<const Tutorial::Handler::Implementation::Common::UpgradeShopTutorialHandler*>(&handler) != nullptr;
    };
    // The ports are moved out here, so further callbacks must be set above this line.
    Manager::TutorialsManagerPorts::Install(std::move(ports));
    Tutorial::Handler::Implementation::RegisterTutorialHandlers();
}

}  // namespace Dozered::Context
