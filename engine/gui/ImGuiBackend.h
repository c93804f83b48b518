#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/GuiBackend.h"
#include "engine/render/Texture2D.h"

struct ImGuiContext;
struct ImFont;

namespace engine::gui {

// The GUI on Dear ImGui. Its picture becomes meshes of the frame's draw list
// (textured by the font atlas, clipped as ImGui clips), so the desktop window,
// the headless video and the screenshots all show it. Layout groups follow a
// layout system's rules: in a horizontal group the stretching controls share
// what the fixed ones leave, as the group measured on the pass before.
class ImGuiBackend : public GuiBackend {
public:
    // The font files (TrueType) of the plain and the bold face; an empty name
    // takes ImGui's own small font.
    ImGuiBackend(const std::string& regularFontFile, const std::string& boldFontFile);
    ~ImGuiBackend() override;
    ImGuiBackend(const ImGuiBackend&) = delete;
    ImGuiBackend& operator=(const ImGuiBackend&) = delete;

    void BeginPass(int screenWidth, int screenHeight) override;
    void EndPass() override;
    void Submit(render::DrawList& list) override;
    bool HandleInput(const input::InputEvent& event) override;

    void BeginArea(Rect screenRect) override;
    void EndArea() override;
    Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical) override;
    void EndScrollView() override;
    void BeginVertical(const GuiStyle* style, const GuiOptions& options) override;
    void EndVertical() override;
    void BeginHorizontal() override;
    void EndHorizontal() override;
    void FlexibleSpace() override;
    void Space(float pixels) override;

    bool Button(const std::string& text, const GuiStyle& style, const GuiOptions& options) override;
    void Label(const std::string& text, const GuiStyle& style, const GuiOptions& options) override;
    std::string TextField(const std::string& text, const GuiStyle& style, const GuiOptions& options) override;
    int SelectionGrid(int selected, const std::vector<std::string>& items, int itemsInRow, const GuiStyle& style,
                      const GuiOptions& options) override;
    Vector2 CalcSize(const std::string& text, const GuiStyle& style) override;
    void SetClipboardText(const std::string& text) override {
        if (_clipboard) _clipboard(text);
    }
    // Where copied text goes: the window system's clipboard (set by the platform).
    void SetClipboardSink(std::function<void(const std::string&)> sink) { _clipboard = std::move(sink); }

    // Sizes of the scroll bars (pixels): the horizontal bar's height is not
    // separate in ImGui, so the vertical width rules both.
    void SetScrollbarWidth(float pixels);

private:
    enum class Frame { Window, Child, Vertical, Horizontal };
    struct Open {
        Frame frame;
        int sequence = 0;      // the group's place in the pass, for its measurements
        int items = 0;         // controls placed so far
        float fixedWidth = 0;  // width of the controls that don't stretch
        int stretching = 0;
        float width = 0;       // room of the group (vertical groups, horizontal groups)
        float startX = 0;
        bool boxed = false;
        bool stretch = true;
        float boxPadding[4] = {0, 0, 0, 0};
        float boxMargin[4] = {0, 0, 0, 0};
    };
    struct Measure {
        float fixedWidth = 0;
        int stretching = 0;
        int items = 0;
    };

    // Places the next control of the current group and returns its width:
    // `natural` for a control that keeps its size, a share of the room for one that stretches.
    float Place(bool stretch, float natural);
    void Placed(bool stretch, float width);
    float RoomWidth() const;
    ImFont* PushFont(const GuiStyle& style);
    void PopFont();
    void DrawBox(const GuiStyle& style, float x0, float y0, float x1, float y1, bool hovered, bool held, bool selected);
    bool Control(const std::string& text, const GuiStyle& style, const GuiOptions& options, bool interactive,
                 bool selected, float forcedWidth = -1);
    void Remember(float x0, float y0, float x1, float y1);
    void CloseTop();
    // Closes the frames inside the innermost one of that kind.
    void CloseInside(Frame frame);
    void CloseAll();
    void RebuildAtlas();

    ImGuiContext* _context = nullptr;
    ImFont* _regular = nullptr;
    ImFont* _bold = nullptr;
    std::shared_ptr<render::Texture2D> _atlas;
    uint64_t _atlasRevision = 0;
    std::vector<render::DrawItem> _items;
    int _width = 0, _height = 0;

    std::vector<Open> _open;
    std::map<int, Measure> _measured, _measuring;
    std::map<int, Vector2> _reportedScroll;
    int _sequence = 0;
    int _controls = 0;

    // Input between passes, in ImGui's screen pixels (y down).
    float _mouseX = -1, _mouseY = -1;
    bool _held = false, _pressedSincePass = false, _captured = false;
    float _wheel = 0;
    std::string _typed;
    bool _backspace = false;
    bool _wantsText = false;
    struct Hot {
        float x0, y0, x1, y1;
    };
    std::vector<Hot> _hot, _hotNext;
    std::function<void(const std::string&)> _clipboard;
};

}  // namespace engine::gui
