/*
 * Builds the common parts of a notice dialog as children of one card. BuildCard comes first,
 * because the title, description and buttons are all placed on the card it returns. Positions are
 * pairs of corner fractions within the parent, so the layout scales with the card.
 */
#include "economy/ui/dialogs/NoticeDialogLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowParts.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Economy::Dialogs {

namespace Parts = Common::UI::Parts;
using Utils::ComponentWrappers::ButtonWrapper;

engine::GameObject& NoticeDialogLook::BuildCard(Common::UI::BaseWindow& window, const std::string& name,
                                                engine::Color accent) {
    auto& self = Parts::PrepareWindow(window);
    auto& card = *Parts::Card(self, name + " Card", {0.08f, 0.3f}, {0.92f, 0.7f}, Card).Object();
    Parts::TitleBar(card, name + " Accent", {0, 0.78f}, {1, 1}, accent);
    return card;
}

engine::Handle<engine::ui::Text> NoticeDialogLook::Title(engine::GameObject& card, const std::string& name) {
    return Parts::Label(card, name + " Title", {0.04f, 0.8f}, {0.96f, 0.98f}, 120, {}, {1, 1, 1, 1})
        .HandleAs<engine::ui::Text>();
}

engine::Handle<engine::ui::Text> NoticeDialogLook::Description(engine::GameObject& card, const std::string& name) {
    auto& text = Parts::Label(card, name + " Description", {0.06f, 0.34f}, {0.94f, 0.76f}, 90);
    auto& settings = text.Label().EditSettings();
    // Lets a long description shrink to size 40 before it runs out of room; 90 matches the size
    // the label is made with.
    settings.autoSize = true;
    settings.minSize = 40;
    settings.maxSize = 90;
    return text.HandleAs<engine::ui::Text>();
}

engine::Handle<ButtonWrapper> NoticeDialogLook::Button(engine::GameObject& card, const std::string& name, int index,
                                                       int count, engine::Color color, const std::string& caption) {
    // The buttons share the middle 0.9 of the card's width, with a 0.02 margin on both sides of a
    // slot. With count 2 a slot is 0.45 wide, so index 1 starts at 0.5 and its button spans 0.52
    // to 0.93. A count of 0 would divide by zero.
    const float slot = 0.9f / static_cast<float>(count);
    const float left = 0.05f + slot * static_cast<float>(index);
    return Parts::Button(card, name, {left + 0.02f, 0.05f}, {left + slot - 0.02f, 0.28f}, color, caption)
        .HandleAs<ButtonWrapper>();
}

void NoticeDialogLook::UseAsCloseButton(Common::UI::BaseWindow& window, const engine::Handle<ButtonWrapper>& button) {
    if (auto* controller = window.Controller()) controller->HideButton = button;
}

std::string NoticeDialogLook::Translate(const std::string& id) { return Parts::Translate(id); }

}  // namespace Dozered::Economy::Dialogs
