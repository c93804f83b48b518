#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Dozered::Kitchen {
class KitchenStarterBase;
}

namespace Dozered::Kitchen::View {

// Turns a layout's "Machines/Machine_{machine}" object into a working machine:
// each "Place_{n}" child becomes a food place that cooks (with its timer view),
// and the machine's mechanic wires them to the kitchen's food sources and plates.
class KitchenMachines {
public:
    enum class Kind {
        // Raw food from its source onto the pans; ready food onto the plates
        // (or served from the pans when it has none); addings onto the plates.
        Frying,
        // Fills its own places with raw food and refills each once served.
        SelfFilling,
    };
    struct Recipe {
        std::string machine;
        Kind kind = Kind::Frying;
        std::string rawFood;
        // The cooked food goes onto the kitchen's plates.
        bool readyOntoPlates = false;
        // The food every plate starts with and gets again once served.
        std::string plateFood;
        // Food sources whose food goes straight onto the plates.
        std::vector<std::string> addings;
    };

    // The built-in restaurant's machines; nullptr for a machine it does not know.
    static const Recipe* Find(const std::string& machine);
    // Builds the machine's places and mechanic (a machine without a recipe only shows where it stands).
    static void Build(engine::GameObject& machine, KitchenStarterBase& starter);
};

}  // namespace Dozered::Kitchen::View
