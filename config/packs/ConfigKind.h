#pragma once

#include <memory>

#include "config/mapper/TypeRef.h"
#include "config/packs/IConfig.h"

namespace QF::Configs {

// A root configuration type as the loader needs it at run time: its identity,
// how to make an empty object of it, and whether an object is one. The typed
// reads (GetLatest<C>) hand the loader this, so the loader's object operations
// are compiled once for every type, in the few sources that build the loader,
// rather than once per type in every source that reads a configuration.
struct ConfigKind {
    QF::Core::ConfigSerializer::TypeRef Type;
    std::shared_ptr<IConfig> (*Make)() = nullptr;
    // dynamic_cast to the type: true for the type and types derived from it.
    bool (*Holds)(const IConfig& config) = nullptr;

    template <class C>
    static ConfigKind Of() {
        return {QF::Core::ConfigSerializer::TypeRef::Of<C>(), [] { return std::shared_ptr<IConfig>(std::make_shared<C>()); },
                [](const IConfig& config) { return dynamic_cast<const C*>(&config) != nullptr; }};
    }
};

}  // namespace QF::Configs
