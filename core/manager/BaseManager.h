#pragma once

#include <string>

#include "values/ManagerScope.h"

namespace Dozered::Core::Manager {

template <class T = void>
class BaseManager;

// A scene-side service of a feature. BaseManager<> is the common base;
// managers derive from BaseManager<TheirOwnClass>.
template <>
class BaseManager<void> {
public:
    virtual ~BaseManager() = default;

    ManagerScope Scope() const { return _scope; }
    // Takes effect for registrations made afterwards.
    void SetScope(ManagerScope scope) { _scope = scope; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Called when the manager leaves the registry.
    virtual void DeInit() {}

private:
    ManagerScope _scope = ManagerScope::Scene;
    std::string _name;
};

template <class T>
class BaseManager : public BaseManager<void> {};

}  // namespace Dozered::Core::Manager
