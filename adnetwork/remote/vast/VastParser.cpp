/*
 * Extracts the single video address from a VAST document and checks its form before handing it
 * out. TryParse bounds the size, parses the markup, narrows it to one creative and one media file,
 * and passes the text to IsWellFormedAbsoluteUri. Each failure is logged and gives false, with the
 * result left empty.
 */
#include "adnetwork/remote/vast/VastParser.h"

#include <cstring>
#include <stdexcept>

#include "engine/io/InputLimits.h"
#include "foundation/xml/XmlDocument.h"

namespace Quillfern::VelloranAdNetwork::Internal::Vast {

using AdCommon::LogType;
using engine::InputLimits;

bool VastParser::IsWellFormedAbsoluteUri(const std::string& text) {
    const size_t colon = text.find("://");
    if (colon == std::string::npos || colon == 0) return false;
    auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (!isAlpha(text[0])) return false;
    for (size_t i = 1; i < colon; ++i)
        if (!isAlpha(text[i]) && !isDigit(text[i]) && !std::strchr("+-.", text[i])) return false;
    const size_t hostStart = colon + 3;
    const size_t hostEnd = text.find_first_of("/?#", hostStart);
    const std::string authority = text.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // Anything up to the last "@" is user information and not part of the host.
    const size_t at = authority.rfind('@');
    std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    // A closing bracket marks an IPv6 host, whose own colons must not be taken for a port: "[::1]"
    // stays whole.
    if (const size_t port = host.rfind(':'); port != std::string::npos && host.find(']') == std::string::npos) {
        const std::string digits = host.substr(port + 1);
        for (char c : digits)
            if (!isDigit(c)) return false;
        host = host.substr(0, port);
    }
    if (host.empty()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isAlpha(c) || isDigit(c) || std::strchr("-._~:/?#[]@!$&'()*+,;=", c)) continue;
        // A percent sign must start an escape of two hex digits.
        auto isHex = [&](char h) { return isDigit(h) || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F'); };
        // The bound keeps both digits inside the text: a trailing "%4" is refused. After a match i
        // moves past the two digits, and the loop's own step past the percent sign.
        if (c == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
            i += 2;
            continue;
        }
        return false;
    }
    return true;
}

// Clears the result first and fills it only at the end, so on false it holds no address.
bool VastParser::TryParse(const std::string& adm, VastVideoData& result) const {
    const auto& log = *_commonSettings;
    result = {};
    try {
        if (adm.size() > InputLimits::MaxVastDocumentBytes)
            throw std::runtime_error("the VAST document is longer than " +
                                     std::to_string(InputLimits::MaxVastDocumentBytes) + " bytes");
        const QF::Xml::XmlDocument document = QF::Xml::XmlDocument::Parse(adm);
        // A wrapper ad has no InLine element, so it yields a count of 0 and is refused here.
        const auto creatives = document.AsNode().SelectNodes("VAST/Ad/InLine/Creatives/Creative");
        if (creatives.size() != 1) {
            log.LogFormat(LogType::Error,
                          "Quillfern.VastParser.TryParse: invalid Creative nodes count = {0} (only 1 is supported)",
                          {creatives.size()});
            return false;
        }
        // Searched from the one creative, so a creative that is not linear gives no match.
        const auto mediaFiles = creatives.front().SelectNodes("Linear/MediaFiles/MediaFile");
        if (mediaFiles.size() != 1) {
            log.LogFormat(LogType::Error,
                          "Quillfern.VastParser.TryParse: invalid MediaFile nodes count = {0} (only 1 is supported)",
                          {mediaFiles.size()});
            return false;
        }
        // The text is checked as it stands; a space within it makes the address invalid.
        const std::string text = mediaFiles.front().InnerText();
        log.LogFormat(LogType::Log, "Quillfern.VastParser.TryParse: MediaFile node found (inner text = {0})", {text});
        if (!IsWellFormedAbsoluteUri(text)) {
            log.LogFormat(LogType::Log, "Quillfern.VastParser.TryParse: invalid URL in MediaFile inner text = {0}",
                          {text});
            return false;
        }
        result.Url = text;
        return true;
    } catch (const std::exception& e) {
        // The size error also ends here, so the logged text is cut to the same bound.
        const std::string shown =
            adm.size() > InputLimits::MaxVastDocumentBytes ? adm.substr(0, InputLimits::MaxVastDocumentBytes) + "..." : adm;
        log.LogFormat(LogType::Error,
                      "Quillfern.VastParser.TryParse: unexpected error on VAST content = {0}, exception = {1}",
                      {shown, std::string(e.what())});
        log.LogException(std::current_exception());
        return false;
    }
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Vast
