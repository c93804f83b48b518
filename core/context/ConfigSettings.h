#pragma once

#include <string>

#include "values/CdnMode.h"
#include "core/context/SecretText.h"
#include "core/context/ServiceSettings.h"
#include "engine/device/RuntimeIdentity.h"

namespace Dozered::Context {

// The per-build settings: switches of the content pipeline, service ids, keys
// and endpoints. One exists per process (Configs::Current). Keys, ids and
// secrets come from the service settings file and are never logged or shown.
class ConfigSettings {
public:
    // The settings of the build the identity describes. Without a content
    // server the configuration packs and bundles are the built-in ones.
    ConfigSettings(const engine::RuntimeIdentity& identity, const ServiceSettings& services,
                   bool hasContentServer = true);

    // prodValue in production builds, else qaValue.
    template <class T>
    static T GetBuildTypeSpecificValue(T prodValue, T qaValue);
    // On Android the value of the build's store flavour, on iPhone the iOS value,
    // elsewhere "N/A".
    static std::string GetPlatformSpecificValue(std::string androidGpValue, std::string amazonValue,
                                                std::string iosValue);

    bool EnableEncryptState = false;
    Context::ConfigsMode ConfigsMode = Context::ConfigsMode::Cdn;
    bool EnableEncryptConfigs = false;
    bool EnableConfigsRuntimeValidate = true;
    bool EnableBundles = true;
    bool HasEmbeddedBundles = true;
    bool EnableLocales = true;
    bool EnableTweenLogs = false;
    Context::CdnMode CdnMode = Context::CdnMode::PROD;
    std::string GoogleApiPublicKey;
    std::string PrivacyPolicyUrl;
    std::string FacebookPageUrl;
    std::string HelpshiftDomainName;
    SecretText HelpshiftAppId;
    std::string CustomAnalyticsEndpoint;
    std::string CustomAnalyticsAppId;
    SecretText CustomAnalyticsApiKey;
    std::string IapValidationEndpoint;
    std::string ApplovinRewardVideoToken;
    std::string ApplovinInterstitialToken;
    std::string ApplovinBannerToken;
    std::string BrainCloudAppId;
    SecretText BrainCloudSecretKey;
    SecretText AppsflyerDevKey;
    std::string AppsflyerAppId;
    std::string YooMoneyShopId;
    SecretText YooMoneyApiKey;
    std::string YooMoneyCallbackUrl;
    SecretText TapjoySdkKey;
    // The back-end's fixed QA test account; empty outside QA builds.
    std::string UniversalUserId;
    SecretText UniversalPassword;
};

}  // namespace Dozered::Context
