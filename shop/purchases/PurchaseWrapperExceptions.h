/*
 * Builds each failure's whole message in its constructor, so that what() alone tells the log which
 * product or reason was involved. PurchaseWrapper passes these objects straight to
 * Log::TraceException and doesn't throw them.
 */
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace QF::StorePurchaseWrapper::Exceptions {

// The wrapper's failures, made only to be logged.

class InitializationFailedException : public std::runtime_error {
public:
    explicit InitializationFailedException(const std::string& reason)
        : std::runtime_error("Can't initialize IAP. Reason: " + reason) {}
};

class NotInitializedException : public std::runtime_error {
public:
    NotInitializedException() : std::runtime_error("IAP isn't initialized") {}
};

class TransactionAlreadyPendingException : public std::runtime_error {
public:
    explicit TransactionAlreadyPendingException(const std::string& productId)
        : std::runtime_error("Product '" + productId + "' can't be purchased now. Transaction is already pending") {}
};

class ProductNotFoundException : public std::runtime_error {
public:
    explicit ProductNotFoundException(const std::string& productId)
        : std::runtime_error("Product '" + productId + "' not found") {}
};

class ReceiptParseException : public std::runtime_error {
public:
    // Call it inside a catch block with std::current_exception(), which is null elsewhere. The
    // message names only the product, not the cause.
    ReceiptParseException(const std::string& productId, std::exception_ptr inner)
        : std::runtime_error("Failed to parse receipt for '" + productId + "'"), Inner(std::move(inner)) {}
    // Keeps the original parsing error alive after its catch block ends; std::rethrow_exception
    // gives access to it.
    std::exception_ptr Inner;
};

class PurchaseFailedException : public std::runtime_error {
public:
    // The parts are joined as they are, so an empty one leaves its label with nothing behind it,
    // as when the store gave no failure description.
    PurchaseFailedException(const std::string& productId, const std::string& reason, const std::string& error,
                            const std::string& failedProduct, const std::string& shortReason,
                            const std::string& description)
        : std::runtime_error("Can't purchase '" + productId + "': reason: " + reason + ", error: " + error +
                             ", product: " + failedProduct + ", short reason: " + shortReason + ", description: '" +
                             description + "'") {}
};

}  // namespace QF::StorePurchaseWrapper::Exceptions
