#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "foundation/events/Delegate.h"
#include "util/localization/SettingsLanguageChanged.h"

namespace QF::Localization::Behaviours {

// The base of the components that fill the text label on their object from
// the translation system: when they start and again on every language change.
// They need only the label's text, colour and line spacing. The label is a
// required companion; without one the component logs an error whenever it
// would render.
class BaseLocaleText : public engine::Component {
public:
    // Shown by a component that has nothing to show yet.
    static constexpr const char* NotSetText = "///";

    // Line spacing for the languages outside the Asian ones (which get 0).
    float SpacingOffsetForNonAsianLanguages = -48;

    // The label, looked up on first need; nullptr when the object has none.
    engine::ui::Text* LabelComponent();

    virtual void UpdateText() = 0;

protected:
    BaseLocaleText() = default;
    // Copies the settings, never the label or the subscription.
    BaseLocaleText(const BaseLocaleText& other)
        : engine::Component(other), SpacingOffsetForNonAsianLanguages(other.SpacingOffsetForNonAsianLanguages) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The text, then the line spacing of the current language.
    void ShowText(std::string text);
    // The not-set text, leaving the line spacing as it is.
    void ShowNotSet();
    // The text alone, leaving the line spacing as it is.
    void ShowTextOnly(std::string text);

private:
    // The label to render into; a missing one is logged.
    engine::ui::Text* RenderTarget();
    void OnLanguageChanged(const Events::SettingsLanguageChanged& change);

    engine::Handle<engine::ui::Text> _labelComponent;
    QF::Events::Action<Events::SettingsLanguageChanged> _languageHandler;
};

}  // namespace QF::Localization::Behaviours
