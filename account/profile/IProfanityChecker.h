#pragma once

#include <cstdint>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Dozered::Account::Profile {

enum class ProfanityCheckResult : int32_t { Success = 0, ProfanityFound = 1, Cancelled = 2, Error = 3 };

// Whether a text may be stored as a player name.
class IProfanityChecker {
public:
    virtual ~IProfanityChecker() = default;
    virtual void Setup(const std::string& userLanguage) = 0;
    virtual engine::Task<ProfanityCheckResult> CheckString(std::string text, engine::CancellationToken cancellationToken) = 0;
};

}  // namespace Dozered::Account::Profile
