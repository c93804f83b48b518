#pragma once

#include <functional>

#include "ui/windows/BaseWindow.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowSetUps.h"

#include "config/model/WindowsConfig.h"

namespace Dozered::Common::UI {

// The rate-the-game window: it answers for the trigger that opened it.
class IRateWindow {
public:
    virtual ~IRateWindow() = default;
    virtual void Init(const Core::Config::RateDialogueTriggerInfo& trigger) = 0;
};

// The window after "I have problems" in the rate window.
class IBadReviewWindow {
public:
    virtual ~IBadReviewWindow() = default;
    virtual void Init(const Core::Config::RateDialogueTriggerInfo& trigger) = 0;
};

}  // namespace Dozered::Common::UI

// The meta scene's windows helper lives with the shared windows: the play
// button's level flow, below the meta scene, opens its windows too.
namespace Dozered::Meta {

class MetaWindowsHelper;

// The settings window, told the meta screen's helper that opens its language window.
class ISettingsWindow {
public:
    virtual ~ISettingsWindow() = default;
    virtual void Init(MetaWindowsHelper* windowsHelper) = 0;
};

// Opens the meta scene's windows.
class MetaWindowsHelper : public ::Dozered::Common::UI::CommonWindowsHelper {
public:
    static constexpr const char* StartLevelWindow = "StartLevelWindow";
    static constexpr const char* EndOfContentWindow = "EndOfContentWindow";
    static constexpr const char* SettingsWindow = "SettingsWindow";
    static constexpr const char* ProfileWindow = "ProfileWindow";
    static constexpr const char* LanguageSelectionWindow = "LanguageSelectionWindow";
    static constexpr const char* CascadeEventWindow = "CascadeEventWindow";
    static constexpr const char* EocClickedEvent = "eoc_clicked";
    static constexpr const char* UserNamePopupWindow = "UserNamePopupWindow";
    static constexpr const char* RateWindow = "RateWindow";
    static constexpr const char* BadReviewWindow = "BadReviewWindow";

    void DeInit() {
        CommonWindowsHelper::DeInit();
        _deinitialised = true;
    }
    bool IsDeinitialised() const { return _deinitialised; }

    using WindowSetUp = std::function<void(::Dozered::Common::UI::BaseWindow&)>;
    // Prepares the start-level window for the meta scene's level (its play button
    // among it); the layer that builds that window sets it.
    static WindowSetUp& StartLevelWindowSetUp() {
        static WindowSetUp setUp;
        return setUp;
    }
    // Shown now, or queued behind the open window.
    void ShowStartLevelWindow() {
        ShowOrEnqueueSingleWindow(::Dozered::Common::UI::WindowType{StartLevelWindow}, [](::Dozered::Common::UI::BaseWindow& window) {
            if (const auto& setUp = StartLevelWindowSetUp()) setUp(window);
            ShowIt(window);
        });
    }
    // Opened at once, over whatever is open or queued (a flow waits on it, so it
    // is never dropped); completes once that window has hidden.
    engine::Task<void> ShowStartLevelWindowAsync(engine::CancellationToken token = {}) {
        return ShowWindowAsync(::Dozered::Common::UI::WindowType{StartLevelWindow},
                               [](::Dozered::Common::UI::BaseWindow& window) {
                                   if (const auto& setUp = StartLevelWindowSetUp()) setUp(window);
                                   ShowIt(window);
                               },
                               token);
    }
    static void ShowProfileWindow();
    // The name popup; closed with a name, the profile follows, closed for want
    // of a connection, the no-internet window. Completes when the last has hidden.
    static engine::Task<void> ShowUserNamePopupWindow(engine::CancellationToken cancellation = {});
    void TryShowEndOfContentWindow();
    // Opened at once, each prepared by its own Init.
    void ShowSettingsWindow() {
        ShowWindow(::Dozered::Common::UI::WindowType{SettingsWindow}, [this](::Dozered::Common::UI::BaseWindow& window) {
            if (auto* settings = dynamic_cast<ISettingsWindow*>(&window)) settings->Init(this);
            InitAndShow(window);
        });
    }
    void ShowLanguageSelectionWindow() {
        ShowWindow(::Dozered::Common::UI::WindowType{LanguageSelectionWindow}, InitAndShow);
    }
    // False when the window's bundle is not downloaded; otherwise true once the window has closed.
    engine::Task<bool> TryShowRateDialogWindow(::Dozered::Core::Config::RateDialogueTriggerInfo trigger,
                                               engine::CancellationToken cancellation = {});
    void TryShowBadReviewWindow(const ::Dozered::Core::Config::RateDialogueTriggerInfo& trigger);
    void ShowCascadeEventWindow() { ShowWindow(::Dozered::Common::UI::WindowType{CascadeEventWindow}, InitAndShow); }

private:
    static void ShowIt(::Dozered::Common::UI::BaseWindow& window) {
        if (auto* controller = window.Controller()) controller->Show();
    }
    static void InitAndShow(::Dozered::Common::UI::BaseWindow& window) {
        if (auto* plain = dynamic_cast<::Dozered::Common::UI::IPlainInitWindow*>(&window)) plain->Init();
        ShowIt(window);
    }
    bool _deinitialised = false;
};

}  // namespace Dozered::Meta
