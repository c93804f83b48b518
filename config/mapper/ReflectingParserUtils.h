#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "config/mapper/IParseableConfig.h"
#include "foundation/util/InsertionOrderedMap.h"
#include "foundation/xml/XmlDocument.h"

namespace QF::Core::ConfigSerializer {

// A list whose items are of a type marked so is never read as a list of records:
//   template <> inline constexpr bool ForceLegacy<MyRecord> = true;
template <typename T>
inline constexpr bool ForceLegacy = false;

// The shapes of member types the mapper understands: the containers a member
// may have, and what their items are.
struct ReflectingParserUtils {
    static constexpr std::string_view VersionAttributeName = "cfg_ver";

    template <typename T>
    struct ListOf : std::false_type {};
    template <typename I, typename A>
    struct ListOf<std::vector<I, A>> : std::true_type {
        using Item = I;
    };

    template <typename T>
    struct SetOf : std::false_type {};
    template <typename I, typename C, typename A>
    struct SetOf<std::set<I, C, A>> : std::true_type {
        using Item = I;
    };
    template <typename I, typename H, typename E, typename A>
    struct SetOf<std::unordered_set<I, H, E, A>> : std::true_type {
        using Item = I;
    };

    template <typename T>
    struct DictOf : std::false_type {};
    template <typename K, typename V, typename C, typename A>
    struct DictOf<std::map<K, V, C, A>> : std::true_type {
        using Key = K;
        using Value = V;
    };
    template <typename K, typename V, typename H, typename E, typename A>
    struct DictOf<std::unordered_map<K, V, H, E, A>> : std::true_type {
        using Key = K;
        using Value = V;
    };
    template <typename K, typename V>
    struct DictOf<QF::Utils::InsertionOrderedMap<K, V>> : std::true_type {
        using Key = K;
        using Value = V;
    };

    template <typename T>
    static constexpr bool IsListType = ListOf<T>::value;
    template <typename T>
    static constexpr bool IsHashSetType = SetOf<T>::value;
    template <typename T>
    static constexpr bool IsDictType = DictOf<T>::value;
    template <typename T>
    static constexpr bool IsCollectionType = IsListType<T> || IsHashSetType<T> || IsDictType<T>;
};

// How a record is held: by value, optional (absent until read), or shared.
// Fresh() gives a new record of the declared type in its holder.
template <typename H>
struct RecordHolder : std::false_type {};
template <typename T>
    requires std::derived_from<T, IParseableConfig>
struct RecordHolder<T> : std::true_type {
    using Record = T;
    static const IParseableConfig* Get(const T& held) { return &held; }
    static T Fresh() { return T(); }
    static T& Ref(T& held) { return held; }
};
template <typename T>
    requires std::derived_from<T, IParseableConfig>
struct RecordHolder<std::optional<T>> : std::true_type {
    using Record = T;
    static const IParseableConfig* Get(const std::optional<T>& held) { return held ? &*held : nullptr; }
    static std::optional<T> Fresh() { return std::optional<T>(std::in_place); }
    static T& Ref(std::optional<T>& held) { return *held; }
};
template <typename T>
    requires std::derived_from<T, IParseableConfig>
struct RecordHolder<std::shared_ptr<T>> : std::true_type {
    using Record = T;
    static const IParseableConfig* Get(const std::shared_ptr<T>& held) { return held.get(); }
    static std::shared_ptr<T> Fresh() { return std::make_shared<T>(); }
    static T& Ref(std::shared_ptr<T>& held) { return *held; }
};

template <typename H>
concept RecordType = RecordHolder<H>::value;

// A type that reads and writes itself from an element of its own, as
// XmlNodeSerializable types do.
template <typename T>
concept SelfLoadingType = !RecordType<T> && std::default_initializable<T> &&
                          requires(T& value, const T& saved, const QF::Xml::XmlNode& node, QF::Xml::XmlNode element) {
                              value.Load(node);
                              saved.Save(element);
                          };

}  // namespace QF::Core::ConfigSerializer
