#pragma once

#include <string>
#include <string_view>

struct _xmlDoc;

namespace QF::Xml {

// Why a document was not read, and where (line 0 when the place is unknown).
struct XmlReadError {
    std::string message;
    int line = 0;
    int position = 0;
};

// The one way XML text becomes a libxml2 document here. XML arrives from
// downloads and from saved files, so the reader refuses what could make it
// hang, grow without bound or recurse too deep: a document that declares
// entities (their expansion in attributes is unbounded), that nests deeper
// than InputLimits::MaxXmlDepth, that puts more than
// InputLimits::MaxXmlAttributes attributes on one element (the library checks
// them pairwise), or that is not in an encoding compatible with ASCII. It never
// touches the network or loads a DTD. Comments and document type
// declarations are skipped: neither reaches the document. Nullptr with the reason in `error`; the
// caller frees the document with xmlFreeDoc.
_xmlDoc* ReadXml(std::string_view text, XmlReadError& error);

}  // namespace QF::Xml
