#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "foundation/events/EventBus.h"
#include "kitchen/play/input/TapListener.h"
#include "kitchen/play/models/FoodModel.h"
#include "kitchen/play/place/FoodProviderView.h"

namespace Dozered::Kitchen {

// A food source, such as a crate of raw patties: it offers one food model at
// a time from its queue and refills itself.
class FoodProvider : public engine::Component {
public:
    static const Models::FoodModel EmptyFood;

    engine::Handle<::Dozered::Kitchen::TapListener> TapListener;
    engine::Handle<FoodProviderView> ViewRoot;
    bool AutoFill = true;
    bool ShowShakeAnimation = true;
    QF::Events::EventBus<FoodProvider*> OnTap;
    QF::Events::EventBus<FoodProvider*> OnFoodReceived;
    QF::Events::EventBus<FoodProvider*> OnFoodProvideAttempted;
    QF::Events::EventBus<FoodProvider*> OnFoodProvided;
    std::string FoodName;
    std::string UpgradeName;
    std::vector<Models::FoodModel> FoodModels;

    // Without an upgrade name it asks the kitchen for the food's upgrade.
    void Setup(const std::string& foodName, const std::string& upgradeName);
    bool IsSetup() const { return _isSetup; }
    int UpgradeLevel() const;
    void ToggleView(const std::string& upgradeName);
    // The front model, left in the queue; EmptyFood when there is none.
    const Models::FoodModel& GetFood();
    void RemoveProvidedFood();
    void TryRefillFood();
    void ReceiveFood(const std::vector<Models::FoodModel>& foods);
    void ShakeAnimStart();

protected:
    void OnDestroy() override;

private:
    void OnTapped(const engine::input::PointerEventData& event);

    std::shared_ptr<engine::tween::Sequence> _shakeSequence;
    bool _isSetup = false;
    bool _subscribedToTap = false;
};

// An adding food source as the mechanics list them.
struct FoodProviderDescription {
    Models::FoodModel Food;
    Models::UpgradeModel Upgrade;
    engine::Handle<FoodProvider> Provider;
};

}  // namespace Dozered::Kitchen
