/*
 * Looks up the device's public IP address and the player's country through web services, driven by
 * a per-frame Update subscribed on a helper. IpResolver repeats its lookup when the network
 * environment differs from the one saved with the last successful response: reachability, host
 * name or local addresses. GeoResolver asks until it has a country code and then stops. Both keep
 * one request at a time by moving to InProgress before sending and back to Idle on failure, and
 * the timer in Update spaces the attempts. Requests and subscriptions hold weak pointers, so
 * neither keeps a resolver alive.
 */
#include "adnetwork/user/IpResolver.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netdb.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

#include "adnetwork/utils/LogUtility.h"
#include "adnetwork/utils/TextUtils.h"
#include "engine/core/Engine.h"
#include "engine/io/InputLimits.h"
#include "engine/net/HttpRequest.h"
#include "foundation/util/PlatformDetector.h"

namespace Quillfern::VelloranAdNetwork::Internal::User {

using AdCommon::InternetReachability;
using AdCommon::LogType;
using engine::InputLimits;
using Utils::WebRequestExtensions;

namespace {

// Serves log lines only; the empty text stands for a reachability that was not saved yet.
const char* ReachabilityName(const std::optional<InternetReachability>& reachability) {
    return reachability ? Utils::ReachabilityName(*reachability) : "";
}

bool IsIpAddress(const std::string& text) {
    // Sixteen bytes hold an IPv6 address, the larger of the two forms; an IPv4 address fills four.
    // The parsed bytes are dropped, as only the success of the parse matters.
    unsigned char buffer[16];
    return inet_pton(AF_INET, text.c_str(), buffer) == 1 || inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

float FrameDuration() {
    // Without an engine no time passes, so the idle timers stand still.
    auto* engine = engine::Engine::TryCurrent();
    return engine ? engine->Time().unscaledDeltaTime : 0.0f;
}

// The answer's text as far as it may be read; a longer answer is no record.
std::string BoundedText(const engine::HttpRequest& request) {
    const auto& data = request.Data();
    // The size is cut before the copy is made, so an oversized answer costs no more than the limit
    // in memory here and in the log lines.
    const size_t size = std::min(data.size(), InputLimits::MaxAdNetworkLookupAnswerBytes);
    return std::string(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(size));
}

bool IsTooLarge(const engine::HttpRequest& request) {
    // An answer of exactly the limit is still accepted.
    return request.Data().size() > InputLimits::MaxAdNetworkLookupAnswerBytes;
}

// Lookups are bounded in time, so a stalled service never holds a resolver.
std::chrono::milliseconds LookupTimeout(const AdNetworkSettings& settings) {
    // The setting is in seconds and is cut to whole milliseconds: 2.5 becomes 2500.
    return std::chrono::milliseconds(static_cast<int64_t>(settings.BackgroundWebRequestTimeOut() * 1000.0f));
}

// The kind of an interface as the system names it: loopback by its flag; a
// wireless one has a "wireless" folder among its system attributes; any other
// with an Ethernet hardware type is Ethernet.
NetworkInterfaceInfo::Type InterfaceType(const std::string& name, unsigned flags, int hardwareType) {
    // The loopback flag is tested first, so the result does not depend on the hardware type
    // reported for such an interface.
    if (flags & IFF_LOOPBACK) return NetworkInterfaceInfo::Type::Loopback;
    if (hardwareType != ARPHRD_ETHER) return NetworkInterfaceInfo::Type::Other;
    std::error_code error;
    // The name becomes one component of a path, so a name with a slash, or one that means the
    // current or parent folder, is kept out of the lookup. The overload with an error code does
    // not throw on a failed check; the interface then counts as Ethernet.
    const bool wireless = name.find('/') == std::string::npos && name != "." && name != ".." &&
                          std::filesystem::exists(std::filesystem::path("/sys/class/net") / name / "wireless", error);
    return wireless ? NetworkInterfaceInfo::Type::Wireless80211 : NetworkInterfaceInfo::Type::Ethernet;
}

// The system's list has one entry per interface and address family, so an interface appears
// several times. The loop gathers addresses, flags and hardware types by name, and the types are
// worked out only afterwards. Interfaces without an IPv4 or IPv6 address do not appear in the
// result.
std::vector<NetworkInterfaceInfo> ReadNetworkInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) throw std::runtime_error(std::string("getifaddrs failed: ") + std::strerror(errno));
    // Frees the system's list on every way out, including an exception from one of the containers.
    std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owned(list, &freeifaddrs);
    std::vector<NetworkInterfaceInfo> interfaces;
    std::map<std::string, int> hardwareTypes;
    std::map<std::string, unsigned> flags;
    size_t addresses = 0;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        // The system may list an interface without an address, and such an entry has no family to
        // read.
        if (!it->ifa_name || !it->ifa_addr) continue;
        const std::string name = it->ifa_name;
        flags[name] |= it->ifa_flags;
        const int family = it->ifa_addr->sa_family;
        // A packet entry carries the hardware type and no IP address. It is noted by name because
        // it is a separate entry from those with the addresses.
        if (family == AF_PACKET) {
            hardwareTypes[name] = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr)->sll_hatype;
            continue;
        }
        if (family != AF_INET && family != AF_INET6) continue;
        auto found = std::find_if(interfaces.begin(), interfaces.end(), [&](const auto& i) { return i.name == name; });
        if (found == interfaces.end()) {
            // At the limit, new interfaces are skipped, but the loop goes on, since later entries
            // may still add addresses or flags to interfaces already listed.
            if (interfaces.size() >= InputLimits::MaxNetworkInterfaces) continue;
            interfaces.push_back({name, NetworkInterfaceInfo::Type::Other, {}});
            // The search returned the end iterator, and push_back may have moved the elements, so
            // the iterator is taken anew.
            found = interfaces.end() - 1;
        }
        // The count runs over all interfaces together and not per interface. An interface first
        // met at the limit stays listed, with no addresses.
        if (addresses >= InputLimits::MaxNetworkInterfaceAddresses) continue;
        char text[INET6_ADDRSTRLEN] = {};
        const void* address = family == AF_INET6
                                  ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(it->ifa_addr)->sin6_addr)
                                  : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(it->ifa_addr)->sin_addr);
        if (!inet_ntop(family, address, text, sizeof text)) continue;
        found->addresses.push_back({family, text});
        ++addresses;
    }
    // Done after the loop so that the order of the entries does not matter. An interface without a
    // packet entry gets -1, which matches no Ethernet type, so it becomes Other unless it is
    // loopback.
    for (auto& networkInterface : interfaces) {
        const auto type = hardwareTypes.find(networkInterface.name);
        networkInterface.type = InterfaceType(networkInterface.name, flags[networkInterface.name],
                                              type != hardwareTypes.end() ? type->second : -1);
    }
    return interfaces;
}

}  // namespace

