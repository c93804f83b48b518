#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/core/Transform.h"
#include "ui/windows/WindowParts.h"

namespace engine {
class GameObject;
}
namespace QF::Localization::Behaviours {
class LocaleTextDynamic;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

// Labels and buttons of the account windows whose texts follow the language:
// each label is translated by id again on every language change.
namespace Dozered::Account::Windows::Texts {

engine::Handle<QF::Localization::Behaviours::LocaleTextDynamic> Localized(
    engine::GameObject& parent, const std::string& name, engine::Vector2 min, engine::Vector2 max, float fontSize,
    const std::string& textId, engine::Color color = Common::UI::Parts::Ink);

engine::Handle<Utils::ComponentWrappers::ButtonWrapper> LocalizedButton(engine::GameObject& parent,
                                                                        const std::string& name, engine::Vector2 min,
                                                                        engine::Vector2 max, engine::Color color,
                                                                        const std::string& textId);
// The button's caption as a translated text.
engine::Handle<QF::Localization::Behaviours::LocaleTextDynamic> CaptionOf(
    const engine::Handle<Utils::ComponentWrappers::ButtonWrapper>& button);

}  // namespace Dozered::Account::Windows::Texts
