/*
 * Answers package checks from a scripted set, counting every query, including those that throw the
 * scripted failure.
 */
#include "platform/device/InstalledAppsPlatform.h"

#include <stdexcept>

namespace platform::device {

bool SimulatedInstalledAppsPlatform::IsPackageInstalled(const std::string& packageName) {
    ++_queries;
    if (!script.failure.empty()) throw std::runtime_error(script.failure);
    return script.installed.count(packageName) > 0;
}

}  // namespace platform::device
