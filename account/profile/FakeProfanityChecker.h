#pragma once

#include "account/profile/IProfanityChecker.h"

namespace Dozered::Account::Profile {

// The local stand-in of the profanity check where the back-end's is off: a
// second of frame time, then two fixed test words (case-sensitive).
class FakeProfanityChecker : public IProfanityChecker {
public:
    static constexpr const char* RussianTestWord = "\xD1\x85\xD1\x83\xD0\xB9";
    static constexpr const char* EnglishTestWord = "fuck";

    void Setup(const std::string&) override {}
    engine::Task<ProfanityCheckResult> CheckString(std::string text, engine::CancellationToken cancellationToken) override;
};

}  // namespace Dozered::Account::Profile
