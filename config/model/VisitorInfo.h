#pragma once

#include <string>

#include "config/mapper/ConfigClass.h"

namespace Dozered::Kitchen::Visitor {

// A visitor kind of a restaurant; its name selects the visitor's art.
class VisitorInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<VisitorInfo> auto& d) {
        d.Item("visitor");
        d.Value(&VisitorInfo::Name, "name").CustomValue("VisitorName");
    }
};

}  // namespace Dozered::Kitchen::Visitor
