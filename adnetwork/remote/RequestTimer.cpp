/*
 * Keeps the latest duration for each named operation of a request and logs every one it accepts.
 */
#include "adnetwork/remote/RequestTimer.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote {

using AdCommon::LogType;

void RequestTimer::Record(const std::string& requestName, float duration) {
    if (requestName.empty()) {
        _commonSettings->Log(LogType::Error, "Quillfern.RequestTimer.Record: requestName is null or empty");
        return;
    }
    _commonSettings->LogFormat(LogType::Log, "Quillfern.RequestTimer.Record: requestName = '{0}', duration = {1}",
                               {requestName, duration});
    _durations[requestName] = duration;
}

float RequestTimer::Get(const std::string& requestName) const {
    auto found = _durations.find(requestName);
    // Uses the found entry because operator[] would insert missing names, which a const method
    // cannot do and which Collect would then report.
    return found == _durations.end() ? 0.0f : found->second;
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote
