#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/abtests/IpCountryDetector.h"
#include "config/abtests/StoreCountryDetector.h"
#include "core/state/BaseStateController.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "foundation/events/EventBus.h"

namespace Dozered::Core::Controller {

// Where the country code came from; a lower value ranks higher.
enum class UserCountrySource : int32_t { ManualOverride = 0, FromStoreInfo = 1, FromWebInfo = 2, None = 3 };

}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller::State {

class GeoInformationControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.GeoInformationControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    std::optional<std::string> UserCountryCode;
    UserCountrySource CountrySource = UserCountrySource::None;
};

// The source is written as its number.
void to_json(nlohmann::ordered_json& json, const GeoInformationControllerState& state);
void from_json(const nlohmann::ordered_json& json, GeoInformationControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "geo". The player's country code and its source: learned from the
// geo-IP service and the store account after every load, a debug override
// outranking both, kept in the device-local save.
class GeoInformationController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState,
                                              Core::Controller::State::GeoInformationControllerState> {
public:
    explicit GeoInformationController(Core::State::GameState& owner);
    ~GeoInformationController() override;

    // Fired whenever the code takes another value, and after loading a known one.
    QF::Events::EventBus<> OnUserCountryCodeChanged;

    void PostLoad() override;
    void Reset() override;

    std::string UserCountryCode() const { return _localState->UserCountryCode.value_or(std::string()); }
    void SetUserCountryCode(const std::string& code);
    UserCountrySource Source() const { return _localState->CountrySource; }
    bool HasUserCode() const { return !UserCountryCode().empty(); }

    void TrySetCountryCode(const std::string& code, UserCountrySource source);
    void ClearCountryCode();
    void RequestUserCountryCodeFromExternalSources();
    void CancelAllRequests();
    bool IsUserCountryInCurrentLimitations(std::string_view countryList) const;
    // Whether a lookup still runs.
    bool IsLookingUp() const {
        return (_ipLookup.IsValid() && !_ipLookup.IsCompleted()) || (_storeLookup.IsValid() && !_storeLookup.IsCompleted());
    }

private:
    engine::Task<> LookUp(bool fromStore, engine::CancellationToken cancellation);

    IpCountryDetector _ipDetector;
    StoreCountryDetector _storeDetector;
    std::unique_ptr<engine::CancellationTokenSource> _cancellation;
    // After the detectors: a running lookup ends before the detector it uses.
    engine::Task<> _ipLookup;
    engine::Task<> _storeLookup;
};

}  // namespace Dozered::Core::Controller
