/*
 * Checks a text by a back-end request whose callbacks fill a shared record, while the coroutine
 * polls that record until it has a result. CheckString guards the entry, sends the first request
 * and, if the session was lost, hands over to RecoverAndRetry for one more. Setup should come
 * first, since it decides the languages sent along. Failures of the service end as Error and are
 * kept apart from a found profanity.
 */
#include "account/profile/BraincloudProfanityChecker.h"

#include <nlohmann/json.hpp>

#include "auth/braincloud/BrainCloudAuthService.h"
#include "core/common/InternetWatcher.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Waits.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "foundation/util/CompositeFormat.h"
#include "platform/backend/IBrainCloudProfanity.h"
#include "platform/backend/ReasonCodes.h"

namespace Dozered::Account::Profile {

using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

namespace {

// One request's outcome, filled in by the service's callbacks.
struct RequestRecord {
    std::optional<bool> result;
    bool needReconnect = false;
    // The service failed or its answer could not be read: no verdict on the text.
    bool noVerdict = false;
};

// The answer's verdict: clean exactly for a "foundCount" of 0; none when the
// answer has no readable count.
std::optional<bool> ReadClean(const std::string& response) {
    // Parsing throws on malformed JSON, while the shape is checked by hand.
    // {"data":{"foundCount":0}} gives true, a count of 2 gives false, and a count stored as text
    // gives none.
    try {
        const auto json = nlohmann::json::parse(response);
        if (!json.is_object()) return std::nullopt;
        const auto data = json.find("data");
        if (data == json.end() || !data->is_object()) return std::nullopt;
        const auto count = data->find("foundCount");
        if (count == data->end() || !count->is_number_integer()) return std::nullopt;
        return count->get<int64_t>() == 0;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

void Fail(std::string_view what) {
    Log::TraceError(LogTag::BrainCloud, std::string("BraincloudProfanityChecker.CheckString: ") + std::string(what));
}

}  // namespace

void BraincloudProfanityChecker::Setup(const std::string& userLanguage) {
    // English is always part of the list and is not repeated: "de" gives "en,de", while "en" and
    // the empty text both give "en".
    _languages = userLanguage.empty() || userLanguage == DefaultLanguage ? std::string(DefaultLanguage)
                                                                         : std::string(DefaultLanguage) + "," + userLanguage;
}

engine::Task<ProfanityCheckResult> BraincloudProfanityChecker::CheckString(std::string text,
                                                                           engine::CancellationToken cancellationToken) {
    // A second call is refused, not queued, and leaves the flag alone because it belongs to the
    // running check.
    if (_isProfanityCheckInProgress) {
        Fail("Profanity check is already in progress");
        co_return ProfanityCheckResult::Error;
    }
    if (!Common::InternetWatcher::IsInternetAvailable()) {
        Fail("no internet");
        co_return ProfanityCheckResult::Error;
    }
    if (!BrainCloudAuthService::ProfanityService()) {
        Fail("profanity service is not available");
        co_return ProfanityCheckResult::Error;
    }
    // Set only after the guards, so their early returns have nothing to undo, and before the first
    // wait, so an overlapping call sees it.
    _isProfanityCheckInProgress = true;
    ProfanityCheckResult outcome = ProfanityCheckResult::Error;
    try {
        auto first = Request(text, cancellationToken);
        const auto [checkResult, needReconnect] = co_await first;
        if (!needReconnect) {
            outcome = checkResult;
        } else {
            auto retry = RecoverAndRetry(text, cancellationToken);
            outcome = co_await retry;
        }
    } catch (...) {
        // Exceptions stop here so that the flag below is cleared. A cancellation thrown during the
        // recovery therefore also ends as Error, not as Cancelled.
        Log::TraceException(std::current_exception(), true);
        outcome = ProfanityCheckResult::Error;
    }
    _isProfanityCheckInProgress = false;
    co_return outcome;
}

engine::Task<ProfanityCheckResult> BraincloudProfanityChecker::RecoverAndRetry(std::string text,
                                                                               engine::CancellationToken token) {
    // A successful recovery of either kind leads to the second request; a failed one ends the
    // check without sending it.
    if (BrainCloudAuthService::CanReconnect()) {
        auto reconnect = BrainCloudAuthService::Reconnect(token);
        const auto result = co_await reconnect;
        if (!result.IsSuccess()) {
            Fail("reconnect failed");
            co_return ProfanityCheckResult::Error;
        }
    } else {
        auto login = BrainCloudAuthService::AuthenticateAnonymous(token);
        const auto result = co_await login;
        if (!result.IsSuccess()) {
            Fail("anon login failed");
            co_return ProfanityCheckResult::Error;
        }
    }
    auto again = Request(std::move(text), token);
    // The second request's wish to reconnect is dropped, which bounds a check to two requests and
    // one recovery.
    const auto [checkResult, needReconnect] = co_await again;
    (void)needReconnect;
    co_return checkResult;
}

engine::Task<std::pair<ProfanityCheckResult, bool>> BraincloudProfanityChecker::Request(std::string text,
                                                                                        engine::CancellationToken token) {
    // Looked up for each request, because the service may have changed or gone during the
    // recovery.
    auto* service = BrainCloudAuthService::ProfanityService();
    if (!service) co_return std::pair{ProfanityCheckResult::Error, false};
    // Shared with the callbacks: an answer after a cancelled wait lands in a record nobody reads.
    auto record = std::make_shared<RequestRecord>();
    service->ProfanityCheck(
        text, _languages, true, true, true,
        [record](const std::string& response) {
            record->needReconnect = false;
            const auto clean = ReadClean(response);
            if (!clean) {
                Log::TraceError(LogTag::BrainCloud,
                                QF::Utils::Format("BraincloudProfanityChecker: Success callback, but failed to parse JSON "
                                                  "object, response: '{0}', cbObject: '{1}'",
                                                  response, std::string()));
                // The false result only ends the wait; noVerdict is what later turns it into Error
                // instead of ProfanityFound.
                record->noVerdict = true;
                record->result = false;
                return;
            }
            record->result = *clean;
        },
        [record](int, int reasonCode, const std::string&) {
            record->noVerdict = true;
            record->result = false;
            // Only a lost session is worth a retry. Other reason codes end as Error after the
            // first request.
            record->needReconnect = reasonCode == platform::backend::ReasonCodes::SessionExpired ||
                                    reasonCode == platform::backend::ReasonCodes::NoSession;
        });
    bool cancelled = false;
    try {
        // The token ends the wait, not the request, whose callbacks may still run afterwards.
        auto wait = engine::WaitUntil([record] { return record->result.has_value(); }, token);
        co_await wait;
    } catch (const engine::OperationCanceledException&) {
        cancelled = true;
    }
    // Must be tested before the result is read, since a cancelled wait can leave it empty. The
    // false beside it keeps CheckString from retrying.
    if (cancelled) co_return std::pair{ProfanityCheckResult::Cancelled, false};
    if (*record->result) co_return std::pair{ProfanityCheckResult::Success, false};
    // A failed request or an unreadable answer says nothing about the text: an
    // error, so that the player hears of a connection problem instead of a refused name.
    co_return std::pair{record->noVerdict ? ProfanityCheckResult::Error : ProfanityCheckResult::ProfanityFound,
                        record->needReconnect};
}

}  // namespace Dozered::Account::Profile
