#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "foundation/util/WrapperException.h"

namespace QF::Utils::Enums {

// "Failed to convert 'text' to TypeName", around the parse error.
class EnumParseException : public Exceptions::WrapperException {
public:
    EnumParseException(std::string_view text, std::string_view typeName, std::exception_ptr innerException)
        : WrapperException("Failed to convert '" + std::string(text) + "' to " + std::string(typeName),
                           std::move(innerException)) {}
};

}  // namespace QF::Utils::Enums
