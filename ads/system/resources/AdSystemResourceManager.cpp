/*
 * Brings the ad configuration and the creatives it names from a remote server into a disk cache
 * and serves them to the ad units, with files built into the application as a second source.
 * UpdateDownloads drives it: it ticks the timers, then may start a configuration request and
 * examine one creative. Timers, requests and the creative list live in the shared runtime state.
 * An applied remote configuration rebuilds that list from the holder's Config, so the
 * configuration callback has to store the new one there before it returns. Creatives arrive in a
 * temporary file and reach their cache name only once their length is proven.
 */
#include "ads/system/resources/AdSystemResourceManager.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "ads/system/utils/AdSystemUtils.h"
#include "engine/core/Engine.h"
#include "engine/io/FileSystem.h"
#include "engine/io/InputLimits.h"
#include "engine/io/Resources.h"
#include "engine/sdl/SdlPlatform.h"

namespace Quillfern::AdSystem::Resources {

namespace fs = std::filesystem;
using AdCommon::LogType;
using engine::FileSystem;
using engine::HttpRequest;
using engine::HttpResult;
using engine::InputLimits;
using State::FileKind;
using State::RemoteResourceState;
using Utils::DescribeException;
using Utils::FileUtils;

namespace {

constexpr const char* Prefix = "Quillfern.AdSystemResourceManager.";

// The timers are plain floats that frame deltas are taken from, so the interval's count is used as
// it stands, as seconds.
float Seconds(TimeSpan interval) { return static_cast<float>(interval.count()); }

// Trouble in handling the received data counts as a network error too: in both cases there is no
// complete answer to judge.
bool IsNetworkError(const HttpRequest& request) {
    return request.Result() == HttpResult::ConnectionError || request.Result() == HttpResult::DataProcessingError;
}
bool IsHttpError(const HttpRequest& request) { return request.Result() == HttpResult::ProtocolError; }
// The status is tested on its own as well, so an error page is refused even when the transfer
// itself reports success. A 304 is below 400 and is left to the caller to handle.
bool Failed(const HttpRequest& request) {
    return IsNetworkError(request) || IsHttpError(request) || request.StatusCode() >= 400;
}

// Gives a number only when the whole text is one: "1024" gives 1024, while "1024 " and "12,12"
// stop before the end and give nullopt, as do a sign, an overflow and an absent or empty header.
std::optional<uint64_t> ParseContentLength(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    uint64_t value = 0;
    const char* end = text->data() + text->size();
    auto [at, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

// Only A to Z change, whatever the locale; the bytes of UTF-8 letters beyond ASCII pass through
// untouched.
std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

// The object has to be owned by a shared_ptr: the request handlers reach it through
// weak_from_this, which would otherwise lock to null, and the answers would be dropped.
AdSystemResourceManager::AdSystemResourceManager(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                                 std::shared_ptr<const AdSystemSettings> systemSettings,
                                                 std::shared_ptr<History::AdSystemDeviceStateManager> deviceStateManager,
                                                 std::shared_ptr<State::AdSystemRuntimeStateHolder> runtimeStateHolder,
                                                 fs::path persistentDataFolder)
    : _commonSettings(std::move(commonSettings)),
      _systemSettings(std::move(systemSettings)),
      _deviceStateManager(std::move(deviceStateManager)),
      _runtimeStateHolder(std::move(runtimeStateHolder)),
      _persistentDataFolder(std::move(persistentDataFolder)) {}

// Finished and temporary files share this folder, so the cleanup meets both and the final move
// stays within one folder.
fs::path AdSystemResourceManager::CacheFolder() const { return _persistentDataFolder / "AdSystem" / "Cache"; }

fs::path AdSystemResourceManager::CachePath(const std::string& fileName) const { return CacheFolder() / fileName; }

// The suffix follows the full name, so "a.png" and "a.jpg" get separate temporary files,
// "a.png.tmp" and "a.jpg.tmp".
fs::path AdSystemResourceManager::TempPath(const std::string& fileName) const {
    return CacheFolder() / (fileName + ".tmp");
}

// File names come from the configuration and are joined to folder paths and URLs, so a name has to
// pass here before such use. The operation only tells the log who asked.
bool AdSystemResourceManager::IsUsableFileName(const std::string& fileName, const char* operation) const {
    if (FileUtils::IsSafeFileName(fileName)) return true;
    _commonSettings->LogFormat(LogType::Error, std::string(Prefix) + operation + ": unsafe file name '{0}' is ignored",
                               {fileName});
    return false;
}

// ---- configuration ----

bool AdSystemResourceManager::TryApplyConfig(const std::string& text, const ConfigCallback& callback) {
    _commonSettings->LogFormat(LogType::Log, std::string(Prefix) + "TryApplyConfig: config json = '{0}'", {text});
    Config::AdConfig config;
    try {
        // Thrown rather than returned, so that an empty text takes the same path as a parse error:
        // logged, false, and no callback.
        if (text.empty()) throw std::runtime_error("the config text is empty");
        config = Config::AdConfig::Parse(text);
    } catch (...) {
        _commonSettings->LogFormat(LogType::Error,
                                   std::string(Prefix) + "TryApplyConfig: failed to parse config (exception = {0}, json = '{1}')",
                                   {DescribeException(std::current_exception()), text});
        return false;
    }
    // Reached only with a fully parsed configuration, so a bad text leaves the one in use alone.
    // The call is outside the try block: what the callback throws goes on to the caller and is not
    // reported as a parse error.
    if (callback) callback(config);
    return true;
}

// Only hands the built-in configuration to the callback. It neither touches the retry timer nor
// schedules creatives, which takes a call of LoadAllRemoteResources.
void AdSystemResourceManager::LoadEmbeddedConfig(const ConfigCallback& callback) {
    const auto text = engine::Resources::LoadText(EmbeddedConfigPath);
    if (!text) {
        _commonSettings->LogFormat(LogType::Error,
                                   std::string(Prefix) + "LoadEmbeddedConfig: no embedded config found at 'Resources/{0}'",
                                   {EmbeddedConfigPath});
        return;
    }
    TryApplyConfig(*text, callback);
}

void AdSystemResourceManager::UpdateRemoteConfigDownloadTimer(float deltaTime) {
    auto& state = RuntimeState();
    // The flag goes up on the call after the timer has run out: with 0.01 left and a delta of 0.02
    // this call leaves -0.01, and the next one raises the flag.
    if (state.DownloadRemoteConfigTimer > 0)
        state.DownloadRemoteConfigTimer -= deltaTime;
    else
        state.ShouldLoadRemoteConfig = true;
}

void AdSystemResourceManager::TryLoadRemoteConfig(ConfigCallback callback) {
    auto& state = RuntimeState();
    // The timer step may raise the flag again while a request is still running, so the pending
    // request is tested as well; otherwise a second one would replace it.
    if (_released || !state.ShouldLoadRemoteConfig || state.RemoteConfigRequest) return;
    LoadRemoteConfig(std::move(callback));
}

void AdSystemResourceManager::LoadRemoteConfig(ConfigCallback callback) {
    const auto& remoteUrl = _systemSettings->GetRemoteUrlCallback();
    // Returning here leaves ShouldLoadRemoteConfig raised, so a later frame tries again and the
    // download starts as soon as the settings allow it.
    if (!_systemSettings->IsRemoteAssetDownloadEnabled() || !remoteUrl) return;
    const std::string url = remoteUrl() + "/adconfig.json";
    _commonSettings->LogFormat(LogType::Log, std::string(Prefix) + "LoadRemoteConfig: start loading remote config from '{0}'",
                               {url});
    auto request = HttpRequest::Create(engine::HttpMethod::Get, url);
    // With the stored tag the server can answer 304 without a body when nothing has changed;
    // TryApplyRemoteConfig then takes the text from the cache.
    if (_systemSettings->UseETagCaching()) {
        try {
            request->SetHeader("If-None-Match", _deviceStateManager->TryGetCachedConfigEtagHash());
        } catch (...) {
            // A stored tag that is no header value is asked for anew.
            _commonSettings->LogFormat(LogType::Error, std::string(Prefix) + "LoadRemoteConfig: unusable ETag = {0}",
                                       {DescribeException(std::current_exception())});
        }
    }
    // Has to be stored before Send, because the completion handler accepts only the request it
    // finds in the runtime state.
    RuntimeState().RemoteConfigRequest = request;
    // The handler holds the manager weakly, so a running request does not keep it alive, and an
    // answer that comes after its end is ignored.
    request->Send([weak = weak_from_this(), url, callback = std::move(callback)](HttpRequest& done) {
        if (auto self = weak.lock()) self->OnRemoteConfigRequestDone(done, url, callback);
    });
}

void AdSystemResourceManager::OnRemoteConfigRequestDone(HttpRequest& request, const std::string& url,
                                                        const ConfigCallback& callback) {
    auto& state = RuntimeState();
    // An answer of a replaced request, or one that comes after Release, must not touch the flags
    // and timer, which by then belong to another request or to none.
    if (_released || state.RemoteConfigRequest.get() != &request) return;
    bool useSuccessTimer = false;
    bool isActuallyLoaded = false;
    try {
        // Both results stay false if this throws, also when the configuration callback does, and
        // the retry then follows the failure interval.
        std::tie(useSuccessTimer, isActuallyLoaded) = TryApplyRemoteConfig(request, url, callback);
        if (isActuallyLoaded) {
            // The order matters. Running downloads are aborted first, as the cleanup deletes their
            // temporary files; the cleanup and the scheduling then read the names from the
            // configuration that the callback has just stored.
            ResetRemoteResources();
            TryCleanupUnusedRemoteResources();
            LoadAllRemoteResources();
        }
    } catch (...) {
        _commonSettings->LogFormat(LogType::Error, std::string(Prefix) + "LoadRemoteConfigRoutine: exception = {0}",
                                   {DescribeException(std::current_exception())});
    }
    // From here on the steps run after an exception too. Without lowering the flag and dropping
    // the request, the next frame would either ask again at once or never ask again.
    state.ShouldLoadRemoteConfig = false;
    state.RemoteConfigRequest.reset();
    state.IsRemoteConfigLoaded = isActuallyLoaded;
    AdvanceConfigRetryTimer(useSuccessTimer ? _systemSettings->RemoteConfigSuccessRetryInterval()
                                            : _systemSettings->RemoteConfigFailRetryInterval());
}

// The first value chooses the retry interval, true for the success one; the second tells whether a
// configuration was applied. A 404 gives {true, false}, a 500 {false, false}, and a text that
// parses {true, true}.
std::pair<bool, bool> AdSystemResourceManager::TryApplyRemoteConfig(HttpRequest& request, const std::string& url,
                                                                    const ConfigCallback& callback) {
    const int64_t status = request.StatusCode();
    // A missing configuration is taken as a regular answer of the server, not as a failed
    // transfer, so it waits for the success interval. The test has to precede Failed, which would
    // catch both codes.
    if (status == 403 || status == 404) {
        _commonSettings->LogFormat(LogType::Warning,
                                   std::string(Prefix) + "TryApplyRemoteConfig: remote config not found at '{0}'", {url});
        return {true, false};
    }
    if (Failed(request)) {
        _commonSettings->LogFormat(LogType::Error,
                                   std::string(Prefix) +
                                       "TryApplyRemoteConfig: failed to download remote config from '{0}': isNetworkError "
                                       "= {1}, isHttpError = {2}, response code = {3}",
                                   {url, IsNetworkError(request), IsHttpError(request), status});
        return {false, false};
    }
    // A 304 carries no body, so this case has to be settled before the request's text is read as a
    // configuration.
    if (_systemSettings->UseETagCaching() && status == 304) {
        _commonSettings->LogFormat(
            LogType::Log,
            std::string(Prefix) + "TryApplyRemoteConfig: remote config from '{0}' is already cached with ETag hash '{1}'",
            {url, _deviceStateManager->State().ConfigETagHash});
        const bool applied = TryApplyConfig(_deviceStateManager->TryGetCachedConfigText(), callback);
        // A cached text that does not parse is given up; if it stayed with its tag, the next
        // request could bring another 304 and the same unusable text.
        if (!applied) _deviceStateManager->ResetCachedConfig();
        return {applied, applied};
    }
    const std::string text = request.Text();
    _commonSettings->LogFormat(LogType::Log,
                               std::string(Prefix) + "TryApplyRemoteConfig: remote config json downloaded from '{0}' = '{1}'",
                               {url, text});
    const bool applied = TryApplyConfig(text, callback);
    // Saved only after it has been applied, so a text that fails to parse never replaces the
    // cached one. An answer without a tag is saved with an empty one.
    if (applied && _systemSettings->UseETagCaching())
        _deviceStateManager->SaveConfigJsonToCache(request.GetResponseHeader("ETag").value_or(""), text);
    return {applied, applied};
}

void AdSystemResourceManager::AdvanceConfigRetryTimer(TimeSpan interval) {
    // The interval replaces what is left on the timer; a small negative rest from the last frame
    // is not carried over.
    RuntimeState().DownloadRemoteConfigTimer = Seconds(interval);
}

void AdSystemResourceManager::AbortRemoteConfigRequest() {
    // The local copy keeps the request alive during Abort even if its handler clears the field.
    // The field itself is not cleared here; the completion handler does that.
    if (auto request = RuntimeState().RemoteConfigRequest) request->Abort();
}

// ---- creatives: scheduling ----

void AdSystemResourceManager::TryAbortRemoteResourceDownload() {
    // The entries stay in the list; aborting only ends their transfers. As with the configuration
    // request, a local copy holds the request during the call.
    for (const auto& state : RuntimeState().RemoteResourceStateDownloadOrder)
        if (auto request = state->Request) request->Abort();
}

void AdSystemResourceManager::ResetRemoteResources() {
    // Aborting has to come first, since the list is the way to the running requests. The map and
    // the list hold the same state objects and are emptied together.
    TryAbortRemoteResourceDownload();
    RuntimeState().RemoteResourceState.clear();
    RuntimeState().RemoteResourceStateDownloadOrder.clear();
}

bool AdSystemResourceManager::IsCachedResourceAlreadyUsed(const std::string& fileName) const {
    // Case is ignored so that a file is not deleted over its spelling: "Banner.PNG" on disk stays
    // when the configuration names "banner.png".
    const std::string lower = LowerAscii(fileName);
    const auto& config = _runtimeStateHolder->Config;
    // Unset names are empty and are skipped; they stand for no file.
    auto matches = [&](const std::string& name) { return !name.empty() && LowerAscii(name) == lower; };
    for (const auto& ad : config.Interstitials)
        if (matches(ad.Image) || matches(ad.Video) || matches(ad.AppIcon)) return true;
    for (const auto& ad : config.RewardedVideos)
        if (matches(ad.Video) || matches(ad.AppIcon)) return true;
    return false;
}

void AdSystemResourceManager::TryCleanupUnusedRemoteResources() {
    const fs::path folder = CacheFolder();
    // Before the first download there may be no folder, which simply means there is nothing to
    // clean.
    if (!FileSystem::DirectoryExists(folder)) return;
    _commonSettings->LogFormat(LogType::Log,
                               std::string(Prefix) + "TryCleanupUnusedRemoteResources: remove unused files from '{0}'",
                               {folder.string()});
    for (const fs::path& file : FileSystem::ListFiles(folder)) {
        // Temporary files are judged by their full name, so a leftover "a.png.tmp" is removed even
        // while "a.png" is in use.
        if (IsCachedResourceAlreadyUsed(file.filename().string())) continue;
        std::error_code error;
        // A file that cannot be deleted is only logged and the sweep goes on. Delete also returns
        // false with no error set when the file has vanished since the listing.
        if (FileSystem::Delete(file, error)) {
            _commonSettings->LogFormat(LogType::Log,
                                       std::string(Prefix) + "TryCleanupUnusedRemoteResources: file at '{0}' successfully removed",
                                       {file.string()});
        } else {
            _commonSettings->LogFormat(LogType::Error,
                                       std::string(Prefix) + "TryCleanupUnusedRemoteResources: failed to remove file at '{0}' = {1}",
                                       {file.string(), error ? error.message() : std::string("the file is gone")});
        }
    }
}

void AdSystemResourceManager::LoadAllRemoteResources() {
    const auto& config = _runtimeStateHolder->Config;
    // The configuration's order becomes the download order, interstitials before rewarded videos.
    // App icons are scheduled as images and so go through the picture checks.
    for (const auto& ad : config.Interstitials) {
        if (!ad.Image.empty()) ScheduleRemoteResourceDownload(ad.Image, FileKind::Image);
        if (!ad.Video.empty()) ScheduleRemoteResourceDownload(ad.Video, FileKind::Video);
        if (!ad.AppIcon.empty()) ScheduleRemoteResourceDownload(ad.AppIcon, FileKind::Image);
    }
    for (const auto& ad : config.RewardedVideos) {
        if (!ad.Video.empty()) ScheduleRemoteResourceDownload(ad.Video, FileKind::Video);
        if (!ad.AppIcon.empty()) ScheduleRemoteResourceDownload(ad.AppIcon, FileKind::Image);
    }
}

void AdSystemResourceManager::ScheduleRemoteResourceDownload(const std::string& fileName, FileKind kind) {
    auto& state = RuntimeState();
    // A file shared by several creatives is fetched once: an icon named by two ads gives one
    // entry, and the kind of its first mention stays.
    if (state.RemoteResourceState.count(fileName)) return;
    // A refused name gets no state at all, so it is never requested and never becomes ready.
    if (!IsUsableFileName(fileName, "ScheduleRemoteResourceDownload")) return;
    auto resource = std::make_shared<RemoteResourceState>(fileName, kind);
    // The map finds the state by name and the list keeps the download order. Both point to one
    // object, so a change made through either is seen in the other.
    state.RemoteResourceState.emplace(fileName, resource);
    state.RemoteResourceStateDownloadOrder.push_back(std::move(resource));
}

void AdSystemResourceManager::UpdateRemoteResourceDownloadTimers(float deltaTime) {
    for (const auto& state : RuntimeState().RemoteResourceStateDownloadOrder) {
        if (state->Ready) continue;
        // Zero or below means the creative may be tried, which is also how TryLoadRemoteResources
        // reads it.
        if (state->DownloadTimer > 0) state->DownloadTimer -= deltaTime;
        // Stops an oversized transfer while it runs; the size check on the file comes only after
        // the transfer has ended. The limit itself is still allowed.
        if (state->Request && !state->Request->IsDone() &&
            state->Request->DownloadedBytes() > InputLimits::MaxAdCreativeBytes)
            state->Request->Abort();
    }
}

void AdSystemResourceManager::AdvanceResourceRetryTimer(RemoteResourceState& state, TimeSpan interval) {
    state.DownloadTimer = Seconds(interval);
}

// ---- creatives: loading ----

void AdSystemResourceManager::TryLoadRemoteResources() {
    if (_released) return;
    // A copy of the pointers: an examined creative may reset nothing, but a
    // download's start must not see the list change under it.
    const auto order = RuntimeState().RemoteResourceStateDownloadOrder;
    for (const auto& state : order) {
        // Passes over what is ready, waiting for its retry or in transfer. The first other
        // creative is examined and the call ends, so one call checks and decodes at most one
        // cached file. A started transfer is skipped next time, so several can run side by side.
        if (state->Ready || state->DownloadTimer > 0 || state->Request) continue;
        TryLoadRemoteResource(state);
        return;
    }
}

void AdSystemResourceManager::DeleteInvalidFile(const fs::path& path, const char* operation) const {
    std::error_code error;
    // A false result without an error means the file was already gone, which is the wanted outcome
    // and is not logged.
    if (!FileSystem::Delete(path, error) && error)
        _commonSettings->LogFormat(LogType::Error,
                                   std::string(Prefix) + operation + ": failed to delete invalid file at '{0}' = {1}",
                                   {path.string(), error.message()});
}

// Looks in the cache first, then among the built-in files, and only then asks the server. The
// first two make the creative ready within this call; a download does so later, in its completion
// handler.
void AdSystemResourceManager::TryLoadRemoteResource(const std::shared_ptr<RemoteResourceState>& state) {
    const fs::path cachePath = CachePath(state->FileName);
    if (FileSystem::Exists(cachePath)) {
        // The size check runs first because it is cheap; the full check reads and decodes a
        // picture.
        if (ValidateBasicFileContent(cachePath) && ValidateFullFileContent(cachePath, state->Kind)) {
            _commonSettings->LogFormat(LogType::Log,
                                       std::string(Prefix) + "TryLoadRemoteResource: resource '{0}' already cached at '{1}'",
                                       {state->FileName, cachePath.string()});
            state->Ready = true;
            return;
        }
        // A rejected file has to leave the cache, since LoadVideoUrl asks only whether the file
        // exists and would still hand it out.
        DeleteInvalidFile(cachePath, "TryLoadRemoteResource");
    }
    // Also set when there was no cached file; LoadRemoteResourceRoutine clears it once a transfer
    // begins.
    state->LatestError = "Invalid cached file";
    // Being found is enough here: a built-in file is not decoded or measured before it counts as
    // ready.
    if (IsResourceEmbedded(state->FileName)) {
        _commonSettings->LogFormat(LogType::Log,
                                   std::string(Prefix) + "TryLoadRemoteResource: resource '{0}' already found in resources at '{1}'",
                                   {state->FileName, GetResourcesEmbeddedAssetPath(state->FileName)});
        state->Ready = true;
        return;
    }
    const auto& remoteUrl = _systemSettings->GetRemoteUrlCallback();
    if (!_systemSettings->IsRemoteAssetDownloadEnabled() || !remoteUrl) return;
    const std::string url = remoteUrl() + "/" + state->FileName;
    _commonSettings->LogFormat(LogType::Log, std::string(Prefix) + "TryLoadRemoteResource: try to load resource '{0}' from '{1}'",
                               {state->FileName, url});
    LoadRemoteResourceRoutine(state, url);
}

void AdSystemResourceManager::LoadRemoteResourceRoutine(const std::shared_ptr<RemoteResourceState>& state,
                                                        const std::string& url) {
    auto request = HttpRequest::Create(engine::HttpMethod::Get, url);
    // The transfer is written as it arrives (never decoded), so the byte count is the file's length.
    request->SetDownloadFile(TempPath(state->FileName));
    // Marks the creative as in transfer, so TryLoadRemoteResources passes it over, and lets the
    // handler recognise its own request. Both need it set before Send.
    state->Request = request;
    state->LatestError.clear();
    // The state is held strongly, so it outlives a ResetRemoteResources during the transfer; the
    // manager is held weakly, as in the configuration request.
    request->Send([weak = weak_from_this(), state](HttpRequest& done) {
        auto self = weak.lock();
        if (!self || self->_released || state->Request.get() != &done) return;
        bool applied = false;
        try {
            applied = self->TryApplyRemoteResourceFromRequest(*state, done);
        } catch (...) {
            self->_commonSettings->LogFormat(LogType::Error,
                                             std::string(Prefix) + "LoadRemoteResourceRoutine: exception = {0}",
                                             {DescribeException(std::current_exception())});
        }
        // Has to be cleared on success and failure alike: a creative that still holds a request is
        // never picked for a retry.
        state->Request.reset();
        // An exception leaves the result false, so it leads to the retry timer just as a refused
        // download does.
        if (applied)
            state->Ready = true;
        else
            self->AdvanceResourceRetryTimer(*state, self->_systemSettings->RemoteResourceFailRetryInterval());
    });
}

bool AdSystemResourceManager::TryApplyRemoteResourceFromRequest(RemoteResourceState& state, HttpRequest& request) {
    if (Failed(request)) {
        _commonSettings->LogFormat(LogType::Error,
                                   std::string(Prefix) +
                                       "TryApplyRemoteResourceFromRequest: failed to download remote resource from '{0}': "
                                       "isNetworkError = {1}, isHttpError = {2}, response code = {3}",
                                   {request.Url(), IsNetworkError(request), IsHttpError(request), request.StatusCode()});
        state.LatestError = QF::Utils::FormatComposite("Response: {0} (network error: {1}, http error: {2})",
                                                       {request.StatusCode(), IsNetworkError(request), IsHttpError(request)});
        return false;
    }
    // The exact cause is in the log; the state keeps one text for all the file checks.
    if (!TryApplyRemoteResourceToFile(state, request)) {
        state.LatestError = "Invalid downloaded file";
        return false;
    }
    return true;
}

bool AdSystemResourceManager::TryApplyRemoteResourceToFile(RemoteResourceState& state, HttpRequest& request) {
    const uint64_t downloadedBytes = request.DownloadedBytes();
    const std::string& url = request.Url();
    if (downloadedBytes == 0) {
        _commonSettings->LogFormat(
            LogType::Error,
            std::string(Prefix) + "TryApplyRemoteResourceToFile: invalid download size, downloadedBytes = {0}, url = '{1}', responseCode = {2}",
            {downloadedBytes, url, request.StatusCode()});
        return false;
    }
    const auto header = request.GetResponseHeader("Content-Length");
    // The length is required because it is the only sign of a transfer that was cut short. An
    // answer sent without it, such as a chunked one, is refused.
    const auto contentLength = ParseContentLength(header);
    if (!contentLength) {
        _commonSettings->LogFormat(
            LogType::Error,
            std::string(Prefix) + "TryApplyRemoteResourceToFile: 'Content-Length' is not present, value is '{0}', url = '{1}', responseCode = {2}",
            {header.value_or(""), url, request.StatusCode()});
        return false;
    }
    const fs::path tmpPath = TempPath(state.FileName);
    const fs::path cachePath = CachePath(state.FileName);
    _commonSettings->LogFormat(LogType::Log,
                               std::string(Prefix) + "TryApplyRemoteResourceToFile: remote resource downloaded from '{0}' to '{1}'",
                               {url, tmpPath.string()});
    if (!ValidateBasicFileContent(tmpPath)) return false;
    // -1 stands for a size that could not be read. It is tested before the cast below, which would
    // turn it into a huge unsigned number.
    const int64_t tmpFileSize = FileSystem::FileSize(tmpPath).value_or(-1);
    // Announced, received and written bytes all have to agree. With 1000 announced but 800
    // received and written, the file looks whole by itself and is still refused.
    if (downloadedBytes != *contentLength || tmpFileSize < 0 || static_cast<uint64_t>(tmpFileSize) != downloadedBytes) {
        _commonSettings->LogFormat(
            LogType::Error,
            std::string(Prefix) + "TryApplyRemoteResourceToFile: invalid file size, downloadedBytes = {0}, contentLength = {1}, tmpFileSize = {2}, url = '{3}', tmpCachePath = '{4}'",
            {downloadedBytes, *contentLength, tmpFileSize, url, tmpPath.string()});
        return false;
    }
    std::error_code error;
    // Moved only after the size checks, so a partial transfer never lies under the name that the
    // loading methods look for.
    if (!FileSystem::Move(tmpPath, cachePath, error)) {
        _commonSettings->LogFormat(LogType::Error,
                                   std::string(Prefix) + "TryApplyRemoteResourceToFile: failed to move resource from '{0}' to '{1}' = {2}",
                                   {tmpPath.string(), cachePath.string(), error.message()});
        return false;
    }
    _commonSettings->LogFormat(LogType::Log,
                               std::string(Prefix) + "TryApplyRemoteResourceToFile: remote resource successfully moved from '{0}' to '{1}'",
                               {tmpPath.string(), cachePath.string()});
    // A downloaded creative can be fetched again, so it need not take up room in the device's
    // backup. The mark is set on the file at its final place.
    FileUtils::MarkAsNotBackupFile(cachePath.string());
    // The picture is decoded only now, at its final path. If it fails it is deleted again, and the
    // creative waits for its retry instead of becoming ready.
    if (ValidateBasicFileContent(cachePath) && ValidateFullFileContent(cachePath, state.Kind)) return true;
    DeleteInvalidFile(cachePath, "TryApplyRemoteResourceToFile");
    return false;
}

// ---- validation and serving ----

bool AdSystemResourceManager::ValidateBasicFileContent(const fs::path& path) const {
    try {
        if (!FileSystem::Exists(path)) {
            _commonSettings->LogFormat(LogType::Error, std::string(Prefix) + "ValidateBasicFileContent: no file found at '{0}'",
                                       {path.string()});
            return false;
        }
        const auto size = FileSystem::FileSize(path);
        // A size that cannot be read is treated like an empty file.
        if (!size || *size == 0) {
            _commonSettings->LogFormat(LogType::Error, std::string(Prefix) + "ValidateBasicFileContent: no data found at '{0}'",
                                       {path.string()});
            return false;
        }
        // The throw ends in the catch block below, so callers get false and a log line, not an
        // exception. A file of exactly the limit passes.
        if (static_cast<uint64_t>(*size) > InputLimits::MaxAdCreativeBytes)
            throw std::runtime_error("the file is larger than " + std::to_string(InputLimits::MaxAdCreativeBytes) + " bytes");
        _commonSettings->LogFormat(LogType::Log, std::string(Prefix) + "ValidateBasicFileContent: file potentially valid at '{0}'",
                                   {path.string()});
        return true;
    } catch (...) {
        _commonSettings->LogFormat(LogType::Error,
                                   std::string(Prefix) + "ValidateBasicFileContent: failed to validate file at '{0}' = {1}",
                                   {path.string(), DescribeException(std::current_exception())});
        return false;
    }
}

bool AdSystemResourceManager::ValidateFullFileContent(const fs::path& path, FileKind kind) const {
    // Videos are not opened here, so a ready video is one that exists, is not empty and keeps to
    // the size limit.
    if (kind == FileKind::Video) return true;
    try {
        const auto sprite = TryLoadSpriteFromFile(path);
        if (!sprite) {
            _commonSettings->LogFormat(LogType::Error, std::string(Prefix) + "ValidateFullFileContent: no texture found at '{0}'",
                                       {path.string()});
            return false;
        }
        // Both sides need at least 100 pixels: 100x100 passes and 99x500 is refused. App icons are
        // images too and fall under the same rule.
        if (sprite->Width() <= 99 || sprite->Height() <= 99) {
            _commonSettings->LogFormat(LogType::Error,
                                       std::string(Prefix) + "ValidateFullFileContent: texture size is suspicious at '{0}' = {1}x{2}",
                                       {path.string(), sprite->Width(), sprite->Height()});
            return false;
        }
        _commonSettings->LogFormat(LogType::Log, std::string(Prefix) + "ValidateFullFileContent: texture is potentially valid at '{0}'",
                                   {path.string()});
        return true;
    } catch (...) {
        _commonSettings->LogFormat(LogType::Error,
                                   std::string(Prefix) + "ValidateFullFileContent: failed to validate texture at '{0}' = {1}",
                                   {path.string(), DescribeException(std::current_exception())});
        return false;
    }
}

Units::SpritePtr AdSystemResourceManager::TryLoadSpriteFromFile(const fs::path& path) const {
    // A missing file gives null without an error in the log, because LoadSprite tries the cache
    // first and a built-in picture is not expected there.
    if (!FileSystem::Exists(path)) return nullptr;
    try {
        const auto size = FileSystem::FileSize(path);
        // Tested before the read, so an oversized file is not brought into memory.
        if (size && static_cast<uint64_t>(*size) > InputLimits::MaxAdCreativeBytes)
            throw std::runtime_error("the file is larger than " + std::to_string(InputLimits::MaxAdCreativeBytes) + " bytes");
        auto bytes = FileSystem::ReadAllBytes(path);
        if (!bytes) throw std::runtime_error("the file does not read");
        std::string reason;
        // Decoded whole, so a picture whose header reads but whose data is broken is refused.
        const auto decoded = engine::sdl::DecodedImageSize(*bytes, &reason);
        if (!decoded) throw std::runtime_error(reason.empty() ? std::string("the image does not decode") : reason);
        // The format comes from the data, not from the extension: JPEG data begins with FF D8, and
        // everything else is labelled "png". This has to be worked out before the bytes are moved
        // into the sprite.
        const bool jpeg = bytes->size() > 1 && (*bytes)[0] == 0xFF && (*bytes)[1] == 0xD8;
        auto sprite = std::make_shared<engine::Sprite>(path.stem().string(), jpeg ? "jpeg" : "png", std::move(*bytes));
        sprite->SetPivot(0, 0);
        // The decoded size serves as a cross-check on the size the sprite reports; on a mismatch
        // the new sprite is dropped and null returned.
        if (sprite->Width() != decoded->first || sprite->Height() != decoded->second)
            throw std::runtime_error("the image's header and data disagree on its size");
        _commonSettings->LogFormat(LogType::Log,
                                   std::string(Prefix) + "TryLoadSpriteFromFile: sprite {0}x{1} successfully loaded from '{2}'",
                                   {sprite->Width(), sprite->Height(), path.string()});
        return sprite;
    } catch (...) {
        _commonSettings->LogFormat(LogType::Error, std::string(Prefix) + "TryLoadSpriteFromFile: failed to load sprite from '{0}' = {1}",
                                   {path.string(), DescribeException(std::current_exception())});
        return nullptr;
    }
}

// Resources are looked up without an extension: "banner.png" becomes "AdSystem/banner". Names that
// differ only in their extension therefore lead to the same resource.
std::string AdSystemResourceManager::GetResourcesEmbeddedAssetPath(const std::string& fileName) {
    return "AdSystem/" + fs::path(fileName).stem().string();
}

std::optional<fs::path> AdSystemResourceManager::FindEmbeddedAsset(const std::string& fileName) {
    // Tested here again without a log line, since IsResourceEmbedded comes straight to this
    // method.
    if (!FileUtils::IsSafeFileName(fileName)) return std::nullopt;
    if (auto file = engine::Resources::Find(GetResourcesEmbeddedAssetPath(fileName))) return file;
    // Pictures and clips the build draws lie in the streaming assets' "AdSystem" folder.
    const engine::Engine* running = engine::Engine::TryCurrent();
    // Without a running engine there is no streaming folder to look in, and the file counts as not
    // built in.
    if (!running || running->StreamingAssetsPath().empty()) return std::nullopt;
    // Unlike the resource lookup, this one uses the full file name with its extension.
    const fs::path built = running->StreamingAssetsPath() / EmbeddedFolder / fileName;
    if (FileSystem::Exists(built)) return built;
    return std::nullopt;
}

// The cache comes before the built-in files, so a downloaded picture wins over a built-in one of
// the same name. A cached file that does not load falls through to the built-in one.
Units::SpritePtr AdSystemResourceManager::LoadSprite(const std::string& fileName) {
    if (fileName.empty() || !IsUsableFileName(fileName, "LoadSprite")) return nullptr;
    if (auto sprite = TryLoadSpriteFromFile(CachePath(fileName))) return sprite;
    const std::string embedded = GetResourcesEmbeddedAssetPath(fileName);
    if (const auto file = FindEmbeddedAsset(fileName))
        if (auto sprite = TryLoadSpriteFromFile(*file)) return sprite;
    _commonSettings->LogFormat(LogType::Error,
                               std::string(Prefix) + "LoadSprite: failed to load sprite from cache at '{0}' and resources at '{1}'",
                               {CachePath(fileName).string(), embedded});
    return nullptr;
}

// Answers for cached videos only; an empty string means there is none, and a built-in video is
// reached through LoadVideoClip.
std::string AdSystemResourceManager::LoadVideoUrl(const std::string& fileName) {
    if (fileName.empty() || !IsUsableFileName(fileName, "LoadVideoUrl")) return {};
    const fs::path path = CachePath(fileName);
    return FileSystem::Exists(path) ? path.string() : std::string();
}

// Covers built-in clips only and never looks in the cache. Null means an empty or refused name, or
// no such file; the last is logged here.
Units::VideoClipPtr AdSystemResourceManager::LoadVideoClip(const std::string& fileName) {
    if (fileName.empty() || !IsUsableFileName(fileName, "LoadVideoClip")) return nullptr;
    const std::string embedded = GetResourcesEmbeddedAssetPath(fileName);
    const auto file = FindEmbeddedAsset(fileName);
    if (!file) {
        _commonSettings->LogFormat(LogType::Error,
                                   std::string(Prefix) + "LoadVideoClip: failed to load video clip from resources at '{0}'",
                                   {embedded});
        return nullptr;
    }
    // A built-in clip is named by its file, which the video player reads.
    auto clip = std::make_shared<engine::anim::VideoClip>();
    clip->name = file->string();
    return clip;
}

// Tells only that the file is there, not that its content can be shown.
bool AdSystemResourceManager::IsResourceEmbedded(const std::string& fileName) const {
    return FindEmbeddedAsset(fileName).has_value();
}

// ---- the frame step's downloads ----

bool AdSystemResourceManager::PerformInternetReachableCheck() {
    auto& state = RuntimeState();
    const bool reachable = _commonSettings->IsInternetReachable();
    // WaitInternetBecameReachable remembers the outage between frames, so the warning is logged
    // once when the connection goes and the restart delay is set once when it returns.
    if (state.WaitInternetBecameReachable) {
        if (!reachable) return false;
        const TimeSpan retry = _systemSettings->ConnectionRetryInterval();
        _commonSettings->LogFormat(
            LogType::Warning,
            "Quillfern.AdSystem.PerformInternetReachableCheck: internet became reachable, resume download after {0} seconds",
            {retry.count()});
        state.WaitInternetBecameReachable = false;
        // The timers keep running while offline, so the flag may already be up and would start a
        // request at once; it is lowered and the delay armed anew. A configuration that is already
        // loaded keeps its own schedule.
        if (!state.IsRemoteConfigLoaded) {
            state.ShouldLoadRemoteConfig = false;
            AdvanceConfigRetryTimer(retry);
        }
        // The unfinished creatives wait as well. With a retry interval of 5 this call returns
        // true, yet none of them starts until its timer has run down from 5.
        for (const auto& resource : state.RemoteResourceStateDownloadOrder)
            if (!resource->Ready) AdvanceResourceRetryTimer(*resource, retry);
        return true;
    }
    if (!reachable) {
        _commonSettings->Log(LogType::Warning,
                             "Quillfern.AdSystem.PerformInternetReachableCheck: internet not reachable, skip download & wait "
                             "for internet to became reachable");
        state.WaitInternetBecameReachable = true;
        return false;
    }
    return true;
}

void AdSystemResourceManager::UpdateDownloads(float unscaledDeltaTime, bool isFeatureEnabled,
                                              const ConfigCallback& onRemoteConfig) {
    // Runs before the timers because it may set them. They then tick even when offline or switched
    // off, so waiting times still pass and the size limit on running transfers still holds.
    const bool reachable = PerformInternetReachableCheck();
    UpdateRemoteConfigDownloadTimer(unscaledDeltaTime);
    UpdateRemoteResourceDownloadTimers(unscaledDeltaTime);
    if (!isFeatureEnabled || !reachable) return;
    // The configuration goes first, as a newly applied one replaces the list that the next call
    // works through.
    TryLoadRemoteConfig(onRemoteConfig);
    TryLoadRemoteResources();
}

void AdSystemResourceManager::Release() {
    // Final for downloads: with the flag set no new request starts and late answers are dropped.
    // The loading methods do not look at it and go on serving files already on disk.
    AbortRemoteConfigRequest();
    TryAbortRemoteResourceDownload();
    _released = true;
}

}  // namespace Quillfern::AdSystem::Resources
