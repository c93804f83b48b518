#pragma once

#include <string>
#include <vector>

#include "platform/common/StandInInstance.h"

namespace platform::device {

// Opens an address in the system browser or the store app.
class IUrlOpenerPlatform {
public:
    virtual ~IUrlOpenerPlatform() = default;
    virtual void OpenUrl(const std::string& url) = 0;
};

// Stands in for the system's opener on this machine: it keeps the addresses
// asked for, in order, and opens nothing.
class SimulatedUrlOpener final : public IUrlOpenerPlatform {
public:
    void OpenUrl(const std::string& url) override { _opened.push_back(url); }
    const std::vector<std::string>& Opened() const { return _opened; }

private:
    std::vector<std::string> _opened;
};

// The opener the game talks to.
class UrlOpenerPlatform : public StandInInstance<IUrlOpenerPlatform, SimulatedUrlOpener> {};

}  // namespace platform::device
