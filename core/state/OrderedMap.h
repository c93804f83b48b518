#pragma once

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Dozered::Core::State {

// A map from text keys that iterates in insertion order, as the controllers
// and the records of a save document must.
template <class V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    // A key that is already present is an argument error.
    V& Add(std::string key, V value) {
        if (_index.contains(key)) throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
        _index.emplace(key, _entries.size());
        _entries.emplace_back(std::move(key), std::move(value));
        return _entries.back().second;
    }

    const V* Find(const std::string& key) const {
        const auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    V* Find(const std::string& key) {
        const auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    bool Contains(const std::string& key) const { return _index.contains(key); }

    void Clear() {
        _entries.clear();
        _index.clear();
    }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }

private:
    std::vector<Entry> _entries;
    std::unordered_map<std::string, size_t> _index;
};

}  // namespace Dozered::Core::State
