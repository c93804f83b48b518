#include "analytics/platform/TrackingConsent.h"

#include "platform/device/AdvertisingIdPlatform.h"

namespace Dozered::Analytics {

bool TrackingConsent::IsTrackingAllowed() {
    return platform::device::AdvertisingIdPlatform::Instance().TrackingAuthorizationStatus() ==
           platform::device::TrackingAuthorization::Authorized;
}

}  // namespace Dozered::Analytics
