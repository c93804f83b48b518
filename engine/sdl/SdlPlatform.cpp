/*
 * Opens an SDL window with the backends that draw, listen and sound through it, and decodes and
 * encodes pictures with SDL_image. OpenWindow starts the libraries, makes the window and its
 * renderer, then builds backends that share one SdlSession, so video and fonts stay up until the
 * last holder goes. SdlEvents turns SDL's events into InputEvents, which SdlInput queues until
 * Poll takes them; quitting, focus, pause and size go to Application and Screen instead. The
 * decoding functions all pass through DecodeImage, which checks the size in the header first.
 */
#include "engine/sdl/SdlPlatform.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <mutex>

#include "engine/bundles/Asset.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/gui/ImGuiBackend.h"
#include "engine/input/InputBackend.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/RendererChoice.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlVideo.h"

namespace engine::sdl {
namespace {

using input::InputEvent;

// The window's mouse, fingers and keys, queued by the event pump.
class SdlInput : public input::InputBackend {
public:
    // Hands over the whole queue and leaves an empty one, so each event is delivered once, in the
    // order it was pushed.
    std::vector<InputEvent> Poll() override { return std::exchange(_queue, {}); }
    void Push(InputEvent event) { _queue.push_back(event); }

private:
    std::vector<InputEvent> _queue;
};

// The mouse is pointer 0; fingers are 1 and up.
constexpr int kFirstFinger = 1;

// Drains SDL's event queue and sorts each event to its receiver. The audio may be null, when no
// device opened. Holding the session keeps SDL's video and events up for as long as this pump
// exists.
class SdlEvents : public EventPump {
public:
    SdlEvents(std::shared_ptr<SdlInput> input, std::shared_ptr<SdlAudio> audio, std::shared_ptr<void> session)
        : _input(std::move(input)), _audio(std::move(audio)), _session(std::move(session)) {}

    bool PacesFrames() const override { return true; }

