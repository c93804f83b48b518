#pragma once

namespace Dozered::Analytics {

// Whether the player allows tracking, as the device's tracking prompt answered;
// not allowed while the answer is unknown (the player was never asked).
class TrackingConsent {
public:
    static bool IsTrackingAllowed();
};

}  // namespace Dozered::Analytics
