/*
 * Times one frame of 5,000 sprites in three ways: through the engine without a window, through the
 * engine with SDL2's software renderer, and through plain SDL2 calls with no engine at all. All
 * three take their image from Tile and their places from Spot, so the differences between the
 * times come from the drawing path and not from the scene. The engine benchmarks fill the world,
 * run one step outside the timed loop and then time the steps after it. Each reports sprites as
 * its items, which makes the rates comparable.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlPlatform.h"
#include "bench/SoftwareWindow.h"

namespace {

constexpr int kSprites = 5000;
constexpr int kWidth = 1280, kHeight = 720;

using bench::UseSoftwareRenderer;

// The PNG is built in memory, so no image file is needed. The plain SDL2 benchmark reads the same
// bytes back through EncodedBytes.
std::shared_ptr<engine::Sprite> Tile() {
    return std::make_shared<engine::Sprite>("tile", "png", engine::sdl::EncodePng(32, 32, engine::Color::FromBytes(200, 120, 40)));
}

// Where sprite i sits: a grid over the screen, in pixels from the bottom left.
engine::Vector2 Spot(int i) { return {static_cast<float>((i * 37) % (kWidth - 32)), static_cast<float>((i * 53) % (kHeight - 32))}; }

void FillScene(engine::Engine& engine) {
    auto& camera = engine.GetWorld().CreateObject("camera").AddComponent<engine::Camera>();
    // The size is half the view's height in units: 720 / 200 = 3.6, so 7.2 units cover 720 pixels.
    camera.SetOrthographicSize(kHeight / 200.0f);  // 100 pixels a unit, as the sprite's pixels-per-unit
    const auto tile = Tile();
    for (int i = 0; i < kSprites; ++i) {
        auto& sprite = engine.GetWorld().CreateObject("s").AddComponent<engine::render::SpriteRenderer>();
        sprite.SetSprite(tile);
        // Orders run 0 to 6 and repeat, so neighbours in creation order differ and the sort has
        // real work to do.
        sprite.SetSortingOrder(i % 7);
        const engine::Vector2 at = Spot(i);
        // Moves the origin from the bottom left corner to the screen's centre, then turns pixels
        // into units. Sprite 1 has the spot (37, 53) and lands at (-6.03, -3.07).
        sprite.GetTransform().SetPosition({(at.x - kWidth / 2.0f) / 100.0f, (at.y - kHeight / 2.0f) / 100.0f, 0});
    }
}

engine::EngineSettings Settings() {
    engine::EngineSettings settings;
    settings.fixedDeltaTime = 1.0f / 60.0f;
    settings.dataDir = std::filesystem::temp_directory_path() / "hearthmere-bench";
    return settings;
}

// One frame of 5,000 sprites into the headless backend: gathering, sorting and the draw list.
void BM_Frame5000SpritesHeadless(benchmark::State& state) {
    engine::Screen::SetResolution(kWidth, kHeight);
    engine::Engine engine(Settings());
    FillScene(engine);
    // This step is not timed, which keeps the work of the first frame out of the result.
    engine.Step();
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_Frame5000SpritesHeadless)->Unit(benchmark::kMillisecond);

// The same frame drawn by the SDL2 backend's software renderer (no frame cap).
void BM_Frame5000SpritesSdlSoftware(benchmark::State& state) {
    std::string error;
    auto backends = bench::OpenSoftwareWindow(kWidth, kHeight, &error);
    if (!backends) {
        // Returning here also keeps the dereference of backends below from running on an empty
        // result.
        state.SkipWithError(error.c_str());
        return;
    }
    auto settings = Settings();
    settings.backends = std::move(*backends);
    engine::Engine engine(settings);
    engine::render::RenderSystem::Current();
    FillScene(engine);
    engine.Step();
    // One sprite's transform goes to StepMoving on each timed frame, where the headless benchmark
    // calls plain Step.
    auto& mover = engine.GetWorld().FindObjectOfType<engine::render::SpriteRenderer>()->GetTransform();
    for (auto _ : state) bench::StepMoving(engine, mover);
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_Frame5000SpritesSdlSoftware)->Unit(benchmark::kMillisecond);

// The bare library: SDL2's software renderer copying the same 5,000 quads a frame.
void BM_Bare5000QuadsSdlSoftware(benchmark::State& state) {
    UseSoftwareRenderer();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, 0);
    // Failures pass down as nulls: no window gives no renderer, and no renderer gives no texture,
    // so the one test of texture below covers them all.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    const auto tile = Tile();
    // The stream reads the tile's bytes in place without copying them, so tile must live until the
    // image is loaded. The 1 passed to IMG_Load_RW makes that call close the stream.
    SDL_RWops* stream = SDL_RWFromConstMem(tile->EncodedBytes().data(), static_cast<int>(tile->EncodedBytes().size()));
    SDL_Surface* surface = IMG_Load_RW(stream, 1);
    SDL_Texture* texture = renderer && surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    // The texture holds its own copy of the pixels, so the surface can go whether or not the
    // texture was made.
    if (surface) SDL_FreeSurface(surface);
    if (!texture) {
        state.SkipWithError(SDL_GetError());
    } else {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        for (auto _ : state) {
            SDL_SetRenderDrawColor(renderer, 49, 77, 121, 255);
            SDL_RenderClear(renderer);
            for (int i = 0; i < kSprites; ++i) {
                const engine::Vector2 at = Spot(i);
                // SDL counts y downwards from the top and wants the top edge, while Spot counts
                // upwards. Sprite 1 with y 53 gets 720 - 53 - 32 = 635.
                const SDL_FRect dest{at.x, static_cast<float>(kHeight) - at.y - 32, 32, 32};
                SDL_RenderCopyF(renderer, texture, nullptr, &dest);
            }
            SDL_RenderPresent(renderer);
        }
        state.SetItemsProcessed(state.iterations() * kSprites);
        SDL_DestroyTexture(texture);
    }
    // Reached after success and failure alike. The order is texture, renderer, window, as each
    // belongs to the next.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(BM_Bare5000QuadsSdlSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
