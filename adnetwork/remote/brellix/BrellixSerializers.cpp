#include "adnetwork/remote/brellix/BrellixSerializers.h"

#include <nlohmann/json.hpp>

#include <type_traits>

#include "adnetwork/utils/LenientJson.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/InputLimits.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix {

using AdCommon::LogType;
using engine::InputLimits;
using namespace Dto::OpenRTB::Request;
using Dto::OpenRTB::Texts;
using namespace Dto::OpenRTB::Response;
namespace Lenient = Utils::LenientJson;

namespace {

using Out = nlohmann::ordered_json;

template <class T>
Out ToJson(const T& record);

template <class T>
Out Value(const T& value) {
    if constexpr (std::is_enum_v<T>) return static_cast<int32_t>(value);
    else if constexpr (std::is_same_v<T, std::string> || std::is_arithmetic_v<T>) return value;
    else return ToJson(value);
}

// Numbers and enumerations: always written.
template <class T>
void Put(Out& json, const char* name, const T& value) {
    json[name] = Value(value);
}
// Texts and objects: only when set.
template <class T>
void Put(Out& json, const char* name, const std::optional<T>& value) {
    if (value) json[name] = Value(*value);
}
// Lists: only when set.
template <class T>
void Put(Out& json, const char* name, const std::optional<std::vector<T>>& value) {
    if (!value) return;
    Out list = Out::array();
    for (const T& entry : *value) list.push_back(Value(entry));
    json[name] = std::move(list);
}

#define HM_PUT(member) Put(json, #member, record.member)

template <>
Out ToJson(const Format& record) {
    Out json = Out::object();
    HM_PUT(w); HM_PUT(h); HM_PUT(wratio); HM_PUT(hratio); HM_PUT(wmin);
    return json;
}
template <>
Out ToJson(const Banner& record) {
    Out json = Out::object();
    HM_PUT(format); HM_PUT(w); HM_PUT(h); HM_PUT(btype); HM_PUT(battr); HM_PUT(pos); HM_PUT(mimes);
    HM_PUT(topframe); HM_PUT(expdir); HM_PUT(api); HM_PUT(id); HM_PUT(vcm);
    return json;
}
template <>
Out ToJson(const VideoExt& record) {
    Out json = Out::object();
    HM_PUT(rewarded);
    return json;
}
template <>
Out ToJson(const Video& record) {
    Out json = Out::object();
    HM_PUT(mimes); HM_PUT(minduration); HM_PUT(maxduration); HM_PUT(protocols); HM_PUT(w); HM_PUT(h);
    HM_PUT(startdelay); HM_PUT(placement); HM_PUT(linearity); HM_PUT(skip); HM_PUT(skipmin); HM_PUT(skipafter);
    HM_PUT(sequence); HM_PUT(battr); HM_PUT(maxextended); HM_PUT(minbitrate); HM_PUT(maxbitrate);
    HM_PUT(boxingallowed); HM_PUT(playbackmethod); HM_PUT(playbackend); HM_PUT(delivery); HM_PUT(pos);
    HM_PUT(companionad); HM_PUT(api); HM_PUT(companiontype); HM_PUT(ext);
    return json;
}
template <>
Out ToJson(const Audio& record) {
    Out json = Out::object();
    HM_PUT(mimes); HM_PUT(minduration); HM_PUT(maxduration); HM_PUT(protocols); HM_PUT(startdelay);
    HM_PUT(sequence); HM_PUT(battr); HM_PUT(maxextended); HM_PUT(minbitrate); HM_PUT(maxbitrate);
    HM_PUT(delivery); HM_PUT(companionad); HM_PUT(api); HM_PUT(companiontype); HM_PUT(maxseq); HM_PUT(feed);
    HM_PUT(stitched); HM_PUT(nvol);
    return json;
}
template <>
Out ToJson(const Dto::OpenRTB::Request::Native& record) {
    Out json = Out::object();
    HM_PUT(request); HM_PUT(ver); HM_PUT(api); HM_PUT(battr);
    return json;
}
template <>
Out ToJson(const Metric& record) {
    Out json = Out::object();
    HM_PUT(type); HM_PUT(value); HM_PUT(vendor);
    return json;
}
template <>
Out ToJson(const Deal& record) {
    Out json = Out::object();
    HM_PUT(id); HM_PUT(bidfloor); HM_PUT(at); HM_PUT(wseat); HM_PUT(wadomain);
    return json;
}
template <>
Out ToJson(const Pmp& record) {
    Out json = Out::object();
    HM_PUT(private_auction); HM_PUT(deals);
    return json;
}
template <>
Out ToJson(const Imp& record) {
    Out json = Out::object();
    HM_PUT(id); HM_PUT(metric); HM_PUT(banner); HM_PUT(video); HM_PUT(audio); HM_PUT(native); HM_PUT(pmp);
    HM_PUT(displaymanager); HM_PUT(displaymanagerver); HM_PUT(instl); HM_PUT(tagid); HM_PUT(bidfloor);
    HM_PUT(bidfloorcur); HM_PUT(clickbrowser); HM_PUT(secure); HM_PUT(iframebuster); HM_PUT(exp);
    return json;
}
template <>
Out ToJson(const Publisher& record) {
    Out json = Out::object();
    HM_PUT(id); HM_PUT(name); HM_PUT(cat); HM_PUT(domain);
    return json;
}
template <>
Out ToJson(const Content& record) {
    Out json = Out::object();
    HM_PUT(id); HM_PUT(episode); HM_PUT(title);
    return json;
}
template <>
Out ToJson(const App& record) {
    Out json = Out::object();
    HM_PUT(id); HM_PUT(name); HM_PUT(bundle); HM_PUT(domain); HM_PUT(storeurl); HM_PUT(cat); HM_PUT(sectioncat);
    HM_PUT(pagecat); HM_PUT(ver); HM_PUT(privacypolicy); HM_PUT(paid); HM_PUT(publisher); HM_PUT(content);
    HM_PUT(keywords);
    return json;
}
template <>
Out ToJson(const Geo& record) {
    Out json = Out::object();
    HM_PUT(lat); HM_PUT(lon); HM_PUT(type); HM_PUT(accuracy); HM_PUT(lastfix); HM_PUT(ipservice); HM_PUT(country);
    HM_PUT(region); HM_PUT(regionfips104); HM_PUT(metro); HM_PUT(city); HM_PUT(zip); HM_PUT(utcoffset);
    return json;
}
template <>
Out ToJson(const Device& record) {
    Out json = Out::object();
    HM_PUT(ua); HM_PUT(geo); HM_PUT(dnt); HM_PUT(lmt); HM_PUT(ip); HM_PUT(ipv6); HM_PUT(devicetype); HM_PUT(make);
    HM_PUT(model); HM_PUT(os); HM_PUT(osv); HM_PUT(hwv); HM_PUT(h); HM_PUT(w); HM_PUT(ppi); HM_PUT(pxratio);
    HM_PUT(js); HM_PUT(geofetch); HM_PUT(flashver); HM_PUT(language); HM_PUT(carrier); HM_PUT(mccmnc);
    HM_PUT(connectiontype); HM_PUT(ifa); HM_PUT(didsha1); HM_PUT(didmd5); HM_PUT(dpidsha1); HM_PUT(dpidmd5);
    HM_PUT(macsha1); HM_PUT(macmd5);
    return json;
}
template <>
Out ToJson(const Segment& record) {
    Out json = Out::object();
    HM_PUT(id); HM_PUT(name); HM_PUT(value);
    return json;
}
template <>
Out ToJson(const Data& record) {
    Out json = Out::object();
    HM_PUT(id); HM_PUT(name); HM_PUT(segment);
    return json;
}
template <>
Out ToJson(const Dto::OpenRTB::Request::User& record) {
    Out json = Out::object();
    HM_PUT(id); HM_PUT(buyeruid); HM_PUT(yob); HM_PUT(gender); HM_PUT(keywords); HM_PUT(customdata); HM_PUT(geo);
    HM_PUT(data);
    return json;
}
template <>
Out ToJson(const Source& record) {
    Out json = Out::object();
    HM_PUT(fd); HM_PUT(tid); HM_PUT(pchain);
    return json;
}
template <>
Out ToJson(const Regs& record) {
    Out json = Out::object();
    HM_PUT(coppa);
    return json;
}
template <>
Out ToJson(const BidRequest& record) {
    Out json = Out::object();
    HM_PUT(id); HM_PUT(imp); HM_PUT(app); HM_PUT(device); HM_PUT(user); HM_PUT(test); HM_PUT(at); HM_PUT(tmax);
    HM_PUT(wseat); HM_PUT(bseat); HM_PUT(allimps); HM_PUT(cur); HM_PUT(wlang); HM_PUT(bcat); HM_PUT(badv);
    HM_PUT(bapp); HM_PUT(source); HM_PUT(regs);
    return json;
}

#undef HM_PUT

using Json = nlohmann::json;
using Lenient::Integer;
using Lenient::Members;
using Lenient::OptionalInteger;
using Lenient::Real;
using Lenient::Text;

std::optional<Texts> TextList(const Json& value, const std::string& name) {
    return Lenient::List<std::string>(value, name, InputLimits::MaxBidResponseListEntries,
                                      [&](const Json& entry) { return Text(entry, name).value_or(""); });
}

// An enumeration member takes its number or its name.
template <class Enum>
Enum EnumValue(const Json& value, const std::string& name,
               const std::vector<std::pair<const char*, Enum>>& names) {
    if (value.is_string())
        for (const auto& [text, code] : names)
            if (value.get<std::string>() == text) return code;
    return static_cast<Enum>(Integer(value, name));
}

BidExt ReadExt(const Json& value) {
    BidExt ext;
    for (const auto& [key, member] : Members(value, "ext")) {
        if (key == "clickurl") ext.clickUrl = Text(*member, key);
        else if (key == "renderurl") ext.renderUrl = Text(*member, key);
        else if (key == "imageurl") ext.imageUrl = Text(*member, key);
        else if (key == "creativeformat" && !member->is_null())
            ext.creativeFormat = EnumValue<CreativeFormat>(
                *member, key,
                {{"TextAd", CreativeFormat::TextAd}, {"Banner", CreativeFormat::Banner},
                 {"RichMediaAd", CreativeFormat::RichMediaAd}, {"VideoAd", CreativeFormat::VideoAd},
                 {"NativeAd", CreativeFormat::NativeAd}, {"Html5Ad", CreativeFormat::Html5Ad},
                 {"DynamicCreativeAd", CreativeFormat::DynamicCreativeAd}});
    }
    return ext;
}

Bid ReadBid(const Json& value) {
    Bid bid;
    for (const auto& [key, member] : Members(value, "bid")) {
        const Json& v = *member;
        if (key == "id") bid.id = Text(v, key);
        else if (key == "impid") bid.impid = Text(v, key);
        else if (key == "price") bid.price = v.is_null() ? 0.0 : Real(v, key);
        else if (key == "nurl") bid.nurl = Text(v, key);
        else if (key == "burl") bid.burl = Text(v, key);
        else if (key == "lurl") bid.lurl = Text(v, key);
        else if (key == "adm") bid.adm = Text(v, key);
        else if (key == "adid") bid.adid = Text(v, key);
        else if (key == "adomain") bid.adomain = TextList(v, key);
        else if (key == "bundle") bid.bundle = Text(v, key);
        else if (key == "iurl") bid.iurl = Text(v, key);
        else if (key == "cid") bid.cid = Text(v, key);
        else if (key == "crid") bid.crid = Text(v, key);
        else if (key == "tactic") bid.tactic = Text(v, key);
        else if (key == "cat") bid.cat = Text(v, key);
        else if (key == "attr") bid.attr = Text(v, key);
        else if (key == "api") bid.api = TextList(v, key);
        else if (key == "protocol") bid.protocol = OptionalInteger(v, key).value_or(0);
        else if (key == "qagmediarating") bid.qagmediarating = OptionalInteger(v, key).value_or(0);
        else if (key == "language") bid.language = Text(v, key);
        else if (key == "dealid") bid.dealid = Text(v, key);
        else if (key == "w") bid.w = OptionalInteger(v, key).value_or(0);
        else if (key == "h") bid.h = OptionalInteger(v, key).value_or(0);
        else if (key == "wratio") bid.wratio = OptionalInteger(v, key).value_or(0);
        else if (key == "hratio") bid.hratio = OptionalInteger(v, key).value_or(0);
        else if (key == "exp") bid.exp = OptionalInteger(v, key).value_or(0);
        else if (key == "ext") bid.ext = v.is_null() ? std::nullopt : std::optional(ReadExt(v));
    }
    return bid;
}

SeatBid ReadSeatBid(const Json& value) {
    SeatBid seat;
    for (const auto& [key, member] : Members(value, "seatbid")) {
        if (key == "bid")
            seat.bid = Lenient::List<Bid>(*member, key, InputLimits::MaxBidResponseListEntries, ReadBid);
        else if (key == "seat") seat.seat = Text(*member, key);
        else if (key == "group" && !member->is_null())
            seat.group = EnumValue<BidGroupMode>(
                *member, key,
                {{"ImpressionsCanBeWonIndividually", BidGroupMode::ImpressionsCanBeWonIndividually},
                 {"ImpressionsMustBeWonOrLostAsAGroup", BidGroupMode::ImpressionsMustBeWonOrLostAsAGroup}});
    }
    return seat;
}

}  // namespace

