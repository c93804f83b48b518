#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "core/events/BoosterEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/events/EventManager.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Kitchen::Windows {

// The offer to watch an ad for a random pre-level booster among the unlocked
// ones the player has not chosen; shown while the placement serves one and
// boosts remain to be earned.
class PreLevelAdBoostView : public engine::Component {
public:
    using BoosterType = Common::Enum::BoosterType;

    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> GetBoostButton;

    void Init(std::function<void()> onBoosterEarned);
    void RefreshView();
    void OnAdButtonClick();
    void OnBoosterSelected(const Events::BoosterSelected& e);

    bool IsPlacementAvailable() const;
    bool HasReceivedAllAdBoosts() const;
    bool HasBoostersToSelect() const { return !_availableBoosters.empty(); }
    const std::vector<BoosterType>& AvailableBoosters() const { return _availableBoosters; }

    void OnDestroy() override;
    std::shared_ptr<engine::Component> Clone() const override;

private:
    std::function<void()> _onAdBoosterEarned;
    std::vector<BoosterType> _availableBoosters;
    QF::Events::Action<Events::BoosterSelected> _onBoosterSelected;
    bool _subscribed = false;
};

}  // namespace Dozered::Kitchen::Windows
