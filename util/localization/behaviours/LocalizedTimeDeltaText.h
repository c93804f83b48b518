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

    void UpdateText() override;
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<LocalizedTimeDeltaText>(*this);
    }

private:
    bool _initialized = false;
    QF::Utils::TimeDelta _timeDelta;
};

}  // namespace QF::Localization::Behaviours
