#pragma once

#include <string>

#include "auth/braincloud/IStateDataComparator.h"
#include "foundation/util/WrapperException.h"

namespace Dozered::Account::Cloud {

// The game's rule for which copy of the game state wins: a copy changed outside
// the game always wins; otherwise more finished levels (linear plus every
// prestige level) win, then more money spent; a tie keeps the local copy. The
// local side is the running game state.
class StateDataComparator final : public QF::Auth::BrainCloud::IStateDataComparator {
public:
    // Made only to be logged.
    class StateDataComparisonException : public QF::Utils::Exceptions::WrapperException {
    public:
        using WrapperException::WrapperException;
    };

    QF::Auth::BrainCloud::StateCompareResult Compare(const QF::Auth::BrainCloud::IRemoteState& remoteState) override;
};

}  // namespace Dozered::Account::Cloud
