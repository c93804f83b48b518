/*
 * Reads attribute values, child lists and 2D vectors from XML nodes, and writes vectors back. The
 * attribute and list readers first pass the node through RequireNode, so a null node throws, while
 * SelectFirstNode passes null through. Lists hold one item per matching direct child, in document
 * order.
 */
#include "foundation/xml/XmlNodeExtensions.h"

#include <stdexcept>

#include "foundation/xml/XmlElementExtensions.h"

namespace QF::Utils::Xml {

bool XmlNodeExtensions::HasAttrValue(const XmlNode& node, std::string_view name) {
    RequireNode(node);
    return node.HasAttribute(name);
}

std::string XmlNodeExtensions::GetNotEmptyStringAttr(const XmlNode& node, std::string_view name) {
    RequireNode(node);
    auto text = node.Attribute(name);
    // A missing attribute and an empty one fail alike; the null-node exception also derives from
    // std::logic_error, so one handler catches both.
    if (!text || text->empty())
        throw std::logic_error("GetNotEmptyStringAttr: string attribute wrong(" + std::string(name) + ")");
    return std::move(*text);
}

XmlNode XmlNodeExtensions::SelectFirstNode(const XmlNode& parent, std::string_view name) {
    if (!parent) return {};
    return parent.FirstChildElement(name);
}

XmlNode XmlNodeExtensions::SelectFirstNode(const XmlNode& parent, std::string_view parentName, std::string_view name) {
    // A missing wrapper gives the null node, which the outer call accepts and returns as null.
    return SelectFirstNode(SelectFirstNode(parent, parentName), name);
}

std::vector<std::string> XmlNodeExtensions::LoadNodeList(const XmlNode& node, std::string_view name,
                                                         std::string_view attrName) {
    RequireNode(node);
    std::vector<std::string> list;
    // One child with a missing or empty value throws, and the items already read are lost.
    for (const XmlNode& child : node.ChildElements(name)) list.push_back(GetNotEmptyStringAttr(child, attrName));
    return list;
}

std::vector<int32_t> XmlNodeExtensions::LoadNodeList(const XmlNode& node, std::string_view parentName,
                                                     std::string_view name, std::string_view attrName,
                                                     int32_t attrDef) {
    RequireNode(node);
    std::vector<int32_t> list;
    // Without a wrapper the null node has no children, so the list is empty.
    for (const XmlNode& child : node.FirstChildElement(parentName).ChildElements(name))
        list.push_back(GetAttrValue(child, attrName, attrDef));
    return list;
}

std::vector<std::string> XmlNodeExtensions::LoadNodeList(const XmlNode& node, std::string_view parentName,
                                                         std::string_view name, std::string_view attrName) {
    RequireNode(node);
    std::vector<std::string> list;
    // Children lacking the attribute still add an empty string, keeping indexes aligned with the
    // children.
    for (const XmlNode& child : node.FirstChildElement(parentName).ChildElements(name))
        list.push_back(GetAttrValue(child, attrName, ""));
    return list;
}

engine::Vector2 XmlNodeExtensions::CreateVectorFromNode(const XmlNode& node) {
    return {GetAttrValue(node, "x", 0.0f), GetAttrValue(node, "y", 0.0f)};
}

void XmlNodeExtensions::SaveVectorToNode(engine::Vector2 vector, XmlNode node) {
    // Each write places its attribute last, so x ends up before y even if the node held them
    // reversed.
    XmlElementExtensions::AddAttrValue(node, "x", vector.x);
    XmlElementExtensions::AddAttrValue(node, "y", vector.y);
}

}  // namespace QF::Utils::Xml
