#pragma once

#include <memory>

#include "foundation/util/TimeDelta.h"
#include "util/localization/behaviours/BaseLocaleText.h"

namespace QF::Localization::Behaviours {

// A label showing a duration in at most two units (months down to seconds);
// left as it is until a duration is set. It keeps the label's line spacing.
class LocalizedTimeDeltaText : public BaseLocaleText {
public:
    void SetTimeDelta(QF::Utils::TimeDelta duration);

    // The time text of a label: the component on the label's object, added the
    // first time. A view that shows a duration on a plain label writes it through this.
    static LocalizedTimeDeltaText& Of(engine::ui::Text& label);

    void UpdateText() override;
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<LocalizedTimeDeltaText>(*this);
    }

private:
    bool _initialized = false;
    QF::Utils::TimeDelta _timeDelta;
};

}  // namespace QF::Localization::Behaviours
