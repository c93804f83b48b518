/*
 * Implements the GUI backend on a private Dear ImGui context and turns ImGui's geometry into the
 * engine's mesh items. HandleInput stores events between passes, BeginPass feeds them to ImGui,
 * the controls lay themselves out, and EndPass converts the result, which Submit hands on. Open
 * areas and groups form a stack that tells each control where it stands. Group measures and input
 * rectangles gathered in one pass serve after it ends, so layout and hit tests rest on the
 * previous pass. Groups and controls are recognised by their order of issue.
 */
#include "engine/gui/ImGuiBackend.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine::gui {

namespace {

// A slot in ImGui's KeysDown array; the constructor's KeyMap entry and BeginPass must use the same
// one.
constexpr int kBackspaceKey = 1;
// Serves both as ImGui's item spacing and in the width sums below; if the two differed, shared
// rows would miss their group's width.
constexpr float kSpacing = 4;
// The fonts are baked once at this size and scaled to each control's.
constexpr float kBakedFontPixels = 32;

ImVec4 Rgba(float r, float g, float b, float a = 1) { return ImVec4(r, g, b, a); }

// The GUI's rich-text markers (bold, italic) are for the layout system's
// labels; ImGui draws the text without them.
std::string WithoutMarkers(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // The header has no increment because a marker skips its whole length and any other character
    // just one: "<b>Hi</b>" gives "Hi". Unpaired markers are dropped too.
    for (size_t i = 0; i < text.size();) {
        bool marker = false;
        for (const char* tag : {"<b>", "</b>", "<i>", "</i>"}) {
            const size_t n = std::char_traits<char>::length(tag);
            if (text.compare(i, n, tag) == 0) {
                i += n;
                marker = true;
                break;
            }
        }
        if (!marker) out += text[i++];
    }
    return out;
}

// Gives the fraction of spare room placed before the text on each axis: 0 for left or top, 0.5 for
// the middle, 1 for right or bottom.
ImVec2 Align(const GuiStyle& style) {
    const float x = style.align == render::HorizontalAlign::Left     ? 0.0f
                    : style.align == render::HorizontalAlign::Center ? 0.5f
                                                                      : 1.0f;
    const float y = style.vAlign == render::VerticalAlign::Top ? 0.0f
                    : style.vAlign == render::VerticalAlign::Middle ? 0.5f
                                                                    : 1.0f;
    return ImVec2(x, y);
}

// Red sits in the lowest byte and alpha in the highest, so 0xFF0000FF becomes opaque red.
Color FromImGui(ImU32 c) {
    return Color{static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                 static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 24) & 0xFF) / 255.0f};
}

}  // namespace

ImGuiBackend::ImGuiBackend(const std::string& regularFontFile, const std::string& boldFontFile) {
    // CreateContext and the setup below work on ImGui's global current context, so an earlier one
    // is remembered and put back at the end. Without an earlier one, this context stays current.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    // Null file names keep ImGui from writing its settings and log files to disk.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.KeyMap[ImGuiKey_Backspace] = kBackspaceKey;
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.ItemSpacing = ImVec2(kSpacing, kSpacing);
    style.WindowRounding = 0;
    style.FrameRounding = 3;
    style.ScrollbarSize = 16;
    style.Colors[ImGuiCol_Button] = Rgba(0.22f, 0.22f, 0.24f, 0.92f);
    style.Colors[ImGuiCol_ButtonHovered] = Rgba(0.32f, 0.32f, 0.36f, 0.95f);
    style.Colors[ImGuiCol_ButtonActive] = Rgba(0.16f, 0.42f, 0.72f, 1.0f);
    style.Colors[ImGuiCol_FrameBg] = Rgba(0.10f, 0.10f, 0.11f, 0.95f);
    style.Colors[ImGuiCol_Border] = Rgba(0.55f, 0.55f, 0.58f, 0.8f);
    style.FrameBorderSize = 1;
    // An empty name, or a load that returns null, falls back to ImGui's built-in font, so both
    // font pointers can be used without a test.
    auto load = [&io](const std::string& file) -> ImFont* {
        if (!file.empty())
            if (ImFont* font = io.Fonts->AddFontFromFileTTF(file.c_str(), kBakedFontPixels)) return font;
        return io.Fonts->AddFontDefault();
    };
    _regular = load(regularFontFile);
    // With no bold file both pointers name the same font, and bold text looks like regular text.
    _bold = boldFontFile.empty() ? _regular : load(boldFontFile);
    RebuildAtlas();
    ImGui::SetCurrentContext(previous ? previous : _context);
}

