/*
 * Draws a sorted list of quads, text and meshes into one SDL window, pass by pass, and paces the
 * frames. Present drives a frame: Draw clears the window, walks the list and sends each item to
 * the routine for its kind, then the picture is optionally read back, shown, and Pace waits out
 * the rest of the frame. The drawing routines share caches of SDL textures for sprites, in-memory
 * images, scaled copies and rendered text, stamped or checked against the frame counter that Draw
 * advances. ReleaseUnused trims those caches at the end of a Draw, so a texture pointer taken from
 * them must not be kept into another frame. List coordinates have y up, and are turned to SDL's y
 * down just before drawing.
 */
#include "engine/sdl/SdlVideo.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>

#include "engine/bundles/Asset.h"
#include "engine/sdl/SdlFonts.h"

namespace engine::sdl {
namespace {

using render::DrawItem;

// Text textures not drawn for this many frames are dropped, and beyond this
// many the least recently drawn go first (a counter that changes every frame
// must not fill the cache within the keeping time).
constexpr uint64_t kTextKeepFrames = 120;
// The limit is applied after the frame is drawn, so the cache may exceed it while a frame is in
// progress.
constexpr size_t kMaxTextTextures = 256;
// Scaled copies of pictures not drawn at their size for this many frames are
// dropped; beyond this many pixels in all (the screen's few times over) no
// more are made, and the pictures are scaled as they are drawn.
constexpr uint64_t kScaledKeepFrames = 120;
// 4 << 20 is 4,194,304 pixels, about 16 MiB at four bytes each; a 1280 by 720 window has 921,600,
// so this is roughly four and a half of them.
constexpr size_t kMaxScaledPixels = size_t{4} << 20;

uint8_t Byte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToColor(Color c) { return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

}  // namespace

// Takes over the window and the renderer, which the destructor destroys. The session is only held
// here: members are released after the destructor's body has run, so it is let go after both.
SdlVideo::SdlVideo(SDL_Window* window, SDL_Renderer* renderer, const WindowSettings& settings,
                   std::shared_ptr<void> session)
    : _window(window), _renderer(renderer), _settings(settings), _session(std::move(session)) {
    SDL_RendererInfo info{};
    // The software renderer draws into the window's framebuffer, which waits for no display.
    if (SDL_GetRendererInfo(_renderer, &info) == 0) {
        _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // Vsync is believed only from an accelerated renderer. Pace relies on this: with it set, a
        // presented frame gets no wait of its own.
        _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !_software;
    }
    SDL_DisplayMode mode{};
    // SDL gives a negative index when it cannot tell the window's display, and max turns that into
    // the first display. A refresh rate of 0 means unknown, so the earlier value stays.
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(_window)), &mode) == 0 && mode.refresh_rate > 0)
        _refreshRate = mode.refresh_rate;
    // Blending is the resting state between draws. Code that switches it off, in Draw and
    // FillRounded, has to switch it back on.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _lastPresentTicks = SDL_GetPerformanceCounter();
    // SDL keeps the raw pointer to this object, so the object must stay at its address until the
    // watch is removed in the destructor.
    SDL_AddEventWatch(&SdlVideo::WatchWindow, this);
}

// The order matters: the watch goes first, so that no event reaches a half-destroyed object, and
// the textures go before the renderer, because destroying a renderer frees its textures and leaves
// their pointers dangling.
SdlVideo::~SdlVideo() {
    SDL_DelEventWatch(&SdlVideo::WatchWindow, this);
    for (auto& [key, t] : _textures) {
        DestroyScaled(t);
        SDL_DestroyTexture(t.texture);
    }
    for (auto& [key, t] : _texts) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : _images) SDL_DestroyTexture(t.texture);
    for (auto& [size, font] : _fonts)
        if (font) TTF_CloseFont(font);
    if (_lastFrame) SDL_FreeSurface(_lastFrame);
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
}

size_t SdlVideo::MaxTextTextures() { return kMaxTextTextures; }

std::string SdlVideo::RendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(_renderer, &info) == 0 && info.name ? info.name : "";
}

// Limits drawing to the part of the clip that lies inside the viewport. For a viewport from 0 to
// 1280, a clip at x -20 with width 100 leaves 0 to 80. One starting at 1300 would give a negative
// width, which is raised to 0.
void SdlVideo::SetClip(const std::optional<Rect>& clip, const Rect& viewport) {
    Rect r = viewport;
    if (clip) {
        const float x0 = std::max(r.x, clip->x), y0 = std::max(r.y, clip->y);
        const float x1 = std::min(r.x + r.width, clip->x + clip->width);
        const float y1 = std::min(r.y + r.height, clip->y + clip->height);
        r = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    const SDL_FRect f = ToSdl(r);
    const SDL_Rect rect{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)),
                        static_cast<int>(std::ceil(f.w)), static_cast<int>(std::ceil(f.h))};
    SDL_RenderSetClipRect(_renderer, &rect);
}