NetworkEnvironmentQueries NetworkEnvironmentQueries::System() {
    NetworkEnvironmentQueries queries;
    queries.hostName = [] {
        char name[256] = {};
        // One byte less than the buffer is offered, so the last zero byte remains and the name is
        // terminated even when the system cuts it off.
        if (gethostname(name, sizeof name - 1) != 0) throw std::runtime_error("the host name is unavailable");
        return std::string(name);
    };
    queries.addressesOf = [](const std::string& hostName) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        // Naming one socket type keeps getaddrinfo from returning the same address once for each
        // type, which would inflate the list that IsEnvironmentChanged compares.
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const int code = getaddrinfo(hostName.c_str(), nullptr, &hints, &found);
        // Failure is reported by exception and not by an empty list; GetAddressListByDns turns it
        // into an unset list, which is compared differently from an empty one.
        if (code != 0) throw std::runtime_error("No such host is known: '" + hostName + "' (" + gai_strerror(code) + ")");
        std::vector<std::string> addresses;
        for (addrinfo* at = found; at; at = at->ai_next) {
            char text[INET6_ADDRSTRLEN] = {};
            const void* address = at->ai_family == AF_INET6
                                      ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(at->ai_addr)->sin6_addr)
                                      : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(at->ai_addr)->sin_addr);
            if (inet_ntop(at->ai_family, address, text, sizeof text)) addresses.emplace_back(text);
        }
        freeaddrinfo(found);
        return addresses;
    };
    queries.interfaces = [] { return ReadNetworkInterfaces(); };
    return queries;
}

std::shared_ptr<IpResolver> IpResolver::Create(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                               std::shared_ptr<const AdNetworkSettings> networkSettings,
                                               engine::Handle<Utils::AdNetworkHelper> helper, std::string serviceUrl,
                                               NetworkEnvironmentQueries queries) {
    // The shared pointer must own the object before the first request: SendRequest uses
    // weak_from_this, which is empty without an owner, and the answer would then be dropped with
    // the state left at InProgress.
    std::shared_ptr<IpResolver> resolver(
        new IpResolver(std::move(commonSettings), std::move(networkSettings), std::move(serviceUrl), std::move(queries)));
    // Without a helper nothing calls Update, so the resolver exists but sends no request by
    // itself.
    if (auto* driver = helper.Get())
        driver->SubscribeForUpdate([weak = std::weak_ptr<IpResolver>(resolver)] {
            // Once the resolver is gone the subscription still runs but does nothing.
            if (auto self = weak.lock()) self->Update(FrameDuration());
        });
    return resolver;
}

IpResolver::IpResolver(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                       std::shared_ptr<const AdNetworkSettings> networkSettings, std::string serviceUrl,
                       NetworkEnvironmentQueries queries)
    : _commonSettings(std::move(commonSettings)),
      _networkSettings(std::move(networkSettings)),
      _serviceUrl(std::move(serviceUrl)),
      _queries(queries.hostName && queries.addressesOf ? std::move(queries) : NetworkEnvironmentQueries::System()),
      _useNetworkInterfaces(UsesNetworkInterfaces(QF::Utils::PlatformDetector::GetPlatform())) {
    // A given set lacking the host name or the address query was replaced as a whole above. One
    // that lacks only the interface query keeps its other two and gets this one filled in.
    if (!_queries.interfaces) _queries.interfaces = [] { return ReadNetworkInterfaces(); };
    if (_serviceUrl.empty())
        _commonSettings->Log(LogType::Log, "Quillfern.IpResolver: no service address given, the public IP is not looked up");
}

IpResolver::~IpResolver() {
    // The request is held weakly, so one that has already gone needs no abort. If aborting runs
    // the answer callback, its weak pointer no longer locks and this half-destroyed object is not
    // touched.
    if (auto request = _request.lock()) request->Abort();
}

int IpResolver::AddOnIpResolved(IpResolvedHandler handler) {
    // Ids are counted up and not reused after a removal, so an old id cannot remove a newer
    // handler.
    _onIpResolved[++_lastHandlerId] = std::move(handler);
    return _lastHandlerId;
}

void IpResolver::RemoveOnIpResolved(int id) { _onIpResolved.erase(id); }

