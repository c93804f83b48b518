#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "account/profile/IProfanityChecker.h"

namespace Dozered::Account::Profile {

// The back-end service's profanity check; a lost session is recovered once
// (a reconnect, or an anonymous login without a stored session) and the
// request sent again. One check at a time per instance.
class BraincloudProfanityChecker : public IProfanityChecker {
public:
    static constexpr const char* DefaultLanguage = "en";

    void Setup(const std::string& userLanguage) override;
    engine::Task<ProfanityCheckResult> CheckString(std::string text, engine::CancellationToken cancellationToken) override;

    const std::optional<std::string>& Languages() const { return _languages; }
    bool IsProfanityCheckInProgress() const { return _isProfanityCheckInProgress; }

private:
    // The outcome of one request and whether the session must be recovered.
    engine::Task<std::pair<ProfanityCheckResult, bool>> Request(std::string text, engine::CancellationToken token);
    engine::Task<ProfanityCheckResult> RecoverAndRetry(std::string text, engine::CancellationToken token);

    std::optional<std::string> _languages;
    bool _isProfanityCheckInProgress = false;
};

}  // namespace Dozered::Account::Profile
