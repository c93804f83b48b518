/*
 * Turns the ad server's JSON text into a typed ad record, or into no record for the JSON null.
 * TryDeserialize wraps Parse and turns its exceptions into a logged false. Parse bounds and reads
 * the text, then walks the top-level members, handing lists and nested objects to the small Read
 * functions. Those walk their own members in the same way, so a member that is not named in a
 * chain of comparisons is skipped at each level.
 */
#include "adnetwork/remote/epom/EpomResponseSerializer.h"

#include <functional>
#include <stdexcept>

#include "adnetwork/utils/LenientJson.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/InputLimits.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Epom {

using AdCommon::LogType;
using engine::InputLimits;
using Json = nlohmann::json;
using namespace Dto::Epom;

namespace {

using namespace Utils::LenientJson;

// Applies the one entry bound to beacons, icons, images and videos alike. Callers name Record
// explicitly, because it cannot be deduced from a plain function passed as the std::function.
template <class Record>
std::optional<std::vector<Record>> List(const Json& value, const std::string& name,
                                        const std::function<Record(const Json&)>& read) {
    // The qualified name is needed: a bare List would find this wrapper, which hides the one
    // brought in by the using directive.
    return Utils::LenientJson::List<Record>(value, name, InputLimits::MaxNativeAdListEntries, read);
}

Beacon ReadBeacon(const Json& value) {
    Beacon beacon;
    for (const auto& [key, member] : Members(value, "beacons")) {
        if (key == "type") beacon.Type = Text(*member, key);
        else if (key == "url") beacon.Url = Text(*member, key);
    }
    return beacon;
}

// Serves icons, images and videos alike, since the three names are aliases of Creative.
Creative ReadCreative(const Json& value) {
    Creative creative;
    for (const auto& [key, member] : Members(value, "creative")) {
        if (key == "width") creative.Width = Integer(*member, key);
        else if (key == "height") creative.Height = Integer(*member, key);
        else if (key == "url") creative.Url = Text(*member, key);
    }
    return creative;
}

Customization ReadCustomization(const Json& value) {
    Customization customization;
    for (const auto& [key, member] : Members(value, "customization")) {
        if (key == "campaign_name") customization.campaign_name = Text(*member, key);
        else if (key == "ad_id") customization.ad_id = Text(*member, key);
        else if (key == "redirect_url") customization.redirect_url = Text(*member, key);
    }
    return customization;
}

}  // namespace

// Throws for oversized or unreadable text; a JSON null gives an empty optional instead, so callers
// must tell the two apart.
std::optional<EpomResponse> EpomResponseSerializer::Parse(const std::string& json) {
    // Tested before the parser sees the text, so its work is bounded; an answer of exactly the
    // maximum size still passes.
    if (json.size() > InputLimits::MaxNativeAdAnswerBytes)
        throw std::runtime_error("the answer is longer than " + std::to_string(InputLimits::MaxNativeAdAnswerBytes) +
                                 " bytes");
    std::string error;
    auto document = engine::BoundedJson<Json>::TryParse(json, error);
    if (!document) throw std::runtime_error(error);
    if (document->is_null()) return std::nullopt;
    EpomResponse response;
    for (const auto& [key, member] : Members(*document, "answer")) {
        const Json& value = *member;
        // Names are compared in lower case, so a new member must be added here in lower case too.
        // BannerId and Customization test for null first because their readers return plain
        // values: a null "bannerid" becomes absent, not a number.
        if (key == "type") response.Type = Text(value, key);
        else if (key == "version") response.Version = Text(value, key);
        else if (key == "beacons") response.Beacons = List<Beacon>(value, key, ReadBeacon);
        else if (key == "bannerid") response.BannerId = value.is_null() ? std::nullopt : std::optional(Integer(value, key));
        else if (key == "placementid") response.PlacementId = Integer(value, key);
        else if (key == "title") response.Title = Text(value, key);
        else if (key == "description") response.Description = Text(value, key);
        else if (key == "ctatext") response.CtaText = Text(value, key);
        else if (key == "advertiser") response.Advertiser = Text(value, key);
        else if (key == "rating") response.Rating = Real(value, key);
        else if (key == "icons") response.Icons = List<Icon>(value, key, ReadCreative);
        else if (key == "images") response.Images = List<Image>(value, key, ReadCreative);
        else if (key == "videos") response.Videos = List<Video>(value, key, ReadCreative);
        else if (key == "clickurl") response.ClickUrl = Text(value, key);
        else if (key == "refreshinterval") response.RefreshInterval = Text(value, key);
        else if (key == "customization")
            response.Customization = value.is_null() ? std::nullopt : std::optional(ReadCustomization(value));
    }
    return response;
}

bool EpomResponseSerializer::TryDeserialize(const std::string& json, std::optional<EpomResponse>& response) const {
    // Cleared first so that a record left from an earlier call cannot be taken for this answer.
    response.reset();
    try {
        response = Parse(json);
        return true;
    } catch (const std::exception& e) {
        // The text is logged within the bound the answer is read with.
        const std::string shown = json.size() > InputLimits::MaxNativeAdAnswerBytes
                                      ? json.substr(0, InputLimits::MaxNativeAdAnswerBytes) + "..."
                                      : json;
        _commonSettings->LogFormat(LogType::Error,
                                   "Quillfern.EpomResponseSerializer.TryDeserialize: invalid response format: '{0}', json = '{1}'",
                                   {std::string(e.what()), shown});
        // Must stay inside the handler, as std::current_exception is empty once it has ended.
        _commonSettings->LogException(std::current_exception());
        response.reset();
        return false;
    }
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Epom
