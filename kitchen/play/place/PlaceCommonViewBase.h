#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "kitchen/play/place/PlaceCommonBase.h"

namespace Dozered::Kitchen::Place {

// Fixed food objects built into the scene that a place shows instead of the
// pooled objects of the same food.
class CustomPlaceView : public BaseKitchenComponent {
public:
    void Init(KitchenStarterBase& starter) override;
    void PostInit(KitchenStarterBase&) override {}
    virtual Food::FoodController* FindCustomView(const Food::FoodController& food);
    virtual void Hide(const Food::FoodController& food);

private:
    std::vector<engine::Handle<Food::FoodController>> _foodControllers;
};

// Asks its views in order, dropping for good those no longer active.
class CustomPlaceViewGroup : public CustomPlaceView {
public:
    std::vector<engine::Handle<CustomPlaceView>> CustomPlaceViews;

    void Init(KitchenStarterBase& starter) override;
    void PostInit(KitchenStarterBase& starter) override;
    Food::FoodController* FindCustomView(const Food::FoodController& food) override;
    void Hide(const Food::FoodController& food) override;
};

// Draws a place's food: one food alone, two or more as a dish, with the place's
// sorting and a short shake when food arrives after the kitchen's set-up.
class PlaceCommonViewBase : public PlaceCommonBase {
public:
    engine::Handle<CustomPlaceView> CustomView;
    std::shared_ptr<engine::tween::Sequence> ShakeSequence;
    bool ShowShakeAnimation = true;

    void Init(KitchenStarterBase& starter) override;
    Food::FoodController* FindCustomFoodController(const Food::FoodController& food);

protected:
    void Show(const std::vector<FoodController*>& foods) override;
    void OnReturnToPool(const std::vector<FoodController*>& foods) override;
    void ShowDish(const std::vector<FoodController*>& foods);
    void ShowFood(const std::vector<FoodController*>& foods);
    void ShakeAnimStart();

private:
    enum class Look { None, Food, Dish };
    const Food::GraphicsOrderer* Orderer() const { return _graphicsOrderer.Get(); }
    // Hides the look the foods show now, before they show the other one; they stay flying if they were.
    void HideShownLook(const std::vector<FoodController*>& foods);
    engine::Handle<Food::GraphicsOrderer> _graphicsOrderer;
    Look _shownLook = Look::None;
};

}  // namespace Dozered::Kitchen::Place
