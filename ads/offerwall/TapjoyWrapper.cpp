/*
 * Turns the event-driven offerwall SDK into awaitable calls. A call attaches handlers to the SDK's
 * events, issues its request, and polls through WaitWhileBusy until a handler has filled in a
 * shared result, the token fires or a limit runs out. The operations that return a result connect
 * first, and ShowOfferwall also loads the placement's content before showing it. _isConnecting and
 * _contentRequesting let overlapping calls wait for one attempt in place of starting another.
 * Handlers are detached when the call that attached them ends.
 */
#include "ads/offerwall/TapjoyWrapper.h"

#include <optional>

#include "ads/offerwall/OfferwallWaits.h"
#include "ads/provider/AppLovinAdvertisementProvider.h"
#include "core/context/ConfigSettings.h"
#include "core/context/Configs.h"
#include "foundation/logging/Log.h"
#include "platform/ads/MediationSdk.h"
#include "platform/offerwall/TapjoySdk.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Core::Controller::Offerwall {

using platform::offerwall::ITapjoySdk;
using platform::offerwall::TJStatus;
using QF::Utils::Logger::Log;

namespace {

void Error(const std::string& message) { Log::TraceError(DarividIvuDov::Tapjoy, message); }

// Detaches a handler of an SDK event when the call that attached it ends, however it ends.
template <class Event>
class Attached {
public:
    // The id is obtained through _sdk and _event, which works because members are initialised in
    // the order they are declared below; _id must stay last.
    template <class Handler>
    Attached(std::shared_ptr<ITapjoySdk> sdk, Event ITapjoySdk::*event, Handler handler)
        : _sdk(std::move(sdk)), _event(event), _id(((*_sdk).*_event).Add(std::move(handler))) {}
    ~Attached() { ((*_sdk).*_event).Remove(_id); }
    // A copy would remove the same id a second time, and would detach the handler while the
    // original still needs it.
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;

private:
    // Shared ownership keeps the SDK, and with it the event, alive until the destructor has
    // detached the handler.
    std::shared_ptr<ITapjoySdk> _sdk;
    Event ITapjoySdk::*_event;
    int _id;
};

// Lets the compiler deduce the event type. The result is constructed directly in the caller's
// variable, so the deleted copy is no obstacle.
template <class Event, class Handler>
Attached<Event> Attach(const std::shared_ptr<ITapjoySdk>& sdk, Event ITapjoySdk::*event, Handler handler) {
    return Attached<Event>(sdk, event, std::move(handler));
}

}  // namespace

TapjoyWrapper::TapjoyWrapper() : TapjoyWrapper(Services{}) {}

TapjoyWrapper::TapjoyWrapper(Services services) : _services(std::move(services)) {
    // Only parts the caller left unset are filled. Key and consent are functions, so Connect asks
    // for their current values at each attempt, not those at construction.
    if (!_services.sdk) _services.sdk = platform::offerwall::TapjoySdk::Shared();
    if (!_services.sdkKey) _services.sdkKey = [] { return Context::Configs::Current().TapjoySdkKey.Reveal(); };
    if (!_services.isEditor) _services.isEditor = [] { return Context::Configs::IsEditor(); };
    if (!_services.isGdpr) _services.isGdpr = [] { return ::Dozered::Ads::AppLovinAdvertisementProvider::IsGdpr; };
    if (!_services.hasUserConsent)
        _services.hasUserConsent = [] { return platform::ads::MediationSdk::Instance().HasUserConsent(); };
}

