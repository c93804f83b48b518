/*
 * Catches what the ad code reports through its common settings, so that a test can search it
 * afterwards. Settings() builds settings whose callbacks write into this RecordedLog: plain and
 * formatted messages both end up as text in lines, in arrival order, while exceptions are just
 * counted. Count and Has then search that text.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/window/AdCommonSettings.h"
#include "foundation/util/CompositeFormat.h"

namespace adnetwork_test {

using Quillfern::AdCommon::InternetReachability;
using Quillfern::AdCommon::LogType;

// Common ad settings whose logs a test can read and whose network it switches.
struct RecordedLog {
    struct Line {
        LogType type;
        std::string text;
    };
    std::vector<Line> lines;
    int exceptions = 0;
    InternetReachability reachability = InternetReachability::ReachableViaLocalAreaNetwork;

    // The callbacks hold this, so the RecordedLog must stay in place and outlive the settings.
    // Reachability is read at each call, so a test can change it afterwards.
    std::shared_ptr<const Quillfern::AdCommon::AdCommonSettings> Settings() {
        return std::make_shared<const Quillfern::AdCommon::AdCommonSettings>(
            Quillfern::AdCommon::BackgroundMuteCallback{},
            [this](LogType type, std::string_view message) { lines.push_back({type, std::string(message)}); },
            [this](LogType type, std::string_view format, const Quillfern::AdCommon::FormatArgs& args) {
                lines.push_back({type, QF::Utils::FormatComposite(format, args)});
            },
            [this](std::exception_ptr) { ++exceptions; }, Quillfern::AdCommon::ElevatedLogFlag{},
            [this] { return reachability; });
    }

    // Counts matching lines, not matches: two hits in one line add one.
    int Count(const std::string& part) const {
        int found = 0;
        for (const auto& line : lines) found += line.text.find(part) != std::string::npos;
        return found;
    }
    bool Has(const std::string& part) const { return Count(part) > 0; }
    bool Has(LogType type, const std::string& part) const {
        for (const auto& line : lines)
            if (line.type == type && line.text.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace adnetwork_test
