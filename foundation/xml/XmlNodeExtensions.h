#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Transform.h"
#include "foundation/util/TimeDelta.h"
#include "foundation/xml/XmlNodeSerializable.h"
#include "foundation/xml/XmlValueText.h"

namespace QF::Utils::Xml {

template <typename T>
concept XmlAttrType =
    std::same_as<T, bool> || std::same_as<T, int32_t> || std::same_as<T, uint32_t> || std::same_as<T, int64_t> ||
    std::same_as<T, uint64_t> || std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, std::string> ||
    std::same_as<T, std::chrono::system_clock::time_point> || std::same_as<T, QF::Utils::TimeDelta> ||
    std::same_as<T, engine::SystemLanguage>;

template <typename V>
using XmlDictionary = std::unordered_map<std::string, V>;

// Readers. Element names compare exactly; only direct children are visited,
// in document order. Missing or unreadable values never throw. A null node is
// a caller error (std::invalid_argument), except where a reader says otherwise.
class XmlNodeExtensions {
public:
    // True with the value when the attribute is present and readable; otherwise
    // false with the missing value (0, false, empty text, the smallest date, zero duration).
    template <XmlAttrType T>
    static bool TryGetAttrValue(const XmlNode& node, std::string_view name, T& result) {
        RequireNode(node);
        if (const auto text = node.Attribute(name)) {
            if (ValueText::TryRead(*text, result)) return true;
        }
        result = ValueText::Missing<T>();
        return false;
    }

    template <XmlAttrType T>
        requires(!std::same_as<T, double>)
    static T GetAttrValue(const XmlNode& node, std::string_view name, T def) {
        T value;
        return TryGetAttrValue(node, name, value) ? value : def;
    }
    static std::string GetAttrValue(const XmlNode& node, std::string_view name, const char* def) {
        return GetAttrValue<std::string>(node, name, std::string(def));
    }

    static bool HasAttrValue(const XmlNode& node, std::string_view name);

    // Throws std::logic_error "GetNotEmptyStringAttr: string attribute wrong(name)"
    // when the attribute is missing or empty.
    static std::string GetNotEmptyStringAttr(const XmlNode& node, std::string_view name);

    // Replaces a present (and, for bool and int, readable) attribute with the
    // mapped value: "True"/"False" for bools, decimal digits for ints.
    template <typename T>
        requires(std::same_as<T, bool> || std::same_as<T, int32_t> || std::same_as<T, std::string>)
    static bool TryChangeAttr(XmlNode node, std::string_view name, const std::function<T(T)>& mapFunc) {
        RequireNode(node);
        const auto text = node.Attribute(name);
        if (!text) return false;
        T value;
        if (!ValueText::TryRead(*text, value)) return false;
        const T mapped = mapFunc(value);
        if constexpr (std::same_as<T, bool>) node.SetAttribute(name, mapped ? "True" : "False");
        else if constexpr (std::same_as<T, int32_t>) node.SetAttribute(name, std::to_string(mapped));
        else node.SetAttribute(name, mapped);
        return true;
    }

    // The first child named `name`; the null node when there is none or the parent is null.
    static XmlNode SelectFirstNode(const XmlNode& parent, std::string_view name);
    // The first child `name` inside the first child `parentName`.
    static XmlNode SelectFirstNode(const XmlNode& parent, std::string_view parentName, std::string_view name);

    // Lists of simple values, one child `name` per item with the value in `attrName`.
    template <typename T>
        requires(std::same_as<T, int32_t> || std::same_as<T, float>)
    static std::vector<T> LoadNodeList(const XmlNode& node, std::string_view name, std::string_view attrName, T attrDef) {
        RequireNode(node);
        std::vector<T> list;
        for (const XmlNode& child : node.ChildElements(name)) list.push_back(GetAttrValue(child, attrName, attrDef));
        return list;
    }
    // Every value must be present and not empty.
    static std::vector<std::string> LoadNodeList(const XmlNode& node, std::string_view name, std::string_view attrName);
    // Inside the first wrapper `parentName` only.
    static std::vector<int32_t> LoadNodeList(const XmlNode& node, std::string_view parentName, std::string_view name,
                                             std::string_view attrName, int32_t attrDef);
    // Inside the first wrapper only; a missing value gives the empty text.
    static std::vector<std::string> LoadNodeList(const XmlNode& node, std::string_view parentName,
                                                 std::string_view name, std::string_view attrName);

    // Lists of objects: item = factory(items loaded so far); a null item skips
    // its child; the list keeps what the item's Load returns.
    template <typename Factory>
        requires std::invocable<Factory&, int>
    static auto LoadNodeList(const XmlNode& node, std::string_view name, Factory&& factory) {
        RequireNode(node);
        return LoadObjects(node, name, factory);
    }
    template <typename Factory>
        requires std::invocable<Factory&, int>
    static auto LoadNodeList(const XmlNode& node, std::string_view parentName, std::string_view name,
                             Factory&& factory) {
        RequireNode(node);
        return LoadObjects(node.FirstChildElement(parentName), name, factory);
    }

    // Lists built by the factory from each child; null items are skipped.
    template <typename Factory>
        requires std::invocable<Factory&, const XmlNode&>
    static auto LoadNodeRawList(const XmlNode& node, std::string_view name, Factory&& factory) {
        RequireNode(node);
        return LoadRaw(node, name, factory);
    }
    template <typename Factory>
        requires std::invocable<Factory&, const XmlNode&>
    static auto LoadNodeRawList(const XmlNode& node, std::string_view parentName, std::string_view name,
                                Factory&& factory) {
        RequireNode(node);
        return LoadRaw(node.FirstChildElement(parentName), name, factory);
    }

