/*
 * Wraps Play Games sign-in failures as exception objects built from a message, so that the log
 * gets a typed error.
 */
#pragma once

#include <exception>
#include <string>

#include "foundation/util/WrapperException.h"

namespace QF::Auth::GooglePlayGames {

// Both are only ever handed to the log, never thrown.
class GooglePlayGamesAuthServiceException : public QF::Utils::WrapperException {
public:
    explicit GooglePlayGamesAuthServiceException(std::string message) : WrapperException(std::move(message)) {}
};

class GooglePlayGamesAuthException : public QF::Utils::WrapperException {
public:
    explicit GooglePlayGamesAuthException(std::string message) : WrapperException(std::move(message)) {}
    // The causing exception goes to the base along with the message; the one-argument form passes
    // none.
    GooglePlayGamesAuthException(std::string message, std::exception_ptr inner)
        : WrapperException(std::move(message), std::move(inner)) {}
};

}  // namespace QF::Auth::GooglePlayGames
