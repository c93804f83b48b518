/*
 * Builds an error dialog in code and fills it with translated texts for the kind of error. Build
 * runs from Awake or from the first Setup, whichever comes first; Setup then writes the texts and
 * passes the close action to SetupButtons. The OK button only hides the window, and the action
 * follows from the controller's Hidden result.
 */
#include "economy/ui/dialogs/ErrorWindow.h"

#include "economy/ui/dialogs/NoticeDialogLook.h"
#include "engine/ui/Text.h"
#include "ui/windows/WindowController.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Economy::Dialogs {

std::pair<std::string, std::string> ErrorWindow::TextIds(ErrorWindowType type) {
    switch (type) {
        case ErrorWindowType::LoadingError:
            return {"Windows.ErrorWindow.LoadingError", "Windows.ErrorWindow.LoadingErrorDescription"};
        case ErrorWindowType::GameError:
            return {"Windows.ErrorWindow.GameError", "Windows.ErrorWindow.GameErrorDescription"};
        case ErrorWindowType::ServerUnavailable:
            return {"Windows.ErrorWindow.ServerUnavailable", "Windows.ErrorWindow.ServerUnavailableDescription"};
        case ErrorWindowType::LoginError:
            return {"Windows.ErrorWindow.LoginError", "Windows.ErrorWindow.LoginErrorDescription"};
        case ErrorWindowType::UserCancelled:
            break;
    }
    return {};
}

void ErrorWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void ErrorWindow::Build() {
    // A filled title handle means the card is already there, so Awake and Setup can both call this
    // without building it twice.
    if (TitleText) return;
    auto& card = NoticeDialogLook::BuildCard(*this, "ErrorWindow", NoticeDialogLook::Alarm);
    TitleText = NoticeDialogLook::Title(card, "ErrorWindow");
    DescText = NoticeDialogLook::Description(card, "ErrorWindow");
    OkButton = NoticeDialogLook::Button(card, "ErrorWindow Ok", 0, 1, NoticeDialogLook::Confirm, "OK");
    const auto self = HandleAs<ErrorWindow>();
    if (auto* ok = OkButton.Get()) ok->RemoveAllAndAddListener([self] {
        if (auto* window = self.Get()) window->OnOkButtonClick();
    });
    if (auto* controller = Controller()) controller->SetCanBeHiddenByPlayer(true);
}

void ErrorWindow::Setup(ErrorWindowType errorType, const std::string& devErrorText, std::function<void()> hideAction) {
    Build();
    const auto [titleId, descriptionId] = TextIds(errorType);
    std::string description = descriptionId.empty() ? std::string() : NoticeDialogLook::Translate(descriptionId);
    // The text "timeout" adds a new line reading "Error: timeout"; for a kind without ids that
    // line follows an empty description.
    if (!devErrorText.empty()) description += ErrorJoin + devErrorText;
    if (auto* text = DescText.Get()) text->SetText(description);
    if (auto* text = TitleText.Get()) text->SetText(titleId.empty() ? std::string() : NoticeDialogLook::Translate(titleId));
    SetupButtons(std::move(hideAction));
}

void ErrorWindow::SetupButtons(std::function<void()> hideAction) {
    _hideAction = std::move(hideAction);
    auto* controller = Controller();
    if (!controller || !_hideAction) return;
    // The callback holds its own copy of the action, so it needs neither this window nor
    // _hideAction when it runs.
    controller->Hidden().Then([action = _hideAction] { action(); });
}

}  // namespace Dozered::Economy::Dialogs
