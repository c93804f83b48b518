/*
 * Gives a bool as a lowercase string literal nobody must free.
 */
#pragma once

namespace QF::Utils::Extensions {

class BoolExtensions {
public:
    static const char* ToStringLowerCase(bool value) { return value ? "true" : "false"; }
};

}  // namespace QF::Utils::Extensions