engine::Task<bool> TapjoyWrapper::Connect(engine::CancellationToken cancellationToken) {
    if (_services.isEditor() || _services.sdkKey().empty()) co_return false;
    const auto sdk = _services.sdk;
    const std::weak_ptr<bool> alive = _alive;
    // Filled only by the call that starts an attempt. They keep its handlers attached until the
    // coroutine ends and later tell it apart from calls that merely waited.
    std::optional<Attached<decltype(ITapjoySdk::OnConnectSuccess)>> success;
    std::optional<Attached<decltype(ITapjoySdk::OnConnectFailed)>> failure;
    // When the SDK is already connected and no attempt is running, this is skipped, the wait below
    // ends at once and the result is true.
    if (!_isConnecting && !sdk->IsConnected()) {
        success.emplace(sdk, &ITapjoySdk::OnConnectSuccess, [this, alive] {
            if (!alive.expired()) _isConnecting = false;
        });
        failure.emplace(sdk, &ITapjoySdk::OnConnectFailed, [this, alive](int, const std::string& message) {
            if (alive.expired()) return;
            _isConnecting = false;
            Error("TapjoyWrapper.Connect: " + message);
        });
        // Raised before the SDK is called, so that a handler firing inside Connect can lower it.
        // Raised afterwards, it would hide that answer and the wait would run to its limit.
        _isConnecting = true;
        // Both privacy settings are handed over before connecting, so that they are in place when
        // the SDK starts its session.
        sdk->SetSubjectToGDPR(_services.isGdpr() ? TJStatus::True : TJStatus::False);
        sdk->SetUserConsent(_services.hasUserConsent() ? TJStatus::True : TJStatus::False);
        sdk->Connect(_services.sdkKey());
    }
    // Bounded: an SDK that never answers must not hold the entry flow for good.
    auto wait = WaitWhileBusy([this, alive] { return !alive.expired() && _isConnecting; }, cancellationToken,
                              ConnectTimeout);
    const WaitEnd end = co_await wait;
    // Comes before everything that touches members, since the wrapper may have been destroyed
    // during the wait.
    if (alive.expired()) co_return false;
    if (end == WaitEnd::Cancelled) Error("TapjoyWrapper.Connect: Cancelled");
    if (end == WaitEnd::TimedOut)
        Error("TapjoyWrapper.Connect: No answer within " + std::to_string(static_cast<int>(ConnectTimeout)) + " seconds");
    // Only the call that started the attempt ends it; the others only waited for it.
    if (success) _isConnecting = false;
    // The SDK's own state decides, not how the wait ended, so a connection made just as the limit
    // ran out still counts.
    co_return sdk->IsConnected();
}

engine::Task<int32_t> TapjoyWrapper::GetCurrencyBalance(engine::CancellationToken cancellationToken) {
    const std::weak_ptr<bool> alive = _alive;
    auto connect = Connect(cancellationToken);
    const bool connected = co_await connect;
    if (!connected || alive.expired()) co_return 0;
    const auto sdk = _services.sdk;
    // Empty means no answer yet, which a plain number could not tell from a balance of 0. It is
    // shared because the handlers write to it while this coroutine is suspended.
    auto result = std::make_shared<std::optional<int32_t>>();
    // Both handlers are attached before the request, so an answer given during the call itself is
    // not missed.
    auto response = Attach(sdk, &ITapjoySdk::OnGetCurrencyBalanceResponse,
                           [result](const std::string&, int32_t balance) { *result = balance; });
    auto failure = Attach(sdk, &ITapjoySdk::OnGetCurrencyBalanceResponseFailure, [result](const std::string& message) {
        *result = 0;
        Error("TapjoyWrapper.GetCurrencyBalance: " + message);
    });
    sdk->GetCurrencyBalance();
    // There is no time limit here: the wait ends with a response, a failure or a fired token. The
    // condition uses only the shared result, so it does not depend on the wrapper still existing.
    auto wait = WaitWhileBusy([result] { return !result->has_value(); }, cancellationToken);
    const WaitEnd waitEnd = co_await wait;
    if (waitEnd == WaitEnd::Cancelled) Error("TapjoyWrapper.GetCurrencyBalance: Cancelled");
    // A failure has stored 0, and a cancelled wait leaves the result empty, which also gives 0.
    co_return result->value_or(0);
}

