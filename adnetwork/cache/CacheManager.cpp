/*
 * Keeps at most one preloaded ad per category, interstitial and rewarded, so that a show can be
 * served from saved files. Init starts the cycle: once the IP is known, a request goes out for
 * each category that is due, the answer's icon and its static image or video are saved through the
 * cache state, and the finished item enters the table. TryConsumeCachedItem turns an item back
 * into a response, drops it and starts the refill. The in-progress marks and the table decide
 * whether a category is requested again.
 */
#include "adnetwork/cache/CacheManager.h"

namespace Quillfern::VelloranAdNetwork::Internal::Cache {

using AdCommon::CloseReason;
using AdCommon::LogType;
using Dto::CachedFileType;

const char* ToString(CacheItemCategory category) {
    switch (category) {
        case CacheItemCategory::Interstitial: return "Interstitial";
        case CacheItemCategory::Rewarded: return "Rewarded";
        case CacheItemCategory::Unknown: break;
    }
    return "Unknown";
}

// Init is left to the driver object's start, when the manager is already owned by a shared_ptr, as
// weak_from_this needs. The driver's callback holds it weakly, so the caller must keep the
// returned pointer. Without a driver object Init is not scheduled.
std::shared_ptr<CacheManager> CacheManager::Create(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                                   std::shared_ptr<const AdNetworkSettings> networkSettings,
                                                   engine::Handle<Utils::AdNetworkHelper> helper,
                                                   std::shared_ptr<Remote::IServiceManager> serviceManager,
                                                   std::shared_ptr<Analytics::AnalyticsHandler> analytics,
                                                   std::shared_ptr<CacheStateManager> cacheState,
                                                   std::shared_ptr<Config::AppConfigProvider> configProvider,
                                                   std::shared_ptr<IIpResolver> ipResolver, Clock clock) {
    std::shared_ptr<CacheManager> manager(new CacheManager());
    manager->_commonSettings = std::move(commonSettings);
    manager->_networkSettings = std::move(networkSettings);
    manager->_serviceManager = std::move(serviceManager);
    manager->_analytics = std::move(analytics);
    manager->_cacheState = std::move(cacheState);
    manager->_configProvider = std::move(configProvider);
    manager->_ipResolver = std::move(ipResolver);
    manager->_clock = clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); });
    if (auto* driver = helper.Get())
        driver->ExecuteOnStart([weak = std::weak_ptr<CacheManager>(manager)] {
            if (auto self = weak.lock()) self->Init();
        });
    return manager;
}

CacheManager::~CacheManager() {
    if (_ipHandlerId != 0 && _ipResolver) _ipResolver->RemoveOnIpResolved(_ipHandlerId);
}

// The cleanup is called before the first preload, so it does not run over files saved by this
// session's requests.
void CacheManager::Init() {
    if (!_networkSettings->IsPreloadEnabled()) return;
    _commonSettings->Log(LogType::Log, "Quillfern.CacheManager.Init: preload is enabled, trying to perform it");
    _cacheState->CleanupCacheDirectoryOnStartup();
    TryPerformPreload();
}

// A category is due only if it holds no item, has no request under way and has a default placement
// key in the app configuration. An absent key counts as empty, so leaving one out switches off
// preloading for that category alone; Unknown is never due.
bool CacheManager::ShouldPreloadCacheItem(CacheItemCategory category) {
    if (HasCachedItem(category) || IsPreloadInProgress(category)) return false;
    const auto& config = _configProvider->CurrentConfig();
    if (!config) return false;
    switch (category) {
        case CacheItemCategory::Interstitial: return !config->DefaultInterstitialPlacementKey.value_or("").empty();
        case CacheItemCategory::Rewarded: return !config->DefaultRewardedPlacementKey.value_or("").empty();
        case CacheItemCategory::Unknown: break;
    }
    return false;
}

// Serves Init, the IP handler and the refill after a consumed item. Both categories are tried each
// time, since StartPreload skips one that is not due: when the rewarded item is used up while the
// interstitial one is still held, only a rewarded request goes out.
void CacheManager::TryPerformPreload() {
    if (!_ipResolver || !_ipResolver->IP()) {
        _commonSettings->Log(LogType::Log, "Quillfern.CacheManager.TryPerformPreload: ip is not resolved yet, waiting for it");
        // This method can run again while the IP is missing; the ID check, with 0 meaning "none",
        // keeps it to one registered handler.
        if (_ipResolver && _ipHandlerId == 0)
            _ipHandlerId = _ipResolver->AddOnIpResolved([weak = weak_from_this()](const std::string&) {
                if (auto self = weak.lock()) self->OnIpResolved();
            });
        return;
    }
    StartPreload(CacheItemCategory::Interstitial);
    StartPreload(CacheItemCategory::Rewarded);
}

