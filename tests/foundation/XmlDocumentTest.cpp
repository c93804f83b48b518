/*
 * Exercises the XML document, node and schema classes by parsing short texts and reading the
 * result back. Nodes are handles into their document: what is set through a node shows up when the
 * document is turned into text. Missing things come back as an empty optional or a node that tests
 * false, while malformed text throws from Parse or leaves TryParse empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/xml/XmlDocument.h"

namespace {

using QF::Xml::XmlDocument;
using QF::Xml::XmlParseException;
using QF::Xml::XmlSchema;

// Values as written, whatever text nodes the parser made of them.
TEST(XmlDocument, AttributeValuesReadWhole) {
    // Character reference 65 becomes A and 10 a line feed, so r reads a&b<cA.
    const auto doc = XmlDocument::Parse(R"(<root e="" t="plain" r="a&amp;b&lt;c&#65;" s='q"q' n="1&#10;2"/>)");
    using Attributes = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(doc.DocumentElement().Attributes(),
              (Attributes{{"e", ""}, {"t", "plain"}, {"r", "a&b<cA"}, {"s", "q\"q"}, {"n", "1\n2"}}));
    for (const auto& [name, value] : doc.DocumentElement().Attributes())
        EXPECT_EQ(doc.DocumentElement().Attribute(name), value) << name;
}

TEST(XmlDocument, ReadsWritesAndSelects) {
    auto doc = XmlDocument::Parse(R"(<root cfg_ver="3"><item name="a" v="1"/><item name="b"/><other/></root>)");
    auto root = doc.DocumentElement();
    EXPECT_EQ(root.Name(), "root");
    EXPECT_EQ(root.Attribute("cfg_ver"), "3");
    EXPECT_FALSE(root.Attribute("missing").has_value());
    EXPECT_EQ(root.ChildElements("item").size(), 2u);
    EXPECT_EQ(root.FirstChildElement("item").Attribute("name"), "a");
    EXPECT_FALSE(root.FirstChildElement("none"));
    EXPECT_EQ(root.SelectNodes("item[@name='b']").size(), 1u);
    EXPECT_EQ(doc.AsNode().SelectSingleNode("/root/other").Name(), "other");

    auto item = root.FirstChildElement("item");
    item.SetAttribute("name", "z");  // replaced, placed last
    EXPECT_EQ(item.Attributes().back(), (std::pair<std::string, std::string>{"name", "z"}));
    auto added = root.AppendElement("new");
    added.SetInnerText("a<b");
    // The text goes through the parser again, so an unescaped < from SetInnerText would make Parse
    // throw here.
    auto again = XmlDocument::Parse(doc.ToString());
    EXPECT_EQ(again.DocumentElement().FirstChildElement("new").InnerText(), "a<b");
    EXPECT_FALSE(XmlDocument().DocumentElement());
}

TEST(XmlDocument, MalformedTextAndExternalEntitiesAreRefused) {
    EXPECT_THROW(XmlDocument::Parse("<root><a></root>"), XmlParseException);
    std::string error;
    EXPECT_FALSE(XmlDocument::TryParse("", &error).has_value());
    EXPECT_FALSE(error.empty());
    // Refusing the document and accepting it both pass; if it is accepted, the entity must not
    // have brought in the file's text.
    auto doc = XmlDocument::TryParse(R"(<!DOCTYPE r [<!ENTITY x SYSTEM "file:///etc/passwd">]><r>&x;</r>)");
    if (doc) {
        EXPECT_EQ(doc->DocumentElement().InnerText().find("root:"), std::string::npos);
    }
}

TEST(XmlSchema, ValidatesDocuments) {
    auto schema = XmlSchema::Parse(R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
      <xs:element name="root"><xs:complexType><xs:attribute name="cfg_ver" type="xs:int" use="required"/></xs:complexType></xs:element>
    </xs:schema>)");
    EXPECT_TRUE(schema.Validate(XmlDocument::Parse(R"(<root cfg_ver="1"/>)")).empty());
    EXPECT_FALSE(schema.Validate(XmlDocument::Parse(R"(<root cfg_ver="x"/>)")).empty());
    // Well-formed XML that is no schema fails with the same exception as malformed text.
    EXPECT_THROW(XmlSchema::Parse("<nope/>"), XmlParseException);
}

}  // namespace
