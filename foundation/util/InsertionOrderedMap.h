#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace QF::Utils {

// A dictionary that keeps its entries in the order they were added: for the
// configuration dictionaries whose users walk the entries in document order
// (the first entry that matches wins). Lookups by key stay logarithmic.
template <typename K, typename V>
class InsertionOrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using Entries = std::vector<value_type>;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    InsertionOrderedMap() = default;
    InsertionOrderedMap(std::initializer_list<std::pair<K, V>> entries) {
        for (const auto& [key, value] : entries) try_emplace(key, value);
    }
    // The entries are copied, so the index is rebuilt over the copy.
    InsertionOrderedMap(const InsertionOrderedMap& other) : _entries(other._entries) { Reindex(); }
    // The entries' keys are const, so a copy is built and moved in whole.
    InsertionOrderedMap& operator=(const InsertionOrderedMap& other) {
        if (this != &other) {
            _entries = Entries(other._entries);
            Reindex();
        }
        return *this;
    }
    InsertionOrderedMap(InsertionOrderedMap&&) noexcept = default;
    InsertionOrderedMap& operator=(InsertionOrderedMap&&) noexcept = default;

    // Adds the entry unless the key is there; an existing entry keeps its place and value.
    template <typename... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        if (auto found = _index.find(key); found != _index.end()) return {_entries.begin() + found->second, false};
        _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        _index.emplace(key, _entries.size() - 1);
        return {std::prev(_entries.end()), true};
    }
    std::pair<iterator, bool> emplace(const K& key, V value) { return try_emplace(key, std::move(value)); }

    // The value of the key, added at the end (default-made) when the key is new.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    bool contains(const K& key) const { return _index.contains(key); }
    iterator find(const K& key) {
        auto found = _index.find(key);
        return found == _index.end() ? _entries.end() : _entries.begin() + found->second;
    }
    const_iterator find(const K& key) const {
        auto found = _index.find(key);
        return found == _index.end() ? _entries.end() : _entries.begin() + found->second;
    }
    V& at(const K& key) { return EntryOf(key).second; }
    const V& at(const K& key) const { return const_cast<InsertionOrderedMap&>(*this).EntryOf(key).second; }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() {
        _entries.clear();
        _index.clear();
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

private:
    value_type& EntryOf(const K& key) {
        auto found = _index.find(key);
        if (found == _index.end()) throw std::out_of_range("InsertionOrderedMap::at: no such key");
        return _entries[found->second];
    }
    void Reindex() {
        _index.clear();
        for (std::size_t i = 0; i < _entries.size(); ++i) _index.emplace(_entries[i].first, i);
    }

    Entries _entries;
    std::map<K, std::size_t> _index;
};

}  // namespace QF::Utils
