#pragma once

#include "core/starter/BaseGameComponent.h"

namespace Dozered::Core::Starter {
class StartStarter;
}

namespace Dozered::Meta {

// A component of the meta scene: the scene's starter calls Init on every
// enabled one, then PostInit, in run order (the order they were enabled among equals).
class BaseMetaComponent : public Core::Starter::BaseGameComponent<Core::Starter::StartStarter> {
public:
    void Init(Core::Starter::StartStarter&) override {}
    void PostInit(Core::Starter::StartStarter&) override {}
};

}  // namespace Dozered::Meta
