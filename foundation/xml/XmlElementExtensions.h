#pragma once

#include <chrono>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/util/TimeDelta.h"
#include "foundation/xml/XmlNodeSerializable.h"
#include "foundation/xml/XmlValueText.h"

namespace QF::Utils::Xml {

template <typename T>
concept XmlWritableType = std::same_as<T, bool> || std::same_as<T, int32_t> || std::same_as<T, uint32_t> ||
                          std::same_as<T, int64_t> || std::same_as<T, uint64_t> || std::same_as<T, float> ||
                          std::same_as<T, std::string> || std::same_as<T, std::chrono::system_clock::time_point> ||
                          std::same_as<T, QF::Utils::TimeDelta> || std::same_as<T, engine::SystemLanguage>;

// Writers. New children go after the existing ones; an attribute replaces one
// of the same name and is placed last. A null element gets nothing.
class XmlElementExtensions {
public:
    template <XmlWritableType T>
    static void AddAttrValue(XmlNode element, std::string_view name, const T& value) {
        element.SetAttribute(name, ValueText::Write(value));
    }
    static void AddAttrValue(XmlNode element, std::string_view name, std::string_view value) {
        element.SetAttribute(name, value);
    }
    static void AddAttrValue(XmlNode element, std::string_view name, const char* value) {
        element.SetAttribute(name, value);
    }

    // Only when the value differs from the default; floats when they differ by
    // more than the smallest positive float.
    template <XmlWritableType T>
        requires(!std::same_as<T, QF::Utils::TimeDelta> && !std::same_as<T, engine::SystemLanguage>)
    static void AddNonDefaultValue(XmlNode element, std::string_view name, const T& value, const T& defaultValue) {
        bool differs;
        if constexpr (std::same_as<T, float>)
            differs = std::fabs(value - defaultValue) > std::numeric_limits<float>::denorm_min();
        else
            differs = value != defaultValue;
        if (differs) AddAttrValue(element, name, value);
    }
    static void AddNonDefaultValue(XmlNode element, std::string_view name, std::string_view value,
                                   std::string_view defaultValue) {
        if (value != defaultValue) AddAttrValue(element, name, value);
    }

    // Lists of simple values: one child `name` per item, the value in `attrName`.
    template <typename T>
        requires(std::same_as<T, int32_t> || std::same_as<T, float> || std::same_as<T, std::string>)
    static void SaveNodeList(XmlNode element, std::string_view name, std::string_view attrName,
                             const std::vector<T>& list) {
        for (const T& item : list) AddAttrValue(element.AppendElement(name), attrName, item);
    }

    // Lists of objects: a new child `name` per item, then the item saves into it.
    template <std::ranges::input_range List>
        requires Detail::SaveableItem<std::ranges::range_value_t<List>>
    static void SaveNodeList(XmlNode element, std::string_view name, const List& list) {
        for (const auto& item : list) {
            XmlNode child = element.AppendElement(name);
            Detail::Deref(item).Save(child);
        }
    }

    // The same inside a wrapper `parentName`, appended first.
    template <std::ranges::input_range List>
        requires Detail::SaveableItem<std::ranges::range_value_t<List>>
    static void SaveNodeList(XmlNode element, std::string_view parentName, std::string_view name, const List& list) {
        if (!element) return;
        SaveNodeList(element.AppendElement(parentName), name, list);
    }
    template <std::ranges::input_range List>
        requires Detail::SaveableItem<std::ranges::range_value_t<List>>
    static void SaveNodeListWithParent(XmlNode element, std::string_view parentName, std::string_view name,
                                       const List& list) {
        SaveNodeList(element.AppendElement(parentName), name, list);
    }
    static void SaveNodeListWithParent(XmlNode element, std::string_view parentName, std::string_view name,
                                       std::string_view attrName, const std::vector<std::string>& list) {
        SaveNodeList(element.AppendElement(parentName), name, attrName, list);
    }

    // One child `name` per item; the writer fills it.
    template <std::ranges::input_range List, typename Writer>
    static void SaveNodeRawList(XmlNode element, std::string_view name, const List& list, Writer&& writer) {
        for (const auto& item : list) writer(item, element.AppendElement(name));
    }

    // Dictionaries: one child `name` per entry in the map's order, the key in
    // "name" and the value in "value", or filled by the value's Save.
    template <typename Map>
        requires requires(const Map& m) { m.begin()->first; m.begin()->second; }
    static void SaveNodeDict(XmlNode element, std::string_view name, const Map& dict) {
        for (const auto& [key, value] : dict) {
            XmlNode child = element.AppendElement(name);
            AddAttrValue(child, "name", std::string_view(key));
            using V = std::remove_cvref_t<decltype(value)>;
            if constexpr (Detail::SaveableItem<V>) Detail::Deref(value).Save(child);
            else AddAttrValue(child, "value", value);
        }
    }
    template <typename Map>
        requires requires(const Map& m) { m.begin()->first; m.begin()->second; }
    static void SaveNodeDictWithParent(XmlNode element, std::string_view parentName, std::string_view name,
                                       const Map& dict) {
        SaveNodeDict(element.AppendElement(parentName), name, dict);
    }

    // A new child `name` filled by the object's Save.
    template <typename T>
    static void SaveToNewChild(XmlNode parent, std::string_view name, const T& node) {
        Detail::Deref(node).Save(parent.AppendElement(name));
    }
    // A new child `name` holding one child `nodeName` per object.
    template <std::ranges::input_range List>
    static void SaveListToNewChild(XmlNode parent, std::string_view name, std::string_view nodeName,
                                   const List& nodes) {
        SaveNodeList(parent.AppendElement(name), nodeName, nodes);
    }
};

}  // namespace QF::Utils::Xml