// One step of the state machine per frame: Dirty sends if the network is up, InProgress waits for
// HandleRequestResult, and Idle watches for a changed environment.
void IpResolver::Update(float unscaledDeltaTime) {
    if (_serviceUrl.empty()) return;
    // With no platform set, lookups run only if the settings ask for them in any case. Returning
    // here also freezes the idle timer.
    if (_networkSettings->Platform().empty() && !_networkSettings->AlwaysResolveIp()) return;
    switch (_state) {
        case State::Dirty:
            if (_commonSettings->IsInternetReachable()) {
                // Set before sending, because SendRequest puts the state back to Idle when it
                // fails; setting it afterwards would overwrite that and block all further lookups.
                _state = State::InProgress;
                SendRequest();
            } else {
                // Nothing is saved while offline, so the saved environment still differs and a
                // later idle check makes the state Dirty again.
                _state = State::Idle;
            }
            break;
        case State::InProgress: break;
        case State::Idle:
            _idleTimer += unscaledDeltaTime;
            // Spaces out the environment check, which may query DNS or the interfaces and is too
            // costly for each frame.
            if (_idleTimer < IpCheckMinInterval) break;
            // The lookup itself starts with the next Update, in the Dirty branch. The timer
            // restarts whether or not a change was found.
            if (IsEnvironmentChanged()) _state = State::Dirty;
            _idleTimer = 0;
            break;
    }
}

// Compares from cheap to costly and stops at the first difference: reachability, then host name,
// then the address list. It only reads the saved environment; OnRequestDone replaces it.
bool IpResolver::IsEnvironmentChanged() {
    const auto& log = *_commonSettings;
    const InternetReachability reachability = log.Reachability();
    // An unset saved value differs from every real one, so before the first save this check
    // already reports a change.
    if (_saved.reachability != reachability) {
        log.LogFormat(LogType::Log, "Quillfern.IpResolver.IsEnvironmentChanged: internetReachability: was {0}, now {1}",
                      {ReachabilityName(_saved.reachability), ReachabilityName(reachability)});
        return true;
    }
    const std::string hostName = GetHostName();
    if (_saved.hostName != hostName) {
        log.LogFormat(LogType::Log, "Quillfern.IpResolver.IsEnvironmentChanged: hostName: was '{0}', now '{1}'",
                      {_saved.hostName ? QF::Utils::FormatArg(*_saved.hostName) : QF::Utils::FormatArg(), hostName});
        return true;
    }
    const auto now = GetAddressList(hostName);
    // Two failed address queries count as no change; otherwise a device whose address query keeps
    // failing would start a lookup at each check.
    if (!now && !_saved.addressList) return false;
    if (!now || !_saved.addressList) {
        log.LogFormat(LogType::Log, "Quillfern.IpResolver.IsEnvironmentChanged: addressList is null: was {0}, now {1}",
                      {_saved.addressList.has_value(), now.has_value()});
        return true;
    }
    if (now->size() != _saved.addressList->size()) {
        log.LogFormat(LogType::Log, "Quillfern.IpResolver.IsEnvironmentChanged: addressList length: was {0}, now {1}",
                      {_saved.addressList->size(), now->size()});
        return true;
    }
    // The sizes are equal here, so for lists without repeats one direction is enough: from {a, b}
    // to {a, c}, the missing c shows the change. A mere change of order is not reported.
    for (const std::string& address : *now) {
        if (std::find(_saved.addressList->begin(), _saved.addressList->end(), address) == _saved.addressList->end()) {
            log.LogFormat(LogType::Log, "Quillfern.IpResolver.IsEnvironmentChanged: addressList now contains {0}",
                          {address});
            return true;
        }
    }
    return false;
}

void IpResolver::SendRequest() {
    // The environment is captured before the request goes out and travels with it. If the network
    // changes while the answer is under way, the older values are saved and the next check sees
    // the difference.
    Environment captured;
    captured.reachability = _commonSettings->Reachability();
    captured.hostName = GetHostName();
    captured.addressList = GetAddressList(*captured.hostName);
    try {
        auto request = engine::HttpRequest::Create(engine::HttpMethod::Get, _serviceUrl);
        request->SetTimeout(LookupTimeout(*_networkSettings));
        // Kept only so that the destructor can abort a request still running.
        _request = request;
        request->Send([weak = weak_from_this(), captured](engine::HttpRequest& done) {
            if (auto self = weak.lock()) self->HandleRequestResult(done, captured);
        });
    } catch (...) {
        _commonSettings->LogException(std::current_exception());
        // The saved environment is left as it was, so a later idle check still sees a change and
        // tries again.
        _state = State::Idle;
    }
}

