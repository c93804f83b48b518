/*
 * Finds the text label on the component's object and refills it whenever the language changes.
 * Start renders once through the derived class's UpdateText and then subscribes; a later change
 * event calls UpdateText again, and the derived class writes through the Show methods. OnDestroy
 * ends the subscription.
 */
#include "util/localization/behaviours/BaseLocaleText.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "foundation/events/EventManager.h"
#include "util/localization/LocaleUtils.h"
#include "util/localization/LocalizationSystem.h"

namespace QF::Localization::Behaviours {

using QF::Events::EventManager;

engine::ui::Text* BaseLocaleText::LabelComponent() {
    if (auto* label = _labelComponent.Get()) return label;
    // A failed lookup is not cached, so a label added to the object later is still found.
    auto* label = Object() ? Object()->GetComponent<engine::ui::Text>() : nullptr;
    if (label) _labelComponent = label->HandleAs<engine::ui::Text>();
    return label;
}

engine::ui::Text* BaseLocaleText::RenderTarget() {
    auto* label = LabelComponent();
    if (!label) {
        if (const auto& log = LocalizationSystem::Instance().LogCallback())
            log(QF::Utils::Logger::LogType::Error, "BaseLocaleText: no text label on the object " + Name());
    }
    return label;
}

void BaseLocaleText::Awake() {
    if (!_labelComponent) LabelComponent();
}

void BaseLocaleText::Start() {
    UpdateText();
    _languageHandler = QF::Events::Action<Events::SettingsLanguageChanged>::Bind(this, &BaseLocaleText::OnLanguageChanged);
    EventManager::Subscribe<Events::SettingsLanguageChanged>(this, _languageHandler);
}

void BaseLocaleText::OnDestroy() {
    // The handler is still empty when Start never ran, and then there is nothing to unsubscribe.
    if (_languageHandler) EventManager::Unsubscribe<Events::SettingsLanguageChanged>(_languageHandler);
    _languageHandler = nullptr;
}

void BaseLocaleText::OnLanguageChanged(const Events::SettingsLanguageChanged&) { UpdateText(); }

void BaseLocaleText::ShowText(std::string text) {
    auto* label = RenderTarget();
    if (!label) return;
    label->SetText(std::move(text));
    const bool asian = Utils::SystemLanguageExtension::IsAsianLanguage(LocalizationSystem::Instance().CurrentLocale());
    // Set again with the text because a language change can cross between the two groups: by
    // default -48 becomes 0 on a switch to an Asian language.
    label->SetLineSpacing(asian ? 0.0f : SpacingOffsetForNonAsianLanguages);
}

void BaseLocaleText::ShowNotSet() { ShowTextOnly(NotSetText); }

void BaseLocaleText::ShowTextOnly(std::string text) {
    if (auto* label = RenderTarget()) label->SetText(std::move(text));
}

}  // namespace QF::Localization::Behaviours
