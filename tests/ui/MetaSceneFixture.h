#pragma once

#include "events/ui/CrossPromoViews.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "auth/braincloud/BrainCloudAuthService.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "engine/bundles/AssetBundle.h"
#include "foundation/events/EventManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/ui/BuiltInWindowBundles.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/TitledWindow.h"
#include "ui/windows/WindowContentLoader.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/WindowManagerInitializer.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"

namespace metatest {

using namespace Dozered::Common::UI;
using Dozered::Context::HearthmereContext;
using Dozered::Core::State::GameState;

// The application's window manager over the built-in window bundles, whose
// stand-in windows only show their type (and title).
class TestWindows {
public:
    void SetUp(const std::filesystem::path& dataDir) {
        auto& context = HearthmereContext::Instance();
        _previousWindows = context.Get<::Dozered::Common::UI::WindowManager>();
        _bundles = std::make_shared<windowtest::BuiltInBundles>(dataDir);
        _bundles->Serve("common_windows");
        _bundles->Serve("common_kitchen_windows");
        _bundles->Serve("common_prestige_windows");
        TitledWindow::RegisterTemplateTypes();
        // The cross-promotion window draws itself.
        Dozered::Events::UI::CrossPromoWindow::Register();
        auto canvas = WindowManagerInitializer::CreateCanvas();
        auto cache = WindowManagerInitializer::CreateCache(canvas);
        auto loader = std::make_shared<WindowContentLoader>(_bundles, WindowManagerInitializer::CreateSetup(), cache);
        _windows = WindowManagerInitializer::CreateManager(loader, cache, canvas);
        context.Set<::Dozered::Common::UI::WindowManager>(_windows);
        WindowController::UseWindowManager(_windows);
    }
    void TearDown() {
        WindowController::UseWindowManager({});
        HearthmereContext::Instance().Set<::Dozered::Common::UI::WindowManager>(_previousWindows);
        _windows.reset();
        engine::AssetBundle::UnloadAllAssetBundles();
    }

    WindowManager& Windows() { return *_windows; }
    WindowController* Top() const { return _windows->CurrentWindow(); }
    std::string TopType() const { return Top() ? Top()->Window()->WindowTypeName() : std::string(); }
    std::string TopTitle() const {
        auto* titled = Top() ? dynamic_cast<TitledWindow*>(Top()->Window()) : nullptr;
        return titled ? titled->Title() : std::string();
    }
    // Whether the top window shows a translated text of the id (a drawn window's title, say).
    bool TopShowsTextId(const std::string& id) const {
        auto* window = Top() ? Top()->Window() : nullptr;
        if (!window) return false;
        for (auto* text : window->Object()->GetComponentsInChildren<QF::Localization::Behaviours::LocaleTextDynamic>())
            if (text->TextId() == id) return true;
        return false;
    }
    // The window types on the stack, bottom first.
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (auto* controller : _windows->Stack()) names.push_back(controller->Window()->WindowTypeName());
        return names;
    }

private:
    std::shared_ptr<WindowManager> _windows;
    std::shared_ptr<WindowManager> _previousWindows;
    std::shared_ptr<windowtest::BuiltInBundles> _bundles;
};

// A fresh game state and the test windows.
class MetaSceneFixture : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        QF::Auth::BrainCloud::BrainCloudAuthService::ResetForTests();
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
        _testWindows.SetUp(DataDir());
    }
    void TearDown() override {
        if (auto* state = GameState::Instance()) state->ManagerResolver()->ClearAllManagers();
        _testWindows.TearDown();
        QF::Events::EventManager::Instance().ClearEventHandlers();
        GameState::DestroyInstanceForTests();
        EngineFixture::TearDown();
    }

    template <class T>
    std::shared_ptr<T> AddManager(std::shared_ptr<T> manager) {
        GameState::Instance()->ManagerResolver()->AddManager(manager, this);
        return manager;
    }

    WindowManager& Windows() { return _testWindows.Windows(); }
    WindowController* Top() const { return _testWindows.Top(); }
    std::string TopType() const { return _testWindows.TopType(); }
    std::string TopTitle() const { return _testWindows.TopTitle(); }
    bool TopShowsTextId(const std::string& id) const { return _testWindows.TopShowsTextId(id); }
    std::vector<std::string> Stack() const { return _testWindows.Stack(); }
    void Open(const std::string& type) {
        Windows().ShowWindow(WindowType{type});
        ASSERT_TRUE(RunUntil([&] { return TopType() == type && Top()->IsVisible(); })) << type;
    }
    // A window shows once its content has loaded on the loading threads:
    // frames are waited for as long as that takes (however fast they are).
    bool WaitForTop(const std::string& type) {
        return RunUntilWithin([&] { return TopType() == type && Top()->IsVisible(); }, 60);
    }
    void CloseTop() {
        Top()->Hide(true);
        Step(3);
    }

private:
    TestWindows _testWindows;
};

}  // namespace metatest
