/*
 * Shared setup for the ad window and localization tests: it catches what the ad modules log and
 * ask of their owner, and builds window managers on a running test engine. The log record hands
 * out settings whose callbacks write back into it, the recording handler plays the owner, and the
 * fixture registers the window template before a manager can look for it. The callbacks point at
 * the record itself, so it has to stay in place for as long as the settings are used.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/window/AdCommonSettings.h"
#include "ads/window/AdWindow.h"
#include "ads/window/AdWindowLayout.h"
#include "ads/window/AdWindowManager.h"
#include "ads/window/IAdWindow.h"
#include "tests/support/EngineFixture.h"

namespace adwindow_test {

using namespace Quillfern::AdCommon;

// Every log line the ad modules write, with its type.
struct LogRecord {
    std::vector<std::pair<LogType, std::string>> lines;
    int mutes = 0, unmutes = 0;

    // Formatted messages are stored already filled in, so Has and Count search the finished text.
    // An exception leaves only the word exception, without its message.
    std::shared_ptr<const AdCommonSettings> Settings(ElevatedLogFlag elevated = {}) {
        return std::make_shared<const AdCommonSettings>(
            [this](bool muted) { ++(muted ? mutes : unmutes); },
            [this](LogType type, std::string_view message) { lines.emplace_back(type, std::string(message)); },
            [this](LogType type, std::string_view format, const FormatArgs& args) {
                lines.emplace_back(type, QF::Utils::FormatComposite(format, args));
            },
            [this](std::exception_ptr) { lines.emplace_back(LogType::Exception, "exception"); }, std::move(elevated));
    }
    bool Has(LogType type, const std::string& text) const {
        for (const auto& [t, line] : lines)
            if (t == type && line.find(text) != std::string::npos) return true;
        return false;
    }
    int Count(const std::string& text) const {
        int n = 0;
        // Counts lines, not matches: a line that holds the text twice adds one.
        for (const auto& line : lines) n += line.second.find(text) != std::string::npos;
        return n;
    }
};

// The owner's side of one ad: fixed answers, and every call it got.
class RecordingHandler : public IAdUnitHandler {
public:
    std::optional<float> closeTimer;
    float loadingDelay = 0;
    bool closableByBack = false;
    std::vector<CloseReason> closes;
    int opens = 0, releases = 0;
    AdWindowManager* manager = nullptr;  // released on the first close, as owners do

    std::optional<float> GetCloseAdButtonShowTimer(const AdUnit&) override { return closeTimer; }
    float GetLoadingDelay(const AdUnit&) override { return loadingDelay; }
    bool IsClosableByBackButton(const AdUnit&) override { return closableByBack; }
    void OpenAdUrl(const AdUnit&) override { ++opens; }
    void OnClose(const AdUnit&, CloseReason reason) override {
        // Stored before the release, so the reason is on record whatever the release sets off.
        closes.push_back(reason);
        if (manager) manager->ReleaseAdWindow();
    }
    void Release() override { ++releases; }
};

class AdWindowFixture : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A wide screen, so tests get the landscape layout unless they set another resolution
        // before showing an ad.
        engine::Screen::SetResolution(1280, 720);
        // Has to come before MakeManager, because a manager that preloads needs the template as
        // soon as it is created.
        AdWindowTemplates::Register(AdWindowSettings::Defaults::AdWindowTemplatePath, &AdWindowLayout::Build);
        common = log.Settings();
    }
    void TearDown() override {
        // One test removes the template itself, so this call must also accept a path that is
        // already gone.
        AdWindowTemplates::Unregister(AdWindowSettings::Defaults::AdWindowTemplatePath);
        EngineFixture::TearDown();
    }
    // An argument left out falls back to the default of AdWindowSettings, which is to preload and
    // to cache.
    std::shared_ptr<AdWindowManager> MakeManager(std::optional<bool> preload = std::nullopt,
                                                 std::optional<bool> cache = std::nullopt) {
        return AdWindowManagerFactory::Create(common,
                                              std::make_shared<const AdWindowSettings>(std::nullopt, preload, cache));
    }
    LogRecord log;
    std::shared_ptr<const AdCommonSettings> common;
};

}  // namespace adwindow_test
