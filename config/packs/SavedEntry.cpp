#include "config/packs/SavedEntry.h"

#include <string>

#include "foundation/util/NumberParsing.h"

namespace QF::Configs::Impl {

SavedEntry& SavedEntry::Load(const QF::Xml::XmlNode& node) {
    Crc32 = 0;
    if (std::optional<std::string> text = node.Attribute("crc32")) {
        uint64_t value = 0;
        if (QF::Utils::NumberParsing::TryParseUInt64(*text, QF::Utils::NumberStyles::Any, value) && value <= UINT32_MAX)
            Crc32 = static_cast<uint32_t>(value);
    }
    return *this;
}

void SavedEntry::Save(QF::Xml::XmlNode& element) const { element.SetAttribute("crc32", std::to_string(Crc32)); }

}  // namespace QF::Configs::Impl
