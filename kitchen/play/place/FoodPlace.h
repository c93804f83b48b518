#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/events/EventBus.h"
#include "kitchen/play/input/TapListener.h"
#include "kitchen/play/place/PlaceBase.h"
#include "util/sound/SoundId.h"

namespace Dozered::Kitchen {

// A place the player taps: the plates and trays that serve, and the slots of
// machines. It raises events; its group and the mechanics decide what they mean.
class FoodPlace : public PlaceBase, public Place::IOrderItemCompleter {
public:
    engine::Handle<::Dozered::Kitchen::TapListener> TapListener;
    std::shared_ptr<Common::SoundId> CombineSound = std::make_shared<Common::SoundId>("Dozered_Ingredient", "Common");
    QF::Events::EventBus<FoodPlace*> OnTap;
    // A tap on the food the place holds, raised before the tap is answered.
    QF::Events::EventBus<FoodPlace*> OnFoodTapped;
    QF::Events::EventBus<FoodPlace*> OnTryToThrowAway;
    QF::Events::EventBus<FoodPlace*> OnPlaceFreed;
    QF::Events::EventBus<FoodPlace*> OnFoodPlaced;
    engine::Handle<engine::GameObject> KingsFeatVfx;

    void Init(KitchenStarterBase& starter) override;

    void TryThrowAway();
    void OnTryToThrowAwayEvent() { TryThrowAway(); }
    // The source (the serving machine's name) is not used.
    bool TryServe(const std::string& source = {});
    bool TryCombine(const Models::FoodModel& food);
    bool TryCombine(const std::vector<Models::FoodModel>& foods);
    void OnOrderComplete(engine::Transform* orderTransform) override;
    static bool IsKingFeatActive();

protected:
    void OnFoodAdd(const std::vector<Models::FoodModel>& foods) override;
    void OnFreePlace(const std::vector<Models::FoodModel>& foodModels) override;
    void OnDestroy() override;

private:
    void OnTapped(const engine::input::PointerEventData& event);
    bool Tappable() const;

    Place::IOrderController* _orderController = nullptr;
    Pools::FlyingOrdersPool* _flyingOrdersPool = nullptr;
    bool _subscribedToTap = false;
};

}  // namespace Dozered::Kitchen
