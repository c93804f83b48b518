/*
 * Writes a record as an XML element: the version attribute, simple members as attributes, then
 * nested records, collections and self-loading values as children, which a final sort puts in
 * their described order. Nested records pass through SerializeToNewNode and record items of
 * collections through SerializeToNode, so each is written by its own class's schema. A missing
 * schema is reported and ends the writing of that record, while exceptions go on to the caller.
 */
#include "config/mapper/CustomXmlSerializer.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <stdexcept>
#include <typeinfo>

#include "foundation/xml/XmlElementExtensions.h"

namespace QF::Core::ConfigSerializer {

using QF::Xml::XmlDocument;
using QF::Utils::Xml::XmlElementExtensions;
using QF::Xml::XmlNode;

namespace {

std::string ClassNameOf(const IParseableConfig& config) { return TypeRef::FullNameOf(typeid(config)); }

}  // namespace

XmlDocument CustomXmlSerializer::SerializeToNewDocument(const IParseableConfig& config) const {
    XmlDocument document;
    // The null parent sends the element to the document's root, and the empty name selects the
    // class's own element name. When the class has no schema, the document comes back empty.
    SerializeToNewNode(&config, XmlNode(), &document, {});
    return document;
}

void CustomXmlSerializer::SerializeToNewNode(const IParseableConfig* config, XmlNode parent, XmlDocument* document,
                                             std::string_view mainNodeName) const {
    if (!config) return;
    if (!parent && !document) {
        Error("CustomXmlSerializer: Document is null for '{0}'", {ClassNameOf(*config)});
        return;
    }
    const ParseableConfigInfo* schema = Cache() ? Cache()->GetImplementationInfo(std::type_index(typeid(*config))) : nullptr;
    if (!schema) {
        Error("CustomXmlSerializer: Cannot find schema for type '{0}'", {ClassNameOf(*config)});
        return;
    }
    // A nested record is named after the member that holds it, a root after its class.
    const std::string_view name = mainNodeName.empty() ? std::string_view(schema->NodeName) : mainNodeName;
    // The parent wins when both targets are given. A document takes a single root element, hence
    // the exception below when it already has one.
    XmlNode element = parent ? parent.AppendElement(name) : document->AsNode().AppendElement(name);
    if (!element) throw std::invalid_argument("This document already has a 'DocumentElement' node.");
    SerializeToNode(*config, element);
}

void CustomXmlSerializer::SerializeToNode(const IParseableConfig& config, XmlNode element) const {
    const ParseableConfigInfo* schema = Cache() ? Cache()->GetImplementationInfo(std::type_index(typeid(config))) : nullptr;
    // The element exists by now, so a collection item whose class has no schema stays in the
    // output as an empty element.
    if (!schema) {
        Error("CustomXmlSerializer.SerializeToNode: Cannot find schema for type '{0}'", {ClassNameOf(config)});
        return;
    }
    // This version is both written to the element and used to choose the members, so the two agree
    // for the reader.
    const int version = GetConfigVersion(schema->Type, *schema);
    // Version 0 is left out because the parser takes a missing attribute as 0.
    if (version > 0) XmlElementExtensions::AddAttrValue(element, ReflectingParserUtils::VersionAttributeName, version);

    for (const ParseablePropertyInfo& property : schema->SimpleProperties)
        if (IsNeedToSerialize(property, version)) WriteSimpleProperty(config, property, element);
    for (const ParseablePropertyInfo& property : schema->ComplexProperties) {
        if (!IsNeedToSerialize(property, version)) continue;
        const PropertyAccess& access = *property.PropertyInfo;
        if (ShouldSkipDefaultValue(access.IsDefaultObject(config), property.Mode)) continue;
        // A null record leaves no element, so the reader does not touch that member.
        if (const IParseableConfig* record = access.GetRecord(config))
            SerializeToNewNode(record, element, nullptr, property.PropertyConfigName);
    }
    for (const ParseablePropertyInfo& property : schema->DataStructureProperties)
        if (IsNeedToSerialize(property, version)) WriteCollection(config, property, element);
    for (const ParseablePropertyInfo& property : schema->LegacyProperties)
        if (IsNeedToSerialize(property, version)) WriteLegacyProperty(config, property, element);
    // Must come last: it orders only the children that are already there.
    SortXmlNodes(element, *schema);
}

// An entry in the version table replaces the class's own version: a class at 2 that the table
// lists at 1 is written as 1, with the members chosen for 1.
int CustomXmlSerializer::GetConfigVersion(TypeRef type, const ParseableConfigInfo& schema) const {
    if (const auto& table = VersionTable()) {
        auto found = table->GetElementVersions().find(type);
        if (found != table->GetElementVersions().end()) return found->second;
    }
    return schema.Version;
}

void CustomXmlSerializer::WriteSimpleProperty(const IParseableConfig& config, const ParseablePropertyInfo& property,
                                              XmlNode& element) const {
    // Cache() needs no null check here, since the caller's schema came from it.
    const SimpleTypeSerializer* serializer = Cache()->GetSimpleTypeSerializer(property.DeclaredType);
    if (!serializer) return;
    const PropertyAccess& access = *property.PropertyInfo;
    // The text is made before the skip test because the test weighs it together with the member's
    // default texts.
    std::optional<std::string> text = serializer->SerializeValue(access.GetValue(config), property.ValueFormat);
    RawValue raw{false, !property.IsReferenceValue, access.IsZeroValue(config)};
    if (ShouldSkipSimpleValue(raw, text, property.Mode, property.DefaultValuesFormat)) return;
    // A value without text that is not skipped becomes an empty attribute, which the parser treats
    // as absent.
    XmlElementExtensions::AddAttrValue(element, property.PropertyConfigName, text.value_or(std::string()));
}

// A collection item's value: written whatever the member's mode.
void CustomXmlSerializer::WriteValueAttribute(const std::any& value, TypeRef type, std::string_view name,
                                              std::string_view format, XmlNode& element) const {
    const SimpleTypeSerializer* serializer = Cache()->GetSimpleTypeSerializer(type);
    if (!serializer) return;
    XmlElementExtensions::AddAttrValue(element, name, serializer->SerializeValue(value, format).value_or(std::string()));
}

void CustomXmlSerializer::WriteCollection(const IParseableConfig& config, const ParseablePropertyInfo& property,
                                          XmlNode& element) const {
    const PropertyAccess& access = *property.PropertyInfo;
    const std::string& name = property.PropertyConfigName;
    const PropertyType kind = property.PropertyType;
    const bool isList = kind == PropertyType::SimpleValueList || kind == PropertyType::ComplexObjectList ||
                        kind == PropertyType::LegacyComplexList;
    const bool isDict = kind == PropertyType::SimpleValueDict || kind == PropertyType::ComplexObjectDict;
    // Only lists are skipped by their count; sets and dictionaries go on whatever the mode.
    if (isList && ShouldSkipDefaultListValue(access.Count(config), property.Mode)) return;
    XmlNode container = element;
    // The wrapper is made before the items, so an empty dictionary, or an empty list that was not
    // skipped, still leaves an empty wrapper.
    if ((isList || isDict) && !property.ParentItemName.empty()) container = element.AppendElement(property.ParentItemName);

    switch (kind) {
        case PropertyType::SimpleValueList:
        case PropertyType::SimpleValueHashSet:
            access.ForEachValue(config, [&](const std::any& item) {
                XmlNode child = container.AppendElement(name);
                WriteValueAttribute(item, property.ItemType, "value", property.ValueFormat, child);
            });
            break;
        case PropertyType::ComplexObjectList:
        case PropertyType::ComplexObjectHashSet:
            access.ForEachRecord(config, [&](const IParseableConfig* item) {
                XmlNode child = container.AppendElement(name);
                // A null item keeps its empty element so that later items hold their place: for A,
                // null, B, the reader still gives B position 2.
                if (item) SerializeToNode(*item, child);
            });
            break;
        case PropertyType::LegacyComplexList:
            // The callback supplies a new element for each item that is saved. One guard covers
            // the whole list, so an exception ends it, and the elements appended before it remain.
            Save(property, [&] { access.ForEachSaved(config, [&] { return container.AppendElement(name); }); });
            break;
        case PropertyType::SimpleValueDict:
            access.ForEachEntry(config, [&](const std::any& key, const std::any& value) {
                XmlNode child = container.AppendElement(name);
                WriteValueAttribute(key, property.KeyType, "name", property.KeyFormat, child);
                WriteValueAttribute(value, property.ItemType, "value", property.ValueFormat, child);
            });
            break;
        case PropertyType::ComplexObjectDict:
            access.ForEachRecordEntry(config, [&](const std::any& key, const IParseableConfig* value) {
                XmlNode child = container.AppendElement(name);
                WriteValueAttribute(key, property.KeyType, "name", property.KeyFormat, child);
                // The record's attributes go on the element that already carries the key, the form
                // in which the parser reads them back. A null record leaves the key alone on its
                // element.
                if (value) SerializeToNode(*value, child);
            });
            break;
        default: break;
    }
}

void CustomXmlSerializer::WriteLegacyProperty(const IParseableConfig& config, const ParseablePropertyInfo& property,
                                              XmlNode& element) const {
    const PropertyAccess& access = *property.PropertyInfo;
    if (ShouldSkipDefaultValue(access.IsDefaultObject(config), property.Mode)) return;
    Save(property, [&] {
        // A hosted value writes straight into the owner's element; otherwise the child is appended
        // before saving, so it remains in the tree if the save throws.
        XmlNode target = property.HostedInParentNode ? element : element.AppendElement(property.PropertyConfigName);
        access.SaveValue(config, target);
    });
}

// Adds the type and member name to the log, then rethrows with a bare throw, which keeps the
// exception's own type. Exceptions not derived from std::exception pass through without a message.
void CustomXmlSerializer::Save(const ParseablePropertyInfo& property, const std::function<void()>& save) const {
    try {
        save();
    } catch (const std::exception& error) {
        Error("CustomXmlSerializer: failed to save object of type '{0}' in '{1}': {2}",
              {property.ItemType.ShortName(), property.PropertyConfigName, error.what()});
        throw;
    }
}

// Orders children by described position, with names that have none counting as 0. For b (2), x
// (none), a (1) the keys are (2,0), (0,1), (1,2), and the result is x, a, b.
void CustomXmlSerializer::SortXmlNodes(XmlNode& element, const ParseableConfigInfo& schema) {
    std::vector<XmlNode> children = element.ChildElements();
    std::vector<std::pair<int, std::size_t>> keys;
    keys.reserve(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto found = schema.NodePositions().find(children[i].Name());
        keys.emplace_back(found == schema.NodePositions().end() ? 0 : found->second, i);
    }
    // The indices rise from the start, so equal positions already count as sorted and an element
    // in order is not rearranged.
    if (std::is_sorted(keys.begin(), keys.end())) return;
    // Compares positions alone and relies on stability to keep items with the same position, such
    // as those of one list, in the order written.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Moving each child to the end in sorted order leaves the whole element sorted; skipping one
    // would leave it in front of the others. The indices refer to the list taken before the moves,
    // so they stay right while the element changes.
    for (const auto& [key, index] : keys) element.MoveChildToEnd(children[index]);
}

}  // namespace QF::Core::ConfigSerializer
