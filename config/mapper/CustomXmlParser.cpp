/*
 * Fills a record from an XML element in a fixed order: version check, sequence index, attributes,
 * nested records, collections, self-loading values, and last the after-parsing hook. Nested
 * records and record items of collections come back through the same ParseConfig, so each has its
 * own version check and its hook runs before its owner's. An absent attribute or child element
 * leaves its member as it was, while a collection that applies to the version is reset first.
 */
#include "config/mapper/CustomXmlParser.h"

#include <typeinfo>

#include "config/mapper/ReflectingParserUtils.h"
#include "foundation/xml/XmlNodeExtensions.h"

namespace QF::Core::ConfigSerializer {

using QF::Xml::XmlDocument;
using QF::Xml::XmlNode;

namespace {

// The element's format version; missing or malformed counts as 0.
int ReadVersion(const XmlNode& node) {
    return QF::Utils::Xml::XmlNodeExtensions::GetAttrValue<int32_t>(node, ReflectingParserUtils::VersionAttributeName, 0);
}

// Tells a name that can be looked up directly as a child from one that needs XPath: "items" is
// plain, "a/b" is not because of the slash. Bytes from 0x80 up pass so that UTF-8 names count as
// plain, and the cast keeps isalnum defined for them.
bool IsPlainName(std::string_view name) {
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
              static_cast<unsigned char>(c) >= 0x80))
            return false;
    return !name.empty();
}

// The element whose children hold a collection's items: the wrapper when the
// member has one (the null node when it is missing), else the record's element.
XmlNode ItemContainer(const XmlNode& node, const ParseablePropertyInfo& property) {
    // The writer makes the same exception for sets, so they are looked for where they were
    // written.
    const bool usesWrapper = property.PropertyType != PropertyType::SimpleValueHashSet &&
                             property.PropertyType != PropertyType::ComplexObjectHashSet;
    if (!usesWrapper || property.ParentItemName.empty()) return node;
    if (IsPlainName(property.ParentItemName)) return node.FirstChildElement(property.ParentItemName);
    XmlNode selected = node.SelectSingleNode(property.ParentItemName);
    // An XPath expression can also select something other than an element, such as an attribute;
    // that counts as a missing wrapper.
    return selected.IsElement() ? selected : XmlNode();
}

// A missing attribute and an empty one look the same to the codec. The view points into the
// argument, so a temporary passed here must be used up within the same full expression, as the
// calls below do.
std::string_view AttributeText(const std::optional<std::string>& text) {
    return text ? std::string_view(*text) : std::string_view();
}

}  // namespace

bool CustomXmlParser::ParseConfig(IParseableConfig& config, const XmlDocument& document) const {
    // typeid on the reference gives the object's actual class, so a derived record is read by its
    // own descriptor.
    const ParseableConfigInfo* info = Cache() ? Cache()->GetImplementationInfo(std::type_index(typeid(config))) : nullptr;
    XmlNode node = info ? document.AsNode().SelectSingleNode(info->NodeName) : XmlNode();
    if (!node.IsElement()) {
        Error("ReflectingParser: Cannot parse config.'");
        return false;
    }
    return ParseConfig(config, node, 0);
}

bool CustomXmlParser::ParseConfig(IParseableConfig& config, const XmlNode& node, int sequencePosition) const {
    const ParseableConfigInfo* info = Cache() ? Cache()->GetImplementationInfo(std::type_index(typeid(config))) : nullptr;
    if (!node || !info) {
        Error("ReflectingParser: Cannot parse config.'");
        return false;
    }
    const int version = ReadVersion(node);
    // Tested before the record is touched, so a refused record stays unchanged. For a class at
    // version 2, "cfg_ver" 3 is refused, while 2, 1 or none is read.
    if (version > info->Version) {
        Error("ReflectingParser: Version of '{0}' is {1}, which, max supported is {2}",
              {info->Type.FullName(), version, info->Version});
        return false;
    }
    // The position is 0 for roots, nested records and dictionary records; record items of lists
    // and sets get their index. The std::any must hold exactly int32_t, the type that
    // SequenceIndex() requires of the member.
    if (info->IndexProperty) info->IndexProperty->SetValue(config, std::any(int32_t(sequencePosition)));
    ReadSimpleProperties(config, *info, node, version);
    ReadComplexProperties(config, *info, node, version);
    for (const ParseablePropertyInfo& property : info->DataStructureProperties)
        if (property.NeedToParse(version)) ReadCollection(config, property, node);
    ReadLegacyProperties(config, *info, node, version);
    // Runs last so that the hook can derive values from members that are already filled.
    RunAfterParsing(config);
    return true;
}