ImGuiBackend::~ImGuiBackend() { ImGui::DestroyContext(_context); }

// Needs this backend's context to be current, as the constructor ensures.
void ImGuiBackend::RebuildAtlas() {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < argb.size(); ++i) {
        const unsigned char* p = pixels + i * 4;
        // ImGui delivers bytes in the order red, green, blue, alpha; the texture takes ARGB words.
        // Bytes 10 20 30 FF (hex) become 0xFF102030.
        argb[i] = (static_cast<uint32_t>(p[3]) << 24) | (static_cast<uint32_t>(p[0]) << 16) |
                  (static_cast<uint32_t>(p[1]) << 8) | p[2];
    }
    _atlas = std::make_shared<render::Texture2D>(w, h);
    _atlas->Replace(w, h, std::move(argb));
    // Each draw item carries this number beside the texture, so changed pixels can be told from
    // earlier ones.
    ++_atlasRevision;
    // EndPass puts _atlas on every item and does not read the id ImGui stores in its commands, so
    // the number itself has no further use here.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(1)));
}

void ImGuiBackend::SetScrollbarWidth(float pixels) {
    ImGui::SetCurrentContext(_context);
    ImGui::GetStyle().ScrollbarSize = std::max(1.0f, pixels);
}

void ImGuiBackend::BeginPass(int screenWidth, int screenHeight) {
    ImGui::SetCurrentContext(_context);
    // At least one pixel each way keeps the display size valid for a window reported as zero.
    _width = std::max(1, screenWidth);
    _height = std::max(1, screenHeight);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(_width), static_cast<float>(_height));
    // A fixed step makes ImGui's timed effects, such as the blinking caret, advance by passes and
    // not by real time.
    io.DeltaTime = 1.0f / 60.0f;
    // A negative x means no pointer position; -FLT_MAX is how ImGui is told that there is no
    // mouse.
    io.MousePos = _mouseX < 0 ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(_mouseX, _mouseY);
    // A press and release within one frame still reaches ImGui as a click over two passes.
    io.MouseDown[0] = _held || _pressedSincePass;
    io.MouseWheel = _wheel;
    if (!_typed.empty()) io.AddInputCharactersUTF8(_typed.c_str());
    io.KeysDown[kBackspaceKey] = _backspace;
    // The collected input has been handed over, so it is cleared here; otherwise the next pass
    // would scroll or type it again. _held stays, since the button may still be down.
    _pressedSincePass = false;
    _wheel = 0;
    _typed.clear();
    _backspace = false;
    ImGui::NewFrame();
    _open.clear();
    _measuring.clear();
    _hotNext.clear();
    // Both counters restart so that a control issued in the same place gets the same number as in
    // the last pass. A control added or dropped earlier in the order shifts the numbers after it,
    // and with them the state ImGui keeps by id.
    _sequence = 0;
    _controls = 0;
}

// The End method chosen matches the top frame, so its own CloseInside stops at once and exactly
// that frame is popped.
void ImGuiBackend::CloseTop() {
    switch (_open.back().frame) {
        case Frame::Window: EndArea(); break;
        case Frame::Child: EndScrollView(); break;
        case Frame::Vertical: EndVertical(); break;
        case Frame::Horizontal: EndHorizontal(); break;
    }
}

// Closes what was left open within the nearest frame of this kind. With Window, Vertical,
// Horizontal open, EndArea closes the Horizontal, then the Vertical, and finds its Window on top.
// When no such frame exists the stack ends up empty, which is why callers test for that.
void ImGuiBackend::CloseInside(Frame frame) {
    while (!_open.empty() && _open.back().frame != frame) CloseTop();
}