void CacheManager::OnIpResolved() {
    _commonSettings->Log(LogType::Log, "Quillfern.CacheManager.OnIpResolved: IP is resolved, trying to perform preload");
    // Unregistering and zeroing the ID come before the retry, so that it can register anew if the
    // IP is still missing and the destructor does not remove this handler a second time.
    if (_ipHandlerId != 0) _ipResolver->RemoveOnIpResolved(_ipHandlerId);
    _ipHandlerId = 0;
    TryPerformPreload();
}

void CacheManager::StartPreload(CacheItemCategory category) {
    const bool rewarded = category == CacheItemCategory::Rewarded;
    const char* kind = rewarded ? "rewarded" : "interstitial";
    if (!ShouldPreloadCacheItem(category)) {
        _commonSettings->LogFormat(LogType::Log, "Quillfern.CacheManager.TryPerformPreload: {0} preload is already in progress",
                                   {kind});
        return;
    }
    _commonSettings->LogFormat(LogType::Log, "Quillfern.CacheManager.TryPerformPreload: trying to perform {0} preload",
                               {kind});
    // Marked before the request goes out: the callbacks clear the mark, and if one answered at
    // once while the mark was set afterwards, the category would stay blocked.
    _inProgress.insert(category);
    auto timer = std::make_shared<Remote::RequestTimer>(_commonSettings);
    auto weak = weak_from_this();
    auto onError = [weak, category, timer](CloseReason reason, const AdData& data) {
        if (auto self = weak.lock()) self->OnAdError(category, reason, data, timer);
    };
    auto onReady = [weak, category, timer](std::shared_ptr<const Dto::CompleteAdResponse> response) {
        if (auto self = weak.lock(); self && response) self->OnAdComplete(category, *response, timer);
    };
    Dto::AdRequest request{"", timer};
    if (rewarded) _serviceManager->ProcessRewardedAdRequest(request, onError, onReady);
    else _serviceManager->ProcessInterstitialAdRequest(request, onError, onReady);
}

// Clears the mark so the category may be requested again, but starts no request itself. That waits
// for the next TryPerformPreload, so a failing server is not asked in a tight loop.
void CacheManager::OnAdError(CacheItemCategory category, CloseReason reason, const AdData& data,
                             const Dto::TimerPtr& timer) {
    _commonSettings->LogFormat(LogType::Warning,
                               category == CacheItemCategory::Rewarded
                                   ? "Quillfern.CacheManager.OnRewardedAdError: closeReason = {0}"
                                   : "Quillfern.CacheManager.OnInterstitialAdError: closeReason = {0}",
                               {Analytics::CloseReasonName(reason)});
    _inProgress.erase(category);
    _analytics->SendAdFailedEvent(data.AdType, Analytics::CloseReasonName(reason),
                                  {data.Url, data.Request, data.Response, timer}, Dto::RequestFlags{true, false},
                                  std::make_shared<const Dto::ErrorDto>(Dto::ErrorDto{data.ErrorName, data.ErrorDetails}));
}

// For failures after the server has answered, while files are being saved. Failures of the request
// itself go through OnAdError, which has the request data to report.
void CacheManager::ReportBackgroundFailure(const std::string& adType, CloseReason reason,
                                           const Dto::CompleteAdResponse& response, const Dto::TimerPtr& timer,
                                           const std::shared_ptr<const Dto::ErrorDto>& error) {
    _analytics->SendAdFailedEvent(adType, Analytics::CloseReasonName(reason), {response.RequestUrl, "", "", timer},
                                  Dto::RequestFlags{true, false}, error);
}