void IpResolver::HandleRequestResult(engine::HttpRequest& request, const Environment& captured) {
    const auto& log = *_commonSettings;
    // A service that cannot be reached fails every lookup, one a minute while
    // the network is up: the first failure of a run of them is a warning, the
    // ones after it are plain notes, until an answer comes.
    const LogType level = _failure.empty() ? LogType::Warning : LogType::Log;
    // A handler called from OnRequestDone may throw; catching here ensures that the state still
    // returns to Idle below.
    try {
        if (WebRequestExtensions::IsSuccess(request)) {
            // A successful response ends the run of failures even if its text turns out to be no
            // address, so the next failure is a warning again.
            _failure.clear();
            // The dots added to a cut text make sure that it fails the address check, even if the
            // part that was kept would parse. A text of normal size is trimmed, since a trailing
            // line break would fail the check too.
            OnRequestDone(IsTooLarge(request) ? BoundedText(request) + "..." : Utils::Trim(BoundedText(request)), captured);
        } else if (WebRequestExtensions::IsProtocolError(request)) {
            _failure = "status " + std::to_string(request.StatusCode());
            log.LogFormat(level,
                          "Quillfern.IpResolver.HandleRequestResult: protocol error, responseCode = {0}, text = '{1}'",
                          {request.StatusCode(), BoundedText(request)});
        } else {
            const bool connection = WebRequestExtensions::IsConnectionError(request);
            _failure = connection ? "connection error" : "no answer";
            log.LogFormat(level, "Quillfern.IpResolver.HandleRequestResult: error (connection? {0})", {connection});
        }
    } catch (...) {
        log.LogException(std::current_exception());
    }
    _state = State::Idle;
}

void IpResolver::OnRequestDone(const std::string& text, const Environment& captured) {
    // Saved before the text is checked, so an invalid answer is not asked for again until the
    // environment changes. Failed requests do not get here and are repeated.
    SaveEnvironment(captured);
    if (!IsIpAddress(text)) {
        _commonSettings->LogFormat(LogType::Error, "Quillfern.IpResolver.OnRequestDone: invalid IP found = '{0}'", {text});
        return;
    }
    FireOnIpResolved(text);
}

void IpResolver::FireOnIpResolved(const std::string& address) {
    _commonSettings->LogFormat(LogType::Log, "Quillfern.IpResolver.FireOnIpResolved: ip = '{0}'", {address});
    // Set before the handlers run, so one that reads the resolver's address already sees the new
    // value.
    _ip = address;
    // Over a copy: a handler may add or remove handlers.
    const auto handlers = _onIpResolved;
    // A handler removed by another one during this round is still called, because the round runs
    // over the copy. One that throws ends the round, and HandleRequestResult logs it.
    for (const auto& [id, handler] : handlers)
        if (handler) handler(address);
}

std::string IpResolver::GetHostName() {
    try {
        return _queries.hostName();
    } catch (const std::exception& e) {
        _commonSettings->LogFormat(LogType::Log, "Quillfern.IpResolver.GetHostName: exception = '{0}'",
                                   {std::string(e.what())});
        _commonSettings->LogException(std::current_exception());
        // A failure gives the empty name, which is compared and saved like any other, so a lasting
        // failure does not count as a change each time.
        return {};
    }
}

bool IpResolver::UsesNetworkInterfaces(engine::RuntimePlatform platform) {
    // Of the platforms this program runs as, iOS reads its interfaces; Android and the desktop ask DNS.
    return platform == engine::RuntimePlatform::IPhonePlayer;
}

std::optional<std::vector<std::string>> IpResolver::GetAddressList(const std::string& hostName) {
    if (_useNetworkInterfaces) {
        auto addresses = GetAddressListByNetworkManager();
        // Both a failed and an empty interface query fall back to DNS, so with interfaces in use
        // an unset list means that both ways failed.
        if (addresses && !addresses->empty()) return addresses;
    }
    return GetAddressListByDns(hostName);
}

