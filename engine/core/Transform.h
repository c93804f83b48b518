/*
 * Provides the vector values and the local placement from which an object's world placement is
 * worked out on demand. The setters only store local values, so they are cheap and tell nobody of
 * the change. SetPosition is the exception: it takes a world position and converts it through the
 * parents.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0;
    float y = 0;
    // Compares exactly, component by component, so results of rounded arithmetic may differ where
    // they look equal.
    friend bool operator==(const Vector2&, const Vector2&) = default;
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
    friend bool operator==(const Vector3&, const Vector3&) = default;
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
};

class GameObject;

// Position, scale and z rotation of a scene object, local to its parent.
// World values compose the parent chain: scale, then rotate, then translate.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    GameObject& Object() const { return _owner; }

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; }
    float LocalRotationZ() const { return _localRotationZ; }  // degrees
    void SetLocalRotationZ(float degrees) { _localRotationZ = degrees; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Vector3 LossyScale() const;
    float RotationZ() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* Parent() const;

private:
    // A reference, so the owner must outlive the transform, and a transform cannot be assigned to
    // another.
    GameObject& _owner;
    Vector3 _localPosition{};
    // Starts at one because a zero scale would collapse every local point onto the object's
    // position.
    Vector3 _localScale{1, 1, 1};
    float _localRotationZ = 0;
};

}  // namespace engine
