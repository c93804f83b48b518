#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/text/Font.h"
#include "bench/SoftwareWindow.h"

// The first kitchen's frame as a player sees it mid-level, drawn from the
// pictures the build draws for the built-in bundles, beside the same frame of
// labelled stand-ins: the art may cost at most a fifth more than the stand-ins.
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280, kHeight = 720;

// What the kitchen draws, by picture name: where (world units, the kitchen
// 18 × 10 around the origin), how large, its sorting order and its stand-in's label.
struct Piece {
    const char* picture;
    float x, y, width, height;
    int order;
};

const std::vector<Piece>& KitchenPieces() {
    static const std::vector<Piece> pieces = [] {
        std::vector<Piece> made{
            {"Kitchen_Back", 0, 0, 18, 10, -10},
            {"Kitchen_Counter", 0, -2.3f, 18, 3.2f, -9},
            {"Trash", -6.5f, -3, 0.9f, 1.0f, 0},
            {"Machine_BurgerCutletsMachine_cooking", -2, -2.05f, 2.4f, 0.5f, -1},
            {"Machine_FryerMachine_idle", 3.5f, -2.05f, 1.8f, 0.5f, -1},
            {"Machine_SodaMachine_ready", 5.5f, -2.05f, 1.6f, 0.5f, -1},
        };
        const char* sources[] = {"FoodSource_Bun", "FoodSource_Cheese", "FoodSource_BurgerCutletsRaw", "FoodSource_FriesRaw",
                                 "FoodSource_SodaRaw"};
        const float sourceX[] = {-5, -3.5f, -2, 3.5f, 5};
        for (int i = 0; i < 5; ++i) made.push_back({sources[i], sourceX[i], -3.2f, 1.3f, 1.1f, 0});
        for (int i = 0; i < 3; ++i) {
            made.push_back({"Place_BurgerCutletsMachine", -2.8f + 0.8f * i, -1.5f, 0.62f, 0.45f, 0});
            made.push_back({"Plate", -5.8f + 0.9f * i, -1.5f, 0.75f, 0.45f, 0});
            made.push_back({"Bun", -5.8f + 0.9f * i, -1.4f, 0.7f, 0.35f, 1});
            made.push_back({"Seat", -4.5f + 4.5f * i, 1.2f, 1.6f, 0.25f, 0});
            made.push_back({"Heart", -4.9f + 4.5f * i, 3.6f, 0.3f, 0.3f, 3});
            made.push_back({"Heart", -4.5f + 4.5f * i, 3.6f, 0.3f, 0.3f, 3});
            made.push_back({"Heart", -4.1f + 4.5f * i, 3.6f, 0.3f, 0.3f, 3});
        }
        made.push_back({"BurgerCutletsReady", -2.8f, -1.4f, 0.6f, 0.3f, 1});
        made.push_back({"Place_FryerMachine", 3.2f, -1.5f, 0.62f, 0.45f, 0});
        made.push_back({"FriesRaw", 3.2f, -1.4f, 0.5f, 0.4f, 1});
        made.push_back({"Place_SodaMachine", 5.5f, -1.5f, 0.62f, 0.45f, 0});
        made.push_back({"SodaReady", 5.5f, -1.3f, 0.4f, 0.6f, 1});
        made.push_back({"Visitor_Student_wait", -4.5f, 2.2f, 1.4f, 2.0f, 2});
        made.push_back({"Visitor_Grandpa_idle", 0, 2.2f, 1.4f, 2.0f, 2});
        made.push_back({"Visitor_Tourist_happy", 4.5f, 2.2f, 1.4f, 2.0f, 2});
        for (float x : {-4.5f, 0.0f, 4.5f}) made.push_back({"BurgerCutletsReady", x + 0.9f, 4.3f, 0.6f, 0.3f, 4});
        made.push_back({"Coin", -8.4f, 4.5f, 0.4f, 0.4f, 5});
        made.push_back({"Hud_Clock", 8.4f, 4.5f, 0.4f, 0.4f, 5});
        return made;
    }();
    return pieces;
}

// The build's pictures of the kitchen's two bundles, by name; empty when the build drew none.
std::vector<std::shared_ptr<const engine::Sprite>> BuiltInArt() {
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    for (const char* bundle : {"kitchens_burgerpicnicparty_prefabs", "kitchens_common", "common_windows"}) {
        std::error_code error;
        for (const auto& file : fs::directory_iterator(fs::path(HM_BUILTIN_ART_DIR) / bundle, error)) {
            std::ifstream in(file.path(), std::ios::binary);
            std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            sprites.push_back(std::make_shared<engine::Sprite>(file.path().stem().string(), "png", std::move(bytes)));
        }
    }
    return sprites;
}

std::shared_ptr<const engine::Sprite> Named(const std::vector<std::shared_ptr<const engine::Sprite>>& sprites, const std::string& name) {
    for (const auto& sprite : sprites)
        if (sprite->Name() == name) return sprite;
    return nullptr;
}

// The kitchen's pieces under a camera 10 units high; with art, each its picture, else its labelled stand-in.
bool FillKitchen(engine::Engine& engine, bool withArt) {
    auto& camera = engine.GetWorld().CreateObject("camera").AddComponent<engine::Camera>();
    camera.SetOrthographicSize(5);
    const auto art = withArt ? BuiltInArt() : std::vector<std::shared_ptr<const engine::Sprite>>{};
    for (const Piece& piece : KitchenPieces()) {
        auto& sprite = engine.GetWorld().CreateObject(piece.picture).AddComponent<engine::render::SpriteRenderer>();
        sprite.SetSize({piece.width, piece.height});
        sprite.SetSortingOrder(piece.order);
        sprite.SetStandInLabel(piece.picture);
        if (withArt) {
            auto picture = Named(art, piece.picture);
            if (!picture) return false;
            sprite.SetSprite(std::move(picture));
        }
        sprite.GetTransform().SetPosition({piece.x, piece.y, 0});
    }
    return true;
}

// Frames of the kitchen drawn by the SDL2 backend's software renderer, as under Xvfb (no frame cap).
void KitchenFrame(benchmark::State& state, bool withArt) {
    auto settings = bench::SoftwareWindowSettings(state, kWidth, kHeight);
    if (!settings) return;
    {
        engine::Engine engine(*settings);
        engine::render::RenderSystem::Current();
        if (!FillKitchen(engine, withArt)) {
            state.SkipWithError("the build drew no kitchen pictures into " HM_BUILTIN_ART_DIR);
        } else {
            engine.Step();  // the pictures' textures are made on the first frame
            auto& mover = engine.GetWorld().FindObjectOfType<engine::render::SpriteRenderer>()->GetTransform();
            for (auto _ : state) bench::StepMoving(engine, mover);
            state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(KitchenPieces().size()));
        }
    }
    engine::text::Fonts::SetDefault(nullptr);
}

void BM_KitchenFrameStandIns(benchmark::State& state) { KitchenFrame(state, false); }
BENCHMARK(BM_KitchenFrameStandIns)->Unit(benchmark::kMillisecond);

void BM_KitchenFrameArt(benchmark::State& state) { KitchenFrame(state, true); }
BENCHMARK(BM_KitchenFrameArt)->Unit(benchmark::kMillisecond);

}  // namespace