void SdlVideo::Draw(const render::DrawList& list) {
    // Advanced before anything is drawn, since the caches stamp their entries with this number and
    // measure age from it.
    ++_frame;
    // The size is stored as well as used: NeedsRedraw later compares it with the renderer's
    // current size, and Present sizes the kept frame by it.
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    const auto sorted = list.Sorted();
    // One index runs through the sorted items across all passes and is never reset. This needs the
    // items grouped by pass in the same order as PassOrder gives; an item whose pass does not come
    // up next would hold back those after it.
    size_t next = 0;
    for (uint32_t passIndex : list.PassOrder()) {
        const render::RenderPass& pass = list.Passes()[passIndex];
        if (pass.clear == render::ClearFlags::SolidColor) {
            SetClip(std::nullopt, pass.viewport);
            const SDL_Color c = ToColor(pass.clearColor);
            // With blending off the clear colour replaces what earlier passes left, alpha
            // included, where a translucent one would otherwise mix with it.
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
            const SDL_FRect area = ToSdl(pass.viewport);
            SDL_RenderFillRectF(_renderer, &area);
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        }
        for (; next < sorted.size() && sorted[next]->key.pass == passIndex; ++next) {
            const DrawItem& item = *sorted[next];
            // Set again for each item, because the previous item's clip stays in force in the
            // renderer; an item without a clip gets the whole viewport back.
            SetClip(item.clip, pass.viewport);
            switch (item.kind) {
                case DrawItem::Kind::Quad: DrawQuad(item); break;
                case DrawItem::Kind::SlicedQuad: DrawSliced(item); break;
                case DrawItem::Kind::FilledQuad: DrawFilled(item); break;
                case DrawItem::Kind::Text: DrawText(item); break;
                case DrawItem::Kind::Mesh: DrawMesh(item); break;
            }
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Runs last, when the entries drawn in this frame already carry its number and so count as the
    // youngest.
    ReleaseUnused();
}

// Sweeps the caches in two ways: pictures go when their owner is gone, scaled copies and texts
// when they have not been drawn for a while. The maps hold plain SDL pointers, so a texture has to
// be destroyed before its entry is erased.
void SdlVideo::ReleaseUnused() {
    // A picture's texture lives as long as the picture: a scene's sprites go
    // with the scene (and its bundles) that held them.
    for (auto it = _textures.begin(); it != _textures.end();) {
        Texture& entry = it->second;
        if (entry.owner.expired()) {
            DestroyScaled(entry);
            if (entry.texture) SDL_DestroyTexture(entry.texture);
            it = _textures.erase(it);
            continue;
        }
        for (auto copy = entry.scaled.begin(); copy != entry.scaled.end();) {
            // A copy last drawn in frame 1000 survives up to frame 1120 and goes in frame 1121.
            if (_frame - copy->second.usedInFrame <= kScaledKeepFrames) {
                ++copy;
                continue;
            }
            // An entry without a texture only records that a size was seen. It was never added to
            // the pixel total, so nothing is taken off for it.
            if (copy->second.texture) {
                SDL_DestroyTexture(copy->second.texture);
                _scaledPixels -= static_cast<size_t>(copy->first.width) * copy->first.height;
            }
            copy = entry.scaled.erase(copy);
        }
        ++it;
    }
    std::erase_if(_images, [](auto& entry) {
        if (!entry.second.owner.expired()) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    std::erase_if(_texts, [this](auto& entry) {
        if (_frame - entry.second.usedInFrame <= kTextKeepFrames) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    if (_texts.size() <= kMaxTextTextures) return;
    std::vector<std::pair<uint64_t, const TextKey*>> byAge;
    byAge.reserve(_texts.size());
    for (const auto& [key, t] : _texts) byAge.emplace_back(t.usedInFrame, &key);
    const size_t excess = _texts.size() - kMaxTextTextures;
    // A full sort is not needed: nth_element only moves the oldest entries to the front. With 300
    // texts the excess is 44, and the first 44 places then hold the least recently drawn, in no
    // particular order.
    std::nth_element(byAge.begin(), byAge.begin() + static_cast<std::ptrdiff_t>(excess), byAge.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The keys are copied out because byAge points into the map, and those pointers die with the
    // entries erased below.
    std::vector<TextKey> dropped;
    for (size_t i = 0; i < excess; ++i) dropped.push_back(*byAge[i].second);
    for (const TextKey& key : dropped) {
        auto it = _texts.find(key);
        SDL_DestroyTexture(it->second.texture);
        _texts.erase(it);
    }
}

// SDL calls this as an event is being queued, possibly on another thread, so it draws nothing and
// only raises the flag that NeedsRedraw reports and Present lowers. Events of other windows are
// passed over. SDL ignores what a watch returns.
int SdlVideo::WatchWindow(void* self, SDL_Event* event) {
    auto* video = static_cast<SdlVideo*>(self);
    if (event->type != SDL_WINDOWEVENT || event->window.windowID != SDL_GetWindowID(video->_window)) return 0;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: video->_pictureLost = true; break;
        default: break;
    }
    return 0;
}

void SdlVideo::SetWindowSize(int width, int height) { SDL_SetWindowSize(_window, width, height); }

// Also compares sizes directly, so a change in the renderer's output is noticed even when no
// window event has announced it.
bool SdlVideo::NeedsRedraw() const {
    if (_pictureLost) return true;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w != _width || h != _height;
}

void SdlVideo::Present(const render::DrawList& list) {
    // Lowered before drawing, not after: a window event that arrives while the frame is being
    // drawn raises it again and leads to another redraw.
    _pictureLost = false;
    Draw(list);
    if (_settings.keepLastFrame) {
        // The surface is reused from frame to frame and replaced only when the output size
        // changes, as the pixels read back must fit it exactly.
        if (_lastFrame && (_lastFrame->w != _width || _lastFrame->h != _height)) {
            SDL_FreeSurface(_lastFrame);
            _lastFrame = nullptr;
        }
        if (!_lastFrame) _lastFrame = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (_lastFrame)
            SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, _lastFrame->pixels, _lastFrame->pitch);
    }
    // Comes after the read-back, because SDL leaves the back buffer's contents undefined once it
    // has been presented.
    SDL_RenderPresent(_renderer);
    Pace();
}

// Sleeps for what is left of the frame's time since the previous call ended. `held` marks a frame
// in which nothing was presented, so that the loop does not spin when the display is not there to
// slow it.
void SdlVideo::Pace(bool held) {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    // A presented frame waited for the display when the renderer syncs to it;
    // a held one presents nothing, so it waits out the frame itself.
    int rate = _vsync ? 0 : _settings.frameRateCap;
    // A held frame under vsync uses the cap, or the display's refresh rate when the cap is 0 or
    // less. If the rate still comes out as 0 there is no wait.
    if (held && _vsync) rate = _settings.frameRateCap > 0 ? _settings.frameRateCap : _refreshRate;
    if (rate > 0) {
        const uint64_t budget = frequency / static_cast<uint64_t>(rate);
        const uint64_t spent = SDL_GetPerformanceCounter() - _lastPresentTicks;
        // With 10,000,000 ticks a second and a rate of 60 the budget is 166,666 ticks. After
        // 60,000 are spent, 106,666 remain, which is 10 whole milliseconds; the fraction is
        // dropped. The comparison comes first because the subtraction is unsigned and would wrap
        // on a late frame.
        if (spent < budget) SDL_Delay(static_cast<uint32_t>((budget - spent) * 1000 / frequency));
    }
    // Read again after the sleep, so time lost to a late frame is not made up by shortening the
    // next one.
    _lastPresentTicks = SDL_GetPerformanceCounter();
}

// Writes the frame kept by the latest Present, so it needs keepLastFrame set and at least one
// frame presented. Either failure is reported on the error stream and returned as false.
bool SdlVideo::SaveScreenshot(const std::filesystem::path& file) {
    if (!_lastFrame) {
        std::cerr << "No screenshot written to " << file.string() << ": no frame was kept\n";
        return false;
    }
    if (IMG_SavePNG(_lastFrame, file.string().c_str()) != 0) {
        std::cerr << "No screenshot written to " << file.string() << ": " << IMG_GetError() << '\n';
        return false;
    }
    return true;
}

namespace {
// Whether every pixel of the decoded picture is fully opaque (one without alpha is).
bool Opaque(SDL_Surface& surface) {
    if (!surface.format->Amask) return true;
    // Converting first puts alpha in the low byte of each 32-bit value, whatever layout the
    // decoder chose, so one mask does for the test below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA8888, 0);
    // Answering false is the careful choice: the picture is then blended, which is right for
    // opaque pixels too, only slower.
    if (!rgba) return false;
    bool opaque = true;
    for (int y = 0; y < rgba->h && opaque; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width
        // times four.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x)
            if ((row[x] & 0xFF) != 0xFF) {
                opaque = false;
                break;
            }
    }
    SDL_FreeSurface(rgba);
    return opaque;
}
}  // namespace

// Counts textures rather than entries, since an entry may only note a size that was seen and not
// yet made.
size_t SdlVideo::ScaledCount() const {
    size_t count = 0;
    for (const auto& [key, t] : _textures)
        for (const auto& [size, copy] : t.scaled) count += copy.texture ? 1 : 0;
    return count;
}

// Has to run before a sprite's entry is erased or replaced. It frees the copies and takes their
// pixels off the running total, which would otherwise stay too high and block new copies.
void SdlVideo::DestroyScaled(Texture& entry) {
    for (auto& [key, copy] : entry.scaled)
        if (copy.texture) {
            SDL_DestroyTexture(copy.texture);
            _scaledPixels -= static_cast<size_t>(key.width) * key.height;
        }
    entry.scaled.clear();
}

// Returns a copy of the source part already scaled to this size, or null when the caller should
// scale while drawing. The first request only records the size. Seen first in frame 10, it is made
// on a request in frame 11, or on a second one within frame 10; if the next comes in frame 12, the
// wait starts over.
SDL_Texture* SdlVideo::ScaledTexture(Texture& entry, const SDL_Rect& source, int width, int height) {
    const ScaledKey key{source.x, source.y, source.w, source.h, width, height};
    auto [it, added] = entry.scaled.try_emplace(key);
    ScaledCopy& copy = it->second;
    // A size seen for the first time may be a tween's passing one: it is
    // scaled as it is drawn until it holds into the next frame.
    const bool steady = !added && copy.usedInFrame + 1 >= _frame;
    // Updated only after the steadiness test, which needs the previous frame number.
    copy.usedInFrame = _frame;
    if (copy.texture || !steady) return copy.texture;
    const size_t pixels = static_cast<size_t>(width) * height;
    // At the limit the entry stays without a texture, so a later draw tries again once other
    // copies have been released.
    if (_scaledPixels + pixels > kMaxScaledPixels) return nullptr;
    SDL_Texture* made = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!made) return nullptr;
    // Scaled as the renderer scales it on a draw, its alpha kept as it is.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(entry.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(entry.texture, &a);
    SDL_GetTextureBlendMode(entry.texture, &mode);
    // The tint is taken off while copying, so that it is not baked into the pixels and one copy
    // can serve draws in different colours. The saved values go back afterwards, as CopySprite
    // reads them from this texture.
    SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(entry.texture, 255);
    // A new target texture has undefined contents. Without blending the copy overwrites them,
    // alpha as well, instead of mixing with them.
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_NONE);
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    const bool drawn = SDL_SetRenderTarget(_renderer, made) == 0 && SDL_RenderCopy(_renderer, entry.texture, &source, nullptr) == 0;
    // The former target is restored whether or not the copy worked; otherwise later draws would
    // land in this texture and not in the window.
    SDL_SetRenderTarget(_renderer, previous);
    SDL_SetTextureColorMod(entry.texture, r, g, b);
    SDL_SetTextureAlphaMod(entry.texture, a);
    SDL_SetTextureBlendMode(entry.texture, mode);
    if (!drawn) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    copy.texture = made;
    _scaledPixels += pixels;
    return made;
}

// Draws an upright, unflipped piece. On the software renderer a piece whose size changes goes
// through a cached scaled copy when there is one, which spares the scaling on each frame; anything
// else is scaled by SDL as it is drawn.
void SdlVideo::CopySprite(const DrawItem& item, SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dest) {
    if (_software) {
        // The pixels the software renderer fills: it cuts each of the rectangle's figures to a whole number.
        const SDL_Rect at{static_cast<int>(dest.x), static_cast<int>(dest.y), static_cast<int>(dest.w), static_cast<int>(dest.h)};
        auto found = _textures.find(item.sprite.get());
        // The entry must hold the very texture being drawn, because its scaled copies are only
        // valid for that picture.
        if (found != _textures.end() && found->second.texture == texture && at.w > 0 && at.h > 0 &&
            (at.w != source.w || at.h != source.h)) {
            if (SDL_Texture* scaled = ScaledTexture(found->second, source, at.w, at.h)) {
                // The copy is shared by draws with different tints, so colour, alpha and blend
                // mode are carried over from the original before each use.
                Uint8 r = 255, g = 255, b = 255, a = 255;
                SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
                SDL_GetTextureColorMod(texture, &r, &g, &b);
                SDL_GetTextureAlphaMod(texture, &a);
                SDL_GetTextureBlendMode(texture, &mode);
                SDL_SetTextureColorMod(scaled, r, g, b);
                SDL_SetTextureAlphaMod(scaled, a);
                SDL_SetTextureBlendMode(scaled, mode);
                SDL_RenderCopy(_renderer, scaled, nullptr, &at);
                return;
            }
        }
    }
    SDL_RenderCopyF(_renderer, texture, &source, &dest);
}

// Finds or makes the sprite's texture. The cache is keyed by address and holds the owner weakly,
// so it does not keep a sprite alive; the owner comparison tells a living sprite from a new one at
// the same address. A failed decode is cached as null, so it is reported once and not retried on
// each draw.
SDL_Texture* SdlVideo::TextureFor(const std::shared_ptr<const Sprite>& sprite) {
    auto it = _textures.find(sprite.get());
    if (it != _textures.end()) {
        if (it->second.owner.lock() == sprite) return it->second.texture;
        DestroyScaled(it->second);
        SDL_DestroyTexture(it->second.texture);  // a new sprite at a freed one's address
        _textures.erase(it);
    }
    SDL_Surface* surface = DecodeImage(sprite->EncodedBytes());
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(_renderer, surface) : nullptr;
    const bool opaque = surface && Opaque(*surface);
    if (surface) SDL_FreeSurface(surface);
    if (!texture) std::cerr << "Sprite '" << sprite->Name() << "' does not decode: " << SDL_GetError() << '\n';
    else SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    _textures[sprite.get()] = Texture{sprite, texture, opaque, {}};
    return texture;
}

// Keeps one texture per in-memory image and uploads the pixels only when the revision differs from
// the last one uploaded. A static image therefore costs one upload, a video one for each new
// revision.
SDL_Texture* SdlVideo::TextureFor(const std::shared_ptr<const render::Texture2D>& image, uint64_t revision) {
    auto it = _images.find(image.get());
    if (it != _images.end() && it->second.owner.lock() != image) {  // a new image at a freed one's address
        SDL_DestroyTexture(it->second.texture);
        _images.erase(it);
        it = _images.end();
    }
    if (it == _images.end()) {
        SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                 image->Width(), image->Height());
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        it = _images.emplace(image.get(), MemoryTexture{image, texture, 0}).first;
        it->second.revision = revision + 1;  // forces the first upload
    }
    MemoryTexture& t = it->second;
    if (t.revision != revision) {
        // The row length is width times four: the pixels are 32 bits each and follow one another
        // without padding.
        SDL_UpdateTexture(t.texture, nullptr, image->Pixels().data(), image->Width() * 4);
        t.revision = revision;
    }
    return t.texture;
}

// Readies the sprite's texture for a draw in the item's colour. The settings stay on the shared
// texture, so they have to be set anew for each item. Null means there is no sprite or it did not
// decode, and the callers then draw nothing.
SDL_Texture* SdlVideo::TintedTexture(const DrawItem& item) {
    SDL_Texture* texture = item.sprite ? TextureFor(item.sprite) : nullptr;
    if (!texture) return nullptr;
    const SDL_Color c = ToColor(item.color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // An opaque picture drawn at full alpha covers what is under it: copied, not blended, the same pixels
    // come out, and the software renderer takes its plain stretch in place of the blending one.
    const auto found = _textures.find(item.sprite.get());
    // Judged on the rounded byte: an alpha of 0.999 becomes 255 and is copied, while 0.998 becomes
    // 254 and is blended.
    const bool copy = c.a == 255 && found != _textures.end() && found->second.opaque;
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return texture;
}

void SdlVideo::DrawQuad(const DrawItem& item) {
    SDL_Texture* texture = TintedTexture(item);
    if (!texture) return;
    const SDL_Rect source{static_cast<int>(item.source.x), static_cast<int>(item.source.y),
                          static_cast<int>(item.source.width), static_cast<int>(item.source.height)};
    const SDL_FRect dest = ToSdl(item.rect);
    // Only this plain case can use the cached scaled copies; a turned or mirrored sprite goes
    // straight to SDL.
    if (item.rotation == 0 && !item.flipX && !item.flipY) {
        CopySprite(item, texture, source, dest);
        return;
    }
    // SDL wants the turning point relative to the destination's top left corner, so the pivot is
    // moved to screen coordinates and the corner subtracted.
    const SDL_FPoint center{item.pivot.x - dest.x, FlipY(item.pivot.y) - dest.y};
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    // Counter-clockwise with y up is clockwise with y down, as SDL counts.
    SDL_RenderCopyExF(_renderer, texture, &source, &dest, -item.rotation, &center, static_cast<SDL_RendererFlip>(flip));
}

void SdlVideo::DrawSliced(const DrawItem& item) {
    SDL_Texture* texture = TintedTexture(item);
    if (!texture) return;
    // Borders come as left, bottom, right, top, in source pixels. With a source 32 wide from x 0
    // and side borders of 8, the columns start at 0, 8 and 24. Drawn 100 wide at x 10 with a scale
    // of 1, their edges fall at 10, 18, 102 and 110: the ends keep their size and the middle
    // stretches from 16 to 84.
    const float l = item.border[0], b = item.border[1], r = item.border[2], t = item.border[3];
    const float sw = item.source.width, sh = item.source.height;
    const float s = item.borderScale;
    const SDL_FRect d = ToSdl(item.rect);
    // Columns and rows in source pixels and on screen (y down in both).
    const float sx[4] = {item.source.x, item.source.x + l, item.source.x + sw - r, item.source.x + sw};
    const float sy[4] = {item.source.y, item.source.y + t, item.source.y + sh - b, item.source.y + sh};
    // The pieces' edges on whole pixels, so that neighbours meet without a gap
    // (the software renderer cuts each piece's place and size to whole pixels).
    const float dx[4] = {std::round(d.x), std::round(d.x + l * s), std::round(d.x + d.w - r * s), std::round(d.x + d.w)};
    const float dy[4] = {std::round(d.y), std::round(d.y + t * s), std::round(d.y + d.h - b * s), std::round(d.y + d.h)};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{static_cast<int>(sx[col]), static_cast<int>(sy[row]),
                               static_cast<int>(sx[col + 1] - sx[col]), static_cast<int>(sy[row + 1] - sy[row])};
            const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // A border of 0 gives an empty row or column, and a target smaller than its two
            // borders a negative middle; such pieces are skipped.
            if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) CopySprite(item, texture, src, dst);
        }
}

// Fills a rectangle with rounded corners, turned about the item's pivot. Rectangle, radius and
// colour are passed apart from the item because DrawFilled calls this twice for an outlined shape,
// with different values each time.
void SdlVideo::FillRounded(Rect r, float radius, Color color, const DrawItem& item) {
    if (r.width <= 0 || r.height <= 0) return;
    // A radius over half the shorter side would make the corners overlap. For 100 by 40, a radius
    // of 30 becomes 20; the middle band is then of no height and is left out. A negative radius,
    // as DrawFilled may pass for an inner shape, becomes 0.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
    const SDL_Color c = ToColor(color);
    const float radians = item.rotation * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    // The turn is done while y still points up, where this formula is counter-clockwise, and y is
    // flipped afterwards. Reversed, the shape would turn the other way.
    auto vertex = [&](Vector2 p) {
        if (item.rotation != 0) {
            const float x = p.x - item.pivot.x, y = p.y - item.pivot.y;
            p = {item.pivot.x + x * cs - y * sn, item.pivot.y + x * sn + y * cs};
        }
        return SDL_Vertex{SDL_FPoint{p.x, FlipY(p.y)}, c, SDL_FPoint{0, 0}};
    };
    // The shape in pieces whose triangles stay small (the software rasteriser
    // walks each triangle's bounding box): the middle band and the strips
    // between the corners as rectangles (two triangles each, which SDL draws
    // as filled rectangles when upright), and each corner as a fan about its
    // arc's centre. The pieces tile the outline of corner arcs and straight
    // edges exactly, without overlaps (a translucent colour blends once).
    _scratch.clear();
    // Both buffers are members reused between calls to save allocations, so their contents last
    // only until the next fill or mesh.
    _indices.clear();
    auto quad = [&](float x0, float y0, float x1, float y1) {
        if (x1 <= x0 || y1 <= y0) return;
        const int first = static_cast<int>(_scratch.size());
        _scratch.push_back(vertex({x0, y0}));
        _scratch.push_back(vertex({x1, y0}));
        _scratch.push_back(vertex({x1, y1}));
        _scratch.push_back(vertex({x0, y1}));
        for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(first + i);
    };
    const float x0 = r.x, x1 = r.x + radius, x2 = r.x + r.width - radius, x3 = r.x + r.width;
    const float y0 = r.y, y1 = r.y + radius, y2 = r.y + r.height - radius, y3 = r.y + r.height;
    // Below a radius of one pixel the arcs are not worth their triangles, and the shape is a
    // single rectangle.
    const bool rounded = radius >= 1;
    if (!rounded) {
        quad(x0, y0, x3, y3);
    } else {
        quad(x0, y1, x3, y2);
        quad(x1, y0, x2, y1);
        quad(x1, y2, x2, y3);
        constexpr int kSegments = 6;
        // Listed in step with the angle: corner 0 is the upper right and covers 0 to 90 degrees,
        // corner 1 the upper left up to 180, and so on round. Corner 1 at step 3 gives (1 + 3/6)
        // times 90, that is 135 degrees.
        const Vector2 centres[4] = {{x2, y2}, {x1, y2}, {x1, y1}, {x2, y1}};
        for (int corner = 0; corner < 4; ++corner) {
            const int centre = static_cast<int>(_scratch.size());
            _scratch.push_back(vertex(centres[corner]));
            // Seven rim points make six triangles. The first point has none before it to join, so
            // indices are added only from the second on.
            for (int i = 0; i <= kSegments; ++i) {
                const float a = (static_cast<float>(corner) + static_cast<float>(i) / kSegments) *
                                std::numbers::pi_v<float> / 2;
                _scratch.push_back(
                    vertex({centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)}));
                if (i > 0) {
                    const int at = static_cast<int>(_scratch.size()) - 1;
                    _indices.insert(_indices.end(), {centre, at - 1, at});
                }
            }
        }
    }
    // An opaque colour replaces what is under it, as blending it would: the
    // software rasteriser blends each triangle through a picture of its own.
    const bool opaque = c.a == 255;
    if (opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(_renderer, nullptr, _scratch.data(), static_cast<int>(_scratch.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
    if (opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// Shrinks the rectangle itself to the filled share, so the rounded corners follow the cut edge
// instead of being sliced off by it.
void SdlVideo::DrawFilled(const DrawItem& item) {
    Rect r = item.rect;
    const float fill = std::clamp(item.fill, 0.0f, 1.0f);
    switch (item.fillOrigin) {
        case render::FillOrigin::Left: r.width *= fill; break;
        // The position moves first because it needs the full width. With x 10, width 200 and a
        // fill of 0.25, x becomes 160 and the width 50, so the right edge stays at 210.
        case render::FillOrigin::Right: r.x += r.width * (1 - fill), r.width *= fill; break;
        case render::FillOrigin::Bottom: r.height *= fill; break;
        case render::FillOrigin::Top: r.y += r.height * (1 - fill), r.height *= fill; break;
    }
    if (item.outlineWidth > 0 && item.outlineColor.a > 0) {
        FillRounded(r, item.cornerRadius, item.outlineColor, item);
        const float w = item.outlineWidth;
        // The outline is what remains visible round a smaller shape laid on top. Taking the width
        // off the radius too keeps both arcs about the same centre: radius 8 with an outline of 2
        // gives 6 inside. If nothing is left inside, only the outline's colour is drawn.
        FillRounded(Rect{r.x + w, r.y + w, r.width - 2 * w, r.height - 2 * w}, item.cornerRadius - w, item.color, item);
    } else {
        FillRounded(r, item.cornerRadius, item.color, item);
    }
}

// Opens the face once per pixel size. A null result is stored as well, so a font that cannot be
// opened is reported once for each size and its texts are skipped.
TTF_Font* SdlVideo::FontOfSize(int pixels) {
    auto it = _fonts.find(pixels);
    if (it != _fonts.end()) return it->second;
    // The labels' face is found as the text system finds its own: through fontconfig.
    if (!_fontFile) _fontFile = DejaVuSansFile(false);
    TTF_Font* font = _fontFile->empty() ? nullptr : TTF_OpenFont(_fontFile->c_str(), pixels);
    if (_fontFile->empty()) std::cerr << "fontconfig finds no DejaVu Sans for the labels\n";
    else if (!font) std::cerr << "The font " << *_fontFile << " does not open: " << TTF_GetError() << '\n';
    _fonts[pixels] = font;
    return font;
}

void SdlVideo::DrawText(const DrawItem& item) {
    if (item.text.empty()) return;
    const int size = std::clamp(static_cast<int>(std::lround(item.fontSize)), 4, 256);
    const SDL_Color c = ToColor(item.color);
    const uint32_t rgba = (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
    // The key holds all that shapes the rendered pixels. For wrapped text the width in whole
    // pixels is appended after a separator character, so the same words wrapped at 200 and at 300
    // get a texture each; unwrapped text does not depend on the width.
    TextKey key{item.wrap ? item.text + "\x1f" + std::to_string(static_cast<int>(item.rect.width)) : item.text, size, rgba};
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        TTF_Font* font = FontOfSize(size);
        if (!font) return;
        // Rendered at full alpha, with the colour's own alpha set on the texture afterwards;
        // giving it in both places would apply it twice.
        const SDL_Color opaque{c.r, c.g, c.b, 255};
        SDL_Surface* surface = item.wrap ? TTF_RenderUTF8_Blended_Wrapped(font, item.text.c_str(), opaque,
                                                                           static_cast<uint32_t>(std::max(1.0f, item.rect.width)))
                                         : TTF_RenderUTF8_Blended(font, item.text.c_str(), opaque);
        if (!surface) return;
        TextTexture t{SDL_CreateTextureFromSurface(_renderer, surface), surface->w, surface->h, _frame};
        SDL_FreeSurface(surface);
        // A failure is not cached, so the text is tried again the next time it is drawn.
        if (!t.texture) return;
        SDL_SetTextureAlphaMod(t.texture, c.a);
        it = _texts.emplace(std::move(key), t).first;
    }
    it->second.usedInFrame = _frame;
    const SDL_FRect box = ToSdl(item.rect);
    const float w = static_cast<float>(it->second.w), h = static_cast<float>(it->second.h);
    float x = box.x, y = box.y;
    // Left and top need no shift. In a box 200 wide, a text of 80 moves by 60 when centred and by
    // 120 when set right; a text wider than its box moves the other way and sticks out.
    if (item.hAlign == render::HorizontalAlign::Center) x += (box.w - w) / 2;
    if (item.hAlign == render::HorizontalAlign::Right) x += box.w - w;
    if (item.vAlign == render::VerticalAlign::Middle) y += (box.h - h) / 2;
    if (item.vAlign == render::VerticalAlign::Bottom) y += box.h - h;
    // Drawn at the texture's own size from a whole pixel, so the glyphs are not resampled and stay
    // sharp.
    const SDL_FRect dest{std::round(x), std::round(y), w, h};
    SDL_RenderCopyF(_renderer, it->second.texture, nullptr, &dest);
}

namespace {
// Whether the mesh is upright rectangles, each four corners in one colour
// (bottom left, top left, top right, bottom right, as two triangles) over an
// upright part of its picture: a label's glyphs, a video frame.
bool UprightRectangles(const DrawItem& item) {
    const auto& v = item.vertices;
    const auto& indices = item.indices;
    // Four corners and six indices per rectangle: three glyphs must have 12 vertices and 18
    // indices. Passing this test also keeps the loop's indexing within both arrays.
    if (v.empty() || v.size() % 4 != 0 || indices.size() != v.size() / 4 * 6) return false;
    constexpr int kCorners[6] = {0, 1, 2, 0, 2, 3};
    for (size_t quad = 0; quad < v.size() / 4; ++quad) {
        const int base = static_cast<int>(quad * 4);
        for (int k = 0; k < 6; ++k)
            if (indices[quad * 6 + static_cast<size_t>(k)] != base + kCorners[k]) return false;
        const render::MeshVertex* c = &v[quad * 4];
        // The texture comparisons are written as negated less-than, so a value that is not a
        // number fails as well, as does a mirrored or empty part of the picture.
        if (c[0].position.x != c[1].position.x || c[2].position.x != c[3].position.x || c[0].position.y != c[3].position.y ||
            c[1].position.y != c[2].position.y || !(c[0].uv.x < c[2].uv.x) || !(c[0].uv.y < c[2].uv.y) ||
            c[0].color != c[1].color || c[0].color != c[2].color || c[0].color != c[3].color)
            return false;
    }
    return true;
}
}  // namespace

void SdlVideo::DrawMesh(const DrawItem& item) {
    SDL_Texture* texture = item.sprite    ? TextureFor(item.sprite)
                           : item.texture ? TextureFor(item.texture, item.textureRevision)
                                          : nullptr;
    // Upright rectangles are copied as rectangles: SDL's software rasteriser
    // can read past a picture it maps one to one (a video frame), and cuts the
    // last row of pixels off each triangle it fills (a glyph's bottom). The
    // rectangles' edges fall on whole pixels, in the picture and on the screen.
    int w = 0, h = 0;
    // On the software renderer a mesh of any number of upright rectangles goes this way; on others
    // only a single rectangle over an in-memory image does. Without a texture the mesh falls
    // through to plain coloured triangles.
    if (texture && (_software || (!item.sprite && item.vertices.size() == 4)) && UprightRectangles(item) &&
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0) {
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        for (size_t quad = 0; quad < item.vertices.size() / 4; ++quad) {
            const render::MeshVertex* c = &item.vertices[quad * 4];
            const int sx0 = static_cast<int>(std::lround(c[0].uv.x * fw)), sx1 = static_cast<int>(std::lround(c[2].uv.x * fw));
            // Texture coordinates have y up and picture rows run down, so the upper corner gives
            // the first row. In a picture 64 high, 0.25 to 0.75 gives rows 16 to 48.
            const int sy0 = static_cast<int>(std::lround((1 - c[2].uv.y) * fh)), sy1 = static_cast<int>(std::lround((1 - c[0].uv.y) * fh));
            // Edges are rounded, not sizes, so two rectangles that share an edge still meet after
            // rounding.
            const float dx0 = std::round(c[0].position.x), dx1 = std::round(c[2].position.x);
            const float dy0 = std::round(FlipY(c[2].position.y)), dy1 = std::round(FlipY(c[0].position.y));
            const SDL_Rect source{sx0, sy0, sx1 - sx0, sy1 - sy0};
            const SDL_FRect dest{dx0, dy0, dx1 - dx0, dy1 - dy0};
            if (source.w <= 0 || source.h <= 0 || dest.w <= 0 || dest.h <= 0) continue;
            const SDL_Color color = ToColor(c[0].color);
            // The texture's tint stands in for the vertex colours, which works because
            // UprightRectangles has checked that the four corners agree.
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            SDL_RenderCopyF(_renderer, texture, &source, &dest);
        }
        // The texture is cached and shared, so the last rectangle's colour is taken off again
        // before another draw uses it.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        return;
    }
    _scratch.clear();
    for (const auto& v : item.vertices)
        _scratch.push_back(SDL_Vertex{SDL_FPoint{v.position.x, FlipY(v.position.y)}, ToColor(v.color),
                                      SDL_FPoint{v.uv.x, 1 - v.uv.y}});
    // Here the colours come from the vertices: SDL_RenderGeometry ignores the texture's own colour
    // and alpha settings.
    SDL_RenderGeometry(_renderer, texture, _scratch.data(), static_cast<int>(_scratch.size()), item.indices.data(),
                       static_cast<int>(item.indices.size()));
}

}  // namespace engine::sdl