    void PumpEvents(Application& app) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: app.PostQuit(); break;
                case SDL_WINDOWEVENT: Window(app, e.window); break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // SDL also reports touches as a made-up mouse (SDL_TOUCH_MOUSEID). Those are
                    // dropped, since the finger events below carry the same touch and it would
                    // count as two pointers.
                    if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
                    Pointer(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp,
                            0, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                    break;
                case SDL_MOUSEWHEEL: {
                    int x = 0, y = 0;
                    // The place to scroll at is read from the mouse's current state, in window
                    // coordinates with y down, so it is flipped below as Pointer does.
                    SDL_GetMouseState(&x, &y);
                    // On a system with reversed scrolling SDL marks the wheel as flipped and its
                    // amounts have the opposite sign; multiplying by -1 gives the same direction
                    // everywhere, so a flipped -2 counts as 2.
                    const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    // The values are positional: the fourth is the key that Key() fills in, given
                    // here only to reach the fifth, the wheel's amount.
                    _input->Push(InputEvent{InputEvent::Kind::Scroll, 0,
                                            Vector2{static_cast<float>(x), static_cast<float>(Screen::Height() - y)},
                                            input::KeyCode::Escape,
                                            Vector2{flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)}});
                    break;
                }
                case SDL_MOUSEMOTION:
                    // Moves count only while the left button is down, so a hovering mouse sends
                    // none.
                    if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
                    Pointer(InputEvent::Kind::PointerMove, 0, static_cast<float>(e.motion.x),
                            static_cast<float>(e.motion.y));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION: {
                    const auto kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                                      : e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                                               : InputEvent::Kind::PointerMove;
                    // The remainder keeps the id small and the offset keeps it off the mouse's 0:
                    // finger 1003 becomes pointer 1 + 3 = 4. SDL gives finger positions as
                    // fractions of the window, so 0.25 across a width of 800 is x = 200.
                    Pointer(kind, kFirstFinger + static_cast<int>(e.tfinger.fingerId % 1000),
                            e.tfinger.x * static_cast<float>(Screen::Width()),
                            e.tfinger.y * static_cast<float>(Screen::Height()));
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP: Key(e.type == SDL_KEYDOWN, e.key); break;
                case SDL_TEXTINPUT: {
                    // Typed characters come this way, already shaped by the keyboard layout; Key()
                    // reports only the few keys it lists.
                    InputEvent typed{InputEvent::Kind::Text};
                    typed.text = e.text.text;
                    _input->Push(std::move(typed));
                    break;
                }
                default: break;
            }
        }
    }

private:
    void Window(Application& app, const SDL_WindowEvent& w) {
        switch (w.event) {
            // Sent for every change of size, whether the user or the program made it. Screen has
            // to follow at once, because the pointer events after it are flipped and scaled with
            // its size.
            case SDL_WINDOWEVENT_SIZE_CHANGED: Screen::SetResolution(w.data1, w.data2); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: app.PostFocus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: app.PostFocus(false); break;
            case SDL_WINDOWEVENT_MINIMIZED: Pause(app, true); break;
            case SDL_WINDOWEVENT_RESTORED: Pause(app, false); break;
            default: break;
        }
    }
    // In the background the sound holds too.
    void Pause(Application& app, bool paused) {
        app.PostPause(paused);
        if (_audio) _audio->SetOutputPaused(paused);
    }
    // SDL counts y down from the top; the engine's screen y goes up from the bottom.
    void Pointer(InputEvent::Kind kind, int id, float x, float y) {
        // In a window 600 high, SDL's y = 150 becomes 450.
        _input->Push(InputEvent{kind, id, Vector2{x, static_cast<float>(Screen::Height()) - y}});
    }
    // Translates the listed keys and drops the others. Several keys may share a code: the back key
    // counts as Escape, and the keypad's Enter as Return.
    void Key(bool down, const SDL_KeyboardEvent& k) {
        const bool editing = k.keysym.sym == SDLK_BACKSPACE || k.keysym.sym == SDLK_DELETE ||
                             k.keysym.sym == SDLK_LEFT || k.keysym.sym == SDLK_RIGHT;
        // A held editing key repeats, as in any text field; the other keys count once.
        if (k.repeat && !editing) return;
        // Left unset on purpose: each case assigns it, and the default returns before it is read.
        input::KeyCode code;
        switch (k.keysym.sym) {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK: code = input::KeyCode::Escape; break;
            case SDLK_RETURN: code = input::KeyCode::Return; break;
            case SDLK_SPACE: code = input::KeyCode::Space; break;
            case SDLK_BACKSPACE: code = input::KeyCode::Backspace; break;
            case SDLK_DELETE: code = input::KeyCode::Delete; break;
            case SDLK_LEFT: code = input::KeyCode::Left; break;
            case SDLK_RIGHT: code = input::KeyCode::Right; break;
            case SDLK_HOME: code = input::KeyCode::Home; break;
            case SDLK_END: code = input::KeyCode::End; break;
            case SDLK_KP_ENTER: code = input::KeyCode::Return; break;
            default: return;
        }
        _input->Push(InputEvent{down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, {}, code});
    }

    std::shared_ptr<SdlInput> _input;
    std::shared_ptr<SdlAudio> _audio;
    std::shared_ptr<void> _session;
};

// SDL's video and events and its fonts, up while any backend of one window
// holds this. Both count their users, so a window closing after the next one
// opened (an engine replaced by another) leaves the new one running.
struct SdlSession {
    // TTF_Quit and SDL_QuitSubSystem each undo one start, while IMG_Quit and SDL_Quit end
    // everything at once and so wait until no subsystem is left. If the sound still runs, the
    // count is not zero here, and SdlAudio's destructor makes the last SDL_Quit.
    ~SdlSession() {
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (SDL_WasInit(0) == 0) {
            IMG_Quit();
            SDL_Quit();
        }
    }
};

