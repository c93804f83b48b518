/*
 * Matches a conveyor's food pictures to its ready places. Pictures wait hidden in FoodViews; a
 * placed food moves the first of them to the back of the riding queue, and an emptied place sends
 * the queue's front picture back to the pool. Each Update moves the riding pictures towards slots
 * given by their queue index, then lets the belt run or stand according to whether one of them
 * moved.
 */
#include "kitchen/view/anim/ConveyorAnimation.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::View {

using QF::Utils::Logger::Log;

namespace {

constexpr float Epsilon = 0.00001f;

float Length(const engine::Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// A vector no longer than Epsilon gives a zero direction instead of a division by nearly nothing,
// so a picture already at the belt's end gets the end itself as its slot.
engine::Vector3 Direction(const engine::Vector3& v) {
    const float length = Length(v);
    return length > Epsilon ? v * (1.0f / length) : engine::Vector3{};
}

}  // namespace

void ConveyorFood::SetupSortingLayer(const std::string& layer, int order) {
    if (auto* wrapper = AnimationWrapper.Get()) wrapper->SetupSortingLayer(layer, order);
}

void ConveyorAnimation::Init(KitchenStarterBase&) {
    if (auto* group = ReadyPlaces.Get()) {
        _onPlaced = QF::Events::Action<FoodPlace*>::Bind(this, &ConveyorAnimation::OnFoodPlaced);
        _onEmptied = QF::Events::Action<FoodPlace*>::Bind(this, &ConveyorAnimation::OnPlaceEmptied);
        group->OnFoodPlaced.Subscribe(this, _onPlaced);
        group->OnPlaceEmptied.Subscribe(this, _onEmptied);
        // Kept apart from the public ReadyPlaces, so that OnDestroy unsubscribes from the group
        // subscribed to here even if that field changes later.
        _subscribedGroup = ReadyPlaces;
    }
    _dozered.OnStarted = QF::Events::Action<BaseDozeredPlace*>([this](BaseDozeredPlace*) { _isPauseByDozered = true; });
    _dozered.OnStopped = QF::Events::Action<BaseDozeredPlace*>([this](BaseDozeredPlace*) { _isPauseByDozered = false; });
    _dozered.Subscribe(this, {DozeredPlace});
    UpdateBeltAnimation();
    for (const auto& food : FoodViews)
        if (auto* view = food.Get()) view->Hide();
}

engine::Vector3 ConveyorAnimation::Start() const {
    auto* point = StartPoint.Get();
    return point ? point->GetTransform().Position() : engine::Vector3{};
}

engine::Vector3 ConveyorAnimation::End() const {
    auto* point = EndPoint.Get();
    return point ? point->GetTransform().Position() : engine::Vector3{};
}

float ConveyorAnimation::DozeredTime() const {
    auto* place = DozeredPlace.Get();
    return place ? place->DozeredTime() : 0.0f;
}

// The order matters: MoveFoods raises the cleared flag when a picture is still on its way, and the
// belt is then paused or run by it. While the place is dozered MoveFoods returns early, so the
// flag stays down and the belt stands.
void ConveyorAnimation::Update() {
    _isMoving = false;
    MoveFoods();
    UpdateBeltAnimation();
}

void ConveyorAnimation::UpdateBeltAnimation() {
    auto* belt = ConveyorAnimationWrapper.Get();
    if (!belt) return;
    // A machine that takes no time keeps the belt's speed.
    if (DozeredTime() > 0) belt->SetupTimeScale(ConveyorAnimationSpeedFactor / DozeredTime());
    belt->SetupPause(!_isMoving);
}

void ConveyorAnimation::MoveFoods() {
    if (_isPauseByDozered) return;
    const engine::Vector3 end = End();
    const float length = Length(end - Start());
    const bool knight = Place::IsBoosterActive(Common::Enum::BoosterType::KitchenKnight);
    // Under KitchenKnight, or for a machine that takes no time, a picture goes straight to its slot.
    const float time = DozeredTime();
    // With a belt 10 long, a factor of 2 and a time of 4, pictures cover 10 * 2 / 4 = 5 units a
    // second, or 0.5 in a frame of 0.1 seconds.
    const float step = knight || time <= 0 ? length : length * ConveyorSpeedFactor / time * engine::Engine::Current().Time().deltaTime;
    for (size_t i = 0; i < _foodsOnConveyors.size(); ++i) {
        auto* food = _foodsOnConveyors[i].Get();
        if (!food) continue;
        engine::Transform& transform = food->GetTransform();
        const engine::Vector3 at = transform.Position();
        const engine::Vector3 direction = Direction(end - at);
        // The gap is a share of the belt's length: on a belt 10 long with a gap of 0.1, index 0
        // stops at the end and index 2 stops 2 units before it. When the front picture leaves, the
        // indices drop by one and the others advance.
        const engine::Vector3 slot = end - direction * (length * DistanceBetweenFoodOnEndPoint * static_cast<float>(i));
        // A step that would reach or pass the slot lands exactly on it, so pictures don't
        // overshoot and a resting one doesn't keep the belt running.
        if (step >= Length(slot - at)) {
            transform.SetPosition(slot);
        } else {
            transform.SetPosition(at + direction * step);
            _isMoving = true;
        }
    }
}

void ConveyorAnimation::OnFoodPlaced(FoodPlace*) {
    if (FoodViews.empty()) {
        Log::TraceError(DarividIvuDov::Behaviour, "Not enough food views for conveyor.");
        return;
    }
    // The handle is copied before the erase, which would leave a reference to the front element
    // dangling.
    engine::Handle<ConveyorFood> handle = FoodViews.front();
    FoodViews.erase(FoodViews.begin());
    if (auto* food = handle.Get()) {
        const engine::Vector3 start = Start();
        const engine::Vector3 end = End();
        if (Place::IsBoosterActive(Common::Enum::BoosterType::KitchenKnight)) {
            const float length = Length(end - start);
            const engine::Vector3 unit = length > Epsilon ? (end - start) * (1.0f / length) : engine::Vector3{};
            // The queue's size before the push is the index this picture is about to get, so it
            // appears where MoveFoods would hold it.
            food->GetTransform().SetPosition(
                end - unit * (length * DistanceBetweenFoodOnEndPoint * static_cast<float>(_foodsOnConveyors.size())));
        } else {
            food->GetTransform().SetPosition(start);
        }
        food->Show();
    }
    _foodsOnConveyors.push_back(handle);
    UpdateOrders();
}

void ConveyorAnimation::UpdateOrders() {
    for (size_t i = 0; i < _foodsOnConveyors.size(); ++i)
        if (auto* food = _foodsOnConveyors[i].Get()) food->SetupSortingLayer(FoodLayer, StartFoodOrder + static_cast<int>(i));
}

// Which place was emptied makes no difference here: the front of the queue goes, and it joins the
// back of the pool so that pictures are reused in turn.
void ConveyorAnimation::OnPlaceEmptied(FoodPlace*) {
    if (_foodsOnConveyors.empty()) return;
    engine::Handle<ConveyorFood> handle = _foodsOnConveyors.front();
    _foodsOnConveyors.pop_front();
    if (auto* food = handle.Get()) food->Hide();
    FoodViews.push_back(handle);
}

void ConveyorAnimation::OnDestroy() {
    if (auto* group = _subscribedGroup.Get()) {
        group->OnFoodPlaced.Unsubscribe(_onPlaced);
        group->OnPlaceEmptied.Unsubscribe(_onEmptied);
    }
    _subscribedGroup.Reset();
    _dozered.Unsubscribe();
    BaseKitchenComponent::OnDestroy();
}

}  // namespace Dozered::Kitchen::View