void CustomXmlParser::ReadSimpleProperties(IParseableConfig& config, const ParseableConfigInfo& info,
                                           const XmlNode& node, int version) const {
    for (const ParseablePropertyInfo& property : info.SimpleProperties) {
        if (!property.NeedToParse(version)) continue;
        std::optional<std::string> text = node.Attribute(property.PropertyConfigName);
        // An empty attribute counts as absent, so the member keeps the value its initializer gave.
        if (!text || text->empty()) continue;
        SetPropertyValue(config, *property.PropertyInfo,
                         ParseSimpleProperty(property.DeclaredType, property.ValueFormat, *text));
    }
}

void CustomXmlParser::ReadComplexProperties(IParseableConfig& config, const ParseableConfigInfo& info,
                                            const XmlNode& node, int version) const {
    for (const ParseablePropertyInfo& property : info.ComplexProperties) {
        if (!property.NeedToParse(version)) continue;
        XmlNode child = node.FirstChildElement(property.PropertyConfigName);
        if (!child) continue;
        property.PropertyInfo->SetNewRecord(config, [&](IParseableConfig& record) { ParseConfig(record, child, 0); });
    }
}

void CustomXmlParser::ReadCollection(IParseableConfig& config, const ParseablePropertyInfo& property,
                                     const XmlNode& node) const {
    const PropertyAccess& access = *property.PropertyInfo;
    // Comes before the container lookup, so the collection is reset even when its wrapper or its
    // items are missing.
    access.ResetCollection(config);
    XmlNode container = ItemContainer(node, property);
    if (!container) return;
    int added = 0;
    for (const XmlNode& item : container.ChildElements(property.PropertyConfigName)) {
        switch (property.PropertyType) {
            case PropertyType::SimpleValueList:
            case PropertyType::SimpleValueHashSet: {
                std::any value = ParseSimpleProperty(property.ItemType, property.ValueFormat,
                                                     AttributeText(item.Attribute("value")));
                // An item whose text gives no value is left out, so the collection can end up
                // shorter than the list of elements.
                if (value.has_value()) access.AddValue(config, std::move(value));
                break;
            }
            case PropertyType::ComplexObjectList:
            case PropertyType::ComplexObjectHashSet:
                // Positions count from 0 in document order: the third element gets 2, even if an
                // earlier one was refused for its version.
                access.AddRecord(config, [&](IParseableConfig& record) { ParseConfig(record, item, added); });
                ++added;
                break;
            case PropertyType::LegacyComplexList: access.AddLoaded(config, item); break;
            case PropertyType::SimpleValueDict: {
                // The key is read with an empty format; KeyFormat takes part in writing.
                std::any key = ParseSimpleProperty(property.KeyType, {}, AttributeText(item.Attribute("name")));
                std::any value = ParseSimpleProperty(property.ItemType, property.ValueFormat,
                                                     AttributeText(item.Attribute("value")));
                if (key.has_value() && value.has_value()) access.AddEntry(config, std::move(key), std::move(value));
                break;
            }
            case PropertyType::ComplexObjectDict: {
                std::any key = ParseSimpleProperty(property.KeyType, {}, AttributeText(item.Attribute("name")));
                // The record is read from the same element that carries its key, so its own
                // attributes sit beside "name".
                if (key.has_value())
                    access.AddRecordEntry(config, std::move(key),
                                          [&](IParseableConfig& record) { ParseConfig(record, item, 0); });
                break;
            }
            default: break;
        }
    }
}

void CustomXmlParser::ReadLegacyProperties(IParseableConfig& config, const ParseableConfigInfo& info,
                                           const XmlNode& node, int version) const {
    for (const ParseablePropertyInfo& property : info.LegacyProperties) {
        if (!property.NeedToParse(version)) continue;
        // A hosted value loads from the record's own element, which ParseConfig has already
        // checked; the child form may be missing, and the member is then left alone.
        XmlNode element = property.HostedInParentNode ? node : node.FirstChildElement(property.PropertyConfigName);
        if (element) property.PropertyInfo->LoadValue(config, element);
    }
}

}  // namespace QF::Core::ConfigSerializer