    // Dictionaries of simple values: the key in the required "name", the value
    // in "value" (`def` when missing or unreadable); a later key wins.
    template <typename V>
        requires(std::same_as<V, bool> || std::same_as<V, int32_t> || std::same_as<V, float> ||
                 std::same_as<V, int64_t> || std::same_as<V, std::string>)
    static XmlDictionary<V> LoadNodeDict(const XmlNode& node, std::string_view name, V def) {
        RequireNode(node);
        return LoadValues(node, name, def);
    }
    static XmlDictionary<std::string> LoadNodeDict(const XmlNode& node, std::string_view name, const char* def) {
        return LoadNodeDict<std::string>(node, name, std::string(def));
    }
    template <typename V>
        requires(std::same_as<V, bool> || std::same_as<V, int32_t>)
    static XmlDictionary<V> LoadNodeDict(const XmlNode& node, std::string_view parentName, std::string_view name,
                                         V def) {
        RequireNode(node);
        return LoadValues(node.FirstChildElement(parentName), name, def);
    }
    static void LoadNodeDict(const XmlNode&, std::string_view, std::string_view, const char*) = delete;

    // Dictionaries of objects: the value is the Load of factory(key) (or of
    // factory(key, position), counting every matching child).
    template <typename Factory>
        requires std::invocable<Factory&, const std::string&>
    static auto LoadNodeDict(const XmlNode& node, std::string_view name, Factory&& factory) {
        RequireNode(node);
        return LoadObjectDict(node, name, [&](const std::string& key, int) { return factory(key); });
    }
    template <typename Factory>
        requires std::invocable<Factory&, const std::string&>
    static auto LoadNodeDict(const XmlNode& node, std::string_view parentName, std::string_view name,
                             Factory&& factory) {
        RequireNode(node);
        return LoadObjectDict(node.FirstChildElement(parentName), name,
                              [&](const std::string& key, int) { return factory(key); });
    }
    template <typename Factory>
        requires std::invocable<Factory&, const std::string&, int>
    static auto LoadNodeDict(const XmlNode& node, std::string_view parentName, std::string_view name,
                             Factory&& factory) {
        RequireNode(node);
        return LoadObjectDict(node.FirstChildElement(parentName), name, factory);
    }

    // The Load of `init` from the first child `name` (a plain name); `init`
    // itself when there is no such child or `init` is null.
    template <typename T>
    static T LoadFromXPath(const XmlNode& parent, std::string_view name, T init) {
        RequireNode(parent);
        return LoadInto(parent.FirstChildElement(name), std::move(init));
    }
    // The same from the first node the XPath expression selects under `parent`.
    template <typename T>
    static T LoadFromXPathStrict(const XmlNode& parent, const std::string& xpath, T init) {
        RequireNode(parent);
        return LoadInto(parent.SelectSingleNode(xpath), std::move(init));
    }

    // The float attributes "x" and "y" (0 when missing or unreadable).
    static engine::Vector2 CreateVectorFromNode(const XmlNode& node);
    static void SaveVectorToNode(engine::Vector2 vector, XmlNode node);

private:
    static void RequireNode(const XmlNode& node) {
        if (!node) throw std::invalid_argument("XmlNodeExtensions: the node is null");
    }

    template <typename Factory>
    static auto LoadObjects(const XmlNode& node, std::string_view name, Factory& factory) {
        using Item = std::invoke_result_t<Factory&, int>;
        std::vector<std::remove_cvref_t<Detail::LoadResult<Item>>> list;
        for (const XmlNode& child : node.ChildElements(name)) {
            Item item = factory(static_cast<int>(list.size()));
            if (Detail::IsNull(item)) continue;
            list.push_back(Detail::Deref(item).Load(child));
        }
        return list;
    }

    template <typename Factory>
    static auto LoadRaw(const XmlNode& node, std::string_view name, Factory& factory) {
        using Item = std::remove_cvref_t<std::invoke_result_t<Factory&, const XmlNode&>>;
        std::vector<typename Detail::Unwrapped<Item>::Type> list;
        for (const XmlNode& child : node.ChildElements(name)) {
            Item item = factory(child);
            if (Detail::IsNull(item)) continue;
            if constexpr (std::same_as<Item, typename Detail::Unwrapped<Item>::Type>) list.push_back(std::move(item));
            else list.push_back(std::move(*item));
        }
        return list;
    }

    template <typename V>
    static XmlDictionary<V> LoadValues(const XmlNode& node, std::string_view name, const V& def) {
        XmlDictionary<V> dict;
        for (const XmlNode& child : node.ChildElements(name))
            dict.insert_or_assign(GetNotEmptyStringAttr(child, "name"), GetAttrValue(child, "value", def));
        return dict;
    }

    template <typename Factory>
    static auto LoadObjectDict(const XmlNode& node, std::string_view name, Factory&& factory) {
        using Item = std::invoke_result_t<Factory&, const std::string&, int>;
        XmlDictionary<std::remove_cvref_t<Detail::LoadResult<Item>>> dict;
        int position = 0;
        for (const XmlNode& child : node.ChildElements(name)) {
            std::string key = GetNotEmptyStringAttr(child, "name");
            Item item = factory(key, position++);
            if (Detail::IsNull(item)) continue;
            dict.insert_or_assign(std::move(key), Detail::Deref(item).Load(child));
        }
        return dict;
    }

    template <typename T>
    static T LoadInto(const XmlNode& child, T init) {
        if (!child || Detail::IsNull(init)) return init;
        return Detail::Deref(init).Load(child);
    }
};

}  // namespace QF::Utils::Xml
