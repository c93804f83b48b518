/*
 * Keeps loaded bundles by name and unloads those whose wrapper nobody holds any more. Callers can
 * ask for that sweep themselves, or have a frame callback run it about once per second of game
 * time. Both ways end in UnloadBundle, which unloads the engine bundle before dropping its entry.
 */
#include "content/bundles/assetbundles/BundlesHolder.h"

#include "engine/core/Engine.h"

namespace QF::Bundles::AssetBundles {

namespace {
constexpr float AutoClearInterval = 1.0f;  // seconds of game time
}  // namespace

BundlesHolder::BundlesHolder(Utils::EngineContext& engineContext, bool autoClearBundleHolders) {
    _gcHolders.reserve(10);
    if (!autoClearBundleHolders) return;
    // The callback captures this, so the destructor has to remove it before the object goes away.
    _autoClear = Utils::EngineContext::Callback([this] { OnUpdate(); });
    engineContext.AddUpdateCallback(_autoClear);
}

BundlesHolder::~BundlesHolder() {
    if (_autoClear) Utils::EngineContext::RemoveUpdateCallbackSafe(_autoClear);
}

void BundlesHolder::OnUpdate() {
    // Counts scaled frame time, so nothing is unloaded while the game's time stands still.
    _sinceLastClear += engine::Engine::Current().Time().deltaTime;
    if (_sinceLastClear < AutoClearInterval) return;
    _sinceLastClear = 0;
    UnloadUnusedBundles();
}

std::shared_ptr<IBundleWrapper> BundlesHolder::Hold(const std::string& bundleName, std::shared_ptr<engine::AssetBundle> bundle) {
    // Indexing adds an empty entry for a new name, filled on the next line. For a name already
    // held, the first bundle stays and the argument is ignored.
    auto& holder = _bundleHolders[bundleName];
    if (!holder) holder = std::make_unique<BundleHolder>(this, std::move(bundle), bundleName);
    return holder->Wrapper();
}

std::shared_ptr<IBundleWrapper> BundlesHolder::Find(const std::string& bundleName) {
    auto it = _bundleHolders.find(bundleName);
    return it == _bundleHolders.end() ? nullptr : it->second->Wrapper();
}

void BundlesHolder::UnloadBundle(const std::string& bundleName) {
    auto it = _bundleHolders.find(bundleName);
    if (it == _bundleHolders.end()) return;
    if (it->second->Bundle) it->second->Bundle->Unload();
    _bundleHolders.erase(it);
}

void BundlesHolder::UnloadBundles() {
    for (auto& [name, holder] : _bundleHolders)
        if (holder->Bundle) holder->Bundle->Unload();
    _bundleHolders.clear();
}

void BundlesHolder::UnloadUnusedBundles() {
    // Names are gathered first because UnloadBundle erases from the map, which would invalidate
    // this loop's iterator.
    for (const auto& [name, holder] : _bundleHolders)
        if (!holder->IsBusy()) _gcHolders.push_back(name);
    while (!_gcHolders.empty()) {
        // UnloadBundle takes the name by reference, so it is popped only afterwards.
        UnloadBundle(_gcHolders.back());
        _gcHolders.pop_back();
    }
}

}  // namespace QF::Bundles::AssetBundles
