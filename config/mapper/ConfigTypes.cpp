/*
 * Collects class declarations by walking from a named class to its bases and to the record classes
 * its members reach, then lists the value types those members use. The set of seen types, shared
 * by both Add overloads, ends the walk where classes hold each other.
 */
#include "config/mapper/ConfigTypes.h"

namespace QF::Core::ConfigSerializer {

ConfigTypes& ConfigTypes::Add(const ClassDeclaration& (*declaration)()) {
    // An explicit stack keeps deep record trees off the call stack.
    std::vector<const ClassDeclaration& (*)()> pending{declaration};
    while (!pending.empty()) {
        const ClassDeclaration& next = pending.back()();
        pending.pop_back();
        if (!_seen.insert(next.Type).second) continue;
        _classes.push_back(&next);
        std::vector<const ClassDeclaration& (*)()> reached(next.Bases.begin(), next.Bases.end());
        for (const PropertyDeclaration& property : next.Properties)
            for (auto record : property.Access->Shape().Records) reached.push_back(record);
        // Pushed in reverse because the stack pops from the back: for reached A, B the top is A,
        // whose whole subtree is listed before B.
        pending.insert(pending.end(), reached.rbegin(), reached.rend());
    }
    return *this;
}

ConfigTypes& ConfigTypes::Add(const ConfigTypes& other) {
    for (const ClassDeclaration* declaration : other._classes)
        if (_seen.insert(declaration->Type).second) _classes.push_back(declaration);
    return *this;
}

std::vector<ValueTypeUse> ConfigTypes::ValueTypes() const {
    std::vector<ValueTypeUse> uses;
    std::unordered_set<TypeRef> seen;
    for (const ClassDeclaration* declaration : _classes)
        for (const PropertyDeclaration& property : declaration->Properties)
            for (const ValueTypeUse& use : property.Access->Shape().ValueTypes)
                if (seen.insert(use.Type).second) uses.push_back(use);
    return uses;
}

}  // namespace QF::Core::ConfigSerializer
