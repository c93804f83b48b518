#pragma once

namespace QF::Utils {

// Marker of a loaded JSON document (the game state, the back-end's remote state records).
class IJsonPayload {
public:
    virtual ~IJsonPayload() = default;
};

}  // namespace QF::Utils