std::string Failure(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// What the renderer says of itself; for an OpenGL one, with its driver's
// GL_RENDERER (its context is the current one just after it was made).
FoundRenderer Describe(SDL_Renderer* renderer) {
    FoundRenderer found;
    SDL_RendererInfo info{};
    // On failure the description stays empty, which ChooseRenderer in Auto mode takes for an
    // accelerated renderer.
    if (SDL_GetRendererInfo(renderer, &info) != 0) return found;
    found.driver = info.name ? info.name : "";
    found.softwareFlag = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // A test of the start of the name, so "opengl" and "opengles2" both pass. Without a current
    // context glGetString has nothing to answer for.
    if (found.driver.rfind("opengl", 0) == 0 && SDL_GL_GetCurrentContext()) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        // The function is fetched through SDL at run time, so the engine does not have to link to
        // an OpenGL library.
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* name = getString(kGlRenderer)) found.glRenderer = reinterpret_cast<const char*>(name);
    }
    return found;
}

// The window's renderer as the mode asks: the accelerated one is made first
// (unless software is asked for), and where its driver draws on the processor
// it is let go again for SDL's software renderer. Logs which, and why.
SDL_Renderer* CreateRenderer(SDL_Window* window, RendererMode mode) {
    SDL_Renderer* accelerated = nullptr;
    std::optional<FoundRenderer> found;
    if (mode != RendererMode::Software) {
        // The -1 lets SDL take the first driver that supports these flags; presenting then waits
        // for the display's refresh.
        accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (accelerated) found = Describe(accelerated);
    }
    const RendererChoice choice = ChooseRenderer(mode, found);
    SDL_Renderer* renderer = accelerated;
    // When SDL itself came up with its software renderer, that one is kept instead of being made
    // again.
    const bool alreadySoftware = found && (found->softwareFlag || found->driver == "software");
    if (choice.software && !alreadySoftware) {
        // A window can have one renderer at a time, so the first must go before the second is
        // made.
        if (accelerated) SDL_DestroyRenderer(accelerated);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer)
        SDL_Log("Renderer: %s (mode %s: %s)", choice.software ? "software" : "accelerated", RendererModeName(mode),
                choice.reason.c_str());
    return renderer;
}

}  // namespace

std::optional<Backends> OpenWindow(const WindowSettings& settings, std::string* error) {
    auto fail = [&](std::string reason) -> std::optional<Backends> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    // Until the session exists below, each failing path has to undo by hand what was started
    // before it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(Failure("no display"));
    if (TTF_Init() != 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(std::string("no text rendering: ") + TTF_GetError());
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Where only the software renderer draws, its frames reach the window
    // through the display's own framebuffer (X11's shared memory), not through
    // an OpenGL texture, which a software OpenGL (a virtual display's) uploads
    // and draws again at several times the cost of the frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const uint32_t flags = SDL_WINDOW_SHOWN | (settings.resizable ? SDL_WINDOW_RESIZABLE : 0);
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
    SDL_Renderer* renderer = window ? CreateRenderer(window, settings.renderer) : nullptr;
    if (!window || !renderer) {
        // The message is built before the clean-up, whose own SDL calls could replace the error
        // text.
        const std::string reason = Failure(window ? "no renderer" : "no window");
        if (window) SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(reason);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // The size is set before any event arrives, as pointer positions are worked out from it.
    Screen::SetResolution(w, h);
    // From here on the session's destructor ends the fonts and the video, in place of the manual
    // calls above.
    std::shared_ptr<void> session = std::make_shared<SdlSession>();
    auto input = std::make_shared<SdlInput>();
    // Without a sound device the game plays on silently (headless sound).
    std::string audioError;
    auto audio = SdlAudio::Open(&audioError);
    if (!audio) SDL_Log("%s", audioError.c_str());
    Backends backends;
    // Video and events both hold the session, so it lasts until both are gone, in whichever order
    // they are dropped.
    backends.Set<render::VideoBackend>(std::make_shared<SdlVideo>(window, renderer, settings, session));
    backends.Set<input::InputBackend>(input);
    backends.Set<audio::AudioBackend>(audio);
    backends.events = std::make_shared<SdlEvents>(input, audio, session);
    // A path is empty when the family is not installed.
    auto gui = std::make_shared<gui::ImGuiBackend>(DejaVuSansFile(false), DejaVuSansFile(true));
    gui->SetClipboardSink([](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) != 0) SDL_Log("Clipboard: %s", SDL_GetError());
    });
    backends.Set<gui::GuiBackend>(gui);
    return backends;
}

