/*
 * Builds the shared parts of the ad network in one pass and joins them through shared pointers.
 * Create fills the object field by field in a fixed order, since later parts take earlier ones as
 * arguments: the user detector needs the advertising id resolver, which needs the configuration
 * provider, and the analytics handler needs the configuration and both states. The destructor
 * undoes the two ties that reach outside the object, the IP callback and the driver's game object.
 */
#include "adnetwork/AdNetworkBasics.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Quillfern::VelloranAdNetwork {

using AdCommon::LogType;
using namespace Internal;

std::shared_ptr<AdNetworkBasics> AdNetworkBasics::Create(std::shared_ptr<const AdCommon::AdCommonSettings> common,
                                                         std::shared_ptr<const AdNetworkSettings> network,
                                                         Options options) {
    auto basics = std::make_shared<AdNetworkBasics>();
    basics->commonSettings = common;
    basics->networkSettings = network;
    basics->helper = Utils::AdNetworkHelper::Create(common);
    basics->configProvider = std::make_shared<Config::AppConfigProvider>(common, network, std::move(options.configSource));
    basics->persistantStateManager =
        std::make_shared<State::PersistantStateManager>(common, std::move(options.preferences));
    basics->runtimeStateManager = std::make_shared<State::RuntimeStateManager>();
    basics->advertisingIdResolver =
        std::make_shared<User::AdvertisingIdResolver>(common, network, basics->configProvider);
    basics->userDetector = std::make_shared<User::UserDetector>(network, basics->advertisingIdResolver);
    basics->deviceDetector = std::make_shared<User::DeviceDetector>();
    // Copied before productVersion is moved into the user agent provider; the analytics handler
    // needs it further down.
    const std::string gameVersion = options.productVersion;
    basics->userAgentProvider =
        std::make_shared<User::UserAgentProvider>(std::move(options.productName), std::move(options.productVersion));
    // A resolver named by the settings replaces the built-in one, and the country address then
    // goes unused.
    basics->geoResolver = network->CustomGeoResolver();
    if (!basics->geoResolver)
        basics->geoResolver = User::GeoResolver::Create(common, network, basics->helper, options.urls.CountryUrl);
    basics->hashUtility = std::make_shared<Utils::HashUtility>(common);
    basics->logUtility = std::make_shared<Utils::LogUtility>(common);
    basics->amplitudeFilter = std::make_shared<Analytics::AmplitudeFilter>(common, network, basics->geoResolver);
    basics->analyticsWrapper = std::make_shared<Analytics::EmptyAnalyticsWrapper>(
        common, network, basics->helper, basics->userDetector, basics->amplitudeFilter);
    basics->analyticsHandler = std::make_shared<Analytics::AnalyticsHandler>(
        common, network, basics->analyticsWrapper, basics->configProvider, basics->persistantStateManager,
        basics->runtimeStateManager, gameVersion);
    // Only runs with an app configuration count.
    if (basics->configProvider->IsConfigAvailable()) basics->persistantStateManager->AdvanceSessionIndex();
    basics->analyticsTrigger = Analytics::UserIdAnalyticsTrigger::Create(
        common, basics->helper, basics->userDetector, basics->analyticsHandler, basics->configProvider);
    // Built after the trigger: the driver ticks the geo resolver, the trigger, then the IP resolver.
    basics->ipResolver = network->CustomIpResolver();
    if (!basics->ipResolver)
        basics->ipResolver = User::IpResolver::Create(common, network, basics->helper, options.urls.IpEchoUrl,
                                                      std::move(options.environment));
    // The id is kept for the destructor. A custom resolver is shared with the settings and can
    // outlive this object, so its callback has to be taken off by hand.
    if (network->OnIpResolved()) basics->_ipHandlerId = basics->ipResolver->AddOnIpResolved(network->OnIpResolved());
    return basics;
}

AdNetworkBasics::~AdNetworkBasics() {
    // An id of 0 means that no callback was registered.
    if (ipResolver && _ipHandlerId) ipResolver->RemoveOnIpResolved(_ipHandlerId);
    // The driver is destroyed only while both its handle and an engine are still there, so a
    // network let go after the engine skips this step.
    auto* engine = engine::Engine::TryCurrent();
    if (auto* driver = helper.Get(); driver && engine) engine->GetWorld().Destroy(*driver->Object());
}

}  // namespace Quillfern::VelloranAdNetwork
