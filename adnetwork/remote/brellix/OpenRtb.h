/*
 * Models both directions of an OpenRTB exchange as plain value types: a BidRequest tree goes out
 * and a BidResponse tree comes back. The request hangs impressions, app, device and user off one
 * root, and a Bid points back to its impression by quoting Imp::id in impid. The records hold no
 * pointers, so copying one copies its whole subtree. Optional members tell absent from empty or
 * zero, while plain numbers start at 0 and can't show that nobody set them. Parts are declared
 * before the records that embed them, because std::optional needs a complete type.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The OpenRTB 2.5 records the exchange ad service sends and reads. Member
// names are the standard's; an unset text, list or object member is left out
// of the JSON, every number and enumeration member is always written.
namespace Quillfern::VelloranAdNetwork::Internal::Dto::OpenRTB {

// An Opt that holds an empty text or an empty list counts as set. Only one never assigned, or
// reset, is absent, so assign it only when there is something to send.
template <class T>
using Opt = std::optional<T>;
using Texts = std::vector<std::string>;
using Ints = std::vector<int32_t>;

namespace Request {

// In all these enumerations the number is the protocol value and the name is local. Renaming an
// enumerator leaves the messages unchanged; renumbering one changes their meaning for the other
// side.
enum class TestMode : int32_t { LiveMode = 0, TestMode = 1 };
// There is no name for 0, yet BidRequest::at and Deal::at start at AtMode{0}. The fixed underlying
// type makes that a legal value, so a switch over the names doesn't cover an unset one.
enum class AtMode : int32_t { FirstPrice = 1, SecondPricePlus = 2 };
enum class InstlMode : int32_t { NonInterstitial = 0, InterstitialOrFullScreen = 1 };
enum class SecureMode : int32_t { NonSecure = 0, Secure = 1 };
enum class ApiMode : int32_t { VPAID_1_0 = 1, VPAID_2_0 = 2, MRAID_1 = 3, ORMMA = 4, MRAID_2 = 5, MRAID_3 = 6 };
// A wrapper's number can't be computed from its base by one offset: VAST_2_0 is 2 and its wrapper
// 5, but VAST_4_0 is 7 and its wrapper 8.
enum class VideoFormat : int32_t {
    VAST_1_0 = 1, VAST_2_0 = 2, VAST_3_0 = 3, VAST_1_0_Wrapper = 4, VAST_2_0_Wrapper = 5, VAST_3_0_Wrapper = 6,
    VAST_4_0 = 7, VAST_4_0_Wrapper = 8, DAAST_1_0 = 9, DAAST_1_0_Wrapper = 10
};
enum class VideoPlacementType : int32_t {
    InStream = 1, InBanner = 2, InArticle = 3, InFeed = 4, InterstitialOrSliderOrFloating = 5
};
enum class VideoLinearity : int32_t { LinearOrInStream = 1, NonLinearOrOverlay = 2 };
enum class SkipMode : int32_t { No = 0, Yes = 1 };
enum class BoxingAllowedMode : int32_t { No = 0, Yes = 1 };
enum class RewardedMode : int32_t { No = 0, Yes = 1 };
enum class VideoPlaybackMethod : int32_t {
    InitiatesOnPageLoadWithSoundOn = 1, InitiatesOnPageLoadWithSoundOffByDefault = 2,
    InitiatesOnClickWithSoundOn = 3, InitiatesOnMouseOverWithSoundOn = 4,
    InitiatesOnEnteringViewportWithSoundOn = 5, InitiatesOnEnteringViewportWithSoundOffByDefault = 6
};
// The value 2 has no name. Without the explicit numbers BelowTheFold would become 2 and every
// later position would shift down by one.
enum class AdPosition : int32_t {
    Unknown = 0, AboveTheFold = 1, BelowTheFold = 3, Header = 4, Footer = 5, Sidebar = 6, FullScreen = 7
};
enum class LmtMode : int32_t { Unrestricted = 0, Limited = 1 };
enum class OpenRtbDeviceType : int32_t {
    MobileOrTablet = 1, PersonalComputer = 2, ConnectedTV = 3, Phone = 4, Tablet = 5, ConnectedDevice = 6,
    SetTopBox = 7
};
// Written as 0 only: the factory never sets them.
enum class AllImpsMode : int32_t { No = 0, Yes = 1 };
enum class ClickBrowserMode : int32_t { Embedded = 0, Native = 1 };
enum class ContentDeliveryMethod : int32_t { Streaming = 1, Progressive = 2, Download = 3 };
enum class CoppaMode : int32_t { No = 0, Yes = 1 };
enum class DntMode : int32_t { Unrestricted = 0, DoNotTrack = 1 };
enum class FdMode : int32_t { Exchange = 0, Upstream = 1 };
enum class GeoFetchMode : int32_t { No = 0, Yes = 1 };
enum class JsMode : int32_t { No = 0, Yes = 1 };
enum class PaidMode : int32_t { Free = 0, Paid = 1 };
enum class PrivacyPolicyMode : int32_t { No = 0, Yes = 1 };
enum class PrivateAuctionMode : int32_t { AllBids = 0, DealsOnly = 1 };
enum class StitchedMode : int32_t { No = 0, Yes = 1 };
enum class TopFrameMode : int32_t { Iframe = 0, TopFrame = 1 };
enum class VcmMode : int32_t { Concurrent = 0, EndCard = 1 };

struct Format {
    int32_t w = 0, h = 0, wratio = 0, hratio = 0, wmin = 0;
};

// Used both as an impression's own banner and as a companion ad inside Video and Audio, so a
// changed member or default shows up in all three places. Here pos is a bare number, while
// Video::pos is an AdPosition.
struct Banner {
    Opt<std::vector<Format>> format;
    int32_t w = 0, h = 0;
    Opt<Ints> btype, battr;
    int32_t pos = 0;
    Opt<Texts> mimes;
    TopFrameMode topframe = TopFrameMode::Iframe;
    Opt<Ints> expdir;
    Opt<std::vector<ApiMode>> api;
    Opt<std::string> id;
    VcmMode vcm = VcmMode::Concurrent;
};

// Wrapped in its own object so the flag can be absent: with Video::ext unset nothing is said about
// rewards, with it set rewarded is written as 0 or 1.
struct VideoExt {
    RewardedMode rewarded = RewardedMode::No;
};

struct Video {
    Opt<Texts> mimes;
    int32_t minduration = 0, maxduration = 0;
    Opt<std::vector<VideoFormat>> protocols;
    int32_t w = 0, h = 0, startdelay = 0;
    // Starts at 0, which none of the enumerators names, and so does linearity below. A Video that
    // only gets its mimes therefore still carries placement 0 and linearity 0.
    VideoPlacementType placement = VideoPlacementType{0};
    VideoLinearity linearity = VideoLinearity{0};
    SkipMode skip = SkipMode::No;
    int32_t skipmin = 0, skipafter = 0, sequence = 0;
    Opt<Ints> battr;
    int32_t maxextended = 0, minbitrate = 0, maxbitrate = 0;
    BoxingAllowedMode boxingallowed = BoxingAllowedMode::No;
    Opt<std::vector<VideoPlaybackMethod>> playbackmethod;
    int32_t playbackend = 0;
    Opt<std::vector<ContentDeliveryMethod>> delivery;
    AdPosition pos = AdPosition::Unknown;
    Opt<std::vector<Banner>> companionad;
    Opt<std::vector<ApiMode>> api;
    Opt<Ints> companiontype;
    Opt<VideoExt> ext;
};

// Protocols and API frameworks are bare integers here, unlike in Video, so a VideoFormat or
// ApiMode value needs a cast to int32_t before it goes into these lists.
struct Audio {
    Opt<Texts> mimes;
    int32_t minduration = 0, maxduration = 0;
    Opt<Ints> protocols;
    int32_t startdelay = 0, sequence = 0;
    Opt<Ints> battr;
    int32_t maxextended = 0, minbitrate = 0, maxbitrate = 0;
    Opt<std::vector<ContentDeliveryMethod>> delivery;
    Opt<std::vector<Banner>> companionad;
    Opt<Ints> api, companiontype;
    int32_t maxseq = 0, feed = 0;
    StitchedMode stitched = StitchedMode::No;
    int32_t nvol = 0;
};

struct Native {
    Opt<std::string> request, ver;
    Opt<Ints> api, battr;
};

struct Metric {
    Opt<std::string> type;
    double value = 0;
    Opt<std::string> vendor;
};

struct Deal {
    Opt<std::string> id;
    double bidfloor = 0;
    AtMode at = AtMode{0};
    Opt<Texts> wseat, wadomain;
};

// Once a Pmp is set, private_auction is written even when deals is absent. An impression without
// private deals leaves the whole Pmp unset.
struct Pmp {
    PrivateAuctionMode private_auction = PrivateAuctionMode::AllBids;
    Opt<std::vector<Deal>> deals;
};

// The kinds of ad on offer are whichever of banner, video, audio and native are set. The type
// doesn't enforce that one of them is, so whoever fills it has to.
struct Imp {
    Opt<std::string> id;
    // One metric at most, not a list.
    Opt<Metric> metric;
    Opt<Banner> banner;
    Opt<Video> video;
    Opt<Audio> audio;
    Opt<Native> native;
    Opt<Pmp> pmp;
    Opt<std::string> displaymanager, displaymanagerver;
    InstlMode instl = InstlMode::NonInterstitial;
    Opt<std::string> tagid;
    double bidfloor = 0;
    // A number here, not the standard's currency text.
    double bidfloorcur = 0;
    ClickBrowserMode clickbrowser = ClickBrowserMode::Embedded;
    SecureMode secure = SecureMode::NonSecure;
    Opt<Texts> iframebuster;
    int32_t exp = 0;
};

struct Publisher {
    Opt<std::string> id, name;
    Opt<Texts> cat;
    Opt<std::string> domain;
};

struct Content {
    Opt<std::string> id;
    int32_t episode = 0;
    Opt<std::string> title;
};

struct App {
    Opt<std::string> id, name, bundle, domain, storeurl;
    Opt<Texts> cat, sectioncat, pagecat;
    Opt<std::string> ver;
    PrivacyPolicyMode privacypolicy = PrivacyPolicyMode::No;
    PaidMode paid = PaidMode::Free;
    Opt<Publisher> publisher;
    Opt<Content> content;
    Opt<std::string> keywords;
};

// Shared by Device and User. Zero latitude and longitude is a real point on the map, and a set Geo
// always writes both, so sending no position means leaving the whole Geo unset.
struct Geo {
    double lat = 0, lon = 0;
    int32_t type = 0, accuracy = 0, lastfix = 0, ipservice = 0;
    Opt<std::string> country, region, regionfips104, metro, city, zip;
    int32_t utcoffset = 0;
};

struct Device {
    Opt<std::string> ua;
    Opt<Geo> geo;
    DntMode dnt = DntMode::Unrestricted;
    LmtMode lmt = LmtMode::Unrestricted;
    Opt<std::string> ip, ipv6;
    // Value 0 stands for a type nobody chose; the named types start at 1.
    OpenRtbDeviceType devicetype = OpenRtbDeviceType{0};
    Opt<std::string> make, model, os, osv, hwv;
    int32_t h = 0, w = 0, ppi = 0;
    double pxratio = 0;
    JsMode js = JsMode::No;
    GeoFetchMode geofetch = GeoFetchMode::No;
    Opt<std::string> flashver, language, carrier, mccmnc;
    int32_t connectiontype = 0;
    Opt<std::string> ifa, didsha1, didmd5, dpidsha1, dpidmd5, macsha1, macmd5;
};

struct Segment {
    Opt<std::string> id, name, value;
};

struct Data {
    Opt<std::string> id, name;
    Opt<std::vector<Segment>> segment;
};

struct User {
    Opt<std::string> id, buyeruid;
    int32_t yob = 0;
    Opt<std::string> gender, keywords, customdata;
    Opt<Geo> geo;
    Opt<std::vector<Data>> data;
};

struct Source {
    FdMode fd = FdMode::Exchange;
    Opt<std::string> tid, pchain;
};

struct Regs {
    CoppaMode coppa = CoppaMode::No;
};

// The root of the outgoing tree. Even imp is optional, so an empty BidRequest compiles and holds
// no impression; at and tmax stay 0 until they are assigned.
struct BidRequest {
    Opt<std::string> id;
    Opt<std::vector<Imp>> imp;
    Opt<App> app;
    Opt<Device> device;
    Opt<User> user;
    TestMode test = TestMode::LiveMode;
    AtMode at = AtMode{0};
    int32_t tmax = 0;
    Opt<Texts> wseat, bseat;
    AllImpsMode allimps = AllImpsMode::No;
    Opt<Texts> cur, wlang, bcat, badv, bapp;
    Opt<Source> source;
    Opt<Regs> regs;
};

}  // namespace Request

namespace Response {

enum class BidGroupMode : int32_t { ImpressionsCanBeWonIndividually = 0, ImpressionsMustBeWonOrLostAsAGroup = 1 };
// The numbers jump from 4 to 51, so they can't index a table. BidExt starts at CreativeFormat{0},
// which matches no name and marks a format that was not given.
enum class CreativeFormat : int32_t {
    TextAd = 1, Banner = 2, RichMediaAd = 3, VideoAd = 4, NativeAd = 51, Html5Ad = 52, DynamicCreativeAd = 53
};
// The no-bid reason.
enum class NbrMode : int32_t {
    UnknownError = 0, TechnicalError = 1, InvalidRequest = 2, KnownWebSpider = 3, SuspectedNonHumanTraffic = 4,
    CloudDataCenterOrProxyIP = 5, UnsupportedDevice = 6, BlockedPublisherOrSite = 7, UnmatchedUser = 8,
    DailyReaderCapMet = 9, DailyDomainCapMet = 10
};
// The code's name; none for a number that is no code.
Opt<std::string> NbrName(int32_t code);

struct BidExt {
    Opt<std::string> clickUrl, renderUrl, imageUrl;
    CreativeFormat creativeFormat = CreativeFormat{0};
};

// A price that was never filled in stays 0 and can't be told from a bid of 0. The same goes for w,
// h and the other plain numbers.
struct Bid {
    Opt<std::string> id, impid;
    double price = 0;
    Opt<std::string> nurl, burl, lurl, adm, adid;
    Opt<Texts> adomain;
    Opt<std::string> bundle, iurl, cid, crid, tactic;
    // Single texts here, not the standard's lists.
    Opt<std::string> cat, attr;
    Opt<Texts> api;
    int32_t protocol = 0, qagmediarating = 0;
    Opt<std::string> language, dealid;
    int32_t w = 0, h = 0, wratio = 0, hratio = 0, exp = 0;
    Opt<BidExt> ext;
};

struct SeatBid {
    Opt<std::vector<Bid>> bid;
    Opt<std::string> seat;
    BidGroupMode group = BidGroupMode::ImpressionsCanBeWonIndividually;
};

struct BidResponse {
    Opt<std::string> id;
    Opt<std::vector<SeatBid>> seatbid;
    Opt<std::string> bidid, cur, customdata;
    // Kept as an optional raw number instead of a NbrMode: 0 already means UnknownError, so
    // absence needs its own state, and a code outside 0 to 10 survives unchanged although NbrName
    // has no name for it.
    Opt<int32_t> nbr;
};

}  // namespace Response

}  // namespace Quillfern::VelloranAdNetwork::Internal::Dto::OpenRTB
