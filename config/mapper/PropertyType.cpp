/*
 * Turns a member kind into the name of its enumerator, through a switch that has a case for each
 * enumerator and no default.
 */
#include "config/mapper/PropertyType.h"

namespace QF::Core::ConfigSerializer {

std::string_view ToString(PropertyType type) {
    switch (type) {
        case PropertyType::SimpleValue: return "SimpleValue";
        case PropertyType::SimpleValueList: return "SimpleValueList";
        case PropertyType::SimpleValueDict: return "SimpleValueDict";
        case PropertyType::SimpleValueHashSet: return "SimpleValueHashSet";
        case PropertyType::ComplexObject: return "ComplexObject";
        case PropertyType::ComplexObjectList: return "ComplexObjectList";
        case PropertyType::ComplexObjectDict: return "ComplexObjectDict";
        case PropertyType::ComplexObjectHashSet: return "ComplexObjectHashSet";
        case PropertyType::LegacyComplex: return "LegacyComplex";
        case PropertyType::LegacyComplexList: return "LegacyComplexList";
    }
    // Reached only when the value matches no enumerator, such as one cast from the number 10, so
    // the caller still gets printable text.
    return "Unknown";
}

}  // namespace QF::Core::ConfigSerializer