std::string BrellixRequestSerializer::Serialize(const BidRequest& request) { return ToJson(request).dump(2); }

std::optional<BidResponse> BrellixResponseSerializer::Parse(const std::string& json) {
    if (json.size() > InputLimits::MaxBidResponseBytes)
        throw std::runtime_error("the answer is longer than " + std::to_string(InputLimits::MaxBidResponseBytes) +
                                 " bytes");
    std::string error;
    engine::JsonReadLimits limits;
    limits.maxBytes = InputLimits::MaxBidResponseBytes;
    limits.maxDepth = InputLimits::MaxBidResponseDepth;
    auto document = engine::BoundedJson<Json>::TryParse(json, error, false, limits);
    if (!document) throw std::runtime_error(error);
    if (document->is_null()) return std::nullopt;
    BidResponse response;
    for (const auto& [key, member] : Members(*document, "answer")) {
        const Json& value = *member;
        if (key == "id") response.id = Text(value, key);
        else if (key == "seatbid")
            response.seatbid =
                Lenient::List<SeatBid>(value, key, InputLimits::MaxBidResponseListEntries, ReadSeatBid);
        else if (key == "bidid") response.bidid = Text(value, key);
        else if (key == "cur") response.cur = Text(value, key);
        else if (key == "customdata") response.customdata = Text(value, key);
        else if (key == "nbr") response.nbr = OptionalInteger(value, key);
    }
    return response;
}

