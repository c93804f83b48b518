#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/common/StandInInstance.h"

namespace platform::device {

// The maker's package-check plug-in: whether an app with the package id is installed.
class IInstalledAppsPlatform {
public:
    virtual ~IInstalledAppsPlatform() = default;
    // May throw std::runtime_error when the plug-in fails.
    virtual bool IsPackageInstalled(const std::string& packageName) = 0;
};

// Stands in for the device on this machine: the packages it holds are scripted.
class SimulatedInstalledAppsPlatform final : public IInstalledAppsPlatform {
public:
    struct Script {
        std::set<std::string> installed;
        std::string failure;  // thrown by every query when not empty
    };

    Script script;

    int Queries() const { return _queries; }
    bool IsPackageInstalled(const std::string& packageName) override;

private:
    int _queries = 0;
};

// The service the game talks to.
class InstalledAppsPlatform : public StandInInstance<IInstalledAppsPlatform, SimulatedInstalledAppsPlatform> {};

}  // namespace platform::device
