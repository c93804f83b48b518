#pragma once

#include <cstdint>
#include <string_view>

#include "auth/braincloud/IRemoteState.h"

namespace QF::Auth::BrainCloud {

enum class StateCompareResult : int32_t { Unspecified = 0, Local = 1, Remote = 2 };

std::string_view ToString(StateCompareResult result);

// Decides whether the local state or the remote one wins; the rule is the game's.
class IStateDataComparator {
public:
    virtual ~IStateDataComparator() = default;
    virtual StateCompareResult Compare(const IRemoteState& remote) = 0;
};

}  // namespace QF::Auth::BrainCloud
