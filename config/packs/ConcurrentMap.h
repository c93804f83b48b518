#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace QF::Configs {

// A map whose every read, insert and removal is atomic on its own.
template <typename K, typename V>
class ConcurrentMap {
public:
    std::optional<V> TryGetValue(const K& key) const {
        std::lock_guard lock(_lock);
        auto found = _map.find(key);
        return found == _map.end() ? std::nullopt : std::optional<V>(found->second);
    }
    bool ContainsKey(const K& key) const {
        std::lock_guard lock(_lock);
        return _map.contains(key);
    }
    // Adds unless the key is present; true when added.
    bool TryAdd(const K& key, V value) {
        std::lock_guard lock(_lock);
        return _map.try_emplace(key, std::move(value)).second;
    }
    void AddOrReplace(const K& key, V value) {
        std::lock_guard lock(_lock);
        _map.insert_or_assign(key, std::move(value));
    }
    bool TryRemove(const K& key) {
        std::lock_guard lock(_lock);
        return _map.erase(key) > 0;
    }
    void Clear() {
        std::lock_guard lock(_lock);
        _map.clear();
    }
    std::size_t Count() const {
        std::lock_guard lock(_lock);
        return _map.size();
    }
    // A copy of the entries in key order.
    std::vector<std::pair<K, V>> Snapshot() const {
        std::lock_guard lock(_lock);
        return {_map.begin(), _map.end()};
    }

private:
    mutable std::mutex _lock;
    std::map<K, V> _map;
};

}  // namespace QF::Configs