// Fills one item from the response, then saves its files in order: icon, static image, else video
// with an optional end card. The item reaches the table only through OnCompleteResponseHandled,
// once its icon and main file are saved; a failed icon ends the work at once. A unit with both an
// image and a video stops at the image if that is saved, and turns to the video only if it is not.
void CacheManager::OnAdComplete(CacheItemCategory category, const Dto::CompleteAdResponse& response,
                                const Dto::TimerPtr& timer) {
    const auto& log = *_commonSettings;
    log.Log(LogType::Log, category == CacheItemCategory::Rewarded
                              ? "Quillfern.CacheManager.OnRewardedAdComplete: completeResponse is received"
                              : "Quillfern.CacheManager.OnInterstitialAdComplete: completeResponse is received");
    auto item = std::make_shared<CacheItem>();
    item->Id = CacheStateManager::NewGuid();
    log.LogFormat(LogType::Log, "Quillfern.CacheManager.HandleCompleteResponse: handle new cache item with ID = {0}",
                  {item->Id});
    const auto& unit = response.AdUnit;
    item->Key = category;
    item->AdType = response.AdType;
    item->AppTitle = unit.Metadata.AppTitle;
    item->AppDescription = unit.Metadata.AppDescription;
    item->RemoteAppIconUrl = response.AppIconUrl;
    item->RedirectUrl = response.RedirectUrl;
    item->CustomCreativeId = response.CustomCreativeId;
    item->ImpressionUrl = response.ImpressionUrl;
    item->ClickUrl = response.ClickUrl;
    item->AdCompanyId = response.AdCompanyId;
    item->AdUnitId = response.AdUnitId;
    item->RequestUrl = response.RequestUrl;
    item->PlacementId = response.PlacementId;
    // Age is counted from the handling of the response, not from the end of a video download, so a
    // slow download uses up part of the item's lifetime.
    item->CachedAt = _clock();

    // The icon first: an ad without it cannot be shown.
    const auto icon = _cacheState->TrySaveSpriteToCache(CachedFileType::Icon, response.AppIconUrl, unit.Metadata.AppIcon);
    if (!icon.Success) {
        ReportBackgroundFailure(response.AdType, CloseReason::Error_BackgroundAppIconError, response, timer, icon.Error);
        OnCompleteResponseError(*item);
        _cacheState->ResetCache(CachedFileType::Icon, response.AppIconUrl);
        log.Log(LogType::Error, "Quillfern.CacheManager.HandleCompleteResponse: failed to cache app icon");
        return;
    }
    item->CachedAppIconUrl = icon.CachedUrl;
    log.LogFormat(LogType::Log, "Quillfern.CacheManager.TryCacheAppIcon: app icon is saved to cache, URL = {0}, ID = {1}",
                  {icon.CachedUrl, item->Id});
    // Recorded only after the file is saved. The image failure branches call ResetCache for the
    // same URL instead, so no record is left for an image that could not be saved.
    _cacheState->RecordToCache(CachedFileType::Icon, response.AppIconUrl, icon.CachedUrl);

    if (unit.StaticAd) {
        const auto saved =
            _cacheState->TrySaveSpriteToCache(CachedFileType::Static, response.StaticAdUrl, unit.StaticAd->Sprite);
        if (saved.Success) {
            item->RemoteStaticUrl = response.StaticAdUrl;
            item->CachedStaticUrl = saved.CachedUrl;
            log.LogFormat(LogType::Log,
                          "Quillfern.CacheManager.TryCacheStaticAd: static ad is saved to cache, remoteStaticUrl = {0}, "
                          "cachedStaticUrl = {1}, ID = {2}",
                          {response.StaticAdUrl, saved.CachedUrl, item->Id});
            OnCompleteResponseHandled(item, timer);
            _cacheState->RecordToCache(CachedFileType::Static, response.StaticAdUrl, saved.CachedUrl);
            log.Log(LogType::Log, "Quillfern.CacheManager.HandleCompleteResponse: static ad is cached");
            return;
        }
        ReportBackgroundFailure(response.AdType, CloseReason::Error_BackgroundStaticSpriteError, response, timer,
                                saved.Error);
        OnCompleteResponseError(*item);
        _cacheState->ResetCache(CachedFileType::Static, response.StaticAdUrl);
    }

    if (unit.VideoAd) {
        auto weak = weak_from_this();
        // The callback may run now or later, so it owns copies of what it needs: response is a
        // reference parameter and could dangle if captured as one, and the shared item stays alive
        // until the answer.
        _cacheState->TrySaveVideoToCache(
            {CachedFileType::Video, unit.VideoAd->VideoUrl, timer},
            [weak, item, timer, response](const Dto::CacheResultDto& result) {
                auto self = weak.lock();
                if (!self) return;
                if (result.Success) {
                    item->CachedVideoUrl = result.CachedUrl;
                    self->_commonSettings->LogFormat(
                        LogType::Log, "Quillfern.CacheManager.TryCacheVideoAd: video ad is saved to cache, URL = {0}, ID = {1}",
                        {result.CachedUrl, item->Id});
                    self->OnCompleteResponseHandled(item, timer);
                } else {
                    self->ReportBackgroundFailure(response.AdType, CloseReason::Error_BackgroundVideoError, response,
                                                  timer, result.Error);
                    self->OnCompleteResponseError(*item);
                }
            });
        // The end card lands on the same item, even when the video answered at once.
        if (!response.EndCardUrl.empty() && unit.EndCard && unit.EndCard->Sprite) {
            // The end card is optional: if it cannot be saved, only its own record is reset. The
            // item stays usable and no failure event is sent.
            const auto card =
                _cacheState->TrySaveSpriteToCache(CachedFileType::EndCard, response.EndCardUrl, unit.EndCard->Sprite);
            if (card.Success) {
                item->RemoteEndCardUrl = response.EndCardUrl;
                item->CachedEndCardUrl = card.CachedUrl;
                log.LogFormat(LogType::Log,
                              "Quillfern.CacheManager.TryCacheEndCard: end card is saved to cache, remoteEndCardUrl = "
                              "{0}, cachedEndCardUrl = {1}, ID = {2}",
                              {response.EndCardUrl, card.CachedUrl, item->Id});
                _cacheState->RecordToCache(CachedFileType::EndCard, response.EndCardUrl, card.CachedUrl);
            } else {
                _cacheState->ResetCache(CachedFileType::EndCard, response.EndCardUrl);
            }
        }
        log.Log(LogType::Log, "Quillfern.CacheManager.HandleCompleteResponse: video ad is cached");
        return;
    }
    // A unit whose static image failed and which has no video also gets this far, but the static
    // branch has already reported it and cleared the mark. Only a unit with neither is handled
    // here.
    if (!unit.StaticAd) {
        log.Log(LogType::Error, "Quillfern.CacheManager.HandleCompleteResponse: adUnit is invalid");
        OnCompleteResponseError(*item);
    }
}

