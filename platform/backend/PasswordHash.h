#pragma once

#include <string>

namespace platform::backend {

// Salted, slow hashes for the passwords the simulated service keeps, so that
// its state file never holds one in clear.
class PasswordHash {
public:
    // "<salt hex>:<hash hex>"
    static std::string Create(const std::string& password);
    // Compares in constant time; false for a malformed stored text.
    static bool Verify(const std::string& password, const std::string& stored);
};

}  // namespace platform::backend
