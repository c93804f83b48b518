#pragma once

#include "foundation/xml/XmlDocument.h"

namespace QF::Configs {

// A root configuration object: filled from the root element of its document.
class IConfig {
public:
    virtual ~IConfig() = default;
    // True when the object was filled.
    virtual bool Load(const QF::Xml::XmlNode& root) = 0;
};

}  // namespace QF::Configs
