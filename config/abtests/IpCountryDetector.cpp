/*
 * Starts a web request for the caller's country code and returns a task that ends with it. The
 * response callback and the waiting coroutine share one Lookup: the callback writes the result and
 * then sets done, which releases AwaitLookup. RequestCountryCode is itself no coroutine, so the
 * request goes out at the call, not when the task is first awaited.
 */
#include "config/abtests/IpCountryDetector.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "config/abtests/AbTestServices.h"
#include "engine/async/Waits.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/InputLimits.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "foundation/web/WebRequestManager.h"

namespace Dozered::Core::Controller {
namespace {

using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

// Held by shared_ptr from both sides, so an answer that comes after the waiting task is gone still
// has a place to write.
struct Lookup {
    bool done = false;
    std::string result;
};

}  // namespace

std::string IpCountryDetector::ParseCountryCode(const std::string& body) {
    std::string error;
    const auto parsed = engine::BoundedJson<nlohmann::json>::TryParse(
        body, error, false, engine::JsonReadLimits{.maxBytes = engine::InputLimits::MaxGeoIpAnswerBytes});
    if (!parsed) throw std::invalid_argument(error);
    const nlohmann::json& answer = *parsed;
    if (!answer.is_object()) throw std::invalid_argument("the answer is no JSON object");
    const auto field = answer.find("country_code");
    // {"country_code":"DE"} gives "DE"; a null, numeric or absent field gives the empty code
    // rather than an exception.
    if (field == answer.end() || !field->is_string()) return {};
    return field->get<std::string>();
}

namespace {

// Waits for the answer; the lookup comes in as a parameter, which the
// coroutine keeps in its own frame for as long as it runs.
engine::Task<std::string> AwaitLookup(std::shared_ptr<Lookup> lookup, engine::CancellationToken cancellation) {
    auto answered = [lookup] { return lookup->done; };
    co_await engine::WaitUntil(answered, cancellation);
    co_return lookup->result;
}

}  // namespace

engine::Task<std::string> IpCountryDetector::RequestCountryCode(engine::CancellationToken cancellation) const {
    auto lookup = std::make_shared<Lookup>();
    const AbTestServices& services = AbTestServices::Current();
    if (!services.Web || services.GeoIpUrl.empty()) {
        // Already done, so the wait has nothing to wait for and the task gives the empty code.
        lookup->done = true;
        return AwaitLookup(std::move(lookup), std::move(cancellation));
    }
    services.Web->Get(
        services.GeoIpUrl,
        [lookup](const QF::Web::WebResponse& response) {
            try {
                lookup->result = ParseCountryCode(response.DataAsText());
            } catch (const std::exception& e) {
                Log::TraceErrorFormat(LogTag::Web,
                                      "GeoInformationController.UpdateUserCountryCode: cannot parse json, exception: {0}",
                                      std::string_view(e.what()));
                lookup->result.clear();
            }
            // Set after a failed parse too; otherwise the task would go on waiting for an answer
            // that has already come.
            lookup->done = true;
        },
        // The HTTP client's default time-outs apply; the answer is cut at its bound.
        [](QF::Web::WebRequestSettings settings) {
            return settings.SetMaxBodyBytes(engine::InputLimits::MaxGeoIpAnswerBytes);
        });
    return AwaitLookup(std::move(lookup), std::move(cancellation));
}

}  // namespace Dozered::Core::Controller
