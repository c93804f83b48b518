#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "content/cdnresources/CdnResourcesIntervalDownloader.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "events/crosspromo/CrossPromoState.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "foundation/events/EventBus.h"
#include "foundation/logging/LogCallbacks.h"
#include "foundation/engine/Result.h"

namespace QF::Scripts::Bundles {
class CdnBundledResourcesProvider;
}

namespace QF::CrossPromoSystem {

// Where the promotions' art comes from: one bundle per promo id holding an
// asset named like the id.
class ICrossPromoResources {
public:
    virtual ~ICrossPromoResources() = default;
    // The bundle is loaded and holds the promo's asset.
    virtual bool HasAsset(const std::string& promoId) = 0;
    virtual bool IsLoading(const std::string& promoId) = 0;
    // The last load of the promo's bundle failed.
    virtual bool HasFailed(const std::string& promoId) = 0;
    // Starts loading the bundle without waiting; a failure is logged.
    virtual void StartLoad(const std::string& promoId) = 0;
    virtual std::shared_ptr<engine::Component> GetAsset(const std::string& promoId) = 0;
    // Drops every bundle it loaded.
    virtual void Reset() = 0;
};

// The art of the content track's bundles through a bundle provider.
class CdnCrossPromoResources final : public ICrossPromoResources {
public:
    explicit CdnCrossPromoResources(std::unique_ptr<Scripts::Bundles::CdnBundledResourcesProvider> provider,
                                    Init::LogExceptionCallback logException);
    ~CdnCrossPromoResources() override;
    bool HasAsset(const std::string& promoId) override;
    bool IsLoading(const std::string& promoId) override;
    bool HasFailed(const std::string& promoId) override;
    void StartLoad(const std::string& promoId) override;
    std::shared_ptr<engine::Component> GetAsset(const std::string& promoId) override;
    void Reset() override;

private:
    void Settle(const std::string& promoId);

    std::unique_ptr<Scripts::Bundles::CdnBundledResourcesProvider> _provider;
    Init::LogExceptionCallback _logException;
    std::map<std::string, engine::Task<Utils::Result<bool>>> _loads;
    std::map<std::string, bool> _failed;
};

// Analytics property values.
using AnalyticsValue = std::variant<std::string, bool>;
using AnalyticsProperties = std::map<std::string, AnalyticsValue>;

struct CrossPromoConstants {
    // The default source's download address, "{0}" being the base address the host gives.
    static constexpr const char* RemoteConfigPathFormat = "{0}/crosspromoconfig.json";
    // The built-in promo list the default source falls back to.
    static constexpr const char* EmbeddedConfigPath = "CrossPromo/crosspromoconfig";
};

// Where the promotion list comes from: the latest list (none before the first)
// and a notice each time it changes.
class ICrossPromoConfigSource {
public:
    virtual ~ICrossPromoConfigSource() = default;
    virtual void Deinit() {}
    std::optional<PromoConfig> LatestConfig;
    Events::EventBus<> OnConfigUpdated;
};

// The promotion list the host feeds in.
class ExternalCrossPromoConfigSource : public ICrossPromoConfigSource {
public:
    void UpdateConfig(std::optional<PromoConfig> config) {
        LatestConfig = std::move(config);
        OnConfigUpdated.Fire();
    }
};

// Everything the rotation asks of its host, filled once.
struct CrossPromoExternalSettings {
    Init::LogCallback LogCallback;
    // The default source's pauses after a success, a failure and while offline.
    Utils::CdnResourcesDownloadSystem::DownloadIntervalSet ConfigDownloadInterval =
        Utils::CdnResourcesDownloadSystem::DownloadIntervalSet::Default();
    // Asked again on every call.
    std::function<bool()> IsFeatureEnabledCallback;
    std::function<void(const std::string& json)> SaveCallback;
    std::function<DateTime()> CurrentTimeGetter;
    // Compared with a promo's MinLevel.
    std::function<int32_t()> GlobalLevelIndexCallback;
    std::function<bool(const std::string& project)> IsAppInstalledCallback;
    std::function<void(const std::string& name, const AnalyticsProperties& properties)> AmplitudeLogEventCallback;
    // The device reaches the internet (opening a promo's link needs it).
    std::function<bool()> IsInternetReachableCallback;
    // Opens a link in the system browser; only http and https links reach it.
    std::function<void(const std::string& url)> OpenUrlCallback;
    // The store the build runs in, matched against a promo's platforms.
    std::function<std::string()> StoreNameGetter;
    std::shared_ptr<ICrossPromoResources> Resources;
    // The base address under which the default source finds its JSON list.
    std::function<std::string()> UrlCallback;
    // Used in place of the default JSON source when given.
    std::shared_ptr<ICrossPromoConfigSource> ConfigSourceOverride;
    int MaxActiveWebRequestsCount = 1;
};

// Reads a promo list from its JSON text; none, logged, for text that is not one.
class ConfigJsonParser {
public:
    static constexpr const char* LogPrefix = "Quillfern.ConfigParser";
    explicit ConfigJsonParser(Init::LogCallback log) : _log(std::move(log)) {}
    std::optional<PromoConfig> ParseConfig(const std::string& text) const;

private:
    Init::LogCallback _log;
};

// The default source: the promo list kept in the state (or the built-in one),
// then downloaded again and again from "{0}/crosspromoconfig.json". A text that
// does not parse is logged and the list in use stays; an accepted one is kept
// in the state, to be saved with it.
class CrossPromoJsonConfigSource final : public ICrossPromoConfigSource {
public:
    static constexpr const char* LogPrefix = "Quillfern.CrossPromoRemoveConfigDownloader";
    static constexpr int MaxProcessingQueueSize = 50;

