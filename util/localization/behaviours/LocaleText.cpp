/*
 * Renders the translation of a stored id, looked up afresh on each update so that it follows the
 * current language.
 */
#include "util/localization/behaviours/LocaleText.h"

#include "engine/core/GameObject.h"
#include "util/localization/LocalizationSystem.h"

namespace QF::Localization::Behaviours {

void LocaleText::UpdateText() { ShowText(LocalizationSystem::Instance().Translate(Id)); }

LocaleText& LocaleText::Show(engine::GameObject& object, std::string id) {
    auto* text = object.GetComponent<LocaleText>();
    if (!text) text = &object.AddComponent<LocaleText>();
    text->Id = std::move(id);
    // An existing component may be past its Start, so the new id is rendered here.
    text->UpdateText();
    return *text;
}

}  // namespace QF::Localization::Behaviours
