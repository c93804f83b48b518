/*
 * Builds two windows on the same kind of card and turns the player's choice into calls on the rate
 * dialog manager. RateWindow reports a good rate or a skip itself and passes a complaint, with its
 * trigger, on to the bad-review window, which reports once its own button is pressed. Init readies
 * each opening by storing the trigger and rebinding the buttons. A skip is found by listening for
 * the window's hide, not for a press on the close button.
 */
#include "meta/ui/RateWindows.h"

#include "core/state/GameState.h"
#include "engine/ui/Text.h"
#include "meta/manager/MetaManagers.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/BuiltInWindowType.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowHelperHolder.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/WindowParts.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Meta::UI {

namespace Parts = Common::UI::Parts;
using Core::State::GameState;

namespace {

constexpr engine::Color TitleWhite{1, 1, 1, 1};
constexpr engine::Color CardColor{0.99f, 0.93f, 0.80f, 1};
constexpr engine::Color TitleColor{0.30f, 0.55f, 0.80f, 1};
constexpr engine::Color GoodColor{0.30f, 0.66f, 0.32f, 1};
constexpr engine::Color QuietColor{0.55f, 0.55f, 0.60f, 1};
constexpr engine::Color StarColor{0.98f, 0.78f, 0.16f, 1};
// The shared star; the plain square is its stand-in.
constexpr const char* StarPicture = "Window_Star";

// Looked up at each use and possibly null, so callers check it before they report.
std::shared_ptr<::Dozered::Manager::RateDialogManager> Manager() {
    return GameState::TryGetManager<::Dozered::Manager::RateDialogManager>(false);
}

// The card both windows share: a title bar, a line of text and a close button.
engine::GameObject& Card(Common::UI::BaseWindow& window, const std::string& name, const std::string& titleId,
                         const std::string& textId) {
    // Only the common parts are placed here: the text ends at 0.3 of the card's height, and the
    // callers put their buttons below it, between 0.05 and 0.25.
    auto& self = Parts::PrepareWindow(window);
    auto& card = *Parts::Card(self, name + " Card", {0.3f, 0.25f}, {0.7f, 0.75f}, CardColor).Object();
    auto& title = *Parts::TitleBar(card, name + " TitleBar", {0, 0.8f}, {1, 1}, TitleColor).Object();
    Parts::Label(title, name + " Title", {0.05f, 0.05f}, {0.85f, 0.95f}, 120, Parts::Translate(titleId), TitleWhite);
    auto& close = Parts::CloseButton(title, name + " Close", {0.87f, 0.12f}, {0.98f, 0.88f});
    if (auto* controller = window.Controller()) {
        controller->HideButton = close.HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
        controller->SetCanBeHiddenByPlayer(true);
    }
    Parts::Label(card, name + " Text", {0.05f, 0.3f}, {0.95f, 0.55f}, 90, Parts::Translate(textId));
    return card;
}

}  // namespace

void RateWindow::RegisterTemplateTypes() {
    Common::UI::RegisterBuiltInWindowType<RateWindow>(ComponentName);
    Common::UI::RegisterBuiltInWindowType<BadReviewWindow>(BadReviewWindow::ComponentName);
}

void RateWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void RateWindow::Build() {
    // Awake and Init both call this, and the later call finds the button and leaves; without the
    // check a reused window would get a second card over the first.
    if (ReviewButton) return;
    auto& card = Card(*this, "RateWindow", "Windows.RateWindow.Title", "Windows.RateWindow.Text");
    for (int i = 0; i < 5; ++i) {
        // The left edges run 0.2, 0.32, 0.44, 0.56, 0.68 and a star is 0.1 wide, so the row ends
        // at 0.78 with gaps of 0.02.
        const float left = 0.2f + 0.12f * static_cast<float>(i);
        auto& star = Parts::Panel(card, "RateWindow Star " + std::to_string(i), {left, 0.58f}, {left + 0.1f, 0.76f}, StarColor);
        Common::UI::UiArtImage::Add(*star.Object(), StarPicture);
    }
    ReviewButton = Parts::Button(card, "RateWindow Review", {0.52f, 0.05f}, {0.95f, 0.25f}, GoodColor,
                                 Parts::Translate("Windows.RateWindow.Review"))
                       .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    ProblemsButton = Parts::Button(card, "RateWindow Problems", {0.05f, 0.05f}, {0.48f, 0.25f}, QuietColor,
                                   Parts::Translate("Windows.RateWindow.Problems"))
                         .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
}

