#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/controller/AchievementsController.h"
#include "config/model/LocaleConfig.h"
#include "config/model/WindowsConfig.h"
#include "core/common/InternetWatcher.h"
#include "kitchen/windows/boosters/SelectableBoosterButton.h"
#include "economy/controller/CurrencyController.h"
#include "economy/controller/RewardsController.h"
#include "events/controller/WinStreakEventController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/controller/PauseController.h"
#include "progress/controller/ProgressState.h"
#include "kitchen/windows/boosters/BoosterLayout.h"
#include "kitchen/windows/grade/DifficultyGradeViewsGroup.h"
#include "kitchen/windows/pause/PauseWindows.h"
#include "kitchen/windows/start/LoseWarningView.h"
#include "kitchen/windows/start/StartLevelWindow.h"
#include "kitchen/windows/title/LevelTextFormatter.h"
#include "kitchen/windows/title/OrlaneViews.h"
#include "meta/manager/MetaManagers.h"
#include "tests/kitchen/level/LevelRunFixture.h"
#include "tests/ui/BuiltInWindowManager.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowHelperHolder.h"
#include "ui/windows/WindowManager.h"
#include "util/controller/SoundController.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"
#include "util/localization/LocalizationSystem.h"

namespace startwindowstest {

using namespace leveltest;
using Dozered::Common::DifficultyGrade;
using Dozered::Common::UI::BaseWindow;
using Dozered::Common::UI::WindowController;
using Dozered::Common::UI::WindowManager;
using Dozered::Common::UI::WindowType;
using Dozered::Core::Config::RewardItemInfo;
using Dozered::Core::Config::RewardItemType;
namespace W = Dozered::Kitchen::Windows;
namespace M = Dozered::Manager;

// A running level over the real window manager and the built-in templates.
class StartWindowsTest : public LevelRunFixture {
protected:
    StartWindowsTest();
    ~StartWindowsTest() override;
    void SetUp() override;
    void TearDown() override;

    // Opens the window by its type with the set-up; true once it is shown.
    template <typename T>
    T* Open(std::function<void(T&)> setUp) {
        T* opened = nullptr;
        manager->ShowWindow(WindowType::Of<T>(), Dozered::Common::UI::TypedInit<T>([&opened, setUp](T& window) {
                                opened = &window;
                                setUp(window);
                            }));
        // The window shows once its content has loaded on the loading threads:
        // frames are waited for as long as that takes (however fast they are).
        if (!RunUntilWithin([&] { return opened && opened->Controller()->IsVisible(); }, 60)) return nullptr;
        return opened;
    }
    // The start window as the meta screen's opener shows it: shown, then set up.
    W::StartLevelWindow* OpenFromRoom();
    W::StartLevelWindow* OpenReplay();
    void EnsureTutorialsManager();
    // A player's tap on a booster toggle: it reaches the button only while the button takes taps.
    static void Tap(W::SelectableBoosterButton& button) { button.Button()->OnPointerClick({}); }
    void Hide(BaseWindow& window);
    static bool Shown(const engine::GameObject* object) { return object && object->ActiveSelf(); }
    static std::string TextOf(const engine::Handle<engine::ui::Text>& text) { return text ? text->GetText() : "?"; }
    // The window's first grade view of the kind.
    template <typename T>
    static T* GradeView(W::StartLevelWindow& window) {
        for (const auto& view : window.DifficultyGradeViews->Views)
            if (auto* found = dynamic_cast<T*>(view.Get())) return found;
        return nullptr;
    }
    static void Tap(W::StartLevelWindow& window) { window.PlayButton->Button()->Click(); }
    void Own(BoosterType type) { Boosters().AddBoosters(type, 1, "test"); }
    void SetGrade(int index, DifficultyGrade grade) {
        levels->KitchenLevelInfo->Levels[static_cast<size_t>(index)]->DifficultyGrade = grade;
    }
    void SetAttempts(int32_t attempts);
    void StartPrestige(int32_t round, int32_t finished);

    struct Play {
        std::vector<BoosterType> selected;
        bool replay;
    };
    std::shared_ptr<Config::WindowsConfig> windowsConfig;
    std::shared_ptr<windowtest::BuiltInBundles> bundles;
    std::shared_ptr<WindowManager> manager;
    std::vector<Play> plays;
    bool canStart = true;
};

}  // namespace startwindowstest
