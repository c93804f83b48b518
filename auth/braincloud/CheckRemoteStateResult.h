/*
 * Carries the outcome of a remote state check: a verdict, the cloud entity's version and the state
 * itself. CheckRemoteState fills it, and the verdict tells the caller which of the other two
 * values to expect.
 */
#pragma once

#include <string_view>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "auth/braincloud/IRemoteState.h"

namespace QF::Auth::BrainCloud {

enum class CheckRemoteStateResultType : int32_t {
    // Also covers a cloud without a stored state; the version is then -1 and the state null.
    Success = 0,
    Cancelled = 1,
    NotAuthenticated = 2,
    // The remote copy won the comparison and has been set as the state to replace the local one.
    NeedReplaceState = 3,
    // The cloud version is above the next expected one, yet the comparison chose the local state.
    RemoteStateEntityVersionHigherButLocalStateIsPreferred = 4,
    // The state is null when the cloud object could not be parsed and only its versions were
    // probed.
    RemoteStateClientVersionHigher = 5,
    Fail = 6,
};

// The value's name as log lines and developer texts write it.
inline std::string_view ToString(CheckRemoteStateResultType type) {
    switch (type) {
        case CheckRemoteStateResultType::Success: return "Success";
        case CheckRemoteStateResultType::Cancelled: return "Cancelled";
        case CheckRemoteStateResultType::NotAuthenticated: return "NotAuthenticated";
        case CheckRemoteStateResultType::NeedReplaceState: return "NeedReplaceState";
        case CheckRemoteStateResultType::RemoteStateEntityVersionHigherButLocalStateIsPreferred:
            return "RemoteStateEntityVersionHigherButLocalStateIsPreferred";
        case CheckRemoteStateResultType::RemoteStateClientVersionHigher: return "RemoteStateClientVersionHigher";
        case CheckRemoteStateResultType::Fail: return "Fail";
    }
    // Reached only by a value outside the enumeration, since each member returns above.
    return "Unknown";
}

// What the comparison of the cloud copy with the local state decided.
template <typename T>
    requires std::is_base_of_v<IRemoteState, T>
class CheckRemoteStateResult {
public:
    CheckRemoteStateResult(CheckRemoteStateResultType resultType, int32_t remoteStateEntityVersion,
                           std::shared_ptr<T> remoteState)
        : _resultType(resultType), _remoteStateEntityVersion(remoteStateEntityVersion), _remoteState(std::move(remoteState)) {}

    CheckRemoteStateResultType ResultType() const { return _resultType; }
    // The cloud entity's version, or -1 when it is not known.
    int32_t RemoteStateEntityVersion() const { return _remoteStateEntityVersion; }
    // May be null, even for Success; the pointer shares ownership of the state with its other
    // holders.
    const std::shared_ptr<T>& RemoteState() const { return _remoteState; }

private:
    CheckRemoteStateResultType _resultType;
    int32_t _remoteStateEntityVersion;
    std::shared_ptr<T> _remoteState;
};

}  // namespace QF::Auth::BrainCloud
