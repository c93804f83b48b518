#include "analytics/platform/TrackingConsent.h"

#include "foundation/util/PlatformDetector.h"
#include "platform/device/AdvertisingIdPlatform.h"

namespace Dozered::Analytics {

bool TrackingConsent::IsTrackingAllowed() {
    // Android asks no tracking question: there the device's own "limit ad
    // tracking" flag, which its resolver reads, is the whole answer.
    if (QF::Utils::PlatformDetector::GetPlatform() == engine::RuntimePlatform::Android) return true;
    return platform::device::AdvertisingIdPlatform::Instance().TrackingAuthorizationStatus() ==
           platform::device::TrackingAuthorization::Authorized;
}

}  // namespace Dozered::Analytics
