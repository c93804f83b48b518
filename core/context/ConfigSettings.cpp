/*
 * Fills the settings of one build from its identity and the service settings. The constructor
 * makes a SettingReader, whose methods pick a variant name from the build type or platform, look
 * the setting up under it and fall back to a placeholder. The pipeline switches come first and
 * follow the build type and the content server flag, not the service settings.
 * GetPlatformSpecificValue makes the same platform choice among values given by the caller, but
 * uses the identity that Configs holds.
 */
#include "core/context/ConfigSettings.h"

#include <optional>
#include <string_view>

#include "core/context/Configs.h"

namespace Dozered::Context {
namespace {

// The answer for a platform setting with no variant, distinct from a placeholder, which stands in
// for a variant that isn't configured.
constexpr std::string_view NotAvailable = "N/A";

// The variant of a per-platform setting for the build, none where the setting
// has no value (platforms other than Android and iPhone, other store flavours).
std::optional<std::string_view> PlatformVariant(const engine::RuntimeIdentity& identity) {
    // The returned names are also lookup keys, so they must match the variants used in the service
    // settings. The views refer to string literals and never dangle.
    switch (identity.platform) {
        case engine::RuntimePlatform::Android:
            if (identity.store == engine::StoreFlavour::GooglePlay) return "googleplay";
            if (identity.store == engine::StoreFlavour::Amazon) return "amazon";
            return std::nullopt;
        case engine::RuntimePlatform::IPhonePlayer:
            return "ios";
        default:
            return std::nullopt;
    }
}

// Reads each setting from the service settings, else takes the placeholder
// that the stand-in services accept.
class SettingReader {
public:
    // Holds both arguments by reference, so a reader must not outlive them; the constructor below
    // uses it only as a local.
    SettingReader(const engine::RuntimeIdentity& identity, const ServiceSettings& services)
        : _identity(identity), _services(services), _prod(identity.build == engine::BuildType::Production) {}

