/*
 * Turns XML text into a libxml2 document in two stages: checks on the raw text, then a parse
 * watched by replaced SAX handlers. ReadXml hangs a Guard on the parser, where the handlers count
 * depth and note why they stopped, and reads it back after the parse to choose between a document
 * and an error. The attribute count walks single bytes, so it has to come after the encoding
 * check.
 */
#include "foundation/xml/XmlReader.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <climits>

#include "engine/io/InputLimits.h"

namespace QF::Xml {
namespace {

using engine::InputLimits;

struct Guard {
    int depth = 0;
    std::string refusal;
};

// Only the first reason is kept, so a later call cannot replace the cause of the stop. The context
// libxml2 passes in is the parser itself, because ReadXml leaves the user data at its default.
void Refuse(void* context, std::string reason) {
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    auto* guard = static_cast<Guard*>(parser->_private);
    if (guard->refusal.empty()) guard->refusal = std::move(reason);
    xmlStopParser(parser);
}

// Runs at the declaration itself, so the parse stops before a reference to the entity could be
// expanded.
extern "C" void RefuseEntity(void* context, const xmlChar* name, int, const xmlChar*, const xmlChar*, xmlChar*) {
    Refuse(context, "the document declares the entity '" + std::string(reinterpret_cast<const char*>(name)) +
                        "'; documents with entity declarations are not read");
}

extern "C" void StartElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                             int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaultedCount,
                             const xmlChar** attributes) {
    auto* guard = static_cast<Guard*>(static_cast<xmlParserCtxtPtr>(context)->_private);
    // The count rises before the test: an element at exactly MaxXmlDepth is still built, while one
    // a level deeper is refused and not handed on to the tree builder.
    if (++guard->depth > InputLimits::MaxXmlDepth) {
        Refuse(context, "the document nests deeper than " + std::to_string(InputLimits::MaxXmlDepth) + " elements");
        return;
    }
    xmlSAX2StartElementNs(context, localName, prefix, uri, namespaceCount, namespaces, attributeCount, defaultedCount,
                          attributes);
}

extern "C" void EndElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri) {
    // Undoes the count of StartElement, so depth is the number of open elements: a root with two
    // children side by side reaches 2, not 3.
    --static_cast<Guard*>(static_cast<xmlParserCtxtPtr>(context)->_private)->depth;
    xmlSAX2EndElementNs(context, localName, prefix, uri);
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// UTF-16, UTF-32 and EBCDIC documents would hide their markup from the
// attribute count below; the game writes and ships UTF-8 only.
bool IsAsciiCompatible(std::string_view text) {
    if (StartsWith(text, "\xFE\xFF") || StartsWith(text, "\xFF\xFE") || StartsWith(text, "\x4C\x6F\xA7\x94"))
        return false;
    // UTF-16 without a byte-order mark still shows a zero byte next to an ASCII character at its
    // start. An empty or very short text is fine here, as substr stops at its end.
    return text.substr(0, 4).find('\0') == std::string_view::npos;
}

bool IsNameStart(char c) {
    // Where char is signed, the bytes of non-ASCII UTF-8 names would compare as negative without
    // this cast.
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
}

// The most attributes on one start tag, counted before the library sees the
// text (its duplicate check is quadratic in the count). Comments, CDATA,
// declarations and processing instructions are skipped; a '=' outside quotes
// inside a start tag counts as one attribute.
int MostAttributesOnATag(std::string_view text) {
    int most = 0;
    size_t i = 0;
    const auto skipPast = [&](std::string_view end) {
        const size_t found = text.find(end, i);
        // An unterminated section moves to the end of the text, which also ends the outer loop.
        i = found == std::string_view::npos ? text.size() : found + end.size();
    };
    while ((i = text.find('<', i)) != std::string_view::npos) {
        ++i;
        if (text.substr(i, 3) == "!--") {
            skipPast("-->");
        } else if (text.substr(i, 8) == "![CDATA[") {
            skipPast("]]>");
        } else if (i < text.size() && (text[i] == '!' || text[i] == '?')) {
            skipPast(">");
        } else if (i < text.size() && IsNameStart(text[i])) {
            int count = 0;
            // Inside quotes '=' and '>' are plain text: a tag with b="x=1>2" c='3' counts 2
            // attributes.
            char quote = 0;
            for (; i < text.size(); ++i) {
                const char c = text[i];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    ++count;
                } else if (c == '>') {
                    break;
                }
            }
            if (count > most) most = count;
        }
    }
    return most;
}

std::string LibraryError(xmlParserCtxtPtr parser) {
    // The error belongs to the parser, so its message is copied into a string that outlives it.
    const xmlError* last = xmlCtxtGetLastError(parser);
    std::string text = last && last->message ? last->message : "malformed XML";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

_xmlDoc* ReadXml(std::string_view text, XmlReadError& error) {
    error = {};
    // xmlCtxtReadMemory takes the size as an int, so a longer text would not survive the cast
    // below.
    if (text.size() > static_cast<size_t>(INT_MAX)) {
        error.message = "the document is too large";
        return nullptr;
    }
    if (!IsAsciiCompatible(text)) {
        error.message = "the document is not in UTF-8";
        return nullptr;
    }
    if (const int most = MostAttributesOnATag(text); most > InputLimits::MaxXmlAttributes) {
        error.message = "an element of the document has " + std::to_string(most) + " attributes, more than " +
                        std::to_string(InputLimits::MaxXmlAttributes);
        return nullptr;
    }
    xmlParserCtxtPtr parser = xmlNewParserCtxt();
    if (!parser) {
        error.message = "out of memory";
        return nullptr;
    }
    // The parser points into this stack frame, which holds because the parser is freed before the
    // function returns.
    Guard guard;
    parser->_private = &guard;
    // This is the parser's own handler table, so other users of libxml2 in the program keep
    // theirs.
    parser->sax->entityDecl = RefuseEntity;
    parser->sax->startElementNs = StartElement;
    parser->sax->endElementNs = EndElement;
    // Comments never reach the document, and a document type declaration is
    // read past without building its definitions: no DTD node, no attribute
    // defaults, no element or notation declarations.
    parser->sax->comment = nullptr;
    parser->sax->internalSubset = nullptr;
    parser->sax->externalSubset = nullptr;
    parser->sax->elementDecl = nullptr;
    parser->sax->attributeDecl = nullptr;
    parser->sax->notationDecl = nullptr;
    parser->sax->unparsedEntityDecl = nullptr;
    // No entity substitution, DTD loading, network or "huge" documents.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDocPtr doc = xmlCtxtReadMemory(parser, text.data(), static_cast<int>(text.size()), nullptr, nullptr, options);
    // A refusal comes before whatever the library reports, since the stopped parse would otherwise
    // show up as a mere parse failure.
    if (!guard.refusal.empty()) {
        if (doc) xmlFreeDoc(doc);
        doc = nullptr;
        error.message = guard.refusal;
    } else if (!doc) {
        error.message = LibraryError(parser);
        if (const xmlError* last = xmlCtxtGetLastError(parser)) {
            error.line = last->line;
            // For parser errors libxml2 keeps the column in int2.
            error.position = last->int2;
        }
    }
    // Freed only after the error was read from it; the document is separate and passes to the
    // caller.
    xmlFreeParserCtxt(parser);
    return doc;
}

}  // namespace QF::Xml
