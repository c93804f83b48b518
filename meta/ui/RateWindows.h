#pragma once

#include "config/model/WindowsConfig.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/MetaWindowsHelper.h"

namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

namespace Dozered::Meta::UI {

using ButtonHandle = engine::Handle<Utils::ComponentWrappers::ButtonWrapper>;

// Asks the player to rate the game: a review, or a report of problems.
// Closed without an answer, the trigger counts as skipped.
class RateWindow : public Common::UI::BaseWindow, public Common::UI::IRateWindow {
public:
    static constexpr const char* ComponentName = "RateWindow";

    ButtonHandle ProblemsButton;
    ButtonHandle ReviewButton;

    // Registers the rate window and the bad-review window as built-in window types, once.
    static void RegisterTemplateTypes();

    void Init(const Core::Config::RateDialogueTriggerInfo& trigger) override;
    void DeInit() override {}
    void OpenReview();
    void OpenBadReview();
    bool Skipped() const { return _skipped; }

protected:
    void Awake() override;

private:
    void Build();
    void OnClose();

    bool _skipped = false;
    Core::Config::RateDialogueTriggerInfo _triggerInfo;
    int _opening = 0;
};

// After "I have problems": leaving a review closes every window the player may
// close and counts the game as rated.
class BadReviewWindow : public Common::UI::BaseWindow, public Common::UI::IBadReviewWindow {
public:
    static constexpr const char* ComponentName = "BadReviewWindow";

    ButtonHandle LeaveReviewButton;

    void Init(const Core::Config::RateDialogueTriggerInfo& trigger) override;
    void DeInit() override {}
    void OnLeaveReview();

protected:
    void Awake() override;

private:
    void Build();

    Core::Config::RateDialogueTriggerInfo _triggerInfo;
};

}  // namespace Dozered::Meta::UI