    // Looks up under the empty variant, for settings that don't depend on build type or platform.
    std::string One(std::string_view name, std::string_view placeholder) const {
        return _services.Find(name, "").value_or(std::string(placeholder));
    }
    std::string ByBuildType(std::string_view name, std::string_view prodPlaceholder,
                            std::string_view qaPlaceholder) const {
        // Every build type but Production reads the "qa" variant, and the placeholder is chosen by
        // the same flag.
        return _services.Find(name, _prod ? "production" : "qa")
            .value_or(std::string(_prod ? prodPlaceholder : qaPlaceholder));
    }
    std::string ByPlatform(std::string_view name, std::string_view googlePlayPlaceholder,
                           std::string_view amazonPlaceholder, std::string_view iosPlaceholder) const {
        const auto variant = PlatformVariant(_identity);
        // Leaves before the lookup, so the service settings can't supply a value for a desktop
        // build or another Android store.
        if (!variant) return std::string(NotAvailable);
        // The variant can only be one of three here, so what is neither Android store is iOS.
        const std::string_view placeholder = *variant == "googleplay" ? googlePlayPlaceholder
                                             : *variant == "amazon"   ? amazonPlaceholder
                                                                      : iosPlaceholder;
        return _services.Find(name, *variant).value_or(std::string(placeholder));
    }
    std::string IosOrOther(std::string_view name, std::string_view iosPlaceholder,
                           std::string_view otherPlaceholder) const {
        // A two-way choice: Android and desktop share "other", so no platform is left without a
        // variant.
        const bool ios = _identity.platform == engine::RuntimePlatform::IPhonePlayer;
        return _services.Find(name, ios ? "ios" : "other")
            .value_or(std::string(ios ? iosPlaceholder : otherPlaceholder));
    }
    bool IsProd() const { return _prod; }

private:
    const engine::RuntimeIdentity& _identity;
    const ServiceSettings& _services;
    bool _prod;
};

}  // namespace

std::string ConfigSettings::GetPlatformSpecificValue(std::string androidGpValue, std::string amazonValue,
                                                     std::string iosValue) {
    // Asks for the process-wide identity, which builds the settings if this is the first use.
    const auto variant = PlatformVariant(Configs::Identity());
    if (!variant) return std::string(NotAvailable);
    if (*variant == "googleplay") return androidGpValue;
    if (*variant == "amazon") return amazonValue;
    return iosValue;
}

ConfigSettings::ConfigSettings(const engine::RuntimeIdentity& identity, const ServiceSettings& services,
                               bool hasContentServer) {
    const SettingReader read(identity, services);
    const std::string zeroGuid = "00000000-0000-0000-0000-000000000000";

    // The program never runs inside an editor: the built-application values,
    // except that configuration packs and bundles need a content server to
    // come from; without one the built-in ones are used, as in the editor.
    ConfigsMode = hasContentServer ? Context::ConfigsMode::Cdn : Context::ConfigsMode::Embedded;
    // Changes together with ConfigsMode; CdnMode below depends on the build type alone.
    EnableBundles = hasContentServer;
    CdnMode = read.IsProd() ? Context::CdnMode::PROD : Context::CdnMode::DEV;

    GoogleApiPublicKey = read.One("GoogleApiPublicKey", "PLACEHOLDER_GOOGLE_API_PUBLIC_KEY");
    PrivacyPolicyUrl = read.One("PrivacyPolicyUrl", "https://example.com/privacy");
    FacebookPageUrl = read.One("FacebookPageUrl", "https://example.com/hearthmere");
    HelpshiftDomainName = read.One("HelpshiftDomainName", "example.com");
    HelpshiftAppId = SecretText(read.IosOrOther("HelpshiftAppId", "hearthmere_platform_00000000000000000-000000000000001",
                                                "hearthmere_platform_00000000000000000-000000000000000"));
    // No collector unless the service settings name one: the events then stay queued.
    CustomAnalyticsEndpoint = read.ByBuildType("CustomAnalyticsEndpoint", "", "");
    CustomAnalyticsAppId = read.ByBuildType("CustomAnalyticsAppId", "hearthmere_PROD", "hearthmere_QA");
    CustomAnalyticsApiKey = SecretText(read.ByBuildType("CustomAnalyticsApiKey", zeroGuid, zeroGuid));
    // Loopback by default, on a different port for each kind of build, so an unconfigured build
    // points at the local machine.
    IapValidationEndpoint =
        read.ByBuildType("IapValidationEndpoint", "http://127.0.0.1:18082", "http://127.0.0.1:18083");
    ApplovinRewardVideoToken =
        read.ByPlatform("ApplovinRewardVideoToken", "0000000000000000", "0000000000000000", "0000000000000000");
    ApplovinInterstitialToken =
        read.ByPlatform("ApplovinInterstitialToken", "0000000000000000", "0000000000000000", "0000000000000000");
    // No banner unit on any platform.
    ApplovinBannerToken = std::string(NotAvailable);
    BrainCloudAppId = read.ByBuildType("BrainCloudAppId", "00000", "00000");
    BrainCloudSecretKey = SecretText(read.ByBuildType("BrainCloudSecretKey", zeroGuid, zeroGuid));
    AppsflyerDevKey = SecretText(read.ByPlatform("AppsflyerDevKey", "0000000000000000000000",
                                                 "0000000000000000000000", "0000000000000000000000"));
    AppsflyerAppId = read.ByPlatform("AppsflyerAppId", "", "", "000000000");
    YooMoneyShopId = read.ByBuildType("YooMoneyShopId", "000000", "000000");
    // The placeholder's prefix follows the build type, live in production and test otherwise.
    YooMoneyApiKey = SecretText(read.ByBuildType("YooMoneyApiKey", "live_" + std::string(43, '0'),
                                                 "test_" + std::string(43, '0')));
    YooMoneyCallbackUrl = read.One("YooMoneyCallbackUrl", "https://example.com/payment-success");
    TapjoySdkKey = SecretText(read.ByPlatform("TapjoySdkKey", "", "", std::string(60, '0')));
    // The test account exists for QA builds only.
    if (!read.IsProd()) {
        // In production both fields stay unset, even if the service settings hold values for them.
        UniversalUserId = read.One("UniversalUserId", "");
        UniversalPassword = SecretText(read.One("UniversalPassword", ""));
    }
}

}  // namespace Dozered::Context
