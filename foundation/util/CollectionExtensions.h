#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace QF::Utils::Extensions {

// Shortcuts over lists, sets and maps. An absent list is a null pointer.
class CollectionExtensions {
public:
    // Replaces the first element that matches, in its place, or appends.
    template <typename T, typename Condition>
    static void AddOrReplace(std::vector<T>& list, Condition&& condition, T element) {
        auto it = std::find_if(list.begin(), list.end(), condition);
        if (it != list.end()) *it = std::move(element);
        else list.push_back(std::move(element));
    }

    // Adds every entry; a key already present fails with std::invalid_argument,
    // the entries before it staying added.
    template <typename Map>
    static void AddRange(Map& dict, const Map& addDict) {
        for (const auto& [key, value] : addDict)
            if (!dict.emplace(key, value).second)
                throw std::invalid_argument("An item with the same key has already been added.");
    }

    template <typename Set, typename Collection>
    static void AddRange(Set& set, const Collection& collection) {
        for (const auto& item : collection) set.insert(item);
    }

    // Adds the text unless it is empty; whether it was added.
    static bool AddIfNotEmpty(std::unordered_set<std::string>& set, const std::string& value) {
        if (value.empty()) return false;
        set.insert(value);
        return true;
    }

    // The element at the index clamped to the list (which must not be empty).
    template <typename T>
    static const T& FindByClampIndex(const std::vector<T>& list, int index) {
        return FindByClampIndex(list, index, 0, static_cast<int>(list.size()) - 1);
    }
    template <typename T>
    static const T& FindByClampIndex(const std::vector<T>& list, int index, int min, int max) {
        return list.at(static_cast<size_t>(std::clamp(index, min, max)));
    }

    template <typename T>
    static T FirstOrDef(const std::vector<T>* list) {
        return list && !list->empty() ? list->front() : T{};
    }
    template <typename T>
    static T FirstOrDef(const std::vector<T>& list) {
        return FirstOrDef(&list);
    }
    template <typename T, typename H, typename E>
    static T FirstOrDef(const std::unordered_set<T, H, E>& set) {
        return set.empty() ? T{} : *set.begin();
    }

    template <typename T>
    static T GetAtOrDefault(const std::vector<T>* list, int index) {
        return GetAtOrElse(list, index, T{});
    }
    template <typename T>
    static T GetAtOrDefault(const std::vector<T>& list, int index) {
        return GetAtOrElse(&list, index, T{});
    }
    template <typename T>
    static T GetAtOrElse(const std::vector<T>* list, int index, T def) {
        if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return def;
        return (*list)[static_cast<size_t>(index)];
    }
    template <typename T>
    static T GetAtOrElse(const std::vector<T>& list, int index, T def) {
        return GetAtOrElse(&list, index, std::move(def));
    }

    // Whether a text occurs twice (exact comparison); stops at the first repetition.
    static bool HasDuplicates(const std::vector<std::string>& list);
};

}  // namespace QF::Utils::Extensions
