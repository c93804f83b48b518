#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/packs/ConfigsPackProcessTask.h"
#include "config/packs/ConfigsSettings.h"
#include "config/packs/ConfigsUtils.h"
#include "config/packs/IConfigPackLoader.h"
#include "content/cdn/CdnRequest.h"
#include "engine/io/InputLimits.h"
#include "foundation/logging/Log.h"

namespace QF::Configs {

// Fetches one pack's archive from the CDN (with fallback over the CDN hosts)
// and moves its task out of Downloading: to ArchiveReady with the bytes, to
// PrepareForFinish when there is nothing new, or to DownloadFailed. Main thread.
template <typename T>
class CdnConfigPackLoader : public IConfigPackLoader<T> {
public:
    CdnConfigPackLoader(std::shared_ptr<const ConfigsSettings<T>> settings, std::shared_ptr<const ConfigsUtils<T>> utils,
                        std::shared_ptr<QF::CDN::CdnRequest> cdnRequest,
                        std::optional<std::vector<std::string>> cdnOverride, bool cdnConfigsIsActive,
                        std::optional<std::chrono::milliseconds> requestTimeout = std::nullopt)
        : _settings(std::move(settings)),
          _utils(std::move(utils)),
          _cdnRequest(std::move(cdnRequest)),
          _cdnOverride(std::move(cdnOverride)),
          _cdnConfigsIsActive(cdnConfigsIsActive),
          _requestTimeout(requestTimeout) {}

    engine::Promise<void> DownloadConfigPacks(ConfigsLoaderState<T>& state, std::shared_ptr<ConfigsPackProcessTask<T>> task,
                                              T pack) override {
        // Inactive downloads finish the pack without files, so the cycle still ends.
        if (!_cdnConfigsIsActive) {
            task->PrepareForFinish(false, "");
            return engine::Promise<void>::Resolved();
        }
        const std::string link = _utils->GetConfigsPackLink(pack);
        std::string etag;
        if (auto found = _availableETags->find(link); found != _availableETags->end()) etag = found->second;
        // Nothing merges into the state while a cycle downloads: what it says now
        // holds when the answer arrives.
        bool servedFromSave = state.LatestSuccess.load();
        {
            std::lock_guard lock(state.Lock);
            servedFromSave = servedFromSave && state.DownloadedConfigsPacks.contains(pack);
        }
        auto requestInit = [etag, timeout = _requestTimeout](QF::Web::WebRequestSettings settings) {
            // Without a time-out of its own the HTTP client's defaults apply.
            if (timeout) settings.SetTimeout(*timeout);
            settings.SetMaxBodyBytes(engine::InputLimits::MaxPackArchiveBytes);
            return TryAddNonMatchHeader(std::move(settings), etag);
        };
        return _cdnRequest->Get(link, true, requestInit, _cdnOverride)
            .Then([etags = _availableETags, checkETag = _settings->EnableETagChangedCheck(), task, servedFromSave,
                   link](const QF::Web::WebResponse& response) {
                OnDownloadFinished(*etags, checkETag, servedFromSave, *task, link, response);
            });
    }

    static QF::Web::WebRequestSettings TryAddNonMatchHeader(QF::Web::WebRequestSettings settings, const std::string& etag) {
        if (!etag.empty()) settings.AddIfNoneMatch(etag);
        return settings;
    }

private:
    static void OnDownloadFinished(std::map<std::string, std::string>& etags, bool checkETag, bool servedFromSave,
                                   ConfigsPackProcessTask<T>& task, const std::string& relativeUrl,
                                   const QF::Web::WebResponse& response) {
        if (response.IsSuccess()) {
            if (response.IsNotModified() && servedFromSave) {
                task.PrepareForFinish(true, response.Url());
                return;
            }
            if (checkETag) etags[relativeUrl] = response.ETag().value_or("");
            task.ArchiveReady(response.Data(), response.Url());
        } else if (response.IsNotFound() || response.IsForbidden()) {
            // No archive on the CDN: nothing newer than what the player has.
            task.PrepareForFinish(false, response.Url());
        } else {
            QF::Utils::Logger::Log::TraceErrorFormat(QF::Utils::Logger::LogTag::Configs,
                                                     "ConfigsLoader: Downloading configs pack error: {0} ({1})",
                                                     response.StatusCode(), response.ToString());
            task.DownloadFailed(response.Url());
        }
    }

    std::shared_ptr<const ConfigsSettings<T>> _settings;
    std::shared_ptr<const ConfigsUtils<T>> _utils;
    std::shared_ptr<QF::CDN::CdnRequest> _cdnRequest;
    std::optional<std::vector<std::string>> _cdnOverride;
    bool _cdnConfigsIsActive;
    std::optional<std::chrono::milliseconds> _requestTimeout;
    // Shared with the pending answers, which may outlive the loader.
    std::shared_ptr<std::map<std::string, std::string>> _availableETags =
        std::make_shared<std::map<std::string, std::string>>();
};

}  // namespace QF::Configs
