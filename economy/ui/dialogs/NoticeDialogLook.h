#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}
namespace Dozered::Common::UI {
class BaseWindow;
}

namespace Dozered::Economy::Dialogs {

// The built-in look shared by the notice dialogs: a light card in the middle
// of the screen with a title, a description and a row of buttons.
class NoticeDialogLook {
public:
    static constexpr engine::Color Card{0.98f, 0.95f, 0.88f, 1};
    static constexpr engine::Color Confirm{0.30f, 0.66f, 0.32f, 1};
    static constexpr engine::Color Neutral{0.55f, 0.55f, 0.58f, 1};
    static constexpr engine::Color Alarm{0.80f, 0.33f, 0.27f, 1};

    // Makes the window's object a full-screen faded window and puts the card
    // on it; `accent` colours the title bar.
    static engine::GameObject& BuildCard(Common::UI::BaseWindow& window, const std::string& name, engine::Color accent);
    static engine::Handle<engine::ui::Text> Title(engine::GameObject& card, const std::string& name);
    static engine::Handle<engine::ui::Text> Description(engine::GameObject& card, const std::string& name);
    // A button in slot `index` of `count` along the card's bottom.
    static engine::Handle<Utils::ComponentWrappers::ButtonWrapper> Button(engine::GameObject& card, const std::string& name,
                                                                         int index, int count, engine::Color color,
                                                                         const std::string& caption);
    // The window's close button: the player may close the window with it.
    static void UseAsCloseButton(Common::UI::BaseWindow& window,
                                 const engine::Handle<Utils::ComponentWrappers::ButtonWrapper>& button);

    // The text of a translation id, or the id itself when no translation has it.
    static std::string Translate(const std::string& id);
};

}  // namespace Dozered::Economy::Dialogs
