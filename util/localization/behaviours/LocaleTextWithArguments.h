#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/util/CompositeFormat.h"
#include "util/localization/LocaleUtils.h"
#include "util/localization/behaviours/BaseLocaleText.h"

namespace QF::Localization::Behaviours {

// A label with a fixed text id whose format arguments come from code; "///"
// while it has none (the id is not translated without them).
class LocaleTextWithArguments : public BaseLocaleText {
public:
    std::string Id;

    void SetLocalizationArguments(const std::vector<QF::Utils::FormatArg>& args);
    bool HasArguments() const { return _localizationArguments && !_localizationArguments->empty(); }

    void UpdateText() override;
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<LocaleTextWithArguments>(*this);
    }

private:
    std::optional<Utils::LocalizationArguments> _localizationArguments;
};

}  // namespace QF::Localization::Behaviours