void ImGuiBackend::CloseAll() {
    while (!_open.empty()) CloseTop();
}

void ImGuiBackend::EndPass() {
    ImGui::SetCurrentContext(_context);
    // Must come before Render: ImGui expects each window, child and group to be ended by then.
    CloseAll();
    ImGui::Render();
    // From here the finished pass's measures are what Place reads, and its rectangles what
    // HandleInput tests.
    _measured = std::move(_measuring);
    _measuring.clear();
    _hot = std::move(_hotNext);
    _hotNext.clear();
    _wantsText = ImGui::GetIO().WantTextInput;

    _items.clear();
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data) return;
    const float h = static_cast<float>(_height);
    std::vector<int> remap;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* commands = data->CmdLists[n];
        // Maps ImGui's vertex numbers to those of the item being built; -1 means not copied yet.
        // Its size is that of this list's vertex buffer.
        remap.assign(static_cast<size_t>(commands->VtxBuffer.Size), -1);
        for (const ImDrawCmd& cmd : commands->CmdBuffer) {
            // Commands with a user callback, or with no indices, hold no triangles to convert.
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            render::DrawItem item;
            item.kind = render::DrawItem::Kind::Mesh;
            item.texture = _atlas;
            item.textureRevision = _atlasRevision;
            item.ui = true;
            item.name = "[GUI]";
            const float x0 = std::max(0.0f, cmd.ClipRect.x), y0 = std::max(0.0f, cmd.ClipRect.y);
            const float x1 = std::min(static_cast<float>(_width), cmd.ClipRect.z), y1 = std::min(h, cmd.ClipRect.w);
            if (x1 <= x0 || y1 <= y0) continue;
            // ImGui counts y down from the top, the engine's rectangle up from the bottom. On a
            // screen 1000 high, a clip from y 100 to 300 becomes y 700 with height 200.
            item.clip = Rect{x0, h - y1, x1 - x0, y1 - y0};
            item.rect = *item.clip;
            std::vector<unsigned> touched;
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                // Indices count from the command's own vertex offset, so it is added to reach the
                // place in the shared buffer.
                const unsigned index = commands->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)] + cmd.VtxOffset;
                if (remap[index] < 0) {
                    const ImDrawVert& v = commands->VtxBuffer[static_cast<int>(index)];
                    remap[index] = static_cast<int>(item.vertices.size());
                    touched.push_back(index);
                    // A vertex is copied at its first use and shared afterwards. Position and
                    // texture v are both flipped to run upwards.
                    item.vertices.push_back(
                        render::MeshVertex{Vector2{v.pos.x, h - v.pos.y}, FromImGui(v.col), Vector2{v.uv.x, 1 - v.uv.y}});
                }
                item.indices.push_back(remap[index]);
            }
            // Resets just the entries this command used, which is cheaper than refilling the whole
            // table for each command.
            for (unsigned index : touched) remap[index] = -1;
            _items.push_back(std::move(item));
        }
    }
}

void ImGuiBackend::Submit(render::DrawList& list) {
    // The items stay until the next EndPass, so submitting again gives the same picture.
    for (const auto& item : _items) list.Submit(item);
}

