/*
 * Keeps the state of a pretend SDK behind one mutex, _lock: setters overwrite fields, the send and
 * log methods hand records to KeepBounded, and the getters return copies. Control flows the other
 * way in the Deliver methods, which copy the registered Receiver under the lock and run one of its
 * callbacks after the lock is released. No call depends on an earlier one: StartSdk marks the SDK
 * started even without InitSdk, and a delivery with no matching callback does nothing. State lasts
 * until Reset.
 */
#include "platform/attribution/SimulatedAppsFlyerSdk.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/common/BoundedRecord.h"

namespace platform::attribution {

namespace {

// Conversion data are a flat object; deeper nesting is no answer of the service.
constexpr int MaxConversionDataDepth = 8;
// Counted in bytes of the JSON text: 65536 bytes are still parsed, 65537 are refused.
constexpr size_t MaxConversionDataSize = 64 * 1024;

}  // namespace

SimulatedAppsFlyerSdk& SimulatedAppsFlyerSdk::Instance() {
    // One object for the whole process, built on first use; its state carries over from one test
    // to the next unless Reset is called.
    static SimulatedAppsFlyerSdk instance;
    return instance;
}

void SimulatedAppsFlyerSdk::InitSdk(const std::string& devKey, const std::string& appId) {
    std::lock_guard lock(_lock);
    _initialized = true;
    _devKey = devKey;
    _appId = appId;
}

void SimulatedAppsFlyerSdk::SetIsDebug(bool debug) {
    std::lock_guard lock(_lock);
    _debug = debug;
}

void SimulatedAppsFlyerSdk::EnableTcfDataCollection(bool enable) {
    std::lock_guard lock(_lock);
    _tcf = enable;
}

void SimulatedAppsFlyerSdk::SetOutOfStore(const std::string& storeName) {
    // The optional stays empty until the first call, so OutOfStore can tell "never set" from an
    // empty store name. The consent and the sandbox flag work the same way.
    std::lock_guard lock(_lock);
    _outOfStore = storeName;
}

void SimulatedAppsFlyerSdk::RegisterReceiver(const std::string& objectName, Receiver receiver) {
    std::lock_guard lock(_lock);
    // Name and callbacks change together under the lock. There is room for one receiver, so a
    // second registration replaces the first.
    _receiverName = objectName;
    _receiver = std::move(receiver);
}

void SimulatedAppsFlyerSdk::SetConsent(Consent consent) {
    std::lock_guard lock(_lock);
    _consent = consent;
}

void SimulatedAppsFlyerSdk::StartSdk() {
    std::lock_guard lock(_lock);
    _started = true;
}

void SimulatedAppsFlyerSdk::SendEvent(const std::string& name, const Properties& properties) {
    std::lock_guard lock(_lock);
    KeepBounded(_events, Event{name, properties}, SimulatedAppsFlyerSdk::KeptRecords);
}

void SimulatedAppsFlyerSdk::ValidateAndSendGooglePlay(ValidatedPurchase purchase) {
    std::lock_guard lock(_lock);
    // Overwrites whatever store the caller filled in, so the two Validate methods alone decide
    // this field.
    purchase.store = "GooglePlay";
    KeepBounded(_purchases, std::move(purchase), SimulatedAppsFlyerSdk::KeptRecords);
}

void SimulatedAppsFlyerSdk::SetUseReceiptValidationSandbox(bool sandbox) {
    std::lock_guard lock(_lock);
    _sandbox = sandbox;
}

void SimulatedAppsFlyerSdk::ValidateAndSendAppStore(ValidatedPurchase purchase) {
    std::lock_guard lock(_lock);
    purchase.store = "AppStore";
    KeepBounded(_purchases, std::move(purchase), SimulatedAppsFlyerSdk::KeptRecords);
}

void SimulatedAppsFlyerSdk::LogAdRevenue(AdRevenue revenue) {
    std::lock_guard lock(_lock);
    KeepBounded(_adRevenues, std::move(revenue), SimulatedAppsFlyerSdk::KeptRecords);
}

std::optional<std::map<std::string, std::optional<std::string>>> SimulatedAppsFlyerSdk::ParseConversionData(
    const std::string& json) {
    // Checked before parsing, so an oversized text costs no parse.
    if (json.size() > MaxConversionDataSize) return std::nullopt;
    int depth = 0;
    bool tooDeep = false;
    // The parser calls this with the number of containers open around the current item: 0 for the
    // root's start, 1 for its keys and plain values. A value inside nine nested arrays arrives at
    // level 9 and sets tooDeep. Returning false only drops the item and does not stop the parser,
    // hence the flag that outlives the call.
    const auto limitDepth = [&](int level, nlohmann::json::parse_event_t, nlohmann::json&) {
        depth = std::max(depth, level);
        if (level > MaxConversionDataDepth) tooDeep = true;
        return !tooDeep;
    };
    // The last argument turns exceptions off, so malformed text gives a discarded value, tested
    // below.
    const nlohmann::json parsed = nlohmann::json::parse(json, limitDepth, false);
    if (tooDeep || parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    std::map<std::string, std::optional<std::string>> values;
    for (const auto& [key, value] : parsed.items()) {
        // Null stays apart from text as an empty optional. Strings are stored without quotes and
        // the rest as JSON text: true becomes "true", 5 becomes "5" and a nested [1,2] becomes
        // "[1,2]".
        if (value.is_null()) values[key] = std::nullopt;
        else if (value.is_string()) values[key] = value.get<std::string>();
        else values[key] = value.dump();
    }
    return values;
}

// Returns a copy so that callbacks run without _lock. The mutex is not recursive, so a callback
// that called any getter or RegisterReceiver while it was held would block itself.
SimulatedAppsFlyerSdk::Receiver SimulatedAppsFlyerSdk::CurrentReceiver() const {
    std::lock_guard lock(_lock);
    return _receiver;
}

void SimulatedAppsFlyerSdk::DeliverConversionData(const std::string& json) {
    // An empty std::function tests false, so an unset callback is skipped.
    if (auto callback = CurrentReceiver().onConversionDataSuccess) callback(json);
}

void SimulatedAppsFlyerSdk::DeliverConversionDataFailure(const std::string& error) {
    if (auto callback = CurrentReceiver().onConversionDataFail) callback(error);
}

void SimulatedAppsFlyerSdk::DeliverValidationResult(const std::string& result, bool failed) {
    // The copy needs a name here because callback below is a reference into it. It also keeps the
    // chosen callback alive if the receiver is replaced or reset during the call.
    const Receiver receiver = CurrentReceiver();
    const auto& callback = failed ? receiver.didFinishValidateReceiptWithError : receiver.didFinishValidateReceipt;
    if (callback) callback(result);
}

void SimulatedAppsFlyerSdk::DeliverAppOpenAttribution(const std::string& data, bool failed) {
    const Receiver receiver = CurrentReceiver();
    const auto& callback = failed ? receiver.onAppOpenAttributionFailure : receiver.onAppOpenAttribution;
    if (callback) callback(data);
}

bool SimulatedAppsFlyerSdk::Initialized() const {
    std::lock_guard lock(_lock);
    return _initialized;
}
bool SimulatedAppsFlyerSdk::Started() const {
    std::lock_guard lock(_lock);
    return _started;
}
std::string SimulatedAppsFlyerSdk::DevKey() const {
    std::lock_guard lock(_lock);
    return _devKey;
}
bool SimulatedAppsFlyerSdk::IsDebug() const {
    std::lock_guard lock(_lock);
    return _debug;
}
bool SimulatedAppsFlyerSdk::TcfDataCollection() const {
    std::lock_guard lock(_lock);
    return _tcf;
}
std::optional<std::string> SimulatedAppsFlyerSdk::OutOfStore() const {
    std::lock_guard lock(_lock);
    return _outOfStore;
}
std::string SimulatedAppsFlyerSdk::ReceiverName() const {
    std::lock_guard lock(_lock);
    return _receiverName;
}
std::optional<SimulatedAppsFlyerSdk::Consent> SimulatedAppsFlyerSdk::GivenConsent() const {
    std::lock_guard lock(_lock);
    return _consent;
}
std::vector<SimulatedAppsFlyerSdk::Event> SimulatedAppsFlyerSdk::Events() const {
    std::lock_guard lock(_lock);
    // A snapshot: events sent later do not show up in a vector already returned.
    return _events;
}
std::vector<SimulatedAppsFlyerSdk::ValidatedPurchase> SimulatedAppsFlyerSdk::ValidatedPurchases() const {
    std::lock_guard lock(_lock);
    return _purchases;
}
std::optional<bool> SimulatedAppsFlyerSdk::ReceiptValidationSandbox() const {
    std::lock_guard lock(_lock);
    return _sandbox;
}
std::vector<SimulatedAppsFlyerSdk::AdRevenue> SimulatedAppsFlyerSdk::AdRevenues() const {
    std::lock_guard lock(_lock);
    return _adRevenues;
}

void SimulatedAppsFlyerSdk::Reset() {
    // One lock spans all the fields, so no getter sees a half-reset state. A new field must be
    // cleared here too, or it leaks into the next test.
    std::lock_guard lock(_lock);
    _initialized = _started = _debug = _tcf = false;
    _devKey.clear();
    _appId.clear();
    _outOfStore.reset();
    _receiverName.clear();
    _receiver = {};
    _consent.reset();
    _events.clear();
    _purchases.clear();
    _sandbox.reset();
    _adRevenues.clear();
}

}  // namespace platform::attribution
