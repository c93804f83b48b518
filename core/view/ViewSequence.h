#pragma once

#include <memory>

#include "engine/tween/Sequence.h"

namespace Dozered::Common {

// The one tween sequence a view owns. Replacing or resetting it first brings a
// running one to its end state without its callbacks, then kills it, so a view
// never leaves its object half-way.
class ViewSequence {
public:
    ViewSequence() = default;
    ViewSequence(const ViewSequence&) {}  // a copied view owns no running sequence
    ViewSequence& operator=(const ViewSequence&) = delete;
    ~ViewSequence() { Reset(); }

    // A new empty sequence, playing, in place of the old one.
    engine::tween::Sequence& Replace();
    void Reset();
    const std::shared_ptr<engine::tween::Sequence>& Get() const { return _sequence; }

private:
    std::shared_ptr<engine::tween::Sequence> _sequence;
};

}  // namespace Dozered::Common
