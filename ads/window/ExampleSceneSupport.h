#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/window/AdCommonSettings.h"
#include "engine/gui/GuiBackend.h"

namespace Quillfern::AdCommon {

// What the ad modules' stand-alone test scenes share: their host callbacks
// (a muted mixer while an ad plays, the engine's log filtered by a minimum
// level) and the look of their immediate-mode panel.
class ExampleSceneSupport {
public:
    // Sets the mixer's "Volume" parameter, in decibels.
    using MixerVolume = std::function<void(const std::string& parameter, float decibels)>;

    // The mixer's "Volume" at -80 while muted, else 0.
    static BackgroundMuteCallback MuteMixer(MixerVolume mixer);
    // Passes a message (or an exception: always) to the engine's log only when
    // its level number (error 0, assert 1, warning 2, log 3, exception 4) is at
    // most the minimum level.
    static std::shared_ptr<const AdCommonSettings> FilteredSettings(BackgroundMuteCallback mute, LogType minimumLevel,
                                                                    LogCallback log, LogFormatCallback logFormat,
                                                                    LogExceptionCallback logException);
    static bool Passes(LogType type, LogType minimumLevel) {
        return static_cast<int32_t>(type) <= static_cast<int32_t>(minimumLevel);
    }

    // The panel: a box at the screen's left with a title; controls go between Begin and End.
    static void Begin(engine::gui::GuiBackend& gui, int screenWidth, int screenHeight, const std::string& title);
    static void End(engine::gui::GuiBackend& gui);
    static void Label(engine::gui::GuiBackend& gui, const std::string& text);
    static bool Button(engine::gui::GuiBackend& gui, const std::string& text);
};

}  // namespace Quillfern::AdCommon
