#pragma once

namespace Dozered::Analytics {

// Whether the player allows tracking, as the device's tracking prompt answered;
// not allowed while the answer is unknown (the player was never asked).
// Android has no such prompt: there it answers yes and the device's "limit ad
// tracking" flag decides.
class TrackingConsent {
public:
    static bool IsTrackingAllowed();
};

}  // namespace Dozered::Analytics
