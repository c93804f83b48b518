#pragma once

namespace Dozered::Context {

// Hands the level flow what it needs of the live events: whether a won level
// brings cascade items.
class LiveEventPorts {
public:
    static void Install();
};

}  // namespace Dozered::Context
