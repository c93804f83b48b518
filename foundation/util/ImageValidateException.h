/*
 * An exception that reports invalid images; the paths live on only in its message, not as a list.
 */
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "foundation/util/WrapperException.h"

namespace QF::Images::Exceptions {

class ImageValidateException : public QF::Utils::Exceptions::WrapperException {
public:
    ImageValidateException(const std::vector<std::string>& imagePaths, std::exception_ptr innerException);
};

}  // namespace QF::Images::Exceptions