    CrossPromoJsonConfigSource();
    ~CrossPromoJsonConfigSource() override;
    // The state outlives the source (both belong to the system).
    void Init(const CrossPromoExternalSettings& settings, CrossPromoSystemState& state);
    bool TryLoadConfigFromText(const std::string& text);
    bool TryParseResponse(const Utils::CdnResourcesDownloadSystem::DownloadResult& result);
    void UpdateConfig(std::optional<PromoConfig> config);
    void Deinit() override;
    const std::string& Address() const { return _address; }

private:
    void Log(Utils::Logger::LogType type, const std::string& message) const;
    Init::LogCallback _log;
    std::optional<ConfigJsonParser> _parser;
    std::unique_ptr<Utils::CdnResourcesDownloadSystem::CdnResourcesIntervalDownloader> _downloader;
    CrossPromoSystemState* _state = nullptr;
    std::string _address;
};


// Rotates promotions of the maker's other apps, one at a time: a promotion
// runs for its duration and ends by time, when its app is found installed
// (install promotions), when the player starts it (click promotions), when
// its entry leaves the configuration, or when its art cannot be loaded; an
// install or a click leaves a pending reward. The next one starts after the
// ended one's timeout, taken in configuration order after the last ended one.
// Main thread.
class CrossPromoSystem {
public:
    static constexpr const char* LogPrefix = "Quillfern.";

    // Inert for its whole life when the feature is off at construction.
    explicit CrossPromoSystem(CrossPromoExternalSettings settings);
    ~CrossPromoSystem();
    CrossPromoSystem(const CrossPromoSystem&) = delete;
    CrossPromoSystem& operator=(const CrossPromoSystem&) = delete;

    void Init();
    void Destroy();
    void LoadGlobalState(const std::string& json);
    bool IsFeatureAvailable() const;

    bool HasCurrentPromo() const;
    // Runs the end check first.
    PublicPromoInfo CurrentPromo();
    PublicPromoInfo GetPublicPromoInfo(const std::optional<std::string>& promoId) const;
    void RequestPromoStart();
    // The player starts the current promotion.
    void ApplyPromo();
    bool HasPendingRewards();
    PublicPromoInfo GetPendingRewardPromoInfo();
    void ApplyReward(const std::string& promoId);
    // A promo's reward text read as a T (which nlohmann's from_json reads); the empty T
    // for an empty or unreadable text, none while the feature is unavailable.
    template <class T>
    std::optional<T> TryParsePromoReward(const std::string& json) const {
        if (!IsFeatureAvailable()) return std::nullopt;
        static constexpr const char* Prefix = "CrossPromoRewardManager.TryParseReward: ";
        if (json.empty()) {
            Log(Utils::Logger::LogType::Log, std::string(Prefix) + "Json is empty");
            return T{};
        }
        try {
            T reward{};
            ParseRewardJson(json).get_to(reward);
            Log(Utils::Logger::LogType::Log, std::string(Prefix) + "Json " + json + " Parsed successfully");
            return reward;
        } catch (const std::exception& e) {
            Log(Utils::Logger::LogType::Error, std::string(Prefix) + "Can't parse pending reward json: " + json + "\n" + e.what());
            return T{};
        }
    }
    template <class T>
    std::shared_ptr<T> GetResources(const std::string& promoId) {
        if (!IsFeatureAvailable() || !_settings.Resources || !_settings.Resources->HasAsset(promoId)) return nullptr;
        return std::dynamic_pointer_cast<T>(_settings.Resources->GetAsset(promoId));
    }

    // ---- developer tools
    bool IsFakeAppInstalled(const std::string& appId) const;
    void ForceCountAppAsInstalled(const std::string& appId);
    void RemoveForceInstallationStatus(const std::string& appId);

    // The 1 s tick: the end check.
    void Update();
    const CrossPromoSystemState& State() const { return _state; }
    const PromoConfig& Config() const { return _config; }

private:
    // The reward text as a JSON document, bounded; throws on text that is not one.
    static nlohmann::json ParseRewardJson(const std::string& text);
    void Log(Utils::Logger::LogType type, const std::string& message) const;
    void SaveState();
    void OnConfigChanged();
    void TryEndCurrentPromo(bool clicked);
    void EndCurrentPromo(bool addReward);
    std::shared_ptr<PromoInfo> GetNextPromo();
    void TryStartPromo(const PromoInfo& promo);
    bool CanShowPromo(const PromoInfo& promo);
    bool IsAppInstalled(const std::string& project) const;
    std::shared_ptr<PromoInfo> FindPromo(const std::optional<std::string>& promoId) const;
    const std::vector<std::string>& PendingIds();
    void AddToPendingRewards(const std::string& promoId);
    void ReportSkipped(const PromoInfo& promo);
    void RefreshBundlesDownloads();
    DateTime Now() const;

    bool _enabled = false;
    CrossPromoExternalSettings _settings;
    std::shared_ptr<ICrossPromoConfigSource> _source;
    CrossPromoSystemState _state;
    PromoConfig _config;
    Events::Action<> _onConfigUpdated;
    bool _subscribed = false;
    Utils::AsyncUpdater::IntervalAsyncUpdater _ticker;
};

}  // namespace QF::CrossPromoSystem
