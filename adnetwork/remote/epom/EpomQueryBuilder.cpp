/*
 * Collects the device, user and placement values for a native-ad request into query parameters.
 * Create wires the collaborators and schedules Init, which asks for the advertising id; the answer
 * lands in _advertisingId through a callback. CreateQueryParams reads whatever is known at that
 * moment, so a request built before the callback has run goes without the id. A time zone or
 * device id that can't be read is logged and doesn't stop the request.
 */
#include "adnetwork/remote/epom/EpomQueryBuilder.h"

#include "engine/core/Engine.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Epom {

using AdCommon::LogType;

std::shared_ptr<EpomQueryBuilder> EpomQueryBuilder::Create(
    std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings, std::shared_ptr<Utils::HashUtility> hashUtility,
    std::shared_ptr<IIpResolver> ipResolver, std::shared_ptr<User::UserAgentProvider> userAgentProvider,
    std::shared_ptr<User::AdvertisingIdResolver> advertisingIdResolver,
    std::shared_ptr<User::DeviceDetector> deviceDetector, engine::Handle<Utils::AdNetworkHelper> helper,
    std::string applicationIdentifier, DeviceQueries device) {
    // The constructor is private, so make_shared can't reach it. The shared_ptr has to exist
    // before Init runs, because Init calls weak_from_this.
    std::shared_ptr<EpomQueryBuilder> builder(new EpomQueryBuilder());
    builder->_commonSettings = std::move(commonSettings);
    builder->_hashUtility = std::move(hashUtility);
    builder->_ipResolver = std::move(ipResolver);
    builder->_userAgentProvider = std::move(userAgentProvider);
    builder->_advertisingIdResolver = std::move(advertisingIdResolver);
    builder->_deviceDetector = std::move(deviceDetector);
    builder->_applicationIdentifier = std::move(applicationIdentifier);
    // Both queries are filled in when the caller left them empty, which lets the getters below
    // call them without a check.
    if (!device.utcOffsetMinutes)
        device.utcOffsetMinutes = [] { return engine::Engine::Current().Device().UtcOffsetMinutes(); };
    if (!device.uniqueIdentifier)
        device.uniqueIdentifier = [] {
            auto* engine = engine::Engine::TryCurrent();
            return engine ? engine->Device().UniqueIdentifier() : std::string();
        };
    builder->_device = std::move(device);
    // Without a driver Init is not scheduled, and the advertising id stays unset unless someone
    // calls Init directly. The weak pointer keeps a waiting start action from prolonging the
    // builder's life.
    if (auto* driver = helper.Get())
        driver->ExecuteOnStart([weak = std::weak_ptr<EpomQueryBuilder>(builder)] {
            if (auto self = weak.lock()) self->Init();
        });
    return builder;
}

void EpomQueryBuilder::Init() {
    // Detection may answer after the builder is gone; the weak pointer then turns the late answer
    // into a no-op.
    _advertisingIdResolver->DetectAdvertisingId([weak = weak_from_this()](const std::string& id) {
        auto self = weak.lock();
        if (!self) return;
        self->_commonSettings->LogFormat(LogType::Log, "Quillfern.EpomQueryBuilder.OnAdvertisingIdDetected: {0}", {id});
        self->_advertisingId = id;
    });
}

std::optional<int> EpomQueryBuilder::GetTimeZoneOffset() const {
    try {
        // Part hours are lost here: an offset of 330 minutes gives 5, and -210 gives -3.
        return HoursOf(_device.utcOffsetMinutes());
    } catch (const std::exception& e) {
        _commonSettings->LogFormat(LogType::Error,
                                   "Quillfern.EpomQueryBuilder.GetTimeZoneOffset: failed to get time zone offset: {0}",
                                   {std::string(e.what())});
        _commonSettings->LogException(std::current_exception());
        return std::nullopt;
    }
}

// Failure gives an empty text, which is then hashed like any other id, unlike the time zone, which
// becomes a null parameter.
std::string EpomQueryBuilder::GetDeviceUniqueIdentifier() const {
    try {
        return _device.uniqueIdentifier();
    } catch (...) {
        _commonSettings->LogException(std::current_exception());
        return {};
    }
}

// An unknown IP address or time zone stays in the list with a null value instead of being dropped,
// so SendRequest can log which name is missing.
Utils::QueryParams EpomQueryBuilder::CreateQueryParams(const std::string& placementKey) const {
    const std::string deviceId = GetDeviceUniqueIdentifier();
    const std::string advertisingId = _advertisingId.value_or("");
    const auto offset = GetTimeZoneOffset();
    return {
        {"key", placementKey},
        {"clientIp", _ipResolver ? _ipResolver->IP() : std::nullopt},
        {"clientUa", _userAgentProvider->UserAgent()},
        {"tz", offset ? std::optional(std::to_string(*offset)) : std::nullopt},
        {"didsha1", _hashUtility->ComputeSHA1(deviceId)},
        {"didmd5", _hashUtility->ComputeMD5(deviceId)},
        {"dpidsha1", _hashUtility->ComputeSHA1(advertisingId)},
        {"dpidmd5", _hashUtility->ComputeMD5(advertisingId)},
        {"model", _deviceDetector->Model()},
        {"devicetype", _deviceDetector->IsMobilePlatform() ? "1" : "2"},
        {"clientOs", _deviceDetector->OperationSystem()},
        {"apn", _applicationIdentifier},
    };
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Epom
