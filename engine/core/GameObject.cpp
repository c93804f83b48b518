/*
 * Keeps the object tree, active state and component list consistent, and tells the world when a
 * change matters. Child and root lists hold shared pointers, while the link up to the parent is
 * raw. Activity is worked out on demand by walking up the parents, so edits compare it before and
 * after to decide whether to notify. Objects without a world are templates and skip those calls.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Memory.h"

#include <algorithm>
#include <sstream>

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name, World* world) : _name(std::move(name)), _world(world), _transform(*this) {
    ++detail::LiveObjectCounter();
    if (IsTemplate()) ++detail::LiveTemplateCounter();
}

GameObject::~GameObject() {
    // A component kept alive elsewhere (a shared pointer to it) outlives its
    // object: it reads as destroyed and no longer points at freed memory.
    for (auto& c : _components) {
        c->_gameObject = nullptr;
        c->_destroyRequested = true;
    }
    --detail::LiveObjectCounter();
    if (IsTemplate()) --detail::LiveTemplateCounter();
}

std::shared_ptr<GameObject> GameObject::CreateTemplate(std::string name) {
    return std::shared_ptr<GameObject>(new GameObject(std::move(name), nullptr));
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return !_destroyRequested;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Read before the flag changes. Under an inactive parent both readings are false, so only the
    // flag changes and the world hears nothing.
    const bool was = ActiveInHierarchy();
    _activeSelf = active;
    if (!_world) return;
    const bool now = ActiveInHierarchy();
    if (was == now) return;
    if (now)
        _world->OnBecameActive(*this);
    else
        _world->OnBecameInactive(*this);
}

Scene* GameObject::GetScene() const { return _scene; }

void GameObject::SetParent(GameObject* parent) {
    if (parent == _parent) return;
    for (GameObject* p = parent; p; p = p->_parent)
        if (p == this) return;  // would make a cycle
    // Detaching erases the shared pointer in the old list, which may be the last one; this copy
    // keeps the object alive through the move.
    auto self = shared_from_this();
    const bool was = _world && ActiveInHierarchy();
    DetachFromParent();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(self);
        // The whole subtree takes the new parent's scene, not just this object.
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->_scene = parent->_scene;
            for (auto& c : o->_children) stack.push_back(c.get());
        }
    } else if (_scene) {
        _scene->_roots.push_back(self);
    }
    if (!_world) return;
    const bool now = ActiveInHierarchy();
    if (was && !now) _world->OnBecameInactive(*this);
    if (!was && now) _world->OnBecameActive(*this);
}

void GameObject::DetachFromParent() {
    auto& siblings = _parent ? _parent->_children : (_scene ? _scene->_roots : _children);
    // With neither parent nor scene there is no sibling list, and the object's own _children
    // stands in as the marker for that.
    if (&siblings == &_children) return;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& o) { return o.get() == this; });
    if (it != siblings.end()) siblings.erase(it);
    _parent = nullptr;
}

int GameObject::SiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : (_scene ? _scene->_roots : _children);
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : (_scene ? _scene->_roots : _children);
    if (&siblings == &_children) return;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& o) { return o.get() == this; });
    if (it == siblings.end()) return;
    auto self = *it;
    siblings.erase(it);
    // The index counts after removal: in A, B, C, D, moving A to 2 gives B, C, A, D, and 9 puts it
    // last.
    const size_t at = std::clamp<size_t>(index < 0 ? 0 : static_cast<size_t>(index), 0, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), self);
}

GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* current = this;
    std::stringstream parts(path);
    std::string part;
    // Each part takes the first live match and never backtracks: with two children named A, "A/B"
    // looks only in the first. An empty path returns the object itself.
    while (std::getline(parts, part, '/')) {
        const GameObject* next = nullptr;
        for (const auto& child : current->_children)
            if (child->_name == part && !child->_destroyRequested) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    if (!_world) return;
    // The back pointer is already set when the world sees the component. Registering comes before
    // activation, which is skipped while the object is inactive.
    _world->Register(c);
    if (ActiveInHierarchy()) _world->Activate(c);
}

}  // namespace engine
