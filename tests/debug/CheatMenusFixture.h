#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/GeoInformationController.h"
#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "core/controller/TimeController.h"
#include "core/events/AppEvents.h"
#include "core/events/SceneEvents.h"
#include "core/state/GameState.h"
#include "debug/cheats/CheatGroups.h"
#include "debug/gui/DebugGuiController.h"
#include "debug/gui/DebugGuiUtils.h"
#include "debug/menus/AllKitchenCheatsGroup.h"
#include "debug/menus/AllMetaCheatsGroup.h"
#include "debug/roots/CheatsRoot.h"
#include "debug/roots/DebugHolder.h"
#include "debug/roots/DebugTapCatcher.h"
#include "engine/device/Screen.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/RecordingGuiBackend.h"
#include "foundation/events/EventManager.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdleConfigsPort.h"
#include "util/controller/LocaleController.h"

namespace cheatstest {

using namespace Modules::Cheats::DebugGUI;
using Dozered::Core::State::GameState;
using engine::gui::GuiCall;

// The cheat menus over a whole game state, drawn into the recording GUI. The
// cheats belong to QA builds (a production build has no time offset, for one),
// so the device is a QA build from before the configs are first read.
class CheatMenusFixture : public testkit::EngineFixture {
protected:
    static constexpr engine::RuntimeIdentity QaDevice{engine::RuntimePlatform::Android, engine::StoreFlavour::Amazon,
                                                      engine::BuildType::QA};

    void SetUp() override {
        Dozered::Context::Configs::ResetForTests(QaDevice);
        UseIdentity(QaDevice);
        EngineFixture::SetUp();
        DebugGuiUtils::ResetForTests();
        engine::Screen::SetResolution(1080, 1920);
        engine::gui::GuiSystem::Current().SetBackend(nullptr);
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
    }
    void TearDown() override {
        if (auto* holder = Dozered::DebugOptions::DebugHolder::SafeInstance()) holder->SetCheatRoot(nullptr);
        DebugGuiController::Instance().SetDrawable(nullptr);
        GameState::DestroyInstanceForTests();
        DebugGuiUtils::ResetForTests();
        EngineFixture::TearDown();
        // The next test reads the build type afresh, from its own engine.
        Dozered::Context::Configs::ResetForTests();
    }
    static engine::gui::RecordingGuiBackend& Gui() { return *engine::gui::GuiSystem::Current().Recording(); }
    // Presses the button on the next pass, then lets its result show.
    void Press(const std::string& text) {
        Gui().PressButton(text);
        Step(2);
    }
    template <class T>
    static T& Controller() {
        return *GameState::TryGet<T>();
    }
    // Builds the menu root as the holder does for the scene type and draws it.
    template <class Menu>
    std::shared_ptr<Dozered::Common::CheatsRoot<Menu>> Open(Dozered::Core::Common::SceneType type) {
        QF::Events::EventManager::Fire(Dozered::Events::SceneLoadCompletedPost{"scene", type});
        Step();
        auto root = std::dynamic_pointer_cast<Dozered::Common::CheatsRoot<Menu>>(
            Dozered::DebugOptions::DebugHolder::Instance().CurrentRoot());
        EXPECT_TRUE(root);
        return root;
    }
};

}  // namespace cheatstest
