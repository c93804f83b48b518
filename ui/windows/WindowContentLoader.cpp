/*
 * Turns a window type into its template: the setup table gives the bundle and asset name, the
 * bundles loader gives the asset, and the result comes back as a promise. Single windows and the
 * preload pass share LoadTemplateFromBundle; the pass then stores what it gets in the window
 * cache. A bundle that isn't downloaded yet fails the load instead of being fetched, while
 * DownloadBundleForWindow asks for one without that check. Pausing goes through one process-wide
 * hook, so it has no effect until the hook is set.
 */
#include "ui/windows/WindowContentLoader.h"

#include "content/bundles/IBundleWrapper.h"
#include "content/bundles/IBundlesLoader.h"
#include "values/DarividIvuDov.h"
#include "foundation/logging/Log.h"
#include "foundation/util/ExceptionText.h"
#include "ui/windows/TitledWindow.h"
#include "ui/windows/WindowCache.h"

namespace Dozered::Common::UI {

using QF::Utils::Logger::Log;

namespace {
// A local static is built on first use, so the hook can be set or read even while other globals
// are still being initialised.
WindowPause::Hook& PauseHook() {
    static WindowPause::Hook hook;
    return hook;
}

// Lets a method that returns a promise report an error it finds at once through Catch, the same
// way as a later one.
template <typename T>
engine::Promise<T> RejectedWith(std::exception_ptr error) {
    engine::Promise<T> promise;
    promise.Reject(std::move(error));
    return promise;
}
}  // namespace

void WindowPause::SetHook(Hook hook) { PauseHook() = std::move(hook); }
bool WindowPause::HasHook() { return static_cast<bool>(PauseHook()); }
void WindowPause::PauseBy(const void* holder) {
    if (PauseHook()) PauseHook()(holder, true);
}
void WindowPause::UnpauseBy(const void* holder) {
    if (PauseHook()) PauseHook()(holder, false);
}

// A null setup becomes an empty table, so _setup can be dereferenced in every method. The bundles
// loader and the cache may be null, and the methods test them before use.
WindowContentLoader::WindowContentLoader(std::shared_ptr<QF::Bundles::IBundlesLoader> bundlesLoader,
                                         std::shared_ptr<WindowContentSetup> setup, std::shared_ptr<WindowCache> cache)
    : _setup(setup ? std::move(setup) : std::make_shared<WindowContentSetup>()),
      _bundlesLoader(std::move(bundlesLoader)),
      _cache(std::move(cache)) {}

bool WindowContentLoader::IsEmbedded(const WindowType& type) const {
    const auto* info = _setup->Find(type);
    return info && info->Type == WindowContentType::Embedded;
}

void WindowContentLoader::PreloadToCache() {
    // The set doubles as the busy flag: while one type is still loading, a call starts nothing,
    // and it has to be made again later.
    if (!_preloadingTypes.empty()) return;
    PreloadWindowsFromBundles();
}

void WindowContentLoader::PreloadWindowsFromBundles() {
    for (const auto& type : _setup->Order()) {
        // Find can't return null here, because the setup puts a type into Order only after its
        // entry is in the table.
        const auto& info = *_setup->Find(type);
        if (!info.IsCached || !_cache || _cache->Contains(type)) continue;
        // Marked before the load starts, so the type is in the set however soon the promise
        // settles; SaveToCache takes it out again.
        _preloadingTypes.insert(type);
        // The handlers capture a plain this, so they test this weak pointer before touching a
        // member.
        const std::weak_ptr<const bool> alive = _alive;
        LoadTemplateFromBundle(info.Type, info.Identifier)
            .Then([this, alive, type](const Template& prefab) {
                if (!alive.expired()) SaveToCache(type, prefab);
            })
            .Catch([this, alive, type](std::exception_ptr error) {
                if (alive.expired()) return;
                try {
                    std::rethrow_exception(error);
                } catch (const BundleNotReadyException&) {
                    // Tried again before the next scene load, once the bundle is there.
                } catch (const std::exception& e) {
                    Log::TraceError(DarividIvuDov::Window,
                                    "WindowContentLoader.PreloadWindowsFromBundles(" + type.Name + "): " + e.what());
                } catch (...) {
                    Log::TraceError(DarividIvuDov::Window,
                                    "WindowContentLoader.PreloadWindowsFromBundles(" + type.Name + "): unknown error");
                }
                // A null template stores nothing but still takes the type out of _preloadingTypes.
                // If it stayed there, PreloadToCache would return early from then on.
                SaveToCache(type, nullptr);
            });
    }
}

void WindowContentLoader::SaveToCache(const WindowType& type, const Template& prefab) {
    _preloadingTypes.erase(type);
    if (prefab && _cache) _cache->Save(type, prefab);
}

engine::Promise<WindowContentLoader::Template> WindowContentLoader::LoadTemplateFromBundle(WindowContentType type,
                                                                                          const std::string& assetName) {
    engine::Promise<Template> result;
    // Serves both the missing-bundle branch and the Catch of the load. Copies of a promise share
    // one outcome, so settling the captured result reaches the caller.
    const auto failed = [result, assetName](std::exception_ptr error) mutable {
        // The windows that say the content can't be had must show without it.
        if (auto builtIn = TitledWindow::BuiltInTemplate(assetName)) {
            Log::TraceError(DarividIvuDov::Window, "WindowContentLoader.LoadTemplateFromBundle(" + assetName +
                                                       "): the built-in window stands in: " +
                                                       QF::Utils::ExceptionText::Message(error));
            result.Resolve(builtIn);
        } else {
            result.Reject(error);
        }
    };
    std::string bundleName;
    try {
        bundleName = WindowBundleResolver::GetBundleName(type);
    } catch (...) {
        // An unsupported content type rejects directly, without trying a built-in window.
        return RejectedWith<Template>(std::current_exception());
    }
    if (!_bundlesLoader || !_bundlesLoader->IsBundleDownloaded(bundleName)) {
        // The lambda is mutable and failed is const, so it can only be called through a non-const
        // copy.
        auto copy = failed;
        copy(std::make_exception_ptr(BundleNotReadyException(bundleName)));
        return result;
    }
    _bundlesLoader->DownloadBundle(bundleName)
        .Then([assetName](const std::shared_ptr<QF::Bundles::IBundleWrapper>& bundle) {
            return bundle->LoadAssetAsync<engine::GameObject>(assetName);
        })
        .Then([result](const Template& prefab) mutable { result.Resolve(prefab); })
        .Catch(failed);
    return result;
}

engine::Promise<std::shared_ptr<QF::Bundles::IBundleWrapper>> WindowContentLoader::DownloadBundleForWindow(
    const WindowType& type) {
    const auto* info = _setup->Find(type);
    if (!info || !_bundlesLoader)
        return RejectedWith<std::shared_ptr<QF::Bundles::IBundleWrapper>>(std::make_exception_ptr(std::runtime_error(
            "WindowContentLoader.DownloadBundleForWindow:Cannot find window info for type " + type.Name)));
    return _bundlesLoader->DownloadBundle(WindowBundleResolver::GetBundleName(info->Type));
}

bool WindowContentLoader::IsWindowBundleDownloaded(const WindowType& type) const {
    const auto* info = _setup->Find(type);
    return info && _bundlesLoader && _bundlesLoader->IsBundleDownloaded(WindowBundleResolver::GetBundleName(info->Type));
}

// A type added with ForType(Kitchen).Add("RateWindow") loads the asset "RateWindow" from
// "common_kitchen_windows". A type absent from the table rejects with ContentNotFoundException.
engine::Promise<WindowContentLoader::Template> WindowContentLoader::LoadWindowFromBundle(const WindowType& type) {
    const auto* info = _setup->Find(type);
    if (!info)
        return RejectedWith<Template>(std::make_exception_ptr(ContentNotFoundException(
            "WindowContentSetup does not contain setup for type '" + type.Name + "'. See WindowManagerInitializer",
            type.Name)));
    return LoadTemplateFromBundle(info->Type, info->Identifier);
}

engine::Promise<WindowContentLoader::Template> WindowContentLoader::LoadWindowFromEmbedded(const WindowType& type) {
    if (IsEmbedded(type)) return LoadWindowFromBundle(type);
    // This is a success with a null template, so callers have to test the template and not rely on
    // Catch.
    return engine::Promise<Template>::Resolved(Template());
}

void WindowContentLoader::PauseForLoading() {
    // A flag and not a counter: after two calls, a single UnPause clears it.
    _isWindowLoading = true;
    WindowPause::PauseBy(this);
}

void WindowContentLoader::UnPause() {
    _isWindowLoading = false;
    WindowPause::UnpauseBy(this);
}

}  // namespace Dozered::Common::UI