bool ImGuiBackend::HandleInput(const input::InputEvent& event) {
    using Kind = input::InputEvent::Kind;
    // Left and top edges count as inside, right and bottom do not, so two rectangles that touch do
    // not both claim a point.
    const auto over = [this](float x, float y) {
        return std::any_of(_hot.begin(), _hot.end(),
                           [&](const Hot& r) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; });
    };
    // Events count y up from the bottom while ImGui and the remembered rectangles count down, so y
    // is flipped with the height of the latest pass.
    const float x = event.position.x, y = static_cast<float>(_height) - event.position.y;
    switch (event.kind) {
        case Kind::PointerDown:
            _mouseX = x;
            _mouseY = y;
            _held = true;
            _pressedSincePass = true;
            // The press decides who owns the whole gesture: moves and the release follow _captured
            // even when the pointer leaves the control. A press elsewhere is still passed to
            // ImGui, so a field can lose its focus, while the game sees it too.
            _captured = over(x, y);
            return _captured;
        case Kind::PointerMove:
            _mouseX = x;
            _mouseY = y;
            return _captured;
        case Kind::PointerUp: {
            _mouseX = x;
            _mouseY = y;
            _held = false;
            // Read before it is cleared, so the release goes to the same side as its press.
            const bool captured = _captured;
            _captured = false;
            return captured;
        }
        case Kind::Scroll:
            // Over no control the wheel belongs to the game, and the stored pointer position stays
            // as it was.
            if (!over(x, y)) return false;
            _mouseX = x;
            _mouseY = y;
            // Several scroll events may arrive before one pass, so their amounts add up.
            _wheel += event.scrollDelta.y;
            return true;
        case Kind::Text:
            if (!_wantsText) return false;
            _typed += event.text;
            return true;
        case Kind::KeyDown:
            // While a field is being edited it takes the keys, except Escape, which is left to the
            // game. Backspace needs a flag of its own because it does not arrive as text.
            if (!_wantsText || event.key == input::KeyCode::Escape) return false;
            if (event.key == input::KeyCode::Backspace) _backspace = true;
            return true;
        case Kind::KeyUp: return _wantsText && event.key != input::KeyCode::Escape;
    }
    return false;
}

// Goes into the list for the next round, so input is tested against a complete pass and not a
// half-built one.
void ImGuiBackend::Remember(float x0, float y0, float x1, float y1) { _hotNext.push_back(Hot{x0, y0, x1, y1}); }

// Inside a vertical group with a known width, the room ends at the group's edge and not the
// window's. With a start at x 100, a width of 300 and the cursor at 120, 280 remains. The result
// is at least 1.
float ImGuiBackend::RoomWidth() const {
    float room = ImGui::GetContentRegionAvail().x;
    if (!_open.empty() && _open.back().frame == Frame::Vertical && _open.back().width > 0)
        room = std::min(room, _open.back().width - (ImGui::GetCursorScreenPos().x - _open.back().startX));
    return std::max(1.0f, room);
}

// Gives the width for the next item and, in a horizontal group, moves the cursor beside the
// previous one. Call it just before issuing the item, and Placed afterwards with the same stretch
// flag, or the group's tally goes wrong.
float ImGuiBackend::Place(bool stretch, float natural) {
    if (_open.empty() || _open.back().frame != Frame::Horizontal) return stretch ? RoomWidth() : natural;
    Open& group = _open.back();
    if (group.items > 0) ImGui::SameLine(0, kSpacing);
    if (!stretch) return natural;
    const auto found = _measured.find(group.sequence);
    // The row's full content is not known until it ends, so the last pass's measure is used. A row
    // not seen before is treated as if this were its last item and the one that stretches; the
    // next pass corrects it.
    const Measure m = found == _measured.end() ? Measure{group.fixedWidth, 1, group.items + 1} : found->second;
    // A row 400 wide that held three items, two stretching and one 100 wide, gives each stretching
    // one (400 - 100 - 8) / 2 = 146.
    const float share = (group.width - m.fixedWidth - kSpacing * static_cast<float>(std::max(0, m.items - 1))) /
                        static_cast<float>(std::max(1, m.stretching));
    return std::max(1.0f, share);
}

// Adds the item to the innermost open group. A group that ends must be popped first, so that it
// counts towards its parent and not itself.
void ImGuiBackend::Placed(bool stretch, float width) {
    if (_open.empty()) return;
    Open& group = _open.back();
    ++group.items;
    if (stretch) ++group.stretching;
    else group.fixedWidth += width;
}

ImFont* ImGuiBackend::PushFont(const GuiStyle& style) {
    ImFont* font = style.bold ? _bold : _regular;
    // Set before PushFont, which works out the current text size from it. A font baked at 32
    // pixels and asked for 16 gets the scale 0.5.
    font->Scale = static_cast<float>(std::max(1, style.fontSize)) / font->FontSize;
    ImGui::PushFont(font);
    return font;
}

