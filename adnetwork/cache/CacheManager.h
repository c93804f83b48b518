#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "adnetwork/AdData.h"
#include "adnetwork/AdNetworkSettings.h"
#include "adnetwork/analytics/AnalyticsHandler.h"
#include "adnetwork/cache/CacheStateManager.h"
#include "adnetwork/config/AppConfigProvider.h"
#include "adnetwork/remote/ServiceContracts.h"
#include "adnetwork/user/IIpResolver.h"
#include "adnetwork/utils/AdNetworkHelper.h"
#include "engine/core/Handle.h"

namespace Quillfern::VelloranAdNetwork::Internal::Cache {

enum class CacheItemCategory : int32_t { Unknown = 0, Interstitial = 1, Rewarded = 2 };
const char* ToString(CacheItemCategory category);

// One preloaded ad and where its files lie.
struct CacheItem {
    CacheItemCategory Key = CacheItemCategory::Unknown;
    std::string Id;
    std::string AdType;
    std::string AppTitle;
    std::string AppDescription;
    std::string RemoteAppIconUrl;
    std::string CachedAppIconUrl;
    std::optional<std::string> RedirectUrl;
    std::string CustomCreativeId;
    std::string RemoteStaticUrl;
    std::string CachedStaticUrl;
    std::string CachedVideoUrl;
    std::string RemoteEndCardUrl;
    std::string CachedEndCardUrl;
    std::chrono::system_clock::time_point CachedAt;
    std::string ImpressionUrl;
    std::string ClickUrl;
    std::optional<std::string> AdCompanyId;
    std::optional<std::string> AdUnitId;
    std::string RequestUrl;
    std::string PlacementId;
};

// Keeps at most one ready in-house ad per category, fetched in the background
// once the public IP is known and held with its files in the cache folder, so
// a show starts without a round trip. Every consumption or drop refills.
class CacheManager : public std::enable_shared_from_this<CacheManager> {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr std::chrono::hours TimeToLive{1};

    // Starts (clears the folder, preloads) when the driver object starts.
    static std::shared_ptr<CacheManager> Create(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                                std::shared_ptr<const AdNetworkSettings> networkSettings,
                                                engine::Handle<Utils::AdNetworkHelper> helper,
                                                std::shared_ptr<Remote::IServiceManager> serviceManager,
                                                std::shared_ptr<Analytics::AnalyticsHandler> analytics,
                                                std::shared_ptr<CacheStateManager> cacheState,
                                                std::shared_ptr<Config::AppConfigProvider> configProvider,
                                                std::shared_ptr<IIpResolver> ipResolver, Clock clock = {});
    ~CacheManager();

    void Init();
    bool HasCachedItem(CacheItemCategory category) const { return _items.count(category) > 0; }
    bool IsPreloadInProgress(CacheItemCategory category) const { return _inProgress.count(category) > 0; }
    // Hands the stored item, rebuilt from its files, to `onRequestDone` before
    // answering true; false (and the caller asks live) otherwise.
    bool TryConsumeCachedItem(CacheItemCategory category, const std::string& placementName,
                              const Remote::CompleteAdResponseCallback& onRequestDone);
    void TryPerformPreload();

private:
    CacheManager() = default;
    bool ShouldPreloadCacheItem(CacheItemCategory category);
    void StartPreload(CacheItemCategory category);
    void OnIpResolved();
    void OnAdError(CacheItemCategory category, AdCommon::CloseReason reason, const AdData& data,
                   const Dto::TimerPtr& timer);
    void OnAdComplete(CacheItemCategory category, const Dto::CompleteAdResponse& response, const Dto::TimerPtr& timer);
    void ReportBackgroundFailure(const std::string& adType, AdCommon::CloseReason reason,
                                 const Dto::CompleteAdResponse& response, const Dto::TimerPtr& timer,
                                 const std::shared_ptr<const Dto::ErrorDto>& error);
    void OnCompleteResponseHandled(const std::shared_ptr<CacheItem>& item, const Dto::TimerPtr& timer);
    void OnCompleteResponseError(const CacheItem& item);
    void HandleConsumedCacheItem(CacheItemCategory category);
    std::shared_ptr<const Dto::CompleteAdResponse> TryCreateCompleteAdResponseFromCache(const CacheItem& item,
                                                                                         const std::string& placement);

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdNetworkSettings> _networkSettings;
    std::shared_ptr<Remote::IServiceManager> _serviceManager;
    std::shared_ptr<Analytics::AnalyticsHandler> _analytics;
    std::shared_ptr<CacheStateManager> _cacheState;
    std::shared_ptr<Config::AppConfigProvider> _configProvider;
    std::shared_ptr<IIpResolver> _ipResolver;
    Clock _clock;
    std::set<CacheItemCategory> _inProgress;
    std::map<CacheItemCategory, std::shared_ptr<CacheItem>> _items;
    int _ipHandlerId = 0;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Cache
