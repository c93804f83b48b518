/*
 * Creates labels and buttons whose text is set by a text id through a LocaleTextDynamic component
 * instead of a fixed string. Localized and LocalizedButton first make the plain widget with an
 * empty text, then Translated attaches the component to the text's object and hands it the id.
 * CaptionOf goes the other way and finds that component again from a button's handle.
 */
#include "account/windows/WindowTexts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Account::Windows::Texts {

using QF::Localization::Behaviours::LocaleTextDynamic;

namespace {

// Adds a component on each call, so it is meant for a label that has just been made.
engine::Handle<LocaleTextDynamic> Translated(engine::ui::Text& label, const std::string& textId) {
    auto& text = label.Object()->AddComponent<LocaleTextDynamic>();
    // The windows' labels keep their own line spacing.
    text.SpacingOffsetForNonAsianLanguages = 0;
    text.SetText(textId);
    return text.HandleAs<LocaleTextDynamic>();
}

}  // namespace

engine::Handle<LocaleTextDynamic> Localized(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                            engine::Vector2 max, float fontSize, const std::string& textId,
                                            engine::Color color) {
    return Translated(Common::UI::Parts::Label(parent, name, min, max, fontSize, {}, color), textId);
}

engine::Handle<Utils::ComponentWrappers::ButtonWrapper> LocalizedButton(engine::GameObject& parent,
                                                                        const std::string& name, engine::Vector2 min,
                                                                        engine::Vector2 max, engine::Color color,
                                                                        const std::string& textId) {
    auto& button = Common::UI::Parts::Button(parent, name, min, max, color, {});
    // A button without a text below it is still returned, just with no caption to translate.
    if (auto* caption = button.Object()->GetComponentInChildren<engine::ui::Text>(true)) Translated(*caption, textId);
    return button.HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
}

// An empty or expired button handle, or a button with no translated text below it, gives an empty
// handle, so callers can check the result alone.
engine::Handle<LocaleTextDynamic> CaptionOf(const engine::Handle<Utils::ComponentWrappers::ButtonWrapper>& button) {
    auto* wrapper = button.Get();
    auto* text = wrapper ? wrapper->Object()->GetComponentInChildren<LocaleTextDynamic>(true) : nullptr;
    return text ? text->HandleAs<LocaleTextDynamic>() : engine::Handle<LocaleTextDynamic>();
}

}  // namespace Dozered::Account::Windows::Texts