void ImGuiBackend::PopFont() { ImGui::PopFont(); }

void ImGuiBackend::BeginArea(Rect screenRect) {
    ImGui::SetNextWindowPos(ImVec2(screenRect.x, screenRect.y));
    ImGui::SetNextWindowSize(ImVec2(std::max(1.0f, screenRect.width), std::max(1.0f, screenRect.height)));
    // Begin reads the padding and border, so they are pushed before it and popped right after,
    // which keeps them from windows opened inside the area.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    const int sequence = _sequence++;
    // ImGui finds a window again by its name; the "##" prefix keeps the name from being shown.
    const std::string name = "##area" + std::to_string(sequence);
    ImGui::Begin(name.c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollWithMouse |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing);
    ImGui::PopStyleVar(2);
    Open area{Frame::Window, sequence};
    area.width = screenRect.width;
    area.startX = screenRect.x;
    _open.push_back(area);
}

void ImGuiBackend::EndArea() {
    CloseInside(Frame::Window);
    if (_open.empty()) return;
    _open.pop_back();
    ImGui::End();
}

Vector2 ImGuiBackend::BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical) {
    // Called for its move to the right place in a row; the returned width is not needed, since the
    // view takes all the room that remains.
    Place(true, 0);
    const ImVec2 size = ImGui::GetContentRegionAvail();
    const int sequence = _sequence++;
    const auto reported = _reportedScroll.find(sequence);
    // ImGui keeps the scrolling of its own wheel and bars; a position the
    // caller changed since the last report is applied.
    if (reported == _reportedScroll.end() || !(reported->second == scrollPosition))
        ImGui::SetNextWindowScroll(ImVec2(scrollPosition.x, scrollPosition.y));
    ImGuiWindowFlags flags = ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_NoBackground;
    if (alwaysShowHorizontal) flags |= ImGuiWindowFlags_AlwaysHorizontalScrollbar;
    if (alwaysShowVertical) flags |= ImGuiWindowFlags_AlwaysVerticalScrollbar;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    const std::string name = "##scroll" + std::to_string(sequence);
    ImGui::BeginChild(name.c_str(), ImVec2(std::max(1.0f, size.x), std::max(1.0f, size.y)), false, flags);
    ImGui::PopStyleVar();
    const ImVec2 min = ImGui::GetWindowPos(), extent = ImGui::GetWindowSize();
    // The whole view takes input, so the wheel also works over gaps between its controls.
    Remember(min.x, min.y, min.x + extent.x, min.y + extent.y);
    const Vector2 now{ImGui::GetScrollX(), ImGui::GetScrollY()};
    // Kept from pass to pass: a caller that hands back the returned value leaves ImGui's own
    // scrolling alone.
    _reportedScroll[sequence] = now;
    Open child{Frame::Child, sequence};
    // Measured inside the child, so a vertical scrollbar is already taken off.
    child.width = ImGui::GetContentRegionAvail().x;
    child.startX = ImGui::GetCursorScreenPos().x;
    _open.push_back(child);
    return now;
}

void ImGuiBackend::EndScrollView() {
    CloseInside(Frame::Child);
    if (_open.empty()) return;
    _open.pop_back();
    ImGui::EndChild();
    Placed(true, 0);
}

