#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace QF::Xml {

class XmlDocument;

// A view of one node of an XmlDocument (an element, or the document itself).
// It keeps its document alive, so a node never dangles. A default-made node is
// the null node: every query on it answers "nothing".
class XmlNode {
public:
    XmlNode() = default;

    explicit operator bool() const { return _node != nullptr; }
    bool IsElement() const;
    bool IsDocument() const;
    std::string Name() const;  // element name; "#document" for the document

    // Attributes, looked up by exact name. A node without attributes (the
    // document, the null node) has none.
    bool HasAttribute(std::string_view name) const;
    std::optional<std::string> Attribute(std::string_view name) const;
    std::vector<std::pair<std::string, std::string>> Attributes() const;
    // Replaces an attribute of the same name; the new one is placed last.
    void SetAttribute(std::string_view name, std::string_view value);
    void RemoveAttribute(std::string_view name);

    // Direct child elements in document order (all, or those of one name).
    std::vector<XmlNode> ChildElements() const;
    std::vector<XmlNode> ChildElements(std::string_view name) const;
    XmlNode FirstChildElement(std::string_view name) const;
    XmlNode Parent() const;
    // Appends a new element (the null node when this node can't have children).
    XmlNode AppendElement(std::string_view name);
    // Moves a child element of this element to the end of its children.
    void MoveChildToEnd(const XmlNode& child);
    void RemoveChild(const XmlNode& child);

    // The concatenated text of the node and its descendants.
    std::string InnerText() const;
    void SetInnerText(std::string_view text);

    // XPath 1.0, relative to this node.
    std::vector<XmlNode> SelectNodes(const std::string& xpath) const;
    XmlNode SelectSingleNode(const std::string& xpath) const;

    XmlDocument OwnerDocument() const;
    // The node written as XML text (no declaration).
    std::string OuterXml() const;

    friend bool operator==(const XmlNode& a, const XmlNode& b) { return a._node == b._node; }

private:
    friend class XmlDocument;
    struct Holder;
    std::string DocumentElementText() const;
    XmlNode(std::shared_ptr<Holder> holder, void* node) : _holder(std::move(holder)), _node(node) {}

    std::shared_ptr<Holder> _holder;
    void* _node = nullptr;  // xmlNodePtr or xmlDocPtr
};

// An XML document over libxml2. Parsing never reaches the network and never
// expands external entities.
class XmlDocument {
public:
    // An empty document (no root yet).
    XmlDocument();

    // Throws XmlParseException with the parser's message on malformed text.
    static XmlDocument Parse(std::string_view text);
    // nullopt (and the parser's message in `error`) on malformed text.
    static std::optional<XmlDocument> TryParse(std::string_view text, std::string* error = nullptr);

    XmlNode AsNode() const;
    XmlNode DocumentElement() const;
    // Creates the root element (replacing any).
    XmlNode CreateRoot(std::string_view name);

    // With an XML declaration; indented when asked.
    std::string ToString(bool indent = true) const;

private:
    friend class XmlNode;
    friend class XmlSchema;
    explicit XmlDocument(std::shared_ptr<XmlNode::Holder> holder) : _holder(std::move(holder)) {}
    std::shared_ptr<XmlNode::Holder> _holder;
};

// An XSD schema that validates documents.
class XmlSchema {
public:
    // Throws XmlParseException when the schema itself is broken.
    static XmlSchema Parse(std::string_view xsdText);
    // One schema made of several (libxml2 has no schema sets): a wrapper that
    // includes each text, or imports it when its target namespace differs from
    // the first one's, so that the texts may refer to each other's types.
    static XmlSchema ParseSet(const std::vector<std::string>& xsdTexts);
    // The validation errors; empty when the document is valid.
    std::vector<std::string> Validate(const XmlDocument& document) const;

private:
    struct Impl;
    explicit XmlSchema(std::shared_ptr<Impl> impl) : _impl(std::move(impl)) {}
    std::shared_ptr<Impl> _impl;
};

class XmlParseException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace QF::Xml
