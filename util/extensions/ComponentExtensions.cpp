/*
 * Reparents and renames scene objects for component helpers, with the world position either kept
 * or reset to the new parent's origin.
 */
#include "util/extensions/ComponentExtensions.h"

#include <utility>

namespace Dozered {

void ComponentExtensions::KeepWorldPositionUnder(engine::Transform& transform, engine::Transform& parent) {
    // Read before SetParent, because a new parent can change the world position that is written
    // back afterwards.
    const engine::Vector3 world = transform.Position();
    transform.Object().SetParent(&parent.Object());
    transform.SetPosition(world);
}

void ComponentHostExtensions::MakeTransformChild(engine::Component& host, engine::Transform& transform) {
    transform.Object().SetParent(host.Object());
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalScale({1, 1, 1});
}

void ComponentHostExtensions::Rename(engine::Component& host, std::string name) {
    if (host.Object()) host.Object()->SetName(std::move(name));
}

}  // namespace Dozered