void ImGuiBackend::BeginVertical(const GuiStyle* style, const GuiOptions& options) {
    const bool stretch = !options.width;
    // Place runs before the new group is pushed, so the width comes from the parent's room.
    // Without a fixed width the group stretches.
    const float width = Place(stretch, options.width.value_or(0));
    Open group{Frame::Vertical, _sequence++};
    group.width = width;
    group.stretch = stretch;
    group.startX = ImGui::GetCursorScreenPos().x;
    ImGui::BeginGroup();
    if (style && style->kind == GuiStyle::Kind::Box) {
        group.boxed = true;
        std::copy(std::begin(style->padding), std::end(style->padding), group.boxPadding);
        std::copy(std::begin(style->margin), std::end(style->margin), group.boxMargin);
        // The frame's height is known only when the group ends, yet it must lie behind the
        // content. The content is therefore drawn in channel 1, and EndVertical paints the frame
        // in channel 0.
        ImGui::GetWindowDrawList()->ChannelsSplit(2);
        ImGui::GetWindowDrawList()->ChannelsSetCurrent(1);
        // ImGui adds its spacing after the dummy, so it is taken off here: margin 4 and padding 2
        // need a dummy of 2.
        ImGui::Dummy(ImVec2(0, std::max(0.0f, group.boxMargin[2] + group.boxPadding[2] - kSpacing)));
        ImGui::Indent(group.boxMargin[0] + group.boxPadding[0]);
        // The children see the width left inside: 300 with margins and padding of 4 on each side
        // leaves 284, starting 8 further right.
        group.width -= group.boxMargin[0] + group.boxMargin[1] + group.boxPadding[0] + group.boxPadding[1];
        group.startX += group.boxMargin[0] + group.boxPadding[0];
    }
    _open.push_back(group);
}

void ImGuiBackend::EndVertical() {
    CloseInside(Frame::Vertical);
    if (_open.empty()) return;
    const Open group = _open.back();
    _open.pop_back();
    if (group.boxed) {
        ImGui::Unindent(group.boxMargin[0] + group.boxPadding[0]);
        ImGui::Dummy(ImVec2(0, std::max(0.0f, group.boxPadding[3])));
    }
    // Makes the whole group ImGui's last item, so the rectangle read below covers all its content.
    ImGui::EndGroup();
    if (group.boxed) {
        ImDrawList* draw = ImGui::GetWindowDrawList();
        draw->ChannelsSetCurrent(0);
        const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
        // Undoes the padding but not the margin. A group from x 100 to 400 with 4 of each is
        // framed from 104 to 396.
        const float left = group.startX - group.boxPadding[0];
        const float right = group.startX + group.width + group.boxPadding[1];
        draw->AddRectFilled(ImVec2(left, min.y + group.boxMargin[2]), ImVec2(right, max.y - group.boxMargin[3] + 2),
                            ImGui::GetColorU32(ImGuiCol_FrameBg), 3);
        draw->AddRect(ImVec2(left, min.y + group.boxMargin[2]), ImVec2(right, max.y - group.boxMargin[3] + 2),
                      ImGui::GetColorU32(ImGuiCol_Border), 3);
        // Puts the channels back in order, frame first and content over it.
        draw->ChannelsMerge();
    }
    _measuring[group.sequence] = Measure{group.fixedWidth, group.stretching, group.items};
    Placed(group.stretch, group.width);
}

void ImGuiBackend::BeginHorizontal() {
    // A row has no width option: it takes the room its parent gives, and that is the width Place
    // divides among its items.
    const float width = Place(true, 0);
    Open group{Frame::Horizontal, _sequence++};
    group.width = width;
    group.startX = ImGui::GetCursorScreenPos().x;
    ImGui::BeginGroup();
    _open.push_back(group);
}

void ImGuiBackend::EndHorizontal() {
    CloseInside(Frame::Horizontal);
    if (_open.empty()) return;
    const Open group = _open.back();
    _open.pop_back();
    ImGui::EndGroup();
    // Stored under the row's number, where Place finds it in the next pass if the order of groups
    // is the same.
    _measuring[group.sequence] = Measure{group.fixedWidth, group.stretching, group.items};
    Placed(true, 0);
}

// In a row it takes a share like any other stretching item, so one on each side of a button
// centres it. Elsewhere its dummy has no size.
void ImGuiBackend::FlexibleSpace() {
    const float width = Place(true, 0);
    const bool horizontal = !_open.empty() && _open.back().frame == Frame::Horizontal;
    ImGui::Dummy(ImVec2(horizontal ? width : 0, 0));
    Placed(true, 0);
}

