#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/VideoBackend.h"
#include "engine/sdl/SdlPlatform.h"

namespace engine::sdl {

// The decoded image (PNG, JPEG), or nullptr with the reason in IMG_GetError.
SDL_Surface* DecodeImage(const std::vector<uint8_t>& bytes);

// Draws draw lists into the SDL2 window's renderer.
class SdlVideo : public render::VideoBackend {
public:
    // Takes the window and renderer; closes them when destroyed, then lets go
    // of the SDL session (SDL shuts down when its last holder lets go).
    SdlVideo(SDL_Window* window, SDL_Renderer* renderer, const WindowSettings& settings,
             std::shared_ptr<void> session);
    ~SdlVideo() override;

    void Present(const render::DrawList& list) override;
    // Shows nothing new; lets go of the textures of pictures released since
    // and paces the frame as Present does.
    void Hold() override {
        ReleaseUnused();
        Pace(true);
    }
    // The window was uncovered, shown, restored or resized since the last
    // Present, or its renderer's size is not the one drawn.
    bool NeedsRedraw() const override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    // A picture counts once, with any scaled copies of it.
    size_t TextureCount() const override { return _textures.size() + _images.size() + _texts.size(); }
    // The scaled copies of pictures the software renderer keeps, and their pixels all together.
    size_t ScaledCount() const;
    size_t ScaledPixels() const { return _scaledPixels; }
    // The most text textures kept (by content), however recently drawn.
    static size_t MaxTextTextures();
    bool VSync() const { return _vsync; }
    // SDL's name of the renderer drawing the window ("software", "opengl", ...).
    std::string RendererName() const;
    // Draws the list into the back buffer without presenting it.
    void Draw(const render::DrawList& list);
    // Gives the window that size in pixels, as a player dragging its border
    // does: the engine's screen takes it with the next frame's window events.
    void SetWindowSize(int width, int height);

private:
    // A part of a picture at one size on the screen, scaled once (the software renderer's own scaling).
    struct ScaledKey {
        int x, y, w, h;  // the part of the picture
        int width, height;  // on the screen
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const {
            size_t h = 0;
            for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ static_cast<size_t>(v);
            return h;
        }
    };
    struct ScaledCopy {
        SDL_Texture* texture = nullptr;  // none until the size held for a second frame
        uint64_t usedInFrame = 0;
    };
    struct Texture {
        std::weak_ptr<const Sprite> owner;
        SDL_Texture* texture = nullptr;
        // Every pixel fully opaque: drawn untranslucent, it needs no blending.
        bool opaque = false;
        std::unordered_map<ScaledKey, ScaledCopy, ScaledKeyHash> scaled;
    };
    struct MemoryTexture {
        std::weak_ptr<const render::Texture2D> owner;
        SDL_Texture* texture = nullptr;
        uint64_t revision = 0;
    };
    struct TextKey {
        std::string text;
        int size;
        uint32_t rgba;
        bool operator==(const TextKey&) const = default;
    };
    struct TextKeyHash {
        size_t operator()(const TextKey& k) const {
            return std::hash<std::string>()(k.text) ^ (static_cast<size_t>(k.size) << 1) ^ (static_cast<size_t>(k.rgba) << 7);
        }
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t usedInFrame = 0;
    };

    float FlipY(float y) const { return static_cast<float>(_height) - y; }
    SDL_FRect ToSdl(const Rect& r) const { return SDL_FRect{r.x, FlipY(r.y + r.height), r.width, r.height}; }
    void SetClip(const std::optional<Rect>& clip, const Rect& viewport);
    // The sprite's texture tinted by the item's colour, or nullptr.
    SDL_Texture* TintedTexture(const render::DrawItem& item);
    SDL_Texture* TextureFor(const std::shared_ptr<const Sprite>& sprite);
    // The in-memory image as a texture, uploaded again when its revision grew.
    SDL_Texture* TextureFor(const std::shared_ptr<const render::Texture2D>& image, uint64_t revision);
    // Draws a part of a sprite's texture (its colour, alpha and blending set)
    // into the rectangle. The software renderer scales a picture on every
    // draw, through pictures of its own: there a picture drawn at one size
    // frame after frame is scaled once, and that copy drawn pixel for pixel.
    void CopySprite(const render::DrawItem& item, SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dest);
    SDL_Texture* ScaledTexture(Texture& entry, const SDL_Rect& source, int width, int height);
    void DestroyScaled(Texture& entry);
    TTF_Font* FontOfSize(int pixels);
    void DrawQuad(const render::DrawItem& item);
    void DrawSliced(const render::DrawItem& item);
    void DrawFilled(const render::DrawItem& item);
    void DrawText(const render::DrawItem& item);
    void DrawMesh(const render::DrawItem& item);
    void FillRounded(Rect r, float radius, Color color, const render::DrawItem& item);
    // Waits out the rest of the frame (the cap's, or the display's for a held frame).
    void Pace(bool held = false);
    // Drops the textures of pictures no longer held and of text not drawn lately.
    void ReleaseUnused();
    // Marks the picture lost on the window events that lose or resize it.
    static int WatchWindow(void* self, SDL_Event* event);

    SDL_Window* _window;
    SDL_Renderer* _renderer;
    WindowSettings _settings;
    bool _vsync = false;
    int _refreshRate = 60;
    int _width = 0, _height = 0;
    bool _pictureLost = false;
    bool _software = false;  // SDL's software renderer draws the window
    size_t _scaledPixels = 0;  // in the scaled copies, all together
    std::unordered_map<const Sprite*, Texture> _textures;
    std::unordered_map<const render::Texture2D*, MemoryTexture> _images;
    std::map<int, TTF_Font*> _fonts;
    std::optional<std::string> _fontFile;  // looked up on the first label; empty when not installed
    std::unordered_map<TextKey, TextTexture, TextKeyHash> _texts;
    uint64_t _frame = 0;
    uint64_t _lastPresentTicks = 0;
    SDL_Surface* _lastFrame = nullptr;
    std::vector<SDL_Vertex> _scratch;
    std::vector<int> _indices;
    std::shared_ptr<void> _session;
};

}  // namespace engine::sdl
