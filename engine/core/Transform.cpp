/*
 * Converts points, positions, scales and z angles between an object's local space and the world by
 * recursing up the parent chain. Nothing is cached, so a change to a parent shows in the next
 * query, at the cost of a walk to the root. Apart from rounding, the two point conversions undo
 * each other as long as no scale component is zero.
 */
#include "engine/core/Transform.h"

#include <numbers>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    const double r = degrees * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(r));
    const float s = static_cast<float>(std::sin(r));
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

Transform* Transform::Parent() const {
    GameObject* parent = _owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

// With scale 2, rotation 90 and position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then
// (0, 2, 0), then (5, 2, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 scaled{local.x * _localScale.x, local.y * _localScale.y, local.z * _localScale.z};
    const Vector3 inParent = Rotate(scaled, _localRotationZ) + _localPosition;
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = Parent();
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vector3 unrotated = Rotate(inParent - _localPosition, -_localRotationZ);
    // A zero scale has flattened its axis, so there is nothing to recover; 0 avoids an infinity or
    // NaN.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(unrotated.x, _localScale.x), div(unrotated.y, _localScale.y), div(unrotated.z, _localScale.z)};
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = Parent();
    _localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    if (!parent) return _localScale;
    const Vector3 p = parent->LossyScale();
    return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

// The sum is not wrapped: 270 under a parent at 180 gives 450.
float Transform::RotationZ() const {
    const Transform* parent = Parent();
    return parent ? parent->RotationZ() + _localRotationZ : _localRotationZ;
}

}  // namespace engine