void ImGuiBackend::Space(float pixels) {
    const bool horizontal = !_open.empty() && _open.back().frame == Frame::Horizontal;
    Place(false, pixels);
    // In a column ImGui's own spacing makes up part of the gap: 10 pixels become a dummy of 6 plus
    // 4. In a row the dummy is the full width, and spacing to its neighbours comes on top.
    ImGui::Dummy(horizontal ? ImVec2(pixels, 0) : ImVec2(0, std::max(0.0f, pixels - kSpacing)));
    Placed(false, pixels);
}

void ImGuiBackend::DrawBox(const GuiStyle& style, float x0, float y0, float x1, float y1, bool hovered, bool held,
                           bool selected) {
    if (style.kind == GuiStyle::Kind::Label) return;
    // Selected or held wins over hovered, and hovered over the colour of the control's kind.
    const ImGuiCol colour = selected || held ? ImGuiCol_ButtonActive
                            : hovered         ? ImGuiCol_ButtonHovered
                            : style.kind == GuiStyle::Kind::TextArea || style.kind == GuiStyle::Kind::Box
                                ? ImGuiCol_FrameBg
                                : ImGuiCol_Button;
    ImGui::RenderFrame(ImVec2(x0, y0), ImVec2(x1, y1), ImGui::GetColorU32(colour), true, ImGui::GetStyle().FrameRounding);
}

// Buttons, labels and grid cells share this path. A forcedWidth of zero or more means that the
// caller has already placed the item in its group, so both Place and Placed are left out.
bool ImGuiBackend::Control(const std::string& text, const GuiStyle& style, const GuiOptions& options, bool interactive,
                           bool selected, float forcedWidth) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    PushFont(style);
    // Stripped before measuring, so the box fits the text that is really drawn.
    const std::string shown = WithoutMarkers(text);
    const ImVec2 textSize = ImGui::CalcTextSize(shown.c_str());
    const float padX = style.padding[0] + style.padding[1], padY = style.padding[2] + style.padding[3];
    // A fixed width wins over expandWidth. Otherwise the natural width is text plus padding: 60
    // with padding 4 and 4 gives 68.
    const bool stretch = options.expandWidth && !options.width;
    const float natural = options.width.value_or(textSize.x + padX);
    const float width = forcedWidth >= 0 ? forcedWidth : Place(stretch, natural);
    float height = options.height.value_or(textSize.y + padY);
    // Here expandHeight just keeps a fixed height from being smaller than the text needs; it does
    // not fill the group.
    if (options.expandHeight) height = std::max(height, textSize.y + padY);
    const ImVec2 pos = window->DC.CursorPos;
    const ImRect box(pos, ImVec2(pos.x + width, pos.y + height));
    const ImGuiID id = window->GetID(++_controls);
    // Moves the layout on before ItemAdd, which returns false for a clipped item. Such an item is
    // neither drawn nor pressed but still takes its space.
    ImGui::ItemSize(box);
    bool pressed = false, hovered = false, held = false;
    if (ImGui::ItemAdd(box, id)) {
        // ButtonBehavior by default reports the press on release over the box, so a click takes
        // one pass with the button down and a later one with it up.
        if (interactive) pressed = ImGui::ButtonBehavior(box, id, &hovered, &held);
        DrawBox(style, box.Min.x, box.Min.y, box.Max.x, box.Max.y, hovered, held, selected);
        const ImVec2 inner0(box.Min.x + style.padding[0], box.Min.y + style.padding[2]);
        const ImVec2 inner1(box.Max.x - style.padding[1], box.Max.y - style.padding[3]);
        ImGui::RenderTextClipped(inner0, inner1, shown.c_str(), nullptr, &textSize, Align(style), &box);
    }
    if (interactive) Remember(box.Min.x, box.Min.y, box.Max.x, box.Max.y);
    PopFont();
    if (forcedWidth < 0) Placed(stretch, width);
    return pressed;
}

bool ImGuiBackend::Button(const std::string& text, const GuiStyle& style, const GuiOptions& options) {
    return Control(text, style, options, true, false);
}

