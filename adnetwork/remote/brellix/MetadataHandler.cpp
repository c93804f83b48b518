/*
 * Finds the app behind a bid by its company and creative ids in a downloaded JSON document, then
 * loads the app's icon and hands both back. TryLoadMetadata opens a Lookup, a shared record that
 * travels through the callbacks, and TryGetCreative searches the document held in _config. When
 * the document or the creative is missing, TryLoadConfig downloads the document and the search
 * runs a second and last time. Lookups that need a download while one is running queue in _waiting
 * and share its outcome. A found app goes on to TryLoadIcon, which ends the lookup.
 */
#include "adnetwork/remote/brellix/MetadataHandler.h"

#include <stdexcept>

#include "adnetwork/utils/LenientJson.h"
#include "adnetwork/utils/LogUtility.h"
#include "adnetwork/utils/SpriteUtils.h"
#include "adnetwork/utils/WebRequestFactory.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/InputLimits.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix {

using AdCommon::CloseReason;
using AdCommon::LogType;
using engine::InputLimits;
using Utils::WebRequestExtensions;
namespace Lenient = Utils::LenientJson;
using Json = nlohmann::json;

namespace {

constexpr const char* MetadataPrefix = "Quillfern.MetadataHandler.";

// Reads an object of texts, such as titles by language. Null gives an empty map, and a member
// without a text is kept with an empty one. The size is checked before the loop, so an oversized
// object is refused before anything is copied.
std::map<std::string, std::string> TextMap(const Json& value, const std::string& name) {
    std::map<std::string, std::string> texts;
    if (value.is_null()) return texts;
    if (!value.is_object()) Lenient::Fail(name, "an object");
    if (value.size() > InputLimits::MaxAppMetadataEntries)
        throw std::runtime_error("the object '" + name + "' holds too many entries");
    for (auto it = value.begin(); it != value.end(); ++it) texts[it.key()] = Lenient::Text(it.value(), name).value_or("");
    return texts;
}

// Reads one entry of the apps object. Members with other names are skipped, and one that is absent
// leaves its field empty, so a partly filled entry is still accepted.
AppMetadataConfig ReadApp(const Json& value) {
    AppMetadataConfig app;
    for (const auto& [key, member] : Lenient::Members(value, "Apps")) {
        if (key == "appicon") app.AppIcon = Lenient::Text(*member, key).value_or("");
        else if (key == "appname") app.AppName = Lenient::Text(*member, key).value_or("");
        else if (key == "appdescription") app.AppDescription = Lenient::Text(*member, key).value_or("");
        else if (key == "redirecturl") app.RedirectUrl = Lenient::Text(*member, key).value_or("");
        else if (key == "localizedapptitles") app.LocalizedAppTitles = TextMap(*member, key);
        else if (key == "localizedappdescriptions") app.LocalizedAppDescriptions = TextMap(*member, key);
    }
    return app;
}

// Reads one element of the creatives list, with the same tolerance as ReadApp. AppId is the key by
// which TryGetCreative later finds the app.
AdCreativeConfig ReadCreative(const Json& value) {
    AdCreativeConfig creative;
    for (const auto& [key, member] : Lenient::Members(value, "Creatives")) {
        if (key == "companyid") creative.CompanyId = Lenient::Text(*member, key).value_or("");
        else if (key == "creativeid") creative.CreativeId = Lenient::Text(*member, key).value_or("");
        else if (key == "customcreativeid") creative.CustomCreativeId = Lenient::Text(*member, key).value_or("");
        else if (key == "appid") creative.AppId = Lenient::Text(*member, key).value_or("");
    }
    return creative;
}

}  // namespace

std::optional<AppMetadataConfigHolder> AppMetadataConfigHolder::Parse(const std::string& text) {
    std::string error;
    engine::JsonReadLimits limits;
    limits.maxBytes = InputLimits::MaxAppMetadataBytes;
    // The byte limit is handed to the parser, and a refusal comes back as a message in error,
    // which the next line turns into the exception that LoadConfig catches.
    auto document = engine::BoundedJson<Json>::TryParse(text, error, false, limits);
    if (!document) throw std::runtime_error(error);
    if (document->is_null()) return std::nullopt;
    // The optionals tell an absent member from an empty one: an empty apps object beside an empty
    // creatives list is a valid document, while a document without apps, or with null for it,
    // yields nullopt at the end.
    std::optional<std::map<std::string, AppMetadataConfig>> apps;
    std::optional<std::vector<AdCreativeConfig>> creatives;
    for (const auto& [key, member] : Lenient::Members(*document, "document")) {
        if (key == "apps" && !member->is_null()) {
            if (!member->is_object()) Lenient::Fail(key, "an object");
            if (member->size() > InputLimits::MaxAppMetadataEntries)
                throw std::runtime_error("the document lists more than " +
                                         std::to_string(InputLimits::MaxAppMetadataEntries) + " apps");
            apps.emplace();
            // App ids are stored exactly as written, so a creative's AppId must match its key in
            // letter case too.
            for (auto it = member->begin(); it != member->end(); ++it) (*apps)[it.key()] = ReadApp(it.value());
        } else if (key == "creatives") {
            creatives = Lenient::List<AdCreativeConfig>(*member, key, InputLimits::MaxAppMetadataEntries, ReadCreative);
        }
    }
    if (!apps || !creatives) return std::nullopt;
    return AppMetadataConfigHolder{std::move(*apps), std::move(*creatives)};
}

