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
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<LocaleText>(*this); }
};

}  // namespace QF::Localization::Behaviours
