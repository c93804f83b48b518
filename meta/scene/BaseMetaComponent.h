#pragma once

#include "core/starter/BaseGameComponent.h"

namespace Dozered::Meta {

// What the meta scene's components take from the scene's starter (the
// composition defines the starter, over this): none of them reaches into it
// yet; it is the registry's key and what Init and PostInit are handed.
class MetaStarterBase {
public:
    virtual ~MetaStarterBase() = default;
};

// A component of the meta scene: the scene's starter calls Init on every
// enabled one, then PostInit, in run order (the order they were enabled among equals).
class BaseMetaComponent : public Core::Starter::BaseGameComponent<MetaStarterBase> {
public:
    void Init(MetaStarterBase&) override {}
    void PostInit(MetaStarterBase&) override {}
};

}  // namespace Dozered::Meta