engine::Task<bool> TapjoyWrapper::SpendCurrency(int32_t amount, engine::CancellationToken cancellationToken) {
    const std::weak_ptr<bool> alive = _alive;
    auto connect = Connect(cancellationToken);
    const bool connected = co_await connect;
    if (!connected || alive.expired()) co_return false;
    const auto sdk = _services.sdk;
    // Three states are needed: empty while waiting, true once confirmed, false on failure. The
    // balance that comes with the confirmation is not used.
    auto result = std::make_shared<std::optional<bool>>();
    auto response = Attach(sdk, &ITapjoySdk::OnSpendCurrencyResponse,
                           [result](const std::string&, int32_t) { *result = true; });
    auto failure = Attach(sdk, &ITapjoySdk::OnSpendCurrencyResponseFailure, [result](const std::string& message) {
        *result = false;
        Error("TapjoyWrapper.SpendCurrency: " + message);
    });
    sdk->SpendCurrency(amount);
    auto wait = WaitWhileBusy([result] { return !result->has_value(); }, cancellationToken);
    const WaitEnd waitEnd = co_await wait;
    if (waitEnd == WaitEnd::Cancelled) Error("TapjoyWrapper.SpendCurrency: Cancelled");
    // A cancelled wait returns false, which says only that no confirmation was seen.
    co_return result->value_or(false);
}

engine::Task<bool> TapjoyWrapper::RequestContent(std::string placementName, engine::CancellationToken cancellationToken) {
    const std::weak_ptr<bool> alive = _alive;
    auto connect = Connect(cancellationToken);
    const bool connected = co_await connect;
    if (!connected || alive.expired()) co_return false;
    // The helper expects a connected SDK and does not connect by itself, hence the order.
    auto request = RequestPlacementContent(std::move(placementName), cancellationToken);
    co_return co_await request;
}

// Shared by RequestContent and ShowOfferwall. Content that is ready is reported at once; otherwise
// this call joins a running request for the same name or starts one.
engine::Task<bool> TapjoyWrapper::RequestPlacementContent(std::string name, engine::CancellationToken cancellationToken) {
    const auto sdk = _services.sdk;
    const std::weak_ptr<bool> alive = _alive;
    if (sdk->IsContentReady(name)) co_return true;
    // The set holds the names being requested, so different placements can load side by side while
    // a second call for the same one only waits.
    if (_contentRequesting.contains(name)) {
        auto shared = WaitWhileBusy([this, alive, name] { return !alive.expired() && _contentRequesting.contains(name); },
                                    cancellationToken);
        const WaitEnd sharedEnd = co_await shared;
        if (sharedEnd == WaitEnd::Cancelled) Error("TapjoyWrapper.RequestContent: Cancelled");
        // The joined request's outcome is not visible here, so the SDK is asked whether the
        // content arrived.
        co_return sdk->IsContentReady(name);
    }
    // The SDK answers in two steps: the request is accepted or refused, and later the content
    // becomes ready. Both are recorded because the second event may come while the first wait is
    // still going on.
    struct Outcome {
        std::optional<bool> requestSuccess;
        bool contentReady = false;
    };
    auto outcome = std::make_shared<Outcome>();
    // May run several times for one request, from a handler and again on exit; erasing a name that
    // is gone has no effect. It tests alive because it can run after the wrapper is destroyed.
    const auto forget = [this, alive, name] {
        if (!alive.expired()) _contentRequesting.erase(name);
    };
    // Removed from the in-flight set on every way out, also when an exception passes.
    struct Forget {
        std::function<void()> run;
        ~Forget() { run(); }
    } forgetOnExit{forget};
    auto success = Attach(sdk, &ITapjoySdk::OnRequestSuccess, [outcome, name](const std::string& placement) {
        if (placement == name) outcome->requestSuccess = true;
    });
    auto failure = Attach(sdk, &ITapjoySdk::OnRequestFailure,
                          [outcome, name, forget](const std::string& placement, const std::string& error) {
                              // The events are common to all placements, so each handler ignores
                              // names other than its own.
                              if (placement != name) return;
                              outcome->requestSuccess = false;
                              forget();
                              Error("TapjoyWrapper.RequestContent: Placement: '" + name + "', Error: " + error);
                          });
    auto ready = Attach(sdk, &ITapjoySdk::OnContentReady, [outcome, name, forget](const std::string& placement) {
        if (placement != name) return;
        // Dropping the name right here frees calls that joined this request without waiting for
        // this coroutine to finish.
        outcome->contentReady = true;
        forget();
    });
    sdk->RequestContent(name);
    _contentRequesting.insert(name);
    auto request = WaitWhileBusy([outcome] { return !outcome->requestSuccess.has_value(); }, cancellationToken);
    const WaitEnd requestEnd = co_await request;
    if (requestEnd == WaitEnd::Cancelled) {
        Error("TapjoyWrapper.RequestContent: Cancelled");
    } else if (outcome->requestSuccess.value_or(false)) {
        // Entered only after an accepted request. A refused one goes straight to the result, since
        // no content will follow it.
        auto content = WaitWhileBusy([outcome] { return !outcome->contentReady; }, cancellationToken);
        const WaitEnd contentEnd = co_await content;
        if (contentEnd == WaitEnd::Cancelled) Error("TapjoyWrapper.RequestContent: Cancelled");
    }
    // Both steps must have happened: a request that was accepted but cancelled before its content
    // arrived gives false.
    co_return outcome->requestSuccess.value_or(false) && outcome->contentReady;
}

