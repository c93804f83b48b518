#pragma once

#include <string>

namespace QF::Utils {

// The store the build is made for; here the store flavour the simulated
// device runs with ("amazon" by default).
class StoreDetector {
public:
    static constexpr const char* MsStoreName = "msstore";
    static constexpr const char* UdpStoreName = "udp";
    static constexpr const char* AppleStoreName = "ios";
    static constexpr const char* GoogleStoreName = "google";
    static constexpr const char* AmazonStoreName = "amazon";
    static constexpr const char* SteamStoreName = "steam";
    static constexpr const char* AgRuStoreName = "agru";

    static std::string CurrentStore();
    // The Android store of the build: "amazon" for the Amazon flavour, else "google".
    static std::string CurrentAndroidStore();
};

}  // namespace QF::Utils
