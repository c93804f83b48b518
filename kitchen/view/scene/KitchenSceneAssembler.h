#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace Dozered::Kitchen {
class FoodPlace;
class FoodProvider;
class KitchenStarterBase;
}  // namespace Dozered::Kitchen

namespace Dozered::Kitchen::View {

// Builds a restaurant's kitchen from its cached layout template (its objects
// are named by what they stand for, see the kitchen bundle's KitchenData.md):
// a background (its BackgroundSetter puts on the back and table pictures),
// the kitchen's sounds, food sources as providers with their views, plates as
// food places, and the food templates dressed with pictures before the pools copy them.
class KitchenSceneAssembler {
public:
    // The wall, floor and counter pictures are wider than the 18 units a
    // 16:9 screen shows (ShownWidth, where the stations stand), so a window
    // up to the camera's widest aspect before it letterboxes (2.29:1, 22.9
    // units) sees more of the room rather than the camera's background.
    static constexpr float ShownWidth = 18;
    static constexpr float BackgroundWidth = 24;
    static constexpr float BackgroundHeight = 10;
    static constexpr int BackgroundOrder = -100;
    // The background's canvas pixels to a world unit, as its pictures are drawn.
    static constexpr float BackgroundPixelsPerUnit = 100;
    static constexpr int StationOrder = -10;
    // The furniture's colours; stations and foods are labelled stand-ins.
    static constexpr engine::Color WallColor{0.93f, 0.86f, 0.72f, 1};
    static constexpr engine::Color CounterColor{0.55f, 0.42f, 0.33f, 1};
    static constexpr engine::Color PlateColor{0.97f, 0.97f, 0.95f, 1};
    static constexpr engine::Color SlotColor{0.25f, 0.25f, 0.28f, 1};
    static constexpr engine::Color SeatColor{0.45f, 0.30f, 0.20f, 1};

    // Where the kitchen's other parts join: the cooking machines get each
    // "Machines/Machine_{machine}" object (KitchenMachines builds them), the
    // visitors each "Seats/Seat_{n}" object, and the trash its object. The game
    // sets them when it is installed.
    struct Hooks {
        std::function<void(engine::GameObject& machine, KitchenStarterBase& starter)> machine;
        std::function<void(engine::GameObject& seat, KitchenStarterBase& starter)> seat;
        std::function<void(engine::GameObject& trash, KitchenStarterBase& starter)> trash;

        template <class Visit>
        void ForEachHook(Visit&& visit) const {
            visit("machine", machine);
            visit("seat", seat);
            visit("trash", trash);
        }
    };
    static Hooks& CurrentHooks();

    struct Result {
        engine::GameObject* layout = nullptr;
        std::vector<FoodProvider*> providers;
        std::vector<FoodPlace*> plates;
    };

    // The kitchen scene's camera ("Main Camera"). The kitchen is laid out
    // for 16:9: a narrower window shows all of it in a band across its
    // middle, a much wider one between black sides, again whenever the
    // window changes size.
    static engine::Camera& BuildCamera(engine::Scene& scene);
    // Gives every cached food template that has no views of its own the kitchen's food, dish and order views (FoodLooks).
    static void DressFoodTemplates();
    // Builds the kitchen under the parent (the scene's root when null); without
    // a cached layout nothing is built.
    static Result Build(KitchenStarterBase& starter, engine::GameObject* parent = nullptr);
    // Sets up the food sources once the scene's upgrade manager is there.
    static void SetupProviders(const Result& result);
};

}  // namespace Dozered::Kitchen::View