// The state of one TryLoadMetadata call. Each pending callback holds it by shared pointer, so it
// lives until the last of them is gone, and each outcome goes through Finish.
struct MetadataHandler::Lookup {
    MetadataRequest Request;
    MetadataReady OnReady;
    std::string CompanyId;
    std::string CreativeId;
    bool Done = false;

    void Finish(std::optional<Dto::AdNetworkAppMetadata> metadata, CloseReason reason) {
        if (Done) return;
        // Set before the callback runs, so that a Finish reached from inside the callback, or
        // after it, does nothing.
        Done = true;
        if (OnReady) OnReady(std::move(metadata), reason);
    }
};

MetadataHandler::MetadataHandler(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                 std::shared_ptr<const AdNetworkSettings> networkSettings,
                                 std::shared_ptr<Cache::CachedRequestManager> cachedRequestManager,
                                 std::shared_ptr<AdCommon::LocalizationManager> localizationManager,
                                 std::shared_ptr<const Enable::CdnConfigurator> cdnConfigurator)
    : _commonSettings(std::move(commonSettings)),
      _networkSettings(std::move(networkSettings)),
      _cachedRequestManager(std::move(cachedRequestManager)),
      _localizationManager(std::move(localizationManager)),
      _cdnConfigurator(std::move(cdnConfigurator)) {}

void MetadataHandler::TryLoadMetadata(MetadataRequest request, MetadataReady onMetadataReady) {
    auto lookup = std::make_shared<Lookup>();
    // Both ids are copied out before the request is moved into the lookup below; in the other
    // order they would be read from a moved-from bid. An id the bid lacks is searched for as an
    // empty text.
    lookup->CompanyId = request.Bid.cid.value_or("");
    lookup->CreativeId = request.Bid.adid.value_or("");
    lookup->Request = std::move(request);
    lookup->OnReady = std::move(onMetadataReady);
    _commonSettings->LogFormat(LogType::Log, std::string(MetadataPrefix) + "TryLoadMetadata: companyId = '{0}', creativeId = '{1}'",
                               {lookup->CompanyId, lookup->CreativeId});
    TryGetCreative(lookup, true);
}

// One pass over the document; retry says whether this pass may still start a download. With no
// document, the first pass downloads and the second searches with retry false, so a creative
// missing from that fresh document fails at once. With an older document that lacks the creative,
// the first pass downloads the latest version and the second decides. A lookup thus asks for at
// most one download.
void MetadataHandler::TryGetCreative(const std::shared_ptr<Lookup>& lookup, bool retry) {
    const auto& log = *_commonSettings;
    const std::string head = std::string(MetadataPrefix) + "TryGetCreative: ";
    // Holding self keeps the handler alive until the download answers. A failed download ends the
    // lookup with its reason, without another search.
    auto reloadThen = [self = shared_from_this(), lookup](std::optional<CloseReason> failure) {
        if (failure) return lookup->Finish(std::nullopt, *failure);
        self->TryGetCreative(lookup, false);
    };
    if (!_config) {
        log.Log(LogType::Log, head + "config not found, try download before retry");
        if (!retry) return lookup->Finish(std::nullopt, CloseReason::Error_InvalidMetadata);
        return TryLoadConfig(lookup->Request.RequestTimer, reloadThen);
    }
    const AdCreativeConfig* found = nullptr;
    // Both ids must match, and the first match wins if the list repeats a pair.
    for (const auto& creative : _config->Creatives)
        if (creative.CompanyId == lookup->CompanyId && creative.CreativeId == lookup->CreativeId) {
            found = &creative;
            break;
        }
    log.LogFormat(LogType::Log, head + "companyId = '{0}', creativeId = '{1}', is found = {2}",
                  {lookup->CompanyId, lookup->CreativeId, found != nullptr});
    if (found) {
        const auto app = _config->Apps.find(found->AppId);
        // A creative whose app is absent ends the lookup here, even when a retry is still allowed:
        // only a missing document or creative leads to a download.
        if (app == _config->Apps.end()) return lookup->Finish(std::nullopt, CloseReason::Error_NoMetadataAppFound);
        // Copies: a later download may replace the document while the icon loads.
        return TryLoadIcon(lookup, *found, app->second);
    }
    if (retry) {
        log.LogFormat(LogType::Log,
                      head + "companyId = '{0}', creativeId = '{1}', creative is not found, try download latest version "
                             "of config",
                      {lookup->CompanyId, lookup->CreativeId});
        return TryLoadConfig(lookup->Request.RequestTimer, reloadThen);
    }
    log.LogFormat(LogType::Warning, head + "companyId = '{0}', creativeId = '{1}', creative still not found",
                  {lookup->CompanyId, lookup->CreativeId});
    lookup->Finish(std::nullopt, CloseReason::Error_NoMetadataCreativeFound);
}

