#pragma once

namespace engine {
class GameObject;
}
namespace Dozered::Kitchen {
class TapListener;
}

namespace Dozered::Kitchen::View {

// The sounds the kitchen's objects make under a tap, whatever the tap does.
class KitchenTapSounds {
public:
    // A food source gives a short pick-up sound each time it is tapped.
    static constexpr const char* FoodSourceSound = "Food_Take";

    static void AttachToFoodSource(engine::GameObject& source, TapListener& listener);
};

}  // namespace Dozered::Kitchen::View