// Moves the category from in progress to held, so it is not requested again until the item is
// removed. The table has one slot per category, and an item already there is replaced. The event
// gives the ad unit ID as its creative ID, and a null timer means no durations.
void CacheManager::OnCompleteResponseHandled(const std::shared_ptr<CacheItem>& item, const Dto::TimerPtr& timer) {
    _commonSettings->LogFormat(LogType::Log, "Quillfern.CacheManager.OnCompleteResponseHandled: cachingKey = {0}, ID = {1}",
                               {ToString(item->Key), item->Id});
    _inProgress.erase(item->Key);
    _items[item->Key] = item;
    _analytics->SendAdCachedEvent(item->AdType, item->AdCompanyId.value_or(""), item->AdUnitId.value_or(""),
                                  item->CustomCreativeId, item->PlacementId,
                                  timer ? timer->Collect() : std::map<std::string, float>{});
}

void CacheManager::OnCompleteResponseError(const CacheItem& item) {
    _commonSettings->LogFormat(LogType::Warning, "Quillfern.CacheManager.OnCompleteResponseError: cachingKey = {0}, ID = {1}",
                               {ToString(item.Key), item.Id});
    _inProgress.erase(item.Key);
}

// True means an item was used and onRequestDone, if given, has already run. False means it was not
// run, so the caller still has no ad. Expired and unreadable items go to HandleConsumedCacheItem
// like used ones, so a refill can follow.
bool CacheManager::TryConsumeCachedItem(CacheItemCategory category, const std::string& placementName,
                                        const Remote::CompleteAdResponseCallback& onRequestDone) {
    const auto& log = *_commonSettings;
    auto found = _items.find(category);
    if (found == _items.end()) {
        log.Log(LogType::Log, "Quillfern.CacheManager.TryConsumeCachedItem: no cache item found");
        return false;
    }
    // The pointer is copied because HandleConsumedCacheItem erases the table entry, which also
    // invalidates the iterator.
    const auto item = found->second;
    // An item exactly TimeToLive old still counts as fresh. Were the limit 60 minutes, one cached
    // at 10:00 would be served at 11:00 and dropped a moment later.
    if (item->CachedAt + TimeToLive < _clock()) {
        log.LogFormat(LogType::Log, "Quillfern.CacheManager.TryConsumeCachedItem: cache item '{0}' is expired, removing it",
                      {item->Id});
        HandleConsumedCacheItem(category);
        return false;
    }
    auto response = TryCreateCompleteAdResponseFromCache(*item, placementName);
    if (!response) {
        log.LogFormat(LogType::Warning,
                      "Quillfern.CacheManager.TryConsumeCachedItem: cache item '{0}' contains invalid data, removing it",
                      {item->Id});
        // Files gone from the folder would be served again from the table:
        // forget them, so the refill downloads them anew.
        if (!item->RemoteAppIconUrl.empty()) _cacheState->ResetCache(CachedFileType::Icon, item->RemoteAppIconUrl);
        if (!item->RemoteStaticUrl.empty()) _cacheState->ResetCache(CachedFileType::Static, item->RemoteStaticUrl);
        if (!item->RemoteEndCardUrl.empty()) _cacheState->ResetCache(CachedFileType::EndCard, item->RemoteEndCardUrl);
        HandleConsumedCacheItem(category);
        return false;
    }
    log.LogFormat(LogType::Log, "Quillfern.CacheManager.TryConsumeCachedItem: cache item '{0}' is valid and will be used",
                  {item->Id});
    if (onRequestDone) onRequestDone(response);
    HandleConsumedCacheItem(category);
    return true;
}

