#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "tests/support/EngineFixture.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"

namespace windowtest {
class BuiltInBundles;
}

namespace metatest {

using namespace Dozered::Common::UI;
using Dozered::Context::HearthmereContext;
using Dozered::Core::State::GameState;

// The application's window manager over the built-in window bundles, whose
// stand-in windows only show their type (and title).
class TestWindows {
public:
    void SetUp(const std::filesystem::path& dataDir);
    void TearDown();

    WindowManager& Windows() { return *_windows; }
    WindowController* Top() const { return _windows->CurrentWindow(); }
    std::string TopType() const { return Top() ? Top()->Window()->WindowTypeName() : std::string(); }
    std::string TopTitle() const;
    // Whether the top window shows a translated text of the id (a drawn window's title, say).
    bool TopShowsTextId(const std::string& id) const;
    // The window types on the stack, bottom first.
    std::vector<std::string> Stack() const;

private:
    std::shared_ptr<WindowManager> _windows;
    std::shared_ptr<WindowManager> _previousWindows;
    std::shared_ptr<windowtest::BuiltInBundles> _bundles;
};

// A fresh game state and the test windows.
class MetaSceneFixture : public testkit::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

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