engine::Task<bool> TapjoyWrapper::ShowOfferwall(std::string placementName, engine::CancellationToken cancellationToken) {
    const std::weak_ptr<bool> alive = _alive;
    auto connect = Connect(cancellationToken);
    const bool connected = co_await connect;
    if (!connected || alive.expired()) co_return false;
    // Content has to be ready before it is shown; RequestPlacementContent returns at once if it
    // already is.
    auto content = RequestPlacementContent(placementName, cancellationToken);
    const bool ready = co_await content;
    if (!ready || alive.expired()) co_return false;
    const auto sdk = _services.sdk;
    // Appearing and closing are tracked apart because they are waited for differently, the first
    // with a time limit and the second without.
    auto shown = std::make_shared<bool>(false);
    auto dismissed = std::make_shared<bool>(false);
    auto onShow = Attach(sdk, &ITapjoySdk::OnContentShow, [shown, placementName](const std::string& placement) {
        if (placement == placementName) *shown = true;
    });
    // Attached before ShowContent together with the other handler, so that closing the content
    // straight after it appears is still noticed.
    auto onDismiss = Attach(sdk, &ITapjoySdk::OnContentDismiss, [dismissed, placementName](const std::string& placement) {
        if (placement == placementName) *dismissed = true;
    });
    sdk->ShowContent(placementName);
    auto appear = WaitWhileBusy([shown] { return !*shown; }, cancellationToken, ShowContentTimeout);
    const WaitEnd appeared = co_await appear;
    if (appeared == WaitEnd::TimedOut)
        Error("TapjoyWrapper.ShowOfferwall: Content did not appear within " +
              std::to_string(static_cast<int>(ShowContentTimeout)) + " seconds after ShowContent().");
    if (appeared == WaitEnd::Cancelled) Error("TapjoyWrapper.ShowOfferwall: Cancelled");
    // Waiting for the dismissal makes sense only once the content is up. It has no limit, since
    // the player may stay in the offerwall as long as they like.
    if (appeared == WaitEnd::Done) {
        auto close = WaitWhileBusy([dismissed] { return !*dismissed; }, cancellationToken);
        const WaitEnd closeEnd = co_await close;
        if (closeEnd == WaitEnd::Cancelled) Error("TapjoyWrapper.ShowOfferwall: Wait ContentDismiss cancelled");
    }
    // True only when the dismissal was seen; a cancelled wait therefore normally gives false even
    // though the content had appeared.
    co_return *dismissed;
}

void TapjoyWrapper::SetupTags(const std::vector<std::string>& tags) {
    // Cleared first, so the given list replaces the earlier tags. Empty entries are skipped: "a",
    // "" and "b" leave two tags set.
    _services.sdk->ClearUserTags();
    for (const auto& tag : tags)
        if (!tag.empty()) _services.sdk->AddUserTag(tag);
}

}  // namespace Dozered::Core::Controller::Offerwall
