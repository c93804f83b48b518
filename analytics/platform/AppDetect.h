#pragma once

#include <map>
#include <string>
#include <vector>

namespace QF::AppDetect {

struct AppConfig {
    std::string IosUrlScheme;
    std::vector<std::string> AndroidBundleIds;  // the store id first, then quality-assurance ids
};

// The package-check plug-in of the device.
class AppDetectAndroid {
public:
    // False, with the failure logged, when the check itself fails.
    static bool IsPackageInstalled(const std::string& packageName);
};

class AppDetectBridge {
public:
    // True at the first installed package id; the URL scheme serves iOS only.
    static bool IsAppInstalled(const std::string& iosUrlScheme, const std::vector<std::string>& androidBundleIds);
};

// Whether another app of the maker is installed, by app key. Answers are kept
// for the process; `force` asks the device again.
class AppDetect {
public:
    static const std::map<std::string, AppConfig>& Config();
    static const std::vector<std::string>& AvailableAppIds();
    static std::vector<std::string> CollectAvailableAppIds();

    static bool IsAppInstalled(const std::string& appId, bool force);

    static void ResetForTests();
};

}  // namespace QF::AppDetect
