/*
 * Carries a world position from one object's canvas to another's by way of the screen, so the
 * point keeps its place on screen when different cameras draw the two canvases.
 */
#include "economy/ui/rewards/RewardsSpaces.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Dozered::Economy::UI::Rewards {

namespace {
// The camera that draws the object's canvas; none for an overlay (its world is the screen).
engine::Camera* CameraOf(const engine::GameObject& object) {
    auto* canvas = object.GetComponentInParent<engine::ui::Canvas>();
    auto* root = canvas ? canvas->RootCanvas() : nullptr;
    return root ? root->RenderCamera() : nullptr;
}
}  // namespace

engine::Vector3 RewardsSpaces::Convert(engine::Vector3 world, const engine::GameObject& from,
                                       const engine::GameObject& to) {
    engine::Camera* source = CameraOf(from);
    engine::Camera* destination = CameraOf(to);
    // Two overlay canvases both give null and so share one space.
    if (source == destination) return world;
    const engine::Vector3 screen = source ? source->WorldToScreenPoint(world) : world;
    engine::Vector3 result = destination ? destination->ScreenToWorldPoint(screen) : screen;
    // Depth is kept from the input rather than taken from the destination camera.
    result.z = world.z;
    return result;
}

}  // namespace Dozered::Economy::UI::Rewards