void IpResolver::HandleAddress(const NetworkInterfaceInfo::Address& address, std::vector<std::string>& addresses) {
    // Only IPv4 addresses are compared, and the limit bounds the list even when the interfaces
    // come from a query that was passed in.
    if (address.family != AF_INET || addresses.size() >= InputLimits::MaxNetworkInterfaceAddresses) return;
    in_addr parsed{};
    if (inet_pton(AF_INET, address.text.c_str(), &parsed) != 1) return;
    if (reinterpret_cast<const unsigned char*>(&parsed.s_addr)[0] == 127) return;
    addresses.push_back(address.text);
}

void IpResolver::HandleNetworkInterface(const NetworkInterfaceInfo& networkInterface, std::vector<std::string>& addresses) {
    // Loopback and Other interfaces are left out, so their addresses coming and going cannot
    // trigger a lookup.
    if (networkInterface.type != NetworkInterfaceInfo::Type::Ethernet &&
        networkInterface.type != NetworkInterfaceInfo::Type::Wireless80211)
        return;
    for (const auto& address : networkInterface.addresses) HandleAddress(address, addresses);
}

std::optional<std::vector<std::string>> IpResolver::GetAddressListByNetworkManager() {
    try {
        std::vector<std::string> addresses;
        for (const auto& networkInterface : _queries.interfaces()) HandleNetworkInterface(networkInterface, addresses);
        // An empty list means that the query worked but found nothing usable, while an unset one
        // means that it threw.
        return addresses;
    } catch (const std::exception& e) {
        _commonSettings->LogFormat(LogType::Log, "Quillfern.IpResolver.GetAddressListByNetworkInterfaces: exception = {0}",
                                   {std::string(e.what())});
        _commonSettings->LogException(std::current_exception());
        return std::nullopt;
    }
}

std::optional<std::vector<std::string>> IpResolver::GetAddressListByDns(const std::string& hostName) {
    try {
        // The DNS result is taken as it is: unlike the interface list, it may hold IPv6 and
        // loopback addresses.
        return _queries.addressesOf(hostName);
    } catch (const std::exception& e) {
        _commonSettings->LogFormat(LogType::Log, "Quillfern.IpResolver.GetAddressListByDns: exception = {0}",
                                   {std::string(e.what())});
        _commonSettings->LogException(std::current_exception());
        return std::nullopt;
    }
}

std::shared_ptr<GeoResolver> GeoResolver::Create(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                                 std::shared_ptr<const AdNetworkSettings> networkSettings,
                                                 engine::Handle<Utils::AdNetworkHelper> helper, std::string serviceUrl) {
    std::shared_ptr<GeoResolver> resolver(
        new GeoResolver(std::move(commonSettings), std::move(networkSettings), std::move(serviceUrl)));
    // As with IpResolver, the subscription holds the resolver weakly and ends its work with it.
    if (auto* driver = helper.Get())
        driver->SubscribeForUpdate([weak = std::weak_ptr<GeoResolver>(resolver)] {
            if (auto self = weak.lock()) self->Update(FrameDuration());
        });
    return resolver;
}

GeoResolver::GeoResolver(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                         std::shared_ptr<const AdNetworkSettings> networkSettings, std::string serviceUrl)
    : _commonSettings(std::move(commonSettings)),
      _networkSettings(std::move(networkSettings)),
      _serviceUrl(std::move(serviceUrl)) {
    if (_serviceUrl.empty())
        _commonSettings->Log(LogType::Log, "Quillfern.GeoResolver: no service address given, the country is not looked up");
}

GeoResolver::~GeoResolver() {
    if (auto request = _request.lock()) request->Abort();
}

