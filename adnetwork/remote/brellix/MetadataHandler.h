#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adnetwork/AdNetworkSettings.h"
#include "adnetwork/cache/CacheStateManager.h"
#include "adnetwork/enable/RemoteConfigLoader.h"
#include "adnetwork/remote/RequestRecords.h"
#include "adnetwork/remote/ServiceContracts.h"
#include "adnetwork/remote/brellix/OpenRtb.h"
#include "ads/window/AdCommonSettings.h"
#include "ads/window/CloseReason.h"
#include "ads/window/LocalizationManager.h"
#include "engine/net/HttpRequest.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix {

struct AppMetadataConfig {
    std::string AppIcon;
    std::string AppName;
    std::string AppDescription;
    std::string RedirectUrl;
    std::map<std::string, std::string> LocalizedAppTitles;
    std::map<std::string, std::string> LocalizedAppDescriptions;
};

struct AdCreativeConfig {
    std::string CompanyId;
    std::string CreativeId;
    std::string CustomCreativeId;
    std::string AppId;
};

// The advertised apps' metadata document on the ad CDN.
struct AppMetadataConfigHolder {
    std::map<std::string, AppMetadataConfig> Apps;
    std::vector<AdCreativeConfig> Creatives;

    // Throws std::runtime_error on text that is no JSON, is beyond the input
    // bounds or holds a member of the wrong kind; nullopt for a document
    // without "Apps" or without "Creatives".
    static std::optional<AppMetadataConfigHolder> Parse(const std::string& text);
};

struct MetadataRequest {
    Dto::OpenRTB::Response::Bid Bid;
    Dto::TimerPtr RequestTimer;
};

// The title, description, icon and store link of the app an exchange bid
// advertises, from "appMetadata.json" on the ad CDN: downloaded on the first
// lookup, kept for the process, and downloaded again only when a creative is
// missing from it (a failed download keeps the earlier document). Lookups
// that arrive while the document downloads wait for that one download.
// Always held by a shared pointer.
class MetadataHandler : public std::enable_shared_from_this<MetadataHandler> {
public:
    static constexpr const char* FileName = "appMetadata.json";
    using MetadataReady =
        std::function<void(std::optional<Dto::AdNetworkAppMetadata> metadata, AdCommon::CloseReason reason)>;

    MetadataHandler(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                    std::shared_ptr<const AdNetworkSettings> networkSettings,
                    std::shared_ptr<Cache::CachedRequestManager> cachedRequestManager,
                    std::shared_ptr<AdCommon::LocalizationManager> localizationManager,
                    std::shared_ptr<const Enable::CdnConfigurator> cdnConfigurator);

    // Calls back exactly once: the metadata with Unknown, or none and the reason.
    void TryLoadMetadata(MetadataRequest request, MetadataReady onMetadataReady);

    const std::optional<AppMetadataConfigHolder>& Config() const { return _config; }

private:
    struct Lookup;
    void TryGetCreative(const std::shared_ptr<Lookup>& lookup, bool retry);
    using ConfigLoaded = std::function<void(std::optional<AdCommon::CloseReason> failure)>;
    void TryLoadConfig(const Dto::TimerPtr& timer, ConfigLoaded onDone);
    void SendRequestRoutine(const std::string& url, const Dto::TimerPtr& timer);
    std::optional<AdCommon::CloseReason> HandleRequestResult(const engine::HttpRequest& request);
    std::optional<AdCommon::CloseReason> LoadConfig(const std::string& text);
    void TryLoadIcon(const std::shared_ptr<Lookup>& lookup, const AdCreativeConfig& creative,
                     const AppMetadataConfig& app);

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdNetworkSettings> _networkSettings;
    std::shared_ptr<Cache::CachedRequestManager> _cachedRequestManager;
    std::shared_ptr<AdCommon::LocalizationManager> _localizationManager;
    std::shared_ptr<const Enable::CdnConfigurator> _cdnConfigurator;
    std::optional<AppMetadataConfigHolder> _config;
    // The lookups waiting for the running download; none while none runs.
    std::optional<std::vector<std::function<void(std::optional<AdCommon::CloseReason>)>>> _waiting;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix
