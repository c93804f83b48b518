/*
 * Opens the account's windows in a meta screen scene and lets tests work them as a player would.
 * The open methods ask the windows helper for a window, wait until it is on top and return it as
 * its own class; the free functions then press its buttons and read its switches. What a press
 * caused is checked through the game state's controllers, the stored analytics events or the
 * simulated system shell, which is installed globally for the length of one test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/privacy/PrivacyFlow.h"
#include "account/windows/FacebookButton.h"
#include "account/windows/LoginWindows.h"
#include "account/windows/PrivacyWindows.h"
#include "account/windows/SettingsWindows.h"
#include "analytics/client/GameAnalytics.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "config/controller/DefsController.h"
#include "config/model/SettingsWindowInfo.h"
#include "core/common/InternetWatcher.h"
#include "core/context/Configs.h"
#include "core/events/AppEvents.h"
#include "economy/controller/RewardsController.h"
#include "foundation/events/EventManager.h"
#include "meta/controller/SettingsWindowController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/text/Font.h"
#include "platform/device/SystemShell.h"
#include "tests/support/AnalyticsRecords.h"
#include "tests/support/PixelNear.h"
#include "tests/ui/MetaSceneFixture.h"
#include "ui/common/widgets/ToggleSwitch.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/MetaWindowsHelper.h"
#include "util/controller/LocaleController.h"
#include "util/controller/SoundController.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"
#include "util/wrappers/ButtonWrapper.h"

// The account's windows over the built-in window bundles (the test windows of
// the meta screen's fixture) and a game state, with the system shell's
// stand-in recording the pages opened.
namespace accountwindowstest {

using namespace metatest;
using Dozered::Account::Windows::ConsentFormWindow;
using Dozered::Account::Windows::PrivacyPreviewWindow;
using Dozered::Common::UI::CommonWindows::LanguageSelectionWindow;
using Dozered::Common::UI::CommonWindows::SettingsWindow;
using Dozered::Common::UI::CommonWindows::ToggledSetting;
using QF::Localization::GameLanguage;
using ButtonHandle = engine::Handle<Dozered::Utils::ComponentWrappers::ButtonWrapper>;

// A missing button fails the test here and skips the click. The assertion returns only from this
// function, so the test itself runs on.
inline void Click(const ButtonHandle& button) {
    ASSERT_TRUE(button.Get());
    button.Get()->Button()->Click();
}

// Reads what the switch shows, not what the controller holds, so a test can compare the two.
inline bool IsOn(const engine::Handle<ToggledSetting>& row) { return row.Get()->Toggle.Get()->CurrentState(); }

// Presses the switch's own button instead of setting its state, so the row's callback runs as it
// does for a player.
inline void Tap(const engine::Handle<ToggledSetting>& row) { row.Get()->Toggle.Get()->Button.Get()->Click(); }

class AccountWindowsTest : public MetaSceneFixture {
protected:
    void SetUp() override {
        MetaSceneFixture::SetUp();
        // A new shell for each test, so pages opened or text copied by an earlier test do not
        // count. The test keeps its own pointer to read the records.
        shell = std::make_shared<platform::device::SimulatedSystemShell>();
        platform::device::SystemShell::SetInstance(shell);
        helper = std::make_unique<Dozered::Meta::MetaWindowsHelper>();
    }
    void TearDown() override {
        // The helper was made after the scene, so it is released before the scene is taken down.
        helper.reset();
        platform::device::SystemShell::SetInstance(nullptr);
        MetaSceneFixture::TearDown();
    }
    template <class T>
    T& OpenedAs(const std::string& type) {
        // An expectation, because a method that returns a value cannot use a fatal assertion.
        // After a time-out the code still goes on to the top window, so T must be the class of the
        // window that `type` names.
        EXPECT_TRUE(WaitForTop(type)) << TopType();
        return *dynamic_cast<T*>(Top()->Window());
    }
    SettingsWindow& OpenSettings() {
        // The call only asks for the window; the wait in OpenedAs covers the frames until it is
        // there.
        helper->ShowSettingsWindow();
        return OpenedAs<SettingsWindow>("SettingsWindow");
    }
    LanguageSelectionWindow& OpenLanguages() {
        helper->ShowLanguageSelectionWindow();
        return OpenedAs<LanguageSelectionWindow>("LanguageSelectionWindow");
    }
    Dozered::Core::Controller::LocaleController& Locale() {
        return GameState::Instance()->Require<Dozered::Core::Controller::LocaleController>();
    }
    Dozered::Core::Controller::SoundController& Sound() {
        return GameState::Instance()->Require<Dozered::Core::Controller::SoundController>();
    }
    // The names of the stored events that begin with the prefix, in stored order and with repeats
    // kept.
    std::vector<std::string> Events(const std::string& prefix) {
        std::vector<std::string> names;
        for (const auto& event : testkit::StoredAnalyticsEvents())
            if (event.EventName.rfind(prefix, 0) == 0) names.push_back(event.EventName);
        return names;
    }

    std::shared_ptr<platform::device::SimulatedSystemShell> shell;
    std::unique_ptr<Dozered::Meta::MetaWindowsHelper> helper;
};

}  // namespace accountwindowstest