// The surface belongs to the caller, who must free it. On nullptr the reason is in IMG_GetError,
// for the refusals here as well as for the decoder's own failures.
SDL_Surface* DecodeImage(const std::vector<uint8_t>& bytes) {
    // Refused before the decoder sees it: a picture's pixels take width x height x 4
    // bytes whatever its file's size.
    const auto [width, height] = Sprite::HeaderSize(bytes);
    if (width <= 0 || height <= 0) {
        IMG_SetError("the image is no PNG or JPEG whose header gives its size");
        return nullptr;
    }
    // A side of exactly kMaxImageSide still passes.
    if (width > kMaxImageSide || height > kMaxImageSide) {
        IMG_SetError("the image is %dx%d pixels, larger than %d a side", width, height, kMaxImageSide);
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 closes the stream whether or not the decoding works.
    return stream ? IMG_Load_RW(stream, 1) : nullptr;
}

// Decodes the whole picture instead of reading its header alone, so a size comes back only for a
// file that really decodes.
std::optional<std::pair<int, int>> DecodedImageSize(const std::vector<uint8_t>& bytes, std::string* error) {
    SDL_Surface* surface = DecodeImage(bytes);
    if (!surface) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    std::pair<int, int> size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

std::optional<Image> DecodeRgba(const std::vector<uint8_t>& bytes) {
    SDL_Surface* decoded = DecodeImage(bytes);
    if (!decoded) return std::nullopt;
    // Brings any source format, with a palette or without alpha, to one 32-bit layout with red in
    // the top byte and alpha in the lowest.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return std::nullopt;
    Image image{rgba->w, rgba->h, {}};
    image.pixels.reserve(static_cast<size_t>(rgba->w) * rgba->h);
    // Copied row by row, because a surface's pitch may be wider than its pixels and the padding
    // must not get into the image.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        image.pixels.insert(image.pixels.end(), row, row + rgba->w);
    }
    SDL_FreeSurface(rgba);
    return image;
}

bool LoadImage(render::Texture2D& texture, const std::vector<uint8_t>& bytes) {
    auto image = DecodeRgba(bytes);
    // The sides are checked again, on the decoded picture: DecodeImage could judge only what the
    // header claimed. On false the texture is left as it was.
    if (!image || image->width > kMaxImageSide || image->height > kMaxImageSide) return false;
    // Moves the alpha from the lowest byte to the top and the colours down by one: 0x11223344
    // becomes 0x44112233.
    for (uint32_t& p : image->pixels) p = (p >> 8) | (p << 24);  // RGBA to ARGB
    texture.Replace(image->width, image->height, std::move(image->pixels));
    return true;
}

// Makes a PNG of one plain colour. An empty result means that the surface could not be made or the
// picture not saved.
std::vector<uint8_t> EncodePng(int width, int height, Color color) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    // Clamps to 0..255 and rounds to the nearest: 0.5 gives 127.5 + 0.5 = 128.
    auto byte = [](float c) { return static_cast<uint8_t>(c <= 0 ? 0 : c >= 1 ? 255 : c * 255.0f + 0.5f); };
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, byte(color.r), byte(color.g), byte(color.b), byte(color.a)));
    // A memory stream cannot grow, so the buffer is sized beforehand: the raw pixels, 4 bytes
    // each, and 4096 more for what the PNG format adds. A picture of 2 x 2 gets 16 + 4096 = 4112
    // bytes.
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * 4 + 4096);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 0 leaves the stream open, since its position is still needed to tell how many bytes were
    // written.
    const bool saved = out && IMG_SavePNG_RW(surface, out, 0) == 0;
    // Cuts the buffer to the bytes written, before the stream is closed and its position lost.
    bytes.resize(saved ? static_cast<size_t>(SDL_RWtell(out)) : 0);
    if (out) SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

}  // namespace engine::sdl
