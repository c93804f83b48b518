#pragma once

#include <memory>

#include "config/codecs/BoosterType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Dozered::Economy::Buttons {

// A pre-level booster toggle: selected only when the player has the booster
// or an ad granted it for the level; without one a tap offers to buy it.
class SelectableBoosterButton : public engine::Component {
public:
    using BoosterType = Common::Enum::BoosterType;

    // Active while the booster is locked (not yet opened to the player).
    engine::Handle<engine::GameObject> LockIcon;

    void Setup(BoosterType type, bool isRecommended);
    BoosterType Type() const { return _type; }
    bool Selected() const { return _selected; }
    // Fires BoosterSelected with the new state.
    void SetSelected(bool selected);
    bool IsRecommended() const { return _isRecommended; }
    bool IsSelectedByAd() const { return _isSelectedByAd; }
    bool HasClickListener() const { return _hasClickListener; }

    // Acts only on the button of that type.
    void ForceSelect(BoosterType type, bool isSelectedByAd);
    // A selected button can no longer be deselected.
    void TryLockBooster();
    void DeInit() {}
    // A tap: toggles an owned booster, else opens its purchase window.
    void Click();

    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<SelectableBoosterButton>(*this);
    }

private:
    BoosterType _type = BoosterType::None;
    bool _selected = false;
    bool _isRecommended = false;
    bool _isSelectedByAd = false;
    bool _hasClickListener = false;
};

}  // namespace Dozered::Economy::Buttons