void CacheManager::HandleConsumedCacheItem(CacheItemCategory category) {
    if (!_networkSettings->IsPreloadEnabled()) return;
    _commonSettings->LogFormat(
        LogType::Log, "Quillfern.CacheManager.TryHandleConsumedCacheItem: cache item '{0}' is consumed, trying to perform preload",
        {ToString(category)});
    // The entry has to go before TryPerformPreload runs, as a category that still holds an item is
    // not requested.
    _items.erase(category);
    TryPerformPreload();
}

// Builds the same kind of response as a live request. The icon is required, and so is a static
// image or a video; null tells the caller to discard the item. Sprites are loaded from their files
// here, so a missing one is noticed, while the video is passed on by its cached URL without being
// opened.
std::shared_ptr<const Dto::CompleteAdResponse> CacheManager::TryCreateCompleteAdResponseFromCache(
    const CacheItem& item, const std::string& placement) {
    const auto& log = *_commonSettings;
    auto icon = _cacheState->TryLoadSpriteFromFile(item.CachedAppIconUrl);
    if (!icon) {
        log.LogFormat(LogType::Error,
                      "Quillfern.CacheManager.TryLoadAppIcon: failed to load app icon from cache item '{0}' (URL: '{1}')",
                      {item.Id, item.CachedAppIconUrl});
        return nullptr;
    }
    AdCommon::AdUnit unit;
    unit.Metadata = AdCommon::AppMetadata{item.AppTitle, item.AppDescription, icon};
    if (!item.CachedStaticUrl.empty())
        if (auto sprite = _cacheState->TryLoadSpriteFromFile(item.CachedStaticUrl))
            unit.StaticAd = AdCommon::StaticAdUnit{sprite};
    if (!item.CachedVideoUrl.empty()) unit.VideoAd = AdCommon::VideoAdUnit{item.CachedVideoUrl, nullptr};
    if (!unit.StaticAd && !unit.VideoAd) {
        log.LogFormat(LogType::Error,
                      "Quillfern.CacheManager.TryCreateAdUnitFromCache: failed to create ad unit from cache item '{0}' "
                      "(static URL: '{1}', video URL: '{2}')",
                      {item.Id, item.CachedStaticUrl, item.CachedVideoUrl});
        return nullptr;
    }
    // The end card unit is set even when there is no image, with a null sprite, so whoever reads
    // it must test the sprite and not just the unit.
    unit.EndCard = AdCommon::StaticAdUnit{
        item.CachedEndCardUrl.empty() ? nullptr : _cacheState->TryLoadSpriteFromFile(item.CachedEndCardUrl)};
    auto response = std::make_shared<Dto::CompleteAdResponse>();
    response->AdType = item.AdType;
    // The placement name is that of the show being served now, while PlacementId below stays the
    // one from the preloaded response.
    response->PlacementName = placement;
    response->IsRewardedAd = item.Key == CacheItemCategory::Rewarded;
    response->AdUnit = std::move(unit);
    response->RedirectUrl = item.RedirectUrl;
    response->CustomCreativeId = item.CustomCreativeId;
    response->AppIconUrl = item.RemoteAppIconUrl;
    response->StaticAdUrl = item.RemoteStaticUrl;
    response->EndCardUrl = item.RemoteEndCardUrl;
    response->IsCached = true;
    response->ImpressionUrl = item.ImpressionUrl;
    response->ClickUrl = item.ClickUrl;
    response->AdCompanyId = item.AdCompanyId;
    response->AdUnitId = item.AdUnitId;
    response->RequestUrl = item.RequestUrl;
    response->PlacementId = item.PlacementId;
    return response;
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Cache