void MetadataHandler::TryLoadConfig(const Dto::TimerPtr& timer, ConfigLoaded onDone) {
    _commonSettings->Log(LogType::Log, std::string(MetadataPrefix) + "TryLoadConfig: started");
    // An engaged _waiting means that a download is running. A caller that joins it only adds its
    // callback; the request keeps the timer of the caller that started it.
    if (_waiting) {
        _waiting->push_back(std::move(onDone));
        return;
    }
    // The list must be filled before the request is sent: a request that cannot be created or sent
    // calls finish before SendRequestRoutine returns, and finish takes the callbacks from this
    // list.
    _waiting.emplace();
    _waiting->push_back(std::move(onDone));
    SendRequestRoutine(_cdnConfigurator->BaseUrl() + "/" + FileName, timer);
}

void MetadataHandler::SendRequestRoutine(const std::string& url, const Dto::TimerPtr& timer) {
    const auto& log = *_commonSettings;
    log.LogFormat(LogType::Log, std::string(MetadataPrefix) + "SendRequestRoutine: started, url = '{0}'", {url});
    auto finish = [self = shared_from_this(), url](std::optional<CloseReason> failure) {
        self->_commonSettings->LogFormat(LogType::Log, std::string(MetadataPrefix) + "SendRequestRoutine: finished, url = '{0}'",
                                         {url});
        // The list is moved out and _waiting cleared before any callback runs. A callback may
        // start a new lookup that needs another download; it then opens a list of its own instead
        // of growing the one being walked here.
        auto waiting = std::move(*self->_waiting);
        self->_waiting.reset();
        for (auto& onDone : waiting) onDone(failure);
    };
    try {
        auto request = engine::HttpRequest::Create(engine::HttpMethod::Get, url);
        request->SetTimeout(std::chrono::seconds(Utils::WholeSeconds(_networkSettings->WebRequestTimeOut())));
        const Stopwatch stopwatch = timer ? timer->StartNew() : Stopwatch();
        request->Send([self = shared_from_this(), url, timer, stopwatch, finish](engine::HttpRequest& done) {
            // Recorded before the answer is examined, so the time leaves out parsing and is taken
            // for failed requests as well.
            if (timer) timer->Record(RequestNames::AppMetadataRequestTime, stopwatch);
            std::optional<CloseReason> failure;
            // An exception becomes an ordinary failure, so that finish below still runs. Without
            // that _waiting would stay engaged, and later lookups would queue for a download that
            // has already ended.
            try {
                failure = self->HandleRequestResult(done);
            } catch (const std::exception& e) {
                self->_commonSettings->LogFormat(LogType::Error,
                                                 std::string(MetadataPrefix) + "SendRequestRoutine: failed, url = '{0}', exception = {1}",
                                                 {url, std::string(e.what())});
                self->_commonSettings->LogException(std::current_exception());
                failure = CloseReason::Error_MetadataRequestError;
            }
            finish(failure);
        });
    } catch (const std::exception& e) {
        log.LogFormat(LogType::Error, std::string(MetadataPrefix) + "SendRequestRoutine: failed, url = '{0}', exception = {1}",
                      {url, std::string(e.what())});
        log.LogException(std::current_exception());
        // Covers a request that fails before it is under way; the queued lookups are answered from
        // here.
        finish(CloseReason::Error_MetadataRequestError);
    }
}

