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
    size_t TextureCount() const override { return _textures.size() + _images.size() + _texts.size(); }
    // The most text textures kept (by content), however recently drawn.
    static size_t MaxTextTextures();
    bool VSync() const { return _vsync; }
    // Draws the list into the back buffer without presenting it.
    void Draw(const render::DrawList& list);

private:
    struct Texture {
        std::weak_ptr<const Sprite> owner;
        SDL_Texture* texture = nullptr;
        // Every pixel fully opaque: drawn untranslucent, it needs no blending.
        bool opaque = false;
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
