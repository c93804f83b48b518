#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Dozered::Common::Archeology {

// The moment the player first sees an event: it starts one when none runs, and
// once all of its art is held, starts its countdown and shows the start window.
class ArcheologyCommonFlows {
public:
    static engine::Task<> RunEventStartFlow(engine::CancellationToken cancellation = {});
};

}  // namespace Dozered::Common::Archeology
