/*
 * Gives the tutorial tests a fresh game state whose configuration, step settings, level counts and
 * handlers come from memory. SetUp installs these sources before creating the state, and TearDown
 * removes whatever still points at the fixture. A typical test calls Define, then Load, then
 * MakeManager and the manager's Init, and reaches its handlers through Handler. The controller
 * sees changes to the configuration and counts without a new set-up, but it receives step settings
 * as copies made at load time.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/access/VevovivOrididOdariv.h"
#include "config/model/TutorialsConfig.h"
#include "core/controller/LevelProgress.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "foundation/events/EventManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdleConfigsPort.h"
#include "tutorial/controller/TutorialsController.h"
#include "tutorial/handler/BaseTutorialHandler.h"
#include "tutorial/manager/TutorialsManager.h"
#include "tutorial/settings/TutorialSettings.h"
#include "tutorial/view/TutorialView.h"

namespace tutorialtest {

using Dozered::Core::Config::TutorialInfo;
using Dozered::Core::Config::TutorialsConfig;
using Dozered::Core::Controller::TutorialsController;
using Dozered::Core::State::GameState;
using Dozered::Manager::TutorialsManager;
using Dozered::Tutorial::TutorialSettings;
using Dozered::Tutorial::Handler::BaseTutorialHandler;
using Dozered::Tutorial::Handler::TutorialHandlersBox;
using Dozered::Tutorial::Settings::TutorialStep;

// Serves the one tutorials configuration the test builds.
class TutorialsConfigPort final : public testkit::IdleConfigsPort {
public:
    // The same object is handed out on each request, so edits made through Config() are seen
    // without installing a new configuration.
    std::shared_ptr<TutorialsConfig> config = std::make_shared<TutorialsConfig>();
    // Types are matched by short name and the string argument is ignored; any other configuration
    // type gets null.
    std::shared_ptr<QF::Configs::IConfig> GetLatest(const QF::Core::ConfigSerializer::TypeRef& type,
                                                    const std::string&) override {
        return type.ShortName() == QF::Core::ConfigSerializer::TypeRef::Of<TutorialsConfig>().ShortName() ? config
                                                                                                          : nullptr;
    }
};

// Step settings from memory; names without settings load none.
class MemoryAssets : public Dozered::Core::Controller::TutorialAssets {
public:
    // Keyed by tutorial name alone, so tutorials of the same name in two restaurants share one
    // entry, and the later Define replaces it.
    std::map<std::string, std::shared_ptr<TutorialSettings>> settings;
    bool hasBundle = true;
    // Names are added before the lookup, so a request for missing settings is recorded too.
    std::vector<std::string> loaded;
    bool HasBundle() const override { return hasBundle; }
    // The name is taken by value because a coroutine may run on after the caller's string is gone.
    // The settings are returned as a copy, so nothing done to the loaded ones changes the test's
    // originals.
    engine::Task<std::shared_ptr<TutorialSettings>> LoadSettings(std::string name) override {
        loaded.push_back(name);
        const auto it = settings.find(name);
        if (it == settings.end()) co_return nullptr;
        co_return std::make_shared<TutorialSettings>(*it->second);
    }
    // The overlay is built in code and does not depend on hasBundle, so it is available even when
    // the settings are not.
    engine::Task<std::shared_ptr<engine::GameObject>> LoadViewTemplate() override {
        co_return Dozered::Tutorial::View::TutorialViewTemplate::Create();
    }
};

// A scripted tutorial for the tests: it counts its set-ups.
class TestHandler : public BaseTutorialHandler {
public:
    TestHandler(std::string name, std::string restaurant, bool restart = false)
        : _name(std::move(name)), _restaurant(std::move(restaurant)), _restart(restart) {}
    using BaseTutorialHandler::Init;
    std::string TutorialName() const override { return _name; }
    std::string Restaurant() const override { return _restaurant; }
    bool IsNeedToRestartTutorialOnLevelLose() const override { return _restart; }
    void OnTutorialScreenTap() override { ++taps; }
    int inits = 0, deinits = 0, taps = 0;

protected:
    // An Init declared here hides the base class's functions of that name; the public
    // using-declaration above keeps the others callable from tests, while this one stays
    // protected.
    void Init() override { ++inits; }
    void DeInit() override { ++deinits; }

private:
    std::string _name, _restaurant;
    bool _restart;
};

// Builds identical steps, each with the given number of holes, a cursor on each hole and an
// enabled bubble. Tests that need other values change the result before loading. Neither count may
// be negative, since the conversion to size_t would turn it into a huge one.
inline std::shared_ptr<TutorialSettings> Steps(const std::string& name, int count, int holes = 1) {
    std::vector<TutorialStep> steps(static_cast<size_t>(count));
    for (auto& step : steps) {
        step.HoleScreens.resize(static_cast<size_t>(holes));
        for (auto& hole : step.HoleScreens) {
            hole.HoleScale = {1.5f, 1.5f};
            hole.Cursor.Enable = true;
        }
        step.Bubble.Enable = true;
        step.Bubble.AnchoredPosition = {0, -320};
    }
    return std::make_shared<TutorialSettings>(name, std::move(steps));
}

// Fills in the level bounds as well as the text, since no configuration reader runs here. "3"
// gives 3 to 3, "2-4" gives 2 to 4 and "5+" gives 5 to -1. Without a level text the bounds keep
// their defaults; a text that does not start with a number makes stoi throw.
inline TutorialInfo Info(const std::string& name, const std::string& restaurant, const std::string& level = "",
                         Dozered::Core::Common::TutorialSceneType scene = Dozered::Core::Common::TutorialSceneType::All) {
    TutorialInfo info;
    info.Name = name;
    info.Restaurant = restaurant;
    info.Level = level;
    info.TutorialSceneType = scene;
    // The bounds the configuration reader derives from the level text.
    if (!level.empty()) {
        const auto dash = level.find('-');
        // stoi stops at the first character that is not a digit, so the whole text can be passed:
        // "2-4" yields 2 and "5+" yields 5.
        info.FromLevel = std::stoi(level);
        // -1 marks a range without an upper end.
        if (level.back() == '+') info.ToLevel = -1;
        else if (dash != std::string::npos) info.ToLevel = std::stoi(level.substr(dash + 1));
        else info.ToLevel = info.FromLevel;
    }
    return info;
}

// A game state with the tutorials configuration, step settings and level
// counts the test sets; the handlers each new manager gets are the test's.
class TutorialsFixture : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<TutorialsConfigPort>();
        // The facade takes ownership in the next line, so the plain pointer is saved first; it
        // stays valid as long as the facade does.
        port = owned.get();
        facade = std::make_unique<Dozered::Core::Configs::VevovivOrididOdariv>(std::move(owned));
        Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(facade.get());
        assets = std::make_shared<MemoryAssets>();
        TutorialsController::SetAssets(assets);
        // Removes a state left by an earlier test, so that TryCreate builds a new one after the
        // configuration and assets are in place.
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
        RegisterProgress();
    }
    // Managers are cleared and progress is unregistered while the state still exists, hence the
    // order. The progress callbacks and handler makers capture this fixture, so they must not
    // outlive it. The static pointers to the assets and the facade are reset last, before the
    // members themselves are destroyed.
    void TearDown() override {
        if (auto* state = GameState::Instance()) state->ManagerResolver()->ClearAllManagers();
        if (auto* state = GameState::Instance()) Dozered::Core::Controller::LevelProgress::Unregister(*state, this);
        TutorialHandlersBox::ClearMakers();
        QF::Events::EventManager::Instance().ClearEventHandlers();
        GameState::DestroyInstanceForTests();
        TutorialsController::SetAssets(nullptr);
        Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }

    // The callbacks read the fixture's members when called, so a test can change a count at any
    // time without registering again. An episode missing from episodeLevels counts as 0.
    // Registration is tied to the current state and must be repeated if a test creates a new one.
    void RegisterProgress() {
        Dozered::Core::Controller::LevelProgress::Register(
            State(), this,
            {[this] { return finishedLevels; }, [this] { return currentEpisode; },
             [this](const std::string& episode) {
                 const auto it = episodeLevels.find(episode);
                 return it == episodeLevels.end() ? 0 : it->second;
             }});
    }

    // Requires an existing state. References obtained here or from Controller() must not be kept
    // across DestroyInstanceForTests.
    GameState& State() { return *GameState::Instance(); }
    TutorialsController& Controller() { return State().Require<TutorialsController>(); }
    TutorialsConfig& Config() { return *port->config; }

    // The configuration's tutorial with its settings in the bundle.
    void Define(const TutorialInfo& info, int steps = 2, int holes = 1) {
        // The list only grows: defining a name twice leaves two entries in the configuration but
        // one set of settings.
        Config().Tutorials.push_back(info);
        assets->settings[info.Name] = Steps(info.Name, steps, holes);
    }
    // The engine has to keep running while waiting, because the task finishes with the help of
    // other threads. If the limit is reached, the assertion leaves this function only; the test is
    // marked as failed but carries on.
    void Load(Dozered::Core::Common::SceneName scene) {
        auto task = Controller().LoadTutorials(scene);
        // The tutorials' content loads on the loading threads.
        ASSERT_TRUE(RunUntilWithin([&] { return task.IsCompleted(); }, 60));
        task.GetResult();
    }
    // The scene name is the only place the restaurant appears, so the controller's choice of a
    // restaurant's tutorials rests on this form, for example "Kitchen_Burger".
    static Dozered::Core::Common::SceneName Kitchen(const std::string& restaurant) {
        return {Dozered::Core::Common::SceneType::Kitchen, "Kitchen_" + restaurant};
    }
    static Dozered::Core::Common::SceneName Start() { return {Dozered::Core::Common::SceneType::Start, "Start"}; }

    struct HandlerSpec {
        std::string name, restaurant;
        bool restart = false;
    };
    // A manager of the restaurant, registered for the scene, whose handler set is
    // made of these test handlers (in this order); Handler(name) finds one.
    std::shared_ptr<TutorialsManager> MakeManager(const std::string& restaurant, const std::vector<HandlerSpec>& specs) {
        // Makers and pointers from an earlier call are dropped first, so the new manager's
        // handlers do not mix with old ones.
        TutorialHandlersBox::ClearMakers();
        handlers.clear();
        int order = 0;
        for (const HandlerSpec& spec : specs)
            TutorialHandlersBox::RegisterMaker(order++, [this, spec] {
                // The maker runs after the loop has moved on, so it holds its own copy of the
                // spec. Ownership passes to the caller, and only a plain pointer is kept for the
                // test.
                auto made = std::make_unique<TestHandler>(spec.name, spec.restaurant, spec.restart);
                handlers[spec.name] = made.get();
                return made;
            });
        auto manager = std::make_shared<TutorialsManager>(restaurant);
        State().ManagerResolver()->AddManager(manager, this);
        return manager;
    }
    // Throws if the maker for this name has not run yet. The reference is good only while the
    // handler's owner keeps it alive.
    TestHandler& Handler(const std::string& name) { return *handlers.at(name); }

    TutorialsConfigPort* port = nullptr;
    std::unique_ptr<Dozered::Core::Configs::VevovivOrididOdariv> facade;
    std::shared_ptr<MemoryAssets> assets;
    int32_t finishedLevels = 0;
    std::string currentEpisode = "Burger";
    std::map<std::string, int32_t> episodeLevels;
    // Does not own the handlers; two specs with the same name leave only the one made last.
    std::map<std::string, TestHandler*> handlers;
};

}  // namespace tutorialtest
