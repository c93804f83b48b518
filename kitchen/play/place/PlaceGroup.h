/*
 * Declares a group that owns no places: it holds handles to them, limits their use to a leading
 * part of the list and repeats their events with the place as argument. Derived groups can change
 * the reaction to an event by overriding its protected handler, and must fire the group's bus
 * themselves if they don't call the base.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/events/EventBus.h"
#include "kitchen/play/place/FoodPlace.h"

namespace Dozered::Kitchen {

// The places of one machine or counter: how many are in use, their initial
// food, their events relayed, and the group operations the mechanics build on.
class PlaceGroup : public engine::Component {
public:
    // The order matters: the first AvailablePlacesCount entries are the ones in use, and serving
    // and filling try them from the front.
    std::vector<engine::Handle<FoodPlace>> AllPlaces;
    bool UseAllPlaces = false;
    // Setup computes this, and it may exceed the size of AllPlaces; AvailablePlaces clamps it.
    int AvailablePlacesCount = 0;
    engine::Handle<TapListener> GroupTapListener;

    QF::Events::EventBus<FoodPlace*> OnPlaceTap;
    QF::Events::EventBus<> OnPlaceGroupTap;
    QF::Events::EventBus<FoodPlace*> OnTryToThrowAway;
    QF::Events::EventBus<FoodPlace*> OnPlaceEmptied;
    QF::Events::EventBus<FoodPlace*> OnFoodPlaced;

    virtual void Setup(const Models::MachineModel& machine, const std::optional<Models::FoodModel>& initialFood,
                       bool autoFillWithInitialFood, bool usePlateUpgrade);

    std::vector<FoodPlace*> AvailablePlaces() const;
    bool HasEmptyPlaces() const;
    bool TryServe();
    // An absent or empty food fills nothing and returns false.
    bool TryFillEmpty(const std::optional<Models::FoodModel>& food, int count);
    bool TryFillEmpty(const std::vector<Models::FoodModel>& foods, int count);
    bool TryCombine(const std::vector<Models::FoodModel>& foods, int count);
    bool TryCombine(const Models::FoodModel& food, int count) { return TryCombine(std::vector<Models::FoodModel>{food}, count); }
    // Frees every place, available or not, with its event.
    void Clear();

    const std::vector<Models::FoodModel>& DefaultFoods() const { return _defaultFoods; }
    bool AutoFillWithDefaultFoods() const { return _autoFillWithDefaultFoods; }

protected:
    virtual void OnGroupTapped(const engine::input::PointerEventData& event);
    virtual void OnPlaceTapped(FoodPlace* place);
    virtual void OnPlaceTryToThrowAway(FoodPlace* place);
    virtual void OnPlaceEmpty(FoodPlace* place);
    virtual void OnFoodPlace(FoodPlace* place);

private:
    // A count below 2 means once, so 0 and -1 both give 1, while 3 stays 3.
    static int Times(int count) { return count >= 2 ? count : 1; }

    // Replaced only by a Setup with a non-empty initial food; otherwise the earlier list stays.
    std::vector<Models::FoodModel> _defaultFoods;
    bool _autoFillWithDefaultFoods = false;
};

}  // namespace Dozered::Kitchen
