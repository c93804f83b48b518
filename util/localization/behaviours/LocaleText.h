#pragma once

#include <memory>
#include <string>

#include "util/localization/behaviours/BaseLocaleText.h"

namespace QF::Localization::Behaviours {

// A label with a fixed text id.
class LocaleText : public BaseLocaleText {
public:
    std::string Id;

    void UpdateText() override;
    // Shows the text of that id on the object's label from now on (and after every language
    // change), through the object's LocaleText, which it adds when the object has none.
    static LocaleText& Show(engine::GameObject& object, std::string id);
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<LocaleText>(*this); }
};

}  // namespace QF::Localization::Behaviours
