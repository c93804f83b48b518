#pragma once

#include <string>

namespace Dozered::Account::Profile {

// The check of a finished player name, shared by both name windows.
class PlayerNameValidator {
public:
    // Succeeds for a name with at least 3 characters that are not white space
    // and a letter or digit among them; normalizedName is then trimmed, with
    // every run of white space made one space. On failure it holds the name
    // with the characters dropped that no stored text may hold.
    static bool ValidateAndNormalize(const std::string& name, std::string& normalizedName);
};

}  // namespace Dozered::Account::Profile
