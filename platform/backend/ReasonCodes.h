#pragma once

namespace platform::backend {

// Reason codes of failed back-end answers.
struct ReasonCodes {
    static constexpr int MissingIdentityError = 40206;
    static constexpr int SwitchingProfiles = 40207;
    static constexpr int MissingProfileError = 40208;
    static constexpr int DowngradingToAnonymousError = 40210;
    static constexpr int DuplicateIdentityType = 40211;
    static constexpr int MergeProfiles = 40212;
    static constexpr int SessionExpired = 40303;
    static constexpr int NoSession = 40304;
    static constexpr int TokenDoesNotMatchUser = 40307;
    static constexpr int EntityVersionMismatch = 40344;
    static constexpr int ClientNetworkErrorTimeout = 90001;

    // Codes of the simulated service for failures that have no code above.
    static constexpr int InvalidRequest = 40001;          // missing or malformed parameter
    static constexpr int AppCredentialsRejected = 40301;  // unknown app id or wrong secret
    static constexpr int ClientNotInitialized = 90100;    // a call before Init succeeded
};

// Statuses that accompany the reason codes.
struct StatusCodes {
    static constexpr int Ok = 200;
    static constexpr int BadRequest = 400;
    static constexpr int Forbidden = 403;
    static constexpr int ClientNetworkError = 900;
};

}  // namespace platform::backend
