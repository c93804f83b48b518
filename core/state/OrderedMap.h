#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/util/InsertionOrderedMap.h"

namespace Dozered::Core::State {

// A map from text keys that iterates in insertion order, as the controllers
// and the records of a save document must.
template <class V>
class OrderedMap {
public:
    // An entry as a plain pair, for lists copied out of the map.
    using Entry = std::pair<std::string, V>;

    // A key that is already present is an argument error.
    V& Add(std::string key, V value) {
        auto [entry, added] = _entries.try_emplace(key, std::move(value));
        if (!added) throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
        return entry->second;
    }

    const V* Find(const std::string& key) const {
        const auto it = _entries.find(key);
        return it == _entries.end() ? nullptr : &it->second;
    }
    V* Find(const std::string& key) {
        const auto it = _entries.find(key);
        return it == _entries.end() ? nullptr : &it->second;
    }
    bool Contains(const std::string& key) const { return _entries.contains(key); }

    void Clear() { _entries.clear(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }

private:
    QF::Utils::InsertionOrderedMap<std::string, V> _entries;
};

}  // namespace Dozered::Core::State
