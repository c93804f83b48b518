/*
 * Gives the XML reader documents that are costly, deep, crowded or oddly declared, and checks that
 * each is either read or refused with a reason. Helpers build texts of an exact depth or attribute
 * count, so that cases sit right at a limit and beyond it. Some texts go straight to XmlDocument,
 * others through XmlUtils, which reports failure in a result object, to show that the same
 * refusals reach callers there. The last test reads attributes back in bulk from a document that
 * is allowed.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/io/InputLimits.h"
#include "foundation/files/XmlUtils.h"
#include "foundation/util/ExceptionText.h"
#include "foundation/xml/XmlDocument.h"

namespace {

using engine::InputLimits;
using QF::Xml::XmlDocument;

// Writes the opening tags first and then as many closing ones, so the number is the depth itself:
// 2 gives <e><e></e></e>.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<e>";
    for (int i = 0; i < depth; ++i) text += "</e>";
    return text;
}

// Numbered names keep the attributes distinct, since XML forbids repeating one in an element. A
// count of 2 gives <root a0="0" a1="1"/>.
std::string WithAttributes(int count) {
    std::string text = "<root";
    for (int i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return text + "/>";
}

// One large internal entity used many times in one attribute: expanding it
// would take gigabytes and minutes.
std::string EntityBomb() {
    // The text is only about 160,000 bytes long, 60,000 of uses and 100,000 of entity. Expanded,
    // the attribute would hold 20,000 times 100,000, or two billion characters.
    std::string uses;
    for (int i = 0; i < 20'000; ++i) uses += "&e;";
    return "<?xml version=\"1.0\"?><!DOCTYPE root [<!ENTITY e \"" + std::string(100'000, 'x') + "\">]><root cfg_ver=\"" +
           uses + "\"/>";
}

TEST(HostileXmlTest, DocumentsBeyondTheReadersBoundsAreRefusedWithTheirReason) {
    // `read` says whether a document must come out. `reason` is a part of the expected error text
    // and is looked at only for refused cases.
    struct Case {
        const char* name;
        std::string text;
        bool read;
        const char* reason;
    };
    // An entity is refused for being declared, whether or not it is used; the predefined &amp;
    // needs no declaration and passes. Reasons spell out 1024 and 256, so a change of those limits
    // has to be made here too. The UTF-16 text passes its length of 10 explicitly, because its
    // zero bytes would otherwise end the string early.
    const Case cases[] = {
        {"an entity declared and used 20,000 times", EntityBomb(), false,
         "declares the entity 'e'; documents with entity declarations are not read"},
        {"an entity declaration alone", "<!DOCTYPE r [<!ENTITY a \"b\">]><r/>", false, "declares the entity 'a'"},
        {"an external entity", "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>", false,
         "declares the entity 'x'"},
        {"a parameter entity", "<!DOCTYPE r [<!ENTITY % p \"<!ENTITY a 'b'>\"> %p;]><r/>", false,
         "declares the entity 'p'"},
        {"a document type without entities", "<!DOCTYPE r><r a=\"&amp;\"/>", true, ""},
        {"attributes at the limit", WithAttributes(InputLimits::MaxXmlAttributes), true, ""},
        {"50,000 attributes", WithAttributes(50'000), false, "has 50000 attributes, more than 1024"},
        {"'=' in quoted values, comments and text is no attribute",
         "<!-- a=1 b=2 --><r v=\"==\" w='=='>x = y<![CDATA[<q a=1 b=2>]]></r>", true, ""},
        {"nesting at the limit", Nested(InputLimits::MaxXmlDepth), true, ""},
        {"nesting beyond the limit", Nested(InputLimits::MaxXmlDepth + 1), false, "256"},
        {"nesting 100,000 deep", Nested(100'000), false, "256"},
        {"UTF-16", std::string("\xFF\xFE<\0r\0/\0>\0", 10), false, "not in UTF-8"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto document = XmlDocument::TryParse(c.text, &error);
        // The error is part of the failure message, so a document refused by mistake shows why.
        EXPECT_EQ(document.has_value(), c.read) << c.name << ": " << error;
        if (!c.read) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        }
    }
}

TEST(HostileXmlTest, ASavedDocumentThatDeclaresEntitiesFailsToLoadWithTheReason) {
    // The same text as in the first case above, now through the loader for saved documents. It
    // does not throw but returns a result without a document, and the reason is found in the
    // exception's full text.
    const auto result = QF::Utils::Xml::XmlUtils::LoadXmlDocumentFromText(EntityBomb(), "default.xml", false, 0);
    EXPECT_FALSE(result.Success());
    EXPECT_FALSE(result.Document());
    EXPECT_NE(QF::Utils::ExceptionText::FullText(result.Exception()).find("entity declarations are not read"),
              std::string::npos)
        << QF::Utils::ExceptionText::FullText(result.Exception());
}

}  // namespace

TEST(HostileXmlTest, CommentsAndDocumentTypeDeclarationsNeverReachTheDocument) {
    // This document type declares an element, an attribute default and a notation but no entity,
    // so the document is accepted. A reader that applied the declarations would add d="default" to
    // the root.
    const std::string text =
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ELEMENT r ANY><!ATTLIST r d CDATA 'default'>"
        "<!NOTATION n SYSTEM 'x'>]><!-- before --><r><!-- inside --><a/></r><!-- after -->";
    const auto result = QF::Utils::Xml::XmlUtils::LoadXmlDocumentFromText(text, "downloaded.xml", false, 0);
    ASSERT_TRUE(result.Success()) << QF::Utils::ExceptionText::FullText(result.Exception());
    // Taken from the document node and not from the root, so comments before and after the root
    // element would show up too.
    const std::string outer = result.Document()->AsNode().OuterXml();
    EXPECT_EQ(outer.find("<!--"), std::string::npos) << outer;
    EXPECT_EQ(outer.find("DOCTYPE"), std::string::npos) << outer;
    const auto root = result.Document()->DocumentElement();
    EXPECT_FALSE(root.HasAttribute("d")) << "no attribute default of the declaration applies";
    EXPECT_EQ(root.OuterXml(), "<r><a/></r>");
}

// Every element of a crafted document at the attribute limit, its attributes
// read in full: each value comes from its own attribute (a look-up by name per
// attribute walked the list again, quadratic in the attributes, and gave two
// attributes of one local name in different namespaces the first one's value).
TEST(HostileXmlTest, AttributesAreReadEachFromItsOwnAttribute) {
    // The first child has two attributes with the local name x in different namespaces. Attributes
    // are listed by local name in document order, so both appear as x and only their values tell
    // them apart.
    std::string text = "<root xmlns:a=\"urn:a\" xmlns:b=\"urn:b\"><pair a:x=\"1\" b:x=\"2\" y=\"&amp;&lt;\"/>";
    constexpr int Elements = 64;
    for (int e = 0; e < Elements; ++e) {
        text += "<item";
        // The value is element number times attribute number, which exposes a value taken from the
        // wrong place: attribute 97 of element 3 must read 291.
        for (int i = 0; i < InputLimits::MaxXmlAttributes; ++i) text += " a" + std::to_string(i) + "=\"" + std::to_string(e * i) + "\"";
        text += "/>";
    }
    text += "</root>";
    const auto document = XmlDocument::TryParse(text);
    ASSERT_TRUE(document);
    const auto children = document->DocumentElement().ChildElements();
    // One more than the items, for the pair element in front. Item e is therefore child 1 + e.
    ASSERT_EQ(children.size(), 1u + Elements);
    using Attributes = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(children[0].Attributes(), (Attributes{{"x", "1"}, {"x", "2"}, {"y", "&<"}}));
    for (int e = 0; e < Elements; ++e) {
        const auto attributes = children[1 + e].Attributes();
        ASSERT_EQ(attributes.size(), static_cast<size_t>(InputLimits::MaxXmlAttributes));
        // Steps of 97 check a sample spread over the whole list; the size has already been checked
        // in full.
        for (int i = 0; i < InputLimits::MaxXmlAttributes; i += 97)
            EXPECT_EQ(attributes[i], (std::pair<std::string, std::string>{"a" + std::to_string(i), std::to_string(e * i)}));
    }
}
