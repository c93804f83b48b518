#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "foundation/events/EventBus.h"
#include "kitchen/play/input/SwipeListener.h"
#include "kitchen/play/input/TapListener.h"
#include "kitchen/play/mechanics/AutoMechanics.h"
#include "kitchen/play/place/FoodProvider.h"
#include "kitchen/play/place/PlaceGroup.h"
#include "kitchen/view/anim/AutoCuttingAnimationView.h"
#include "kitchen/view/anim/ConveyorAnimation.h"
#include "kitchen/view/provider/ProviderViews.h"

namespace Dozered::Kitchen::View {

// A swipe over an area as a tap on it: each time the swipe's dragged distance
// passes its threshold, the tap listener is tapped where the swipe stands.
class SwipeTapRelay : public BaseKitchenComponent {
public:
    engine::Handle<SwipeListener> Swipe;
    engine::Handle<TapListener> Tap;

    void Init(KitchenStarterBase& starter) override;
    void PostInit(KitchenStarterBase&) override {}
    // Taps relayed so far.
    int Relayed() const { return _relayed; }

protected:
    void OnDestroy() override;

private:
    void OnThresholdReached();

    QF::Events::Action<> _onThreshold;
    engine::Handle<SwipeListener> _subscribed;
    int _relayed = 0;
};

// The built-in kitchen's views of the machines that work by themselves, drawn
// with the restaurant's pictures: a conveyor's belt with the food riding it,
// a cutter's blade, its swipe area and the pieces falling into its stock.
class AutoMachineViews {
public:
    // The belt's picture "{machine}_Belt"; the cutter's blade "{machine}_Blade_{idle|work}".
    static constexpr const char* BeltPicture = "_Belt";
    static constexpr const char* BladePicture = "_Blade_";
    static constexpr const char* BeltAnimation = "run";
    static constexpr const char* IdleAnimation = "idle";
    static constexpr const char* WorkAnimation = "work";
    static constexpr const char* FallAnimation = "fall";
    // The cutter's log "{machine}_Log", its cut marks "{machine}_Mark_{skin}", and its stock
    // "FoodSource_{food}_{n}" with n cut pieces in it (its animation "portions_{n}").
    static constexpr const char* LogPicture = "_Log";
    static constexpr const char* MarkPicture = "_Mark_";
    static constexpr const char* MarkAnimation = "mark";
    static constexpr const char* EmptyMarkSkin = "empty";
    static constexpr const char* ScoredMarkSkin = "scored";
    static constexpr const char* CutMarkSkin = "cut";
    static constexpr const char* PortionsAnimation = "portions_";
    // Cut marks along the log, and how long one shows before it heals (its animation's length).
    static constexpr int CutMarks = 3;
    static constexpr float CutMarkSeconds = 4.0f;
    // The most pieces the stock's pictures show; more look as this many.
    static constexpr int StockPictures = 3;
    // The pause between two cooks of a conveyor, as a share of its cooking time.
    static constexpr float ConveyorDelayMultiplier = 0.6f;
    // A picture crosses the belt in the cooking time divided by this.
    static constexpr float ConveyorSpeedFactor = 2.0f;
    // The share of the cutter's width a swipe must travel to cut.
    static constexpr float SwipeShare = 0.4f;

    // The belt from the cooking place to the ready place furthest along it, which the
    // ready places' food rides in on: "Ready_0" is its end, each next one a step back.
    static ConveyorAnimation* AttachConveyor(engine::GameObject& machine, const DozeredPlaceHandle& cooking, PlaceGroup& ready,
                                             const std::string& readyFood);
    // The blade over the cutter's body, the log it cuts with its cut marks, the pieces falling
    // into the stock, the stock's pieces, and the swipe over the body.
    static AutoCuttingAnimationView* AttachCutter(engine::GameObject& machine, engine::GameObject& body,
                                                  Mechanics::AutoCuttingMechanic& mechanic, FoodProvider& stock);
    // The stock's crate pictured with the pieces it holds, none to StockPictures.
    static AnimationFoodProviderPortionsView* AttachStock(FoodProvider& stock, const std::string& food);
};

}  // namespace Dozered::Kitchen::View
