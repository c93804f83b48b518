#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Handle.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"

namespace engine::ui {
class Text;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

namespace Dozered::Economy::Dialogs {

using Common::UI::ErrorWindowType;

// Tells the player of a loading, game, server or login error, with the
// developer's text under the description when there is one.
class ErrorWindow : public Common::UI::BaseWindow, public Common::UI::IErrorWindow {
public:
    static constexpr const char* ComponentName = "ErrorWindow";
    static constexpr const char* ErrorJoin = "\nError: ";

    engine::Handle<engine::ui::Text> TitleText;
    engine::Handle<engine::ui::Text> DescText;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> OkButton;

    // The title and description ids of a kind; both empty for a user cancel or an unknown kind.
    static std::pair<std::string, std::string> TextIds(ErrorWindowType type);

    void Setup(ErrorWindowType errorType, const std::string& devErrorText, std::function<void()> hideAction) override;
    void SetupButtons(std::function<void()> hideAction);
    void OnOkButtonClick() { Hide(); }
    void DeInit() override {}
    void CheckDescription() override {}

protected:
    void Awake() override;

private:
    void Build();

    std::function<void()> _hideAction;
};

}  // namespace Dozered::Economy::Dialogs
