/*
 * Decides whether an ad link may be opened, by its length, its characters and a fixed list of
 * schemes.
 */
#include "ads/window/AdUrls.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Quillfern::AdCommon {

namespace {

// Entries must be lower case, because the comparison lowers only the link's characters.
constexpr std::string_view OpenableSchemes[] = {"http://", "https://", "market://", "itms-apps://", "itms-appss://"};

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char c) { return std::tolower(static_cast<unsigned char>(c)) == p; });
}

}  // namespace

bool IsOpenableAdUrl(const std::string& url) {
    if (url.size() > 4096) return false;
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) || c == ' '; }))
        return false;
    for (std::string_view scheme : OpenableSchemes)
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

}  // namespace Quillfern::AdCommon
