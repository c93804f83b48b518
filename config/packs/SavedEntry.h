#pragma once

#include <cstdint>

#include "foundation/xml/XmlDocument.h"

namespace QF::Configs::Impl {

// One entry of the saved-configuration index: the CRC-32 of the saved file's text.
class SavedEntry {
public:
    SavedEntry() = default;
    explicit SavedEntry(uint32_t crc32) : Crc32(crc32) {}

    uint32_t Crc32 = 0;

    // Reads attribute "crc32" (0 when missing or not a number) and returns the entry itself.
    SavedEntry& Load(const QF::Xml::XmlNode& node);
    // Writes attribute "crc32" as unsigned decimal text.
    void Save(QF::Xml::XmlNode element) const;

    friend bool operator==(const SavedEntry&, const SavedEntry&) = default;
};

}  // namespace QF::Configs::Impl