void GeoResolver::Update(float unscaledDeltaTime) {
    // Only Idle goes on from here: InProgress waits for its answer, and Done is final, so the
    // country is not looked up again after a success.
    if (_serviceUrl.empty() || _networkSettings->Platform().empty() || _state != State::Idle) return;
    _idleTimer += unscaledDeltaTime;
    // The timer keeps growing while offline, so once the interval has passed, the lookup starts in
    // the first frame with a connection.
    if (_idleTimer < GeoCheckMinInterval || !_commonSettings->IsInternetReachable()) return;
    // State and timer are set before sending: a failure inside SendRequest goes back to Idle with
    // the timer at zero, and the next attempt waits a full interval.
    _state = State::InProgress;
    _idleTimer = 0;
    SendRequest();
}

void GeoResolver::SendRequest() {
    try {
        auto request = engine::HttpRequest::Create(engine::HttpMethod::Get, _serviceUrl);
        request->SetTimeout(LookupTimeout(*_networkSettings));
        _request = request;
        request->Send([weak = weak_from_this()](engine::HttpRequest& done) {
            if (auto self = weak.lock()) self->HandleRequestResult(done);
        });
    } catch (...) {
        _commonSettings->LogException(std::current_exception());
        _state = State::Idle;
    }
}

void GeoResolver::HandleRequestResult(engine::HttpRequest& request) {
    const auto& log = *_commonSettings;
    try {
        const std::string text = BoundedText(request);
        if (WebRequestExtensions::IsSuccess(request)) {
            // An answer over the limit is refused even if its first part holds a code, and is then
            // logged like one with missing fields.
            auto code = IsTooLarge(request) ? std::nullopt : TryExtractThreeLetterCountryCode(text);
            if (code) {
                log.LogFormat(LogType::Log,
                              "Quillfern.GeoResolver.HandleRequestResult: success, responseCode = {0}, text = '{1}', "
                              "countryCode = '{2}'",
                              {request.StatusCode(), text, *code});
                OnCountryCodeChanged(*code);
                // Returns early because the line at the end would set the state back to Idle and
                // start the lookups again.
                _state = State::Done;
                return;
            }
            log.LogFormat(LogType::Warning,
                          "Quillfern.GeoResolver.HandleRequestResult: success, responseCode = {0}, text = '{1}' is invalid "
                          "response",
                          {request.StatusCode(), text});
        } else if (WebRequestExtensions::IsProtocolError(request)) {
            log.LogFormat(LogType::Error,
                          "Quillfern.GeoResolver.HandleRequestResult: protocol error, responseCode = {0}, text = '{1}'",
                          {request.StatusCode(), text});
        } else {
            log.LogFormat(LogType::Error, "Quillfern.GeoResolver.HandleRequestResult: error (connection? {0})",
                          {WebRequestExtensions::IsConnectionError(request)});
        }
    } catch (...) {
        log.LogException(std::current_exception());
    }
    // Reached by an invalid text, a failed request and an exception alike; Update tries again
    // after the interval.
    _state = State::Idle;
}

void GeoResolver::OnCountryCodeChanged(const std::string& countryCode) {
    _countryCode = countryCode;
    _commonSettings->LogFormat(LogType::Log, "Quillfern.GeoResolver.OnCountryCodeChanged: countryCode = '{0}'",
                               {countryCode});
}

std::optional<std::string> GeoResolver::TryExtractThreeLetterCountryCode(const std::string& text) {
    // Takes the third of the fields separated by semicolons. In "1;US;USA;Name" the loop moves
    // from to 2 and then to 5, the next separator is at 8, and the three characters from 5 give
    // "USA".
    size_t from = 0;
    for (int field = 0; field < 2; ++field) {
        const size_t separator = text.find(';', from);
        if (separator == std::string::npos) return std::nullopt;
        from = separator + 1;
    }
    const size_t end = text.find(';', from);
    // The third field may be the last one; without a closing separator it runs to the end of the
    // text. "1;US" has only one separator and already gave no result in the loop.
    std::string code = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (code.empty()) return std::nullopt;
    return code;
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::User
