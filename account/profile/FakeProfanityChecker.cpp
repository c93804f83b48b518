/*
 * Imitates the back-end check locally: it waits first, so callers meet the same delay and
 * cancellation, and then searches the text.
 */
#include "account/profile/FakeProfanityChecker.h"

#include <chrono>

#include "engine/async/SuppressCancellationThrow.h"
#include "engine/async/Waits.h"

namespace Dozered::Account::Profile {

engine::Task<ProfanityCheckResult> FakeProfanityChecker::CheckString(std::string text,
                                                                     engine::CancellationToken cancellationToken) {
    // Cancellation comes back as a bool instead of an exception, so it can be answered with its
    // own result.
    auto wait = engine::SuppressCancellationThrow(
        engine::Delay(std::chrono::seconds(1), engine::DelayType::GameTime, cancellationToken));
    const bool cancelled = co_await wait;
    if (cancelled) co_return ProfanityCheckResult::Cancelled;
    // Matches anywhere in the text, so a longer word containing a test word is refused too.
    if (text.find(RussianTestWord) != std::string::npos || text.find(EnglishTestWord) != std::string::npos)
        co_return ProfanityCheckResult::ProfanityFound;
    co_return ProfanityCheckResult::Success;
}

}  // namespace Dozered::Account::Profile
