/*
 * Wraps libxml2 trees in light handles for reading, editing, XPath queries, serialising and schema
 * validation. A node handle pairs a raw library pointer with a shared holder of the whole tree, so
 * the tree lives as long as some handle to it. The holder doesn't protect single nodes: after a
 * node is removed or replaced, handles to it must not be used. Library messages are gathered per
 * thread while a capture is in scope. Sets of schemas are compiled through a generated wrapper
 * whose members are served from memory.
 */
#include "foundation/xml/XmlDocument.h"

#include "foundation/xml/XmlReader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>

#include <cstdarg>
#include <algorithm>
#include <cstring>
#include <mutex>

namespace QF::Xml {

// Owns the tree and frees it once. Copying is deleted because two holders of one document would
// free it twice.
struct XmlNode::Holder {
    xmlDocPtr doc;
    explicit Holder(xmlDocPtr d) : doc(d) {}
    ~Holder() { xmlFreeDoc(doc); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
};

namespace {

// Runs the library's global set-up once, even when several threads arrive here together.
void EnsureInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

// libxml2 reports errors through a callback; collect them per thread.
thread_local std::string* t_errorSink = nullptr;

// Appends, since the library may deliver one report in several calls. Without a capture on this
// thread the message is dropped; a piece longer than 1023 bytes is cut.
extern "C" void CollectError(void*, const char* format, ...) {
    if (!t_errorSink) return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    *t_errorSink += buffer;
}

// Captures nest: each remembers the sink it replaces and puts it back, so they must end in reverse
// order of creation, as scoped locals do.
class ErrorCapture {
public:
    ErrorCapture() {
        EnsureInitialised();
        _previous = t_errorSink;
        t_errorSink = &_text;
        // Set in each constructor because libxml2 keeps this handler per thread. It stays
        // installed afterwards, when a null sink makes it discard messages.
        xmlSetGenericErrorFunc(nullptr, CollectError);
    }
    ~ErrorCapture() { t_errorSink = _previous; }
    std::string Text() const {
        std::string text = _text;
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        // The fallback keeps exception messages from ending in nothing when the library reported
        // no text.
        return text.empty() ? "malformed XML" : text;
    }

private:
    std::string _text;
    std::string* _previous;
};

// The result points into `s` and is valid only as long as it. A temporary passed within a library
// call lasts until that call has returned.
const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

std::string FromXml(const xmlChar* s) { return s ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }

// Takes over a string allocated by libxml2, which must be released with xmlFree. Null gives empty
// text.
std::string TakeXml(xmlChar* s) {
    std::string text = FromXml(s);
    xmlFree(s);
    return text;
}

xmlNodePtr AsNodePtr(void* p) { return static_cast<xmlNodePtr>(p); }

}  // namespace

bool XmlNode::IsElement() const { return _node && AsNodePtr(_node)->type == XML_ELEMENT_NODE; }

// A document pointer can be read as a node because xmlDoc and xmlNode begin with the same fields,
// type, children and parent among them.
bool XmlNode::IsDocument() const { return _node && AsNodePtr(_node)->type == XML_DOCUMENT_NODE; }

std::string XmlNode::Name() const {
    if (!_node) return {};
    if (IsDocument()) return "#document";
    return FromXml(AsNodePtr(_node)->name);
}

bool XmlNode::HasAttribute(std::string_view name) const {
    if (!IsElement()) return false;
    return xmlHasProp(AsNodePtr(_node), X(std::string(name))) != nullptr;
}

std::optional<std::string> XmlNode::Attribute(std::string_view name) const {
    if (!IsElement()) return std::nullopt;
    // Null means the attribute is absent; an attribute with an empty value gives an empty string
    // instead.
    xmlChar* value = xmlGetProp(AsNodePtr(_node), X(std::string(name)));
    if (!value) return std::nullopt;
    return TakeXml(value);
}

std::vector<std::pair<std::string, std::string>> XmlNode::Attributes() const {
    std::vector<std::pair<std::string, std::string>> result;
    if (!IsElement()) return result;
    // Each value is read from its own attribute: a look-up by name per
    // attribute walked the list again, in time quadratic in the attributes.
    size_t count = 0;
    for (xmlAttrPtr a = AsNodePtr(_node)->properties; a; a = a->next) ++count;
    result.reserve(count);
    for (xmlAttrPtr a = AsNodePtr(_node)->properties; a; a = a->next) {
        // A value of one text node (the usual case) is its content as it
        // stands; others are joined by the library.
        const xmlNodePtr only = a->children;
        // An empty attribute has no child node and takes the other branch, which also ends in
        // empty text. The final 1 there asks for entity references to be replaced by their
        // content.
        if (only && !only->next && only->type == XML_TEXT_NODE)
            result.emplace_back(FromXml(a->name), FromXml(only->content));
        else
            result.emplace_back(FromXml(a->name), TakeXml(xmlNodeListGetString(_holder->doc, a->children, 1)));
    }
    return result;
}

void XmlNode::SetAttribute(std::string_view name, std::string_view value) {
    if (!IsElement()) return;
    // xmlNewProp appends without looking for an existing attribute, so the old one has to go
    // first. A changed attribute thus moves to the end: setting a on a, b gives b, a.
    RemoveAttribute(name);
    xmlNewProp(AsNodePtr(_node), X(std::string(name)), X(std::string(value)));
}

void XmlNode::RemoveAttribute(std::string_view name) {
    if (!IsElement()) return;
    // Frees the attribute, so a handle to it from an XPath query is dead afterwards.
    if (xmlAttrPtr a = xmlHasProp(AsNodePtr(_node), X(std::string(name)))) xmlRemoveProp(a);
}

std::vector<XmlNode> XmlNode::ChildElements() const {
    std::vector<XmlNode> result;
    if (!_node) return result;
    size_t count = 0;
    // Adds 1 for an element and 0 for text, comments and the like, so the reserve below fits
    // exactly.
    for (xmlNodePtr c = AsNodePtr(_node)->children; c; c = c->next) count += c->type == XML_ELEMENT_NODE;
    result.reserve(count);
    for (xmlNodePtr c = AsNodePtr(_node)->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) result.push_back(XmlNode(_holder, c));
    return result;
}

std::vector<XmlNode> XmlNode::ChildElements(std::string_view name) const {
    std::vector<XmlNode> result;
    if (!_node) return result;
    for (xmlNodePtr c = AsNodePtr(_node)->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(c->name))
            result.push_back(XmlNode(_holder, c));
    return result;
}

// Gives an empty handle when nothing matches. Look-ups on an empty handle are empty again, so
// calls can be chained without a test between them.
XmlNode XmlNode::FirstChildElement(std::string_view name) const {
    if (!_node) return {};
    for (xmlNodePtr c = AsNodePtr(_node)->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(c->name)) return XmlNode(_holder, c);
    return {};
}

XmlNode XmlNode::Parent() const {
    if (!_node || IsDocument()) return {};
    // The parent of the root element is the document node, so walking up ends there and not at the
    // root.
    xmlNodePtr parent = AsNodePtr(_node)->parent;
    return parent ? XmlNode(_holder, parent) : XmlNode();
}

// The new node belongs to nobody until it is linked, so each branch that refuses it frees it. A
// document takes one root only: a second append returns an empty handle, where CreateRoot would
// replace the root.
XmlNode XmlNode::AppendElement(std::string_view name) {
    if (!_node) return {};
    xmlNodePtr child = xmlNewDocNode(_holder->doc, nullptr, X(std::string(name)), nullptr);
    if (IsDocument()) {
        if (xmlDocGetRootElement(_holder->doc)) {
            xmlFreeNode(child);
            return {};
        }
        xmlDocSetRootElement(_holder->doc, child);
    } else if (IsElement()) {
        xmlAddChild(AsNodePtr(_node), child);
    } else {
        xmlFreeNode(child);
        return {};
    }
    return XmlNode(_holder, child);
}

void XmlNode::MoveChildToEnd(const XmlNode& child) {
    // Does nothing unless `child` hangs directly under this element.
    if (!IsElement() || !child._node || AsNodePtr(child._node)->parent != AsNodePtr(_node)) return;
    xmlNodePtr node = AsNodePtr(child._node);
    // Moves the node without freeing it, so handles to it stay valid: moving a in a, b, c gives b,
    // c, a.
    xmlUnlinkNode(node);
    xmlAddChild(AsNodePtr(_node), node);
}

// Frees the child with its whole subtree; `child` and other handles into that subtree are unusable
// afterwards.
void XmlNode::RemoveChild(const XmlNode& child) {
    if (!_node || !child._node || AsNodePtr(child._node)->parent != AsNodePtr(_node)) return;
    xmlUnlinkNode(AsNodePtr(child._node));
    xmlFreeNode(AsNodePtr(child._node));
}

std::string XmlNode::InnerText() const {
    if (!_node) return {};
    if (IsDocument()) return DocumentElementText();
    // Joins the text of all descendants: <a>x<b>y</b></a> gives "xy".
    return TakeXml(xmlNodeGetContent(AsNodePtr(_node)));
}

void XmlNode::SetInnerText(std::string_view text) {
    if (!IsElement()) return;
    // xmlNodeSetContent reads entity references in its input, so a raw "a&b" would be misread.
    // Escaped to "a&amp;b", it is stored as "a&b". The element's former children are freed by the
    // call.
    xmlChar* escaped = xmlEncodeSpecialChars(_holder->doc, X(std::string(text)));
    xmlNodeSetContent(AsNodePtr(_node), escaped);
    xmlFree(escaped);
}

std::vector<XmlNode> XmlNode::SelectNodes(const std::string& xpath) const {
    std::vector<XmlNode> result;
    if (!_node) return result;
    // Keeps library messages away from the default output. Its text isn't read, so here a
    // malformed expression looks the same as one without matches.
    ErrorCapture capture;
    xmlXPathContextPtr context = xmlXPathNewContext(_holder->doc);
    if (!context) return result;
    // Relative expressions start from this node; those beginning with "/" still start from the
    // document.
    context->node = AsNodePtr(_node);
    xmlXPathObjectPtr found = xmlXPathEvalExpression(X(xpath), context);
    // An expression such as count(a) yields a number without a node set, and so an empty list.
    if (found && found->nodesetval) {
        for (int i = 0; i < found->nodesetval->nodeNr; ++i) result.push_back(XmlNode(_holder, found->nodesetval->nodeTab[i]));
    }
    xmlXPathFreeObject(found);
    xmlXPathFreeContext(context);
    return result;
}

// Compiles the expression first, only to tell a syntax error from an empty result. Errors that
// appear during evaluation, such as an unknown function, still give an empty list.
std::vector<XmlNode> XmlNode::SelectNodesStrict(const std::string& xpath) const {
    {
        ErrorCapture capture;
        xmlXPathCompExprPtr compiled = xmlXPathCompile(X(xpath));
        if (!compiled) throw XmlParseException("malformed XPath expression '" + xpath + "': " + capture.Text());
        xmlXPathFreeCompExpr(compiled);
    }
    return SelectNodes(xpath);
}

bool XmlNode::SetValue(std::string_view value) {
    if (!_node) return false;
    xmlNodePtr node = AsNodePtr(_node);
    switch (node->type) {
        case XML_ATTRIBUTE_NODE:
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_COMMENT_NODE:
        case XML_PI_NODE: {
            // Content set on an attribute is entity-parsed, so escape it first.
            xmlChar* escaped = xmlEncodeSpecialChars(_holder->doc, X(std::string(value)));
            // The other kinds store the text literally, so escaping would leave "a&amp;b" in a
            // text node meant to hold "a&b".
            if (node->type == XML_ATTRIBUTE_NODE) xmlNodeSetContent(node, escaped);
            else xmlNodeSetContent(node, X(std::string(value)));
            xmlFree(escaped);
            return true;
        }
        // Elements and documents are refused; an element's text is set through SetInnerText.
        default:
            return false;
    }
}

XmlNode XmlNode::SelectSingleNode(const std::string& xpath) const {
    auto nodes = SelectNodes(xpath);
    return nodes.empty() ? XmlNode() : nodes.front();
}

// Shares the holder instead of copying the tree, so edits through the returned document show in
// this node too.
XmlDocument XmlNode::OwnerDocument() const { return XmlDocument(_holder); }

std::string XmlNode::OuterXml() const {
    if (!_node) return {};
    // A document's text includes the XML declaration, which the node dump below doesn't write.
    if (IsDocument()) return XmlDocument(_holder).ToString(false);
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlNodeDump(buffer, _holder->doc, AsNodePtr(_node), 0, 0);
    std::string text = FromXml(xmlBufferContent(buffer));
    xmlBufferFree(buffer);
    return text;
}

std::string XmlNode::DocumentElementText() const {
    xmlNodePtr root = xmlDocGetRootElement(_holder->doc);
    return root ? TakeXml(xmlNodeGetContent(root)) : std::string();
}

XmlDocument::XmlDocument() {
    EnsureInitialised();
    _holder = std::make_shared<XmlNode::Holder>(xmlNewDoc(X("1.0")));
}

std::optional<XmlDocument> XmlDocument::TryParse(std::string_view text, std::string* error) {
    // Initialises the library and holds back its messages; the text handed to the caller comes
    // from `failure`.
    ErrorCapture capture;
    XmlReadError failure;
    xmlDocPtr doc = ReadXml(text, failure);
    if (!doc) {
        if (error) *error = failure.message;
        return std::nullopt;
    }
    // From here the holder owns the tree and will free it.
    return XmlDocument(std::make_shared<XmlNode::Holder>(doc));
}

XmlDocument XmlDocument::Parse(std::string_view text) {
    std::string error;
    auto doc = TryParse(text, &error);
    if (!doc) throw XmlParseException(error);
    return std::move(*doc);
}

// Passes the document itself as the node, which IsDocument then recognises by its type.
XmlNode XmlDocument::AsNode() const { return XmlNode(_holder, _holder->doc); }

XmlNode XmlDocument::DocumentElement() const {
    xmlNodePtr root = xmlDocGetRootElement(_holder->doc);
    return root ? XmlNode(_holder, root) : XmlNode();
}

XmlNode XmlDocument::CreateRoot(std::string_view name) {
    xmlNodePtr root = xmlNewDocNode(_holder->doc, nullptr, X(std::string(name)), nullptr);
    // The library unlinks the former root and returns it without freeing it. Handles into that old
    // tree are dead after this.
    if (xmlNodePtr old = xmlDocSetRootElement(_holder->doc, root)) xmlFreeNode(old);
    return XmlNode(_holder, root);
}

std::string XmlDocument::ToString(bool indent) const {
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(_holder->doc, &text, &size, "utf-8", indent ? 1 : 0);
    // If the dump fails, `text` stays null and the result is empty.
    return TakeXml(text);
}

// The compiled schema, freed with its last owner. The pointer is null until compilation succeeds,
// hence the test in the destructor.
struct XmlSchema::Impl {
    xmlSchemaPtr schema = nullptr;
    ~Impl() {
        if (schema) xmlSchemaFree(schema);
    }
};

XmlSchema XmlSchema::Parse(std::string_view xsdText) {
    ErrorCapture capture;
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewMemParserCtxt(xsdText.data(), static_cast<int>(xsdText.size()));
    auto impl = std::make_shared<Impl>();
    if (parser) {
        impl->schema = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
    }
    // Covers both a parser context that couldn't be created and a schema that didn't compile,
    // since either leaves the pointer null.
    if (!impl->schema) throw XmlParseException("invalid schema: " + capture.Text());
    return XmlSchema(impl);
}

namespace {

// The members of the schema set being compiled on this thread, which the
// wrapper names "hm-schema-set:N"; nothing else is ever opened through them.
constexpr std::string_view SetScheme = "hm-schema-set:";
// Null outside ParseSet, so that FindMember then claims no name at all.
thread_local const std::vector<std::string>* t_setMembers = nullptr;

// A read position in one member. It only points to the text, which must outlive the compilation.
struct MemberReader {
    const std::string* text;
    size_t position = 0;
};

// Maps a wrapper name to its text: "hm-schema-set:2" is the third member, or null when the set has
// fewer than three. A missing number or any character that isn't a digit also gives null.
const std::string* FindMember(const char* uri) {
    if (!t_setMembers || !uri || std::strncmp(uri, SetScheme.data(), SetScheme.size()) != 0) return nullptr;
    const char* digits = uri + SetScheme.size();
    if (*digits == '\0') return nullptr;
    size_t index = 0;
    for (const char* c = digits; *c; ++c) {
        if (*c < '0' || *c > '9') return nullptr;
        index = index * 10 + static_cast<size_t>(*c - '0');
    }
    return index < t_setMembers->size() ? &(*t_setMembers)[index] : nullptr;
}

// Returning 0 leaves the name to the library's other input handlers.
extern "C" int MatchMember(const char* uri) { return FindMember(uri) ? 1 : 0; }
extern "C" void* OpenMember(const char* uri) {
    const std::string* text = FindMember(uri);
    return text ? new MemberReader{text} : nullptr;
}
extern "C" int ReadMember(void* context, char* buffer, int length) {
    auto* reader = static_cast<MemberReader*>(context);
    // Never reads past the end: a 10-byte text read with length 4 gives 4, 4, 2 and then 0, which
    // the library takes as the end of input.
    const size_t count = std::min(static_cast<size_t>(length), reader->text->size() - reader->position);
    std::memcpy(buffer, reader->text->data() + reader->position, count);
    reader->position += count;
    return static_cast<int>(count);
}
extern "C" int CloseMember(void* context) {
    delete static_cast<MemberReader*>(context);
    return 0;
}

// Parses the whole text just to read one attribute of its root. Without that attribute the result
// is empty; malformed text throws before any wrapper is built.
std::string TargetNamespace(const std::string& xsdText) {
    ErrorCapture capture;
    XmlReadError failure;
    xmlDocPtr doc = ReadXml(xsdText, failure);
    if (!doc) throw XmlParseException("invalid schema: " + failure.message);
    std::string ns;
    if (xmlNodePtr root = xmlDocGetRootElement(doc)) {
        if (xmlChar* value = xmlGetProp(root, reinterpret_cast<const xmlChar*>("targetNamespace"))) {
            ns = reinterpret_cast<const char*>(value);
            xmlFree(value);
        }
    }
    xmlFreeDoc(doc);
    return ns;
}

// Enough for a value in double quotes, where ">" and the apostrophe may stand as they are.
std::string EscapeAttribute(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace

// Compiles several schemas as one, through a wrapper that refers to each by its index. With target
// namespaces urn:a and urn:b, the wrapper takes urn:a, includes member 0 and imports member 1.
XmlSchema XmlSchema::ParseSet(const std::vector<std::string>& xsdTexts) {
    if (xsdTexts.size() == 1) return Parse(xsdTexts.front());
    EnsureInitialised();
    static std::once_flag registered;
    // The library's table of input handlers is global, so registering on each call would fill it
    // with duplicates.
    std::call_once(registered, [] { xmlRegisterInputCallbacks(MatchMember, OpenMember, ReadMember, CloseMember); });

    std::vector<std::string> namespaces;
    std::string wrapperNamespace;
    for (const std::string& text : xsdTexts) {
        namespaces.push_back(TargetNamespace(text));
        // The first non-empty target namespace becomes the wrapper's own.
        if (wrapperNamespace.empty()) wrapperNamespace = namespaces.back();
    }
    std::string wrapper = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema")";
    if (!wrapperNamespace.empty()) wrapper += " targetNamespace=\"" + EscapeAttribute(wrapperNamespace) + "\"";
    wrapper += ">";
    for (size_t i = 0; i < xsdTexts.size(); ++i) {
        const std::string location = std::string(SetScheme) + std::to_string(i);
        // XML Schema lets a schema include only documents of its own target namespace or of none;
        // any other namespace has to be imported.
        if (namespaces[i].empty() || namespaces[i] == wrapperNamespace)
            wrapper += "<xs:include schemaLocation=\"" + location + "\"/>";
        else
            wrapper += "<xs:import namespace=\"" + EscapeAttribute(namespaces[i]) + "\" schemaLocation=\"" + location +
                       "\"/>";
    }
    wrapper += "</xs:schema>";

    const std::vector<std::string>* previous = t_setMembers;
    // Must be set before Parse, which opens the members through the callbacks while it compiles.
    t_setMembers = &xsdTexts;
    struct Restore {
        const std::vector<std::string>* previous;
        // Runs when Parse throws as well, so the pointer can't outlast `xsdTexts`.
        ~Restore() { t_setMembers = previous; }
    } restore{previous};
    return Parse(wrapper);
}

namespace {

// `ctx` is the error list that Validate registers; each call adds one entry, without its trailing
// line breaks.
extern "C" void CollectValidationError(void* ctx, const char* format, ...) {
    auto* errors = static_cast<std::vector<std::string>*>(ctx);
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string text = buffer;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    errors->push_back(text);
}

}  // namespace

// An empty result means the document is valid.
std::vector<std::string> XmlSchema::Validate(const XmlDocument& document) const {
    std::vector<std::string> errors;
    // A validation context is not thread-safe; each call makes its own.
    xmlSchemaValidCtxtPtr context = xmlSchemaNewValidCtxt(_impl->schema);
    if (!context) return {"can't create a validation context"};
    // Errors and warnings go to the same list, so the caller can't tell them apart.
    xmlSchemaSetValidErrors(context, CollectValidationError, CollectValidationError, &errors);
    const int result = xmlSchemaValidateDoc(context, document._holder->doc);
    xmlSchemaFreeValidCtxt(context);
    // A failure that came without a message still gets an entry, or it would pass for a valid
    // document.
    if (result != 0 && errors.empty()) errors.push_back("document is not valid");
    return errors;
}

}  // namespace QF::Xml
