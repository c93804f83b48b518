/*
 * Plays a seat's order bubble and visitor figure as plain state, with no drawing. Setup builds one
 * slot per dish, and CompleteItem or FinishOrder later empties those slots. Patience values drive
 * the hearts apart from the dishes, and listeners hear of failed dishes and lost hearts through
 * the bubble's event buses.
 */
#include "kitchen/play/visitors/HeadlessSeatParts.h"

#include "kitchen/play/KitchenEvents.h"
#include "foundation/events/EventManager.h"
#include "kitchen/play/place/IPlace.h"

namespace Dozered::Kitchen::Visitor {

using QF::Events::EventManager;

// A served or failed slot keeps its dish in _item, so _holds is what stops it matching again.
bool HeadlessOrderSlot::Equals(const Place::FoodsItem& item) const {
    return _holds && !item.IsEmpty() && !_item.IsEmpty() && item.Equals(*_item.Foods);
}

std::vector<IOrderItemSlot*> HeadlessOrderBubble::Setup(const Order::OrderModel& order) {
    _slots.clear();
    std::vector<IOrderItemSlot*> opened;
    if (order.OrderItems) {
        for (const auto& item : *order.OrderItems) {
            auto slot = std::make_unique<HeadlessOrderSlot>();
            slot->_item = item;
            slot->_holds = !item.IsEmpty();
            // The slots are held by unique_ptr, so these raw pointers survive the vector growing;
            // they die at the next Setup, which clears it.
            opened.push_back(slot.get());
            _slots.push_back(std::move(slot));
        }
    }
    _shown = true;
    _progress = 1;
    return opened;
}

bool HeadlessOrderBubble::CompleteItem(IOrderItemSlot* slot, Place::IOrderItemCompleter* sender) {
    for (auto& own : _slots) {
        if (own.get() != slot) continue;
        if (!own->_holds) return false;
        // Cleared before the events fire, so a listener that asks IsFree already sees this dish as
        // gone.
        own->_holds = false;
        const auto foods = own->_item.Foods ? *own->_item.Foods : Order::OrderItemModel::FoodList{};
        EventManager::Fire(Events::OrderCompleteOrderItem{Place::MakeFoodModelList(foods)});
        EventManager::Fire(Events::KitchenStartCompleteOrderItem{});
        if (sender) sender->OnOrderComplete(nullptr);
        return true;
    }
    return false;
}

bool HeadlessOrderBubble::IsFree() const {
    for (const auto& slot : _slots)
        if (slot->_holds) return false;
    return true;
}

engine::Promise<> HeadlessOrderBubble::FinishOrder() {
    std::vector<HeadlessOrderSlot*> failing;
    for (auto& slot : _slots)
        if (slot->_holds) failing.push_back(slot.get());
    for (auto* slot : failing) {
        // Each slot empties just before its own report: with three failing dishes, IsFree turns
        // true only for the third.
        slot->_holds = false;
        OnItemFailed.Fire(slot);
    }
    _shown = false;
    return engine::Promise<>::Resolved();
}

void HeadlessOrderBubble::InitHearts(int count) {
    _hearts = count < 0 ? 0 : count;
    _activeHearts = _hearts;
    OnHeartCountChanged.Fire(_activeHearts);
}

void HeadlessOrderBubble::SliderProgress(float value) {
    _progress = value;
    // Each heart passed drops on its own, so one big step reports every loss.
    while (_activeHearts > 0) {
        // Hearts go from index 0 up. With 5 hearts and a value of 0.5, the thresholds 0.8 and 0.6
        // are passed and 0.4 is not, so 4 and then 3 are reported. The last threshold is 0, so an
        // empty bar at exactly 0 keeps one heart.
        const int i = _hearts - _activeHearts;
        const float min = 1.0f - static_cast<float>(i + 1) / static_cast<float>(_hearts);
        if (value >= min) break;
        --_activeHearts;
        OnHeartCountChanged.Fire(_activeHearts);
    }
}

engine::Promise<> HeadlessVisitorFigure::SpawnVisitor(bool) {
    _spawn = _hold ? engine::Promise<>() : engine::Promise<>::Resolved();
    // Forgetting the last visitor's moods lets the next one record its first mood even when it is
    // the same.
    _emotions.clear();
    return *_spawn;
}

void HeadlessVisitorFigure::ShowEmotion(VisitorEmotionType emotion) {
    if (!_emotions.empty() && _emotions.back() == emotion) return;
    _emotions.push_back(emotion);
}

}  // namespace Dozered::Kitchen::Visitor