bool BrellixResponseSerializer::TryDeserialize(const std::string& json, std::optional<BidResponse>& response) const {
    response.reset();
    try {
        response = Parse(json);
        return true;
    } catch (const std::exception& e) {
        const std::string shown = json.size() > InputLimits::MaxBidResponseBytes
                                      ? json.substr(0, InputLimits::MaxBidResponseBytes) + "..."
                                      : json;
        _commonSettings->LogFormat(LogType::Error,
                                   "Quillfern.BrellixResponseSerializer.TryDeserialize: invalid response format: '{0}', "
                                   "json = '{1}'",
                                   {std::string(e.what()), shown});
        _commonSettings->LogException(std::current_exception());
        response.reset();
        return false;
    }
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix

namespace Quillfern::VelloranAdNetwork::Internal::Dto::OpenRTB::Response {

Opt<std::string> NbrName(int32_t code) {
    static const char* const names[] = {"UnknownError", "TechnicalError", "InvalidRequest", "KnownWebSpider",
                                        "SuspectedNonHumanTraffic", "CloudDataCenterOrProxyIP", "UnsupportedDevice",
                                        "BlockedPublisherOrSite", "UnmatchedUser", "DailyReaderCapMet",
                                        "DailyDomainCapMet"};
    if (code < 0 || code > 10) return std::nullopt;
    return std::string(names[code]);
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Dto::OpenRTB::Response
