#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace QF::Utils::Extensions {

// Shortcuts over maps (std::map, std::unordered_map and look-alikes).
class DictionaryExtensions {
public:
    // Present: update(stored value) when given; absent: adds create() when given.
    template <typename Map, typename Key>
    static void AddOrUpdate(Map& dict, const Key& key, const std::function<typename Map::mapped_type()>& create,
                            const std::function<void(typename Map::mapped_type&)>& update) {
        auto it = dict.find(key);
        if (it != dict.end()) {
            if (update) update(it->second);
        } else if (create) {
            dict.emplace(key, create());
        }
    }

    // The stored value, or a new one from the factory that is stored first.
    template <typename Map, typename Key, typename Factory>
    static typename Map::mapped_type& GetOrCreate(Map& dict, const Key& key, Factory&& factory) {
        auto it = dict.find(key);
        if (it != dict.end()) return it->second;
        if constexpr (requires { factory == nullptr; }) {
            if (factory == nullptr) throw std::invalid_argument("Value cannot be null. (Parameter 'factory')");
        }
        return dict.emplace(key, factory()).first->second;
    }

    template <typename Map, typename Key>
    static typename Map::mapped_type GetOrDefault(const Map& dict, const Key& key) {
        return GetOrElse(dict, key, typename Map::mapped_type{});
    }

    template <typename Map, typename Key>
    static typename Map::mapped_type GetOrElse(const Map& dict, const Key& key, typename Map::mapped_type def) {
        auto it = dict.find(key);
        return it != dict.end() ? it->second : std::move(def);
    }

    template <typename Map, typename Key>
    static std::string GetOrEmpty(const Map& dict, const Key& key) {
        return GetOrElse(dict, key, std::string());
    }

    // Adds `count` to the stored number (0 when absent) and stores the sum.
    template <typename Map, typename Key>
    static typename Map::mapped_type Increment(Map& dict, const Key& key, typename Map::mapped_type count = 1) {
        auto [it, added] = dict.try_emplace(key, typename Map::mapped_type{});
        it->second += count;
        return it->second;
    }
};

}  // namespace QF::Utils::Extensions