void RateWindow::Init(const Core::Config::RateDialogueTriggerInfo& trigger) {
    Build();
    _triggerInfo = trigger;
    // Assumed until a button's handler clears it, so closing the window by other means counts as a
    // skip.
    _skipped = true;
    // The listeners hold a handle instead of this, and do nothing if the window is gone when they
    // run.
    const auto self = HandleAs<RateWindow>();
    if (auto* problems = ProblemsButton.Get()) problems->RemoveAllAndAddListener([self] {
        if (auto* window = self.Get()) window->OpenBadReview();
    });
    if (auto* review = ReviewButton.Get()) review->RemoveAllAndAddListener([self] {
        if (auto* window = self.Get()) window->OpenReview();
    });
    // Only this opening's hide answers: a reused window's older promise stays quiet.
    const int opening = ++_opening;
    // The first opening's callback holds 1; after a second Init _opening is 2, and that callback
    // no longer matches.
    if (auto* controller = Controller()) controller->Hidden().Then([self, opening] {
        if (auto* window = self.Get(); window && window->_opening == opening) window->OnClose();
    });
}

void RateWindow::OpenReview() {
    // Cleared before Hide: should the hidden promise resolve inside that call, OnClose would still
    // see true and report a skip besides the good rate.
    _skipped = false;
    Hide();
    if (auto manager = Manager()) manager->OnGoodRate(_triggerInfo);
}

void RateWindow::OpenBadReview() {
    _skipped = false;
    Hide();
    auto holder = GameState::TryGetManager<Common::UI::WindowHelperHolder>(false);
    // The helper is taken only while the holder is in the meta; otherwise this window just hides.
    if (auto helper = holder && holder->IsMeta() ? holder->MetaHelper<MetaWindowsHelper>() : nullptr)
        helper->TryShowBadReviewWindow(_triggerInfo);
}

void RateWindow::OnClose() {
    if (!_skipped) return;
    if (auto manager = Manager()) manager->OnSkippedReview(_triggerInfo);
}

void BadReviewWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void BadReviewWindow::Build() {
    if (LeaveReviewButton) return;
    auto& card = Card(*this, "BadReviewWindow", "Windows.BadReviewWindow.Title", "Windows.BadReviewWindow.Text");
    LeaveReviewButton = Parts::Button(card, "BadReviewWindow Leave", {0.25f, 0.05f}, {0.75f, 0.25f}, GoodColor,
                                      Parts::Translate("Windows.BadReviewWindow.LeaveReview"))
                            .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
}

// Nothing here listens for the hide, so closing this window without its button sends the manager
// no report.
void BadReviewWindow::Init(const Core::Config::RateDialogueTriggerInfo& trigger) {
    Build();
    _triggerInfo = trigger;
    const auto self = HandleAs<BadReviewWindow>();
    if (auto* leave = LeaveReviewButton.Get()) leave->RemoveAllAndAddListener([self] {
        if (auto* window = self.Get()) window->OnLeaveReview();
    });
}

void BadReviewWindow::OnLeaveReview() {
    // Copied out of the window, so the answer keeps its trigger even if the window is gone by the
    // time it runs.
    const auto trigger = _triggerInfo;
    const auto answer = [trigger] {
        if (auto manager = Manager()) manager->OnBadReview(trigger);
    };
    // With a window manager the report is handed over as the hiding's callback; with none it is
    // made at once.
    if (auto windows = Common::UI::WindowController::Manager()) windows->TryToHideAllWindows(answer);
    else answer();
}

}  // namespace Dozered::Meta::UI
