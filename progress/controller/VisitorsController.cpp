/*
 * Derives visitor template names from a restaurant's kitchen configuration, loads the ones not
 * cached yet through callbacks and hands out the cached objects. CacheVisitors has to run for a
 * restaurant before GetVisitors can find its templates. Both go through GetVisitorNames, and the
 * cache is keyed by the loaded object's own name, so that name must equal the configured one with
 * its prefix. The cache is shared by the restaurants, so a visitor kind they have in common is
 * loaded once.
 */
#include "progress/controller/VisitorsController.h"

#include <algorithm>
#include <cctype>

#include "config/access/VevovivOrididOdariv.h"
#include "config/model/KitchenConfig.h"
#include "content/loading/LoadingExceptions.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Core::Controller {

using QF::Utils::Logger::Log;

VisitorsController::VisitorsController(Core::State::GameState& owner) : BaseStateController(owner) {}

std::string VisitorsController::ToLower(std::string text) {
    // The unsigned parameter matters: std::tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A missing configuration or balance is logged and gives an empty list, so callers then simply
// have nothing to load or return.
std::vector<std::string> VisitorsController::GetVisitorNames(const std::string& restaurant) {
    // The restaurant's own configuration is read, in a prestige round too.
    Configs::VevovivOrididOdariv* configs = Configs::VevovivOrididOdariv::Current();
    auto config = configs ? configs->GetLatest<Config::KitchenConfig>(restaurant) : nullptr;
    if (!config) {
        Log::TraceError(DarividIvuDov::Kitchen, "KitchenBalanceConfig is null");
        return {};
    }
    const std::shared_ptr<Config::KitchenBalance>& balance = config->KitchenBalance;
    if (!balance) {
        Log::TraceError(DarividIvuDov::Kitchen, "KitchenBalance is null");
        return {};
    }
    std::vector<std::string> names;
    for (const auto& info : balance->VisitorsInfo) names.push_back("Visitor_" + info.Name);
    return names;
}

std::vector<std::string> VisitorsController::GetUncachedVisitorNames(const std::string& restaurant) {
    std::vector<std::string> names;
    for (const auto& name : GetVisitorNames(restaurant))
        if (!_visitorViews.contains(name)) names.push_back(name);
    return names;
}

void VisitorsController::CacheVisitors(const std::string& restaurant, bool downloadOnly, const TemplateLoader& load,
                                       const Downloader& download) {
    const std::vector<std::string> names = GetUncachedVisitorNames(restaurant);
    if (downloadOnly) {
        if (download)
            for (const auto& name : names) download(ToLower(name));
        return;
    }
    std::vector<LoadResult> results;
    // The loads finish before the cache is changed, which lets a failed download leave it
    // untouched. Without a loader each result is empty and counts as not loaded.
    for (const auto& name : names) results.push_back(load ? load(ToLower(name), name) : LoadResult{});
    // A bundle that could not be downloaded fails the whole caching; each such failure is logged.
    std::exception_ptr downloadFailure;
    for (const auto& result : results)
        if (result.DownloadFailed && result.Error) {
            Log::TraceException(result.Error);
            if (!downloadFailure) downloadFailure = result.Error;
        }
    if (downloadFailure) std::rethrow_exception(downloadFailure);
    int added = 0;
    for (const auto& result : results) {
        if (result.Error) {
            Log::TraceException(result.Error);
            continue;
        }
        // With no check set, a loaded object is accepted as it is.
        if (!result.Object || (_check && !_check(result.Object))) continue;
        const std::string& objectName = result.Object->Name();
        // A second template of one name would stop the kitchen from loading: it is logged and skipped.
        if (_visitorViews.contains(objectName)) {
            Log::TraceError(DarividIvuDov::Visitor, "VisitorsController: visitor '" + objectName + "' is loaded twice; the second is skipped");
            continue;
        }
        _visitorViews.emplace(objectName, result.Object);
        // The map holds bare pointers; this list keeps the owned objects alive for as long as they
        // are cached.
        if (result.Owner) _owners.push_back(result.Owner);
        ++added;
    }
    // Too few matters only if something is missing: 4 of 8 throws, 5 of 8 passes, and 3 of 3
    // passes. Templates added before the throw stay cached, so the next call asks only for the
    // rest.
    if (added < static_cast<int>(results.size()) && added < MinimumLoadedVisitorsCount)
        throw Utils::Loading::LoadException(NotEnoughVisitors);
}

// A template that is not cached is logged and left out, so the result can be shorter than the
// configured list. The pointers are not owned by the caller.
std::vector<engine::GameObject*> VisitorsController::GetVisitors(const std::string& restaurant) {
    std::vector<engine::GameObject*> visitors;
    for (const auto& name : GetVisitorNames(restaurant)) {
        const auto it = _visitorViews.find(name);
        if (it == _visitorViews.end()) {
            Log::TraceError(DarividIvuDov::Visitor, "VisitorsController.GetVisitors: could not find visitor '" + name + "'");
            continue;
        }
        visitors.push_back(it->second);
    }
    return visitors;
}

}  // namespace Dozered::Core::Controller