// Returns nullopt once a new document is in place, otherwise the reason for the waiting lookups.
std::optional<CloseReason> MetadataHandler::HandleRequestResult(const engine::HttpRequest& request) {
    const auto& log = *_commonSettings;
    const std::string head = std::string(MetadataPrefix) + "HandleRequestResult: ";
    const auto& bytes = request.Data();
    // Caps the copy, and with it the text written to the log, at the size limit.
    const size_t shown = std::min(bytes.size(), InputLimits::MaxAppMetadataBytes);
    const std::string text(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(shown));
    if (WebRequestExtensions::IsSuccess(request)) {
        log.LogFormat(LogType::Log, head + "success, responseCode = {0}, text = '{1}'", {request.StatusCode(), text});
        // Tested on the full body, since the text may be cut short and would then be incomplete
        // JSON. A body of exactly the limit still goes on to LoadConfig.
        if (bytes.size() > InputLimits::MaxAppMetadataBytes) {
            log.LogFormat(LogType::Error, std::string(MetadataPrefix) + "TryLoadConfig: invalid config json = '{0}'",
                          {text + "..."});
            return CloseReason::Error_InvalidMetadata;
        }
        return LoadConfig(text);
    }
    if (WebRequestExtensions::IsProtocolError(request))
        log.LogFormat(LogType::Warning, head + "result = protocol error, responseCode = {0}, text = '{1}'",
                      {request.StatusCode(), text});
    else
        log.LogFormat(LogType::Error, head + "error (connection? {0})",
                      {WebRequestExtensions::IsConnectionError(request)});
    return CloseReason::Error_MetadataRequestError;
}

// Replaces the held document only after the new text has parsed completely, so an invalid download
// leaves the earlier one usable for other lookups.
std::optional<CloseReason> MetadataHandler::LoadConfig(const std::string& text) {
    const auto& log = *_commonSettings;
    log.LogFormat(LogType::Log, std::string(MetadataPrefix) + "TryLoadConfig: found config json = '{0}'", {text});
    try {
        auto parsed = AppMetadataConfigHolder::Parse(text);
        if (!parsed) {
            log.LogFormat(LogType::Error, std::string(MetadataPrefix) + "TryLoadConfig: invalid config json = '{0}'", {text});
            return CloseReason::Error_InvalidMetadata;
        }
        // References into the previous document end here, which is why no lookup keeps one across
        // a download.
        _config = std::move(parsed);
        log.LogFormat(LogType::Log, std::string(MetadataPrefix) + "TryLoadConfig: config is ready to use = '{0}'", {text});
        return std::nullopt;
    } catch (const std::exception& e) {
        log.LogFormat(LogType::Error,
                      std::string(MetadataPrefix) + "TryLoadConfig: parse config from json failed = '{0}', exception = {1}",
                      {text, std::string(e.what())});
        log.LogException(std::current_exception());
        return CloseReason::Error_InvalidMetadata;
    }
}

// Gathers the texts at once and the icon later. The icon is required: if it fails to load, the
// lookup ends without metadata although the texts were found.
void MetadataHandler::TryLoadIcon(const std::shared_ptr<Lookup>& lookup, const AdCreativeConfig& creative,
                                  const AppMetadataConfig& app) {
    const std::string iconUrl = _cdnConfigurator->BaseUrl() + "/" + app.AppIcon;
    _commonSettings->LogFormat(LogType::Log, std::string(MetadataPrefix) + "TryLoadIcon: start to load '{0}'", {iconUrl});
    Dto::AdNetworkAppMetadata metadata;
    // The plain name goes along with the translations as the value to fall back on, and is used
    // directly when there is no localization manager.
    metadata.StandardMetadata.AppTitle =
        _localizationManager ? _localizationManager->GetLocalizedValueFrom(app.LocalizedAppTitles, app.AppName) : app.AppName;
    metadata.StandardMetadata.AppDescription =
        _localizationManager ? _localizationManager->GetLocalizedValueFrom(app.LocalizedAppDescriptions, app.AppDescription)
                             : app.AppDescription;
    metadata.RedirectUrl = app.RedirectUrl;
    metadata.CustomCreativeId = creative.CustomCreativeId;
    metadata.AppIconUrl = iconUrl;
    // The callback owns copies of the metadata and the address and shares the lookup and the
    // settings, so it needs neither the handler nor the document by the time the icon arrives. It
    // is mutable because it adds the icon to its copy and then moves that copy out.
    _cachedRequestManager->LoadIconWithCache(
        Dto::FileRequest{iconUrl, lookup->Request.RequestTimer},
        [common = _commonSettings, lookup, iconUrl, metadata](std::shared_ptr<const engine::Sprite> texture) mutable {
            if (!texture) {
                common->LogFormat(LogType::Error, std::string(MetadataPrefix) + "TryLoadIcon: failed to load texture from '{0}'",
                                  {iconUrl});
                return lookup->Finish(std::nullopt, CloseReason::Error_AppIconRequestError);
            }
            metadata.StandardMetadata.AppIcon = Utils::SpriteUtils::CreateSpriteFromTexture(texture);
            lookup->Finish(std::move(metadata), CloseReason::Unknown);
        });
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix
