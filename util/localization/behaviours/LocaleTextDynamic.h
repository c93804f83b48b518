#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "foundation/util/CompositeFormat.h"
#include "util/localization/LocaleUtils.h"
#include "util/localization/behaviours/BaseLocaleText.h"

namespace QF::Localization::Behaviours {

// A label whose text id, arguments or untranslated text are set from code;
// "///" until one is set.
class LocaleTextDynamic : public BaseLocaleText {
public:
    void SetText(const std::string& id);
    void SetTextFormat(const std::string& id, const std::vector<QF::Utils::FormatArg>& args);
    // Shown as it stands; none logs an error and changes nothing.
    void SetTextRaw(const std::optional<std::string>& text);
    // Forgets what was set; the label keeps its text until the next update.
    void Deinit();
    void SetTextColor(const engine::Color& color);

    bool HasRawText() const { return _curRawText.has_value(); }
    bool HasArgs() const { return _curArgs && !_curArgs->empty(); }
    // The id last set; empty before one is.
    const std::string& TextId() const { return _curLocaleId; }

    void UpdateText() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<LocaleTextDynamic>(*this); }

private:
    void InitLocalized(const std::string& id, const std::vector<QF::Utils::FormatArg>& args);

    bool _isInit = false;
    std::optional<std::string> _curRawText;
    std::string _curLocaleId;
    std::optional<Utils::LocalizationArguments> _curArgs;
};

}  // namespace QF::Localization::Behaviours
