/*
 * Gives a watcher's recorded runtime type as readable text for diagnostics.
 */
#include "foundation/events/Watcher.h"

#include "foundation/util/Demangle.h"

namespace QF::Events {

std::string Watcher::TypeName() const { return _type ? QF::Utils::Demangle(_type->name()) : "null"; }

}  // namespace QF::Events
