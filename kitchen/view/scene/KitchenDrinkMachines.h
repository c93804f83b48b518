#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "kitchen/view/anim/DozeredAnimations.h"

namespace engine {
class GameObject;
}

namespace Dozered::Kitchen {
class FoodPlace;
}

namespace Dozered::Kitchen::View {

// The drink machines that pour: a pot over the row of cups (the machine's
// "Place_{n}" places) rises from its rest, pours into each cup that starts
// filling and goes back down; its shadow stays at the rest, and every cup
// shows its drink rising while it is poured.
class KitchenDrinkMachines {
public:
    // The pot's, its shadow's and the cups' draw orders on the food's layer:
    // the pot stands behind the cups at rest and before them once raised.
    static constexpr int PotRestOrder = 30;
    static constexpr int PotRaisedOrder = 60;
    static constexpr int CupOrder = 50;

    // The machines that pour, by name, with the upgrade that times their pour.
    static bool Pours(const std::string& machine);
    // Dresses a built machine that pours with its pot, shadow and cups' fills;
    // false for any other machine.
    static bool Dress(engine::GameObject& machine);
};

// A cup's drink as it rises: the cup skeleton's picture, drawn over the cup
// from its bottom up to the share of its fill animation played, while the
// place holds a drink.
class CupFillLevel : public engine::Component {
public:
    engine::Handle<SkeletalAnimationWrapper> Animation;
    engine::Handle<FoodPlace> Place;
    // The drink's box when full, and its middle, in the cup's units.
    engine::Vector2 FullSize{0.3f, 0.14f};
    engine::Vector2 Middle{0, 0};

    // The share of the fill shown (0 while the place is empty or the pour has not begun).
    float Shown() const { return _shown; }

protected:
    void LateUpdate() override;

private:
    float _shown = -1;
};

}  // namespace Dozered::Kitchen::View
