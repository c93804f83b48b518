/*
 * Joins the paths of the invalid images into one message, a path per line, and passes it to the
 * base class with the inner exception.
 */
#include "foundation/util/ImageValidateException.h"

namespace QF::Images::Exceptions {
namespace {

std::string MessageFor(const std::vector<std::string>& imagePaths) {
    std::string message = "Image validation failed! \n'Invalid Images: \n";
    for (size_t i = 0; i < imagePaths.size(); ++i) {
        // The break goes before later paths only, so none precedes the closing quote.
        if (i > 0) message += "\n";
        message += imagePaths[i];
    }
    return message + "'";
}

}  // namespace

ImageValidateException::ImageValidateException(const std::vector<std::string>& imagePaths,
                                               std::exception_ptr innerException)
    : WrapperException(MessageFor(imagePaths), std::move(innerException)) {}

}  // namespace QF::Images::Exceptions
