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
        // Cooks a batch in its one "Place_0" by itself once started (a tap on it
        // or on the raw food's source) and lays it on its "Ready_{n}" trays;
        // addings go onto the trays, which serve.
        SelfCooking,
        // Its "Raw_{n}" places hold the raw food to dress with the addings; a tap
        // on a dressed one bakes it in a free "Place_{n}", which serves.
        AddThenBake,
        // Lays its raw food in its one "Place_0" by itself, one at a time, and
        // carries each cooked one along its belt to the "Ready_{n}" places,
        // which a tap anywhere on it serves.
        Conveyor,
        // A tap or a swipe over its body starts a cut; the cut food goes into
        // the stock of its source, which tops the plates on its "Ready_{n}" places.
        AutoCutting,
        // Cooks its raw adding in its one "Place_0" once tapped; a tap on the cooked
        // batch stocks the source of its first adding, which then no longer refills
        // itself. Left cooked, the batch burns.
        AddingCanBurn,
        // Its "Ready_{n}" plates hold its plate food; a tap on the source of one of
        // its addings puts that food on a plate at once, and a tap on the plate serves.
        MultiServe,
        // Fries its raw food on its "Place_{n}" irons; a tap on a cooked one lays the
        // first of its ready foods that fits on one of its "Ready_{n}" plates in the
        // cooked food's stead, and a tap on the plate serves.
        ReadyReplacement,
    };
    struct Recipe {
        std::string machine;
        Kind kind = Kind::Frying;
        std::string rawFood;
        // The cooked food goes onto the kitchen's plates.
        bool readyOntoPlates = false;
        // The food every plate starts with and gets again once served.
        std::string plateFood;
        // Food sources whose food goes straight onto the plates (the trays, the raw places).
        std::vector<std::string> addings;
        // Foods a raw place must hold before it bakes.
        std::vector<std::string> requiredRaw;
        // The sound its places play while they cook, and the sound's group (the restaurant's).
        std::string sound;
        std::string soundGroup;
        // The upgrade whose level gives a cutter its cutting time and its stock's limit.
        std::string upgrade;
        // The foods that take the cooked food's place on the plates, the first that fits.
        std::vector<std::string> readyFoods;
    };

    // The built-in restaurants' machines; nullptr for a machine it does not know.
    static const Recipe* Find(const std::string& machine);
    // Builds the machine's places and mechanic (a machine without a recipe only shows where it stands).
    static void Build(engine::GameObject& machine, KitchenStarterBase& starter);
};

}  // namespace Dozered::Kitchen::View
