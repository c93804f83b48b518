#pragma once

#include "engine/core/Transform.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace Dozered::Utils {
class CameraScroll;
}

namespace Dozered::Meta::Scene {
class RoomBackgroundSetter;
}

namespace Dozered::Meta::UI {

// The restaurant's room behind the meta screen: a picture larger than the
// screen, in the scene itself, which the scene's camera pans over sideways
// while the player drags the main page. The canvas goes with the camera, so
// only the room moves.
class MetaRoom {
public:
    // A world unit is a reference pixel of the 1280 x 720 screen.
    static constexpr float CameraHalfHeight = 360;
    // The room is the screen's picture drawn this much larger: a quarter of
    // a screen more to see at each side.
    static constexpr engine::Vector2 ContentSize{1600, 900};
    // Drawn under every canvas of the scene.
    static constexpr int SortingOrder = -1000;

    // The room, the camera's scroll over it and the drag area that drives it
    // (a transparent first child of the page, under the page's buttons).
    static Utils::CameraScroll& Build(engine::Scene* scene, engine::Camera& camera, engine::GameObject& page,
                                      Scene::RoomBackgroundSetter& backgrounds);
};

}  // namespace Dozered::Meta::UI
