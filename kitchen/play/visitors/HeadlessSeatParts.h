#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kitchen/play/visitors/SeatPorts.h"

namespace Dozered::Kitchen::Visitor {

// A bubble slot without pictures.
class HeadlessOrderSlot final : public IOrderItemSlot {
public:
    const Order::OrderItemModel& Item() const override { return _item; }
    bool HoldsFood() const override { return _holds; }
    bool Equals(const Place::FoodsItem& item) const override;

private:
    friend class HeadlessOrderBubble;
    Order::OrderItemModel _item;
    bool _holds = false;
};

// An order bubble without pictures: the dishes, the hearts over the patience
// bar (heart i of n covers 1 - (i + 1) / n .. 1 - i / n and goes out when the
// bar drops below its range) and an immediate finish.
class HeadlessOrderBubble final : public IOrderBubble {
public:
    std::vector<IOrderItemSlot*> Setup(const Order::OrderModel& order) override;
    void Hide() override { _shown = false; }
    bool CompleteItem(IOrderItemSlot* slot, Place::IOrderItemCompleter* sender) override;
    bool IsFree() const override;
    engine::Promise<> FinishOrder() override;
    void HideContainer() override { _shown = false; }
    void InitHearts(int count) override;
    void SliderProgress(float value) override;
    void PlayStartPositiveEffect() override { InitHearts(_hearts); }

    bool Shown() const { return _shown; }
    float Progress() const { return _progress; }
    int ActiveHearts() const { return _activeHearts; }

private:
    std::vector<std::unique_ptr<HeadlessOrderSlot>> _slots;
    bool _shown = false;
    float _progress = 1;
    int _hearts = 0;
    int _activeHearts = 0;
};

// A figure that stands at the seat at once, or, while arrivals are held,
// when Arrive is called.
class HeadlessVisitorFigure final : public IVisitorFigure {
public:
    void SetLeft(bool left) override { _left = left; }
    engine::Promise<> SpawnVisitor(bool force) override;
    engine::Promise<>* SpawnPromise() override { return _spawn ? &*_spawn : nullptr; }
    void ShowEmotion(VisitorEmotionType emotion) override;
    void ReturnBack() override { ++_returns; }
    void PauseWalkAnimation() override { _walkPaused = true; }
    void ResumeWalkAnimation() override { _walkPaused = false; }

    void HoldArrivals(bool hold) { _hold = hold; }
    void Arrive() {
        if (_spawn && _spawn->IsPending()) _spawn->Resolve();
    }
    bool Left() const { return _left; }
    int Returns() const { return _returns; }
    bool WalkPaused() const { return _walkPaused; }
    // The moods played, in order.
    const std::vector<VisitorEmotionType>& Emotions() const { return _emotions; }

private:
    std::optional<engine::Promise<>> _spawn;
    std::vector<VisitorEmotionType> _emotions;
    bool _hold = false;
    bool _left = false;
    bool _walkPaused = false;
    int _returns = 0;
};

}  // namespace Dozered::Kitchen::Visitor
