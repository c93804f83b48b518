/*
 * Selects one setup from a table by mode name and answers address queries from it. LoadMode
 * settles the mode at construction and again after each accepted switch, which reaches it through
 * the device storage. An unknown mode yields a null setup, which the public methods turn into an
 * empty result or no change.
 */
#include "foundation/web/ApiSettings.h"

#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "foundation/util/CompositeFormat.h"

namespace QF::Web {

ApiSettings::ApiSettings(std::shared_ptr<Storage::IDeviceStorage> storage, std::string initialMode,
                         std::map<std::string, ApiSetup> setups)
    : _storage(std::move(storage)), _initialMode(std::move(initialMode)), _setups(std::move(setups)) {
    LoadMode();
}

// The pointer leads into _setups, which is not modified after construction, so it stays valid as
// long as the object.
const ApiSetup* ApiSettings::SetupOf(const std::string& mode) const {
    const auto it = _setups.find(mode);
    return it == _setups.end() ? nullptr : &it->second;
}

void ApiSettings::LoadMode() {
    // The fallback for each early return below: no switch allowed, no storage, or a stored name
    // without a setup.
    _currentMode = _initialMode;
    const ApiSetup* initial = SetupOf(_initialMode);
    if (!initial || initial->AvailableModes.empty() || !_storage) return;
    const std::string stored = _storage->GetString(ApiModeKey);
    const ApiSetup* setup = SetupOf(stored);
    if (!setup) return;
    _currentMode = stored;
    std::string message = QF::Utils::Format("New Api Mode is '{0}'", stored);
    for (const auto& [service, address] : setup->ServicesBase)
        message += "\n" + QF::Utils::Format("'{0}' => '{1}'", service, address);
    Utils::Logger::Log::Trace(Utils::Logger::LogTag::Web, message);
}

void ApiSettings::SetCurrentMode(const std::string& mode) {
    const ApiSetup* current = SetupOf(_currentMode);
    if (!current || !current->AvailableModes.contains(mode)) return;
    // Must come before LoadMode, which reads the mode back from storage.
    if (_storage) _storage->SetString(ApiModeKey, mode);
    LoadMode();
}

const std::set<std::string>& ApiSettings::AvailableModes() const {
    // Static, so the returned reference outlives the call.
    static const std::set<std::string> None;
    const ApiSetup* current = SetupOf(_currentMode);
    return current ? current->AvailableModes : None;
}

std::string ApiSettings::GetBaseUrl(const std::string& service) const {
    const ApiSetup* current = SetupOf(_currentMode);
    if (!current) return {};
    for (const auto& [name, address] : current->ServicesBase)
        if (name == service) return address;
    return {};
}

}  // namespace QF::Web
