/*
 * Reads and writes one saved checksum as the "crc32" attribute of an XML node; Load and Save must
 * agree on that attribute name.
 */
#include "config/packs/SavedEntry.h"

#include "foundation/xml/XmlElementExtensions.h"
#include "foundation/xml/XmlNodeExtensions.h"

namespace QF::Configs::Impl {

SavedEntry& SavedEntry::Load(const QF::Xml::XmlNode& node) {
    Crc32 = QF::Utils::Xml::XmlNodeExtensions::GetAttrValue<uint32_t>(node, "crc32", 0u);
    return *this;
}

void SavedEntry::Save(QF::Xml::XmlNode element) const {
    QF::Utils::Xml::XmlElementExtensions::AddAttrValue(element, "crc32", Crc32);
}

}  // namespace QF::Configs::Impl
