/*
 * Links a component to its object and world: name and transform come from the object, so those
 * calls need an attached component, while enabling also works without one.
 */
#include "engine/core/Component.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

const std::string& Component::Name() const { return _gameObject->Name(); }

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyRequested && _gameObject && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Without a world or an active object only the flag changes, and no activation is due.
    if (!_gameObject || !_gameObject->_world || !_gameObject->ActiveInHierarchy()) return;
    if (enabled)
        _gameObject->_world->Activate(*this);
    else
        _gameObject->_world->Deactivate(*this);
}

std::shared_ptr<Component> Component::Clone() const {
    auto copy = ComponentRegistry::Instance().Copy(*this);
    // Reached when the registry can't copy this type and it has no Clone override.
    if (!copy) throw std::logic_error(std::string("component type can't be copied: ") + typeid(*this).name());
    return copy;
}

}  // namespace engine
