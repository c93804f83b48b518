#include "game/kitchen/TutorialPorts.h"

#include "content/controller/BundleController.h"
#include "content/controller/SceneController.h"
#include "content/services/BundleDownloadManager.h"
#include "content/tracks/TrackLoaders.h"
#include "engine/bundles/Asset.h"
#include "tutorial/controller/TutorialsController.h"
#include "tutorial/settings/TutorialSettings.h"
#include "tutorial/view/TutorialView.h"
#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "tutorial/manager/TutorialsManager.h"
#include "tutorial/scripted/TutorialHandlerTable.h"
#include "core/context/HearthmereContext.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "util/controller/LocaleController.h"

namespace Dozered::Context {

namespace {

// The step settings from the bundle "tutorials" of the default track (each a
// JSON text asset named after its tutorial), downloaded once and kept; the
// overlay is drawn by the game itself.
class BundleTutorialAssets final : public Core::Controller::TutorialAssets {
public:
    bool HasBundle() const override {
        auto* state = Core::State::GameState::Instance();
        return state && state->Require<Core::Controller::BundleController>().HasBundle(
                            std::string(Core::Controller::TutorialsController::BundleName));
    }
    engine::Task<std::shared_ptr<Tutorial::TutorialSettings>> LoadSettings(std::string name) override {
        auto* manager = Manager();
        if (!manager) co_return nullptr;
        const auto text = co_await manager->LoadAssetFromBundleAsync<engine::TextAsset>(
            std::string(Core::Controller::TutorialsController::BundleName), name);
        if (!text) co_return nullptr;
        co_return Tutorial::TutorialSettingsReader::Read(name, text->Text());
    }
    engine::Task<std::shared_ptr<engine::GameObject>> LoadViewTemplate() override {
        co_return Tutorial::View::TutorialViewTemplate::Create();
    }

private:
    Utils::BundleDownloadManager* Manager() {
        // The application's loaders may be registered after the ports.
        if (!_manager)
            if (auto loader = Bundles::TrackLoaders::Get(Bundles::BundleTrack::Default))
                _manager = std::make_unique<Utils::BundleDownloadManager>(std::move(loader));
        return _manager.get();
    }
    std::unique_ptr<Utils::BundleDownloadManager> _manager;
};

}  // namespace

void TutorialPorts::Install() {
    Core::Controller::TutorialsController::SetAssets(std::make_shared<BundleTutorialAssets>());
    using Core::State::GameState;
    Manager::TutorialsManagerPorts ports;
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
    ports.AddBoosters = [](Common::Enum::BoosterType type, int32_t amount, const std::string& source) {
        auto* state = GameState::Instance();
        if (auto* boosters = state ? state->Get<Core::Controller::BoostersController>() : nullptr)
            boosters->AddBoosters(type, amount, source);
    };
    ports.CurrentWindowObject = []() -> engine::GameObject* {
        auto windows = Context::HearthmereContext::Instance().Get<::Dozered::Common::UI::WindowManager>();
        auto* current = windows ? windows->CurrentWindow() : nullptr;
        return current ? current->Object() : nullptr;
    };
    ports.IsUpgradeShopTutorial = [](const Tutorial::Handler::BaseTutorialHandler& handler) {
        return dynamic_cast<const Tutorial::Handler::Implementation::Common::UpgradeShopTutorialHandler*>(&handler) != nullptr;
    };
    Manager::TutorialsManagerPorts::Install(std::move(ports));
    Tutorial::Handler::Implementation::RegisterTutorialHandlers();
}

}  // namespace Dozered::Context
