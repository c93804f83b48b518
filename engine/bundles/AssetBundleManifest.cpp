#include "engine/bundles/AssetBundleManifest.h"

#include <deque>
#include <set>

namespace engine {

AssetBundleManifest::AssetBundleManifest(Entries entries) : Asset(AssetName), _entries(std::move(entries)) {
    for (size_t i = 0; i < _entries.size(); ++i) _index.emplace(_entries[i].first, i);
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    names.reserve(_entries.size());
    for (const auto& [name, dependencies] : _entries) names.push_back(name);
    return names;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(const std::string& bundleName) const {
    auto it = _index.find(bundleName);
    return it == _index.end() ? std::vector<std::string>{} : _entries[it->second].second;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundleName) const {
    std::vector<std::string> result;
    std::set<std::string> seen{bundleName};
    std::deque<std::string> pending{bundleName};
    while (!pending.empty()) {
        const std::string current = pending.front();
        pending.pop_front();
        for (const auto& dependency : GetDirectDependencies(current)) {
            if (!seen.insert(dependency).second) continue;
            result.push_back(dependency);
            pending.push_back(dependency);
        }
    }
    return result;
}

}  // namespace engine