void ImGuiBackend::Label(const std::string& text, const GuiStyle& style, const GuiOptions& options) {
    Control(text, style, options, false, false);
}

std::string ImGuiBackend::TextField(const std::string& text, const GuiStyle& style, const GuiOptions& options) {
    PushFont(style);
    const bool stretch = options.expandWidth && !options.width;
    // With no width option the field is eight font sizes wide: 104 pixels for a 13 pixel font.
    const float width = Place(stretch, options.width.value_or(static_cast<float>(style.fontSize) * 8));
    const float height = options.height.value_or(static_cast<float>(style.fontSize) + style.padding[2] + style.padding[3]);
    // InputText has no height setting; its height is the font size plus twice this padding. For
    // height 30 and font size 13 that is 8.5 above and below.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        ImVec2(style.padding[0], std::max(0.0f, (height - static_cast<float>(style.fontSize)) / 2)));
    ImGui::SetNextItemWidth(width);
    // ImGui edits this copy, which it can resize; the caller keeps the returned text and passes it
    // in again next pass.
    std::string value = text;
    const std::string id = "##field" + std::to_string(++_controls);
    ImGui::InputText(id.c_str(), &value);
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    Remember(min.x, min.y, max.x, max.y);
    ImGui::PopStyleVar();
    PopFont();
    Placed(stretch, width);
    return value;
}

int ImGuiBackend::SelectionGrid(int selected, const std::vector<std::string>& items, int itemsInRow,
                                const GuiStyle& style, const GuiOptions& options) {
    // Returns before Place, so an empty grid takes no room and leaves the group's tally alone.
    if (items.empty()) return selected;
    const int perRow = std::max(1, itemsInRow);
    // Rounds up so that a part-filled last row counts: 7 items at 3 a row make 3 rows.
    const int rows = (static_cast<int>(items.size()) + perRow - 1) / perRow;
    const bool stretch = !options.width;
    const float width = Place(stretch, options.width.value_or(0));
    // The gaps come off first: width 308 with 3 a row gives (308 - 8) / 3 = 100 for each cell.
    const float cell = std::max(1.0f, (width - kSpacing * static_cast<float>(perRow - 1)) / static_cast<float>(perRow));
    GuiOptions cellOptions;
    // A height option is for the whole grid, so the rows divide it: 92 over 3 rows gives 28 each.
    if (options.height) cellOptions.height = std::max(1.0f, (*options.height - kSpacing * (rows - 1)) / rows);
    int result = selected;
    // Grouped, the grid counts as one item, so a following SameLine stands beside the whole of it.
    ImGui::BeginGroup();
    for (size_t i = 0; i < items.size(); ++i) {
        if (i % perRow != 0) ImGui::SameLine(0, kSpacing);
        // Without a press the given index comes back unchanged, even one outside the list, which
        // highlights no cell.
        if (Control(items[i], style, cellOptions, true, static_cast<int>(i) == selected, cell)) result = static_cast<int>(i);
    }
    ImGui::EndGroup();
    Placed(stretch, width);
    return result;
}

Vector2 ImGuiBackend::CalcSize(const std::string& text, const GuiStyle& style) {
    ImGui::SetCurrentContext(_context);
    if (!ImGui::GetCurrentContext()->WithinFrameScope) {
        // Outside a pass there is no current font: measure at the baked size.
        ImFont* font = style.bold ? _bold : _regular;
        const float size = static_cast<float>(style.fontSize);
        // Takes the size as an argument, so the font's Scale is left alone.
        const ImVec2 s = font->CalcTextSizeA(size, FLT_MAX, 0, WithoutMarkers(text).c_str());
        return Vector2{s.x + style.padding[0] + style.padding[1], s.y + style.padding[2] + style.padding[3]};
    }
    PushFont(style);
    const ImVec2 s = ImGui::CalcTextSize(WithoutMarkers(text).c_str());
    PopFont();
    return Vector2{s.x + style.padding[0] + style.padding[1], s.y + style.padding[2] + style.padding[3]};
}

}  // namespace engine::gui
