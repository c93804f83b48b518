#pragma once

#include <cstdint>

namespace QF::Auth::BrainCloud {

// A stored state that tells which client version wrote it.
class IRemoteState {
public:
    virtual ~IRemoteState() = default;
    virtual int32_t ClientVersion() const = 0;
};

}  // namespace QF::Auth::BrainCloud
