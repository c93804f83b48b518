#pragma once

#include <stdexcept>

namespace QF::Analytics {

// The conditions the analytics library reports through the exception hook
// without throwing: a full queue and records given up after their retries.
// Each carries only its message.
class AnalyticsException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#define HM_ANALYTICS_EXCEPTION(Name)                     \
    class Name : public AnalyticsException {             \
    public:                                              \
        using AnalyticsException::AnalyticsException;    \
    }

HM_ANALYTICS_EXCEPTION(QueueOverflowException);
HM_ANALYTICS_EXCEPTION(EventValidationFailedException);
HM_ANALYTICS_EXCEPTION(ClientErrorBadRequestException);
HM_ANALYTICS_EXCEPTION(ClientErrorOtherException);
HM_ANALYTICS_EXCEPTION(InternalServerErrorException);
HM_ANALYTICS_EXCEPTION(ServerErrorBadGatewayException);
HM_ANALYTICS_EXCEPTION(ServerErrorServerUnavailableException);
HM_ANALYTICS_EXCEPTION(ServerErrorGatewayTimeoutException);
HM_ANALYTICS_EXCEPTION(ServerErrorOtherException);
HM_ANALYTICS_EXCEPTION(ConnectionErrorCannotResolveHostException);
HM_ANALYTICS_EXCEPTION(ConnectionErrorCannotConnectException);
HM_ANALYTICS_EXCEPTION(ConnectionErrorSslException);
HM_ANALYTICS_EXCEPTION(ConnectionErrorTimeoutException);
HM_ANALYTICS_EXCEPTION(ConnectionErrorNoDataException);
HM_ANALYTICS_EXCEPTION(ConnectionErrorOtherException);

#undef HM_ANALYTICS_EXCEPTION

}  // namespace QF::Analytics
