#include "ads/window/ExampleSceneSupport.h"

#include <algorithm>

namespace Quillfern::AdCommon {

using engine::gui::GuiOptions;
using engine::gui::GuiStyle;

namespace {

const GuiStyle& Style(GuiStyle::Kind kind, bool bold = false) {
    static const auto make = [](GuiStyle::Kind k, bool b) {
        GuiStyle style;
        style.kind = k;
        style.fontSize = 18;
        style.bold = b;
        if (k == GuiStyle::Kind::Label) style.align = engine::render::HorizontalAlign::Left;
        return style;
    };
    static const GuiStyle button = make(GuiStyle::Kind::Button, false);
    static const GuiStyle label = make(GuiStyle::Kind::Label, false);
    static const GuiStyle title = make(GuiStyle::Kind::Label, true);
    static const GuiStyle box = make(GuiStyle::Kind::Box, false);
    switch (kind) {
        case GuiStyle::Kind::Button: return button;
        case GuiStyle::Kind::Box: return box;
        default: return bold ? title : label;
    }
}

}  // namespace

BackgroundMuteCallback ExampleSceneSupport::MuteMixer(MixerVolume mixer) {
    return [mixer = std::move(mixer)](bool muted) {
        if (mixer) mixer("Volume", muted ? -80.0f : 0.0f);
    };
}

std::shared_ptr<const AdCommonSettings> ExampleSceneSupport::FilteredSettings(BackgroundMuteCallback mute,
                                                                              LogType minimumLevel, LogCallback log,
                                                                              LogFormatCallback logFormat,
                                                                              LogExceptionCallback logException) {
    return std::make_shared<const AdCommonSettings>(
        std::move(mute),
        [log = std::move(log), minimumLevel](LogType type, std::string_view message) {
            if (log && Passes(type, minimumLevel)) log(type, message);
        },
        [logFormat = std::move(logFormat), minimumLevel](LogType type, std::string_view format, const FormatArgs& args) {
            if (logFormat && Passes(type, minimumLevel)) logFormat(type, format, args);
        },
        [logException = std::move(logException)](std::exception_ptr exception) {
            if (logException) logException(exception);
        });
}

void ExampleSceneSupport::Begin(engine::gui::GuiBackend& gui, int screenWidth, int screenHeight,
                                const std::string& title) {
    const float width = std::min(560.0f, static_cast<float>(screenWidth) - 20.0f);
    gui.BeginArea(engine::Rect{10, 10, width, static_cast<float>(screenHeight) - 20.0f});
    GuiOptions options;
    options.width = width;
    gui.BeginVertical(&Style(GuiStyle::Kind::Box), options);
    gui.Label(title, Style(GuiStyle::Kind::Label, true), GuiOptions{});
}

void ExampleSceneSupport::End(engine::gui::GuiBackend& gui) {
    gui.EndVertical();
    gui.EndArea();
}

void ExampleSceneSupport::Label(engine::gui::GuiBackend& gui, const std::string& text) {
    gui.Label(text, Style(GuiStyle::Kind::Label), GuiOptions{});
}

bool ExampleSceneSupport::Button(engine::gui::GuiBackend& gui, const std::string& text) {
    GuiOptions options;
    options.height = 36;
    options.expandWidth = true;
    return gui.Button(text, Style(GuiStyle::Kind::Button), options);
}

}  // namespace Quillfern::AdCommon
