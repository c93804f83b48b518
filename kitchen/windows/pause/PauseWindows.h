#pragma once

#include <functional>
#include <memory>
#include <string>

#include "config/codecs/AdBreakType.h"
#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "ui/common/widgets/ToggleSwitch.h"
#include "ui/windows/BaseWindow.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"
#include "util/wrappers/ButtonWrapper.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Dozered::Kitchen::Windows {

class DifficultyGradeViewsGroup;

// The window of a paused level: music and sound switches, the resume button and
// the leave button. It silences every playing sound while it is up.
class PauseWindow : public Common::UI::BaseWindow {
public:
    using ButtonWrapper = Utils::ComponentWrappers::ButtonWrapper;

    engine::Handle<ButtonWrapper> ExitLevelButton;
    // Closes the window and goes back to the level.
    engine::Handle<ButtonWrapper> ResumeButton;
    engine::Handle<Common::UI::ToggleSwitch> MusicSwitch;
    engine::Handle<Common::UI::ToggleSwitch> SoundSwitch;

    // How the kitchen's window opener shows the leave confirmation; the
    // opener sets it while it lives. Without it the leave button does nothing.
    static void SetExitConfirmOpener(std::function<void()> opener);
    static bool HasExitConfirmOpener();

    void Setup();
    void DeInit() override {}

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<PauseWindow>(*this); }

protected:
    void Awake() override;

private:
    void BuildLook();
};

// Asks once more before the player leaves the level; shows the level's grade.
class ExitLevelConfirmWindow : public Common::UI::BaseWindow {
public:
    using ButtonWrapper = Utils::ComponentWrappers::ButtonWrapper;

    engine::Handle<ButtonWrapper> ExitLevelButton;
    // Closes the question and goes back to the level.
    engine::Handle<ButtonWrapper> StayButton;
    engine::Handle<DifficultyGradeViewsGroup> ViewGroup;
    // The glow behind a graded level's caption.
    engine::Handle<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper> GradeGlow;

    void Setup();
    void DeInit() override {}

    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<ExitLevelConfirmWindow>(*this);
    }

protected:
    void Awake() override;

private:
    void Leave();
    void BuildLook();
};

// A short notice before an end-of-level ad; it closes itself.
class AdBreakWindow : public Common::UI::BaseWindow {
public:
    using AdBreakType = Common::Enum::AdBreakType;

    engine::Handle<engine::ui::Image> BackgroundImage;

    // Shows the window, waits the seconds of game time and hides it.
    engine::Task<> Init(AdBreakType type, float closeTimer);
    // The drawn picture of a break kind with one ("AdBreak_Coffee", "AdBreak_Corgi").
    static std::string PictureOf(AdBreakType type);
    void CloseWindow();
    void DeInit() override {}

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<AdBreakWindow>(*this); }

protected:
    void Awake() override;
};

}  // namespace Dozered::Kitchen::Windows
