/*
 * Swaps or ends the owned tween sequence, with Replace building on Reset.
 */
#include "core/view/ViewSequence.h"

#include "engine/tween/Tweens.h"

namespace Dozered::Common {

engine::tween::Sequence& ViewSequence::Replace() {
    Reset();
    _sequence = engine::tween::CreateSequence();
    return *_sequence;
}

void ViewSequence::Reset() {
    // The member is emptied first, so a nested Reset during Complete finds nothing to do.
    const auto sequence = std::move(_sequence);
    _sequence = nullptr;
    if (!sequence || !sequence->IsActive()) return;
    sequence->SetAutoKill(false);
    sequence->Complete(false);
    sequence->Kill();
}

}  // namespace Dozered::Common
