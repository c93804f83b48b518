#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/codecs/BoosterType.h"
#include "core/events/BoosterEvents.h"
#include "engine/render/Color.h"
#include "foundation/events/Handler.h"
#include "util/wrappers/TextWrapper.h"

namespace Dozered::Economy::Buttons {

// The count of a booster on its button: "x" and the count, capped at 99+,
// or the endless sign while the booster is endless when it is set up.
class BoosterAmountView : public Utils::ComponentWrappers::TextWrapper {
public:
    using BoosterType = Common::Enum::BoosterType;
    static constexpr const char* EndlessText = "<size=120>\u221e</size>";

    BoosterType Type = BoosterType::None;

    void InitView(BoosterType boosterType);
    int32_t Amount() const { return _amount; }
    void SetAmount(int32_t amount);
    bool IsEndless() const { return _endless; }
    virtual std::string AmountToString(int32_t amount) const;

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<BoosterAmountView>(*this); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Redraw();

private:
    QF::Events::Action<Events::BoosterAmountChanged> _onAmountChanged;
    int32_t _amount = 0;
    bool _endless = false;
};

// The count in the booster window's own words, the number in a colour of its own.
class FullBoosterAmountView : public BoosterAmountView {
public:
    static constexpr const char* BoosterAmountId = "Windows.BoosterWindow.AmountText";

    bool UseAmountColor = false;
    engine::Color AmountColor{1, 1, 1, 1};
    engine::Color TextColor{1, 1, 1, 1};

    std::string AmountToString(int32_t amount) const override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<FullBoosterAmountView>(*this); }
};

}  // namespace Dozered::Economy::Buttons
