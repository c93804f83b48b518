#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/files/IDeviceStorage.h"

namespace QF::Web {

// The service base addresses of one mode, and the modes one may switch to from it.
struct ApiSetup {
    std::vector<std::pair<std::string, std::string>> ServicesBase;  // service name -> base address
    std::set<std::string> AvailableModes;
};

// A switchable table of service base addresses. The chosen mode is kept in the
// device storage under "api_mode", read only when the initial mode allows a switch.
class ApiSettings {
public:
    static constexpr const char* ApiModeKey = "api_mode";

    ApiSettings(std::shared_ptr<Storage::IDeviceStorage> storage, std::string initialMode,
                std::map<std::string, ApiSetup> setups);

    const std::string& CurrentMode() const { return _currentMode; }
    // Allowed only to a mode the current mode lists; otherwise nothing changes.
    void SetCurrentMode(const std::string& mode);
    const std::set<std::string>& AvailableModes() const;
    // "" for an unknown service.
    std::string GetBaseUrl(const std::string& service) const;

private:
    void LoadMode();
    const ApiSetup* SetupOf(const std::string& mode) const;

    std::shared_ptr<Storage::IDeviceStorage> _storage;
    std::string _initialMode;
    std::map<std::string, ApiSetup> _setups;
    std::string _currentMode;
};

}  // namespace QF::Web
