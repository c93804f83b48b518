#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "config/model/TutorialsConfig.h"
#include "engine/core/GameObject.h"
#include "tutorial/controller/TutorialsController.h"
#include "tutorial/handler/BaseTutorialHandler.h"
#include "tutorial/manager/TutorialsManager.h"
#include "tutorial/scripted/TutorialHandlerTable.h"
#include "tutorial/settings/TutorialSettings.h"
#include "tutorial/view/TutorialView.h"

namespace tutorialsupport {

// The built-in step settings of a tutorial, read from the source tree as the bundle carries them.
inline std::shared_ptr<Dozered::Tutorial::TutorialSettings> BuiltInSettings(const std::string& name) {
    const char* resources = std::getenv("HM_RESOURCES_DIR");
    std::ifstream file(std::filesystem::path(resources ? resources : "resources") / "BuiltInBundles" / "tutorials" /
                       (name + ".json"));
    if (!file) return nullptr;
    std::stringstream text;
    text << file.rdbuf();
    return Dozered::Tutorial::TutorialSettingsReader::Read(name, text.str());
}

// The tutorials bundle as the built-in content carries it, with the game's drawn overlay.
class SourceTutorialAssets final : public Dozered::Core::Controller::TutorialAssets {
public:
    bool HasBundle() const override { return true; }
    engine::Task<std::shared_ptr<Dozered::Tutorial::TutorialSettings>> LoadSettings(std::string name) override {
        co_return BuiltInSettings(name);
    }
    engine::Task<std::shared_ptr<engine::GameObject>> LoadViewTemplate() override {
        co_return Dozered::Tutorial::View::TutorialViewTemplate::Create();
    }
};

// The game's fixed set of handlers and the built-in bundle, for the game states made from now on.
inline void UseBuiltInTutorials() {
    Dozered::Tutorial::Handler::Implementation::RegisterTutorialHandlers();
    Dozered::Core::Controller::TutorialsController::SetAssets(std::make_shared<SourceTutorialAssets>());
}

// Step settings of `steps` steps, each with two holes.
inline std::shared_ptr<Dozered::Tutorial::TutorialSettings> StepSettings(const std::string& name, int steps) {
    std::string json = "{\"TutorialSteps\": [";
    for (int i = 0; i < steps; ++i)
        json += std::string(i ? "," : "") +
                "{\"EnableDarkBackground\": true, \"HoleScreens\": [{}, {}], \"Bubble\": {\"Enable\": true}}";
    return Dozered::Tutorial::TutorialSettingsReader::Read(name, json + "]}");
}

// A tutorial record of the common restaurant, as the configuration lists it.
inline Dozered::Core::Config::TutorialInfo CommonInfo(const std::string& name) {
    Dozered::Core::Config::TutorialInfo info;
    info.Name = name;
    info.Restaurant = "Common";
    return info;
}

// The scene's own handler of that common tutorial, given its settings as the manager gives them; none when missing.
template <class T>
T* StageCommon(Dozered::Manager::TutorialsManager& manager, const std::string& name,
               std::shared_ptr<const Dozered::Tutorial::TutorialSettings> settings) {
    auto* found = dynamic_cast<T*>(manager.HandlersBox()->FindHandler(name, "Common"));
    if (found) static_cast<Dozered::Tutorial::Handler::BaseTutorialHandler*>(found)->Init(std::move(settings), CommonInfo(name));
    return found;
}

}  // namespace tutorialsupport
