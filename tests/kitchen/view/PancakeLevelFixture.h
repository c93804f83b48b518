#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/events/LevelEvents.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "foundation/events/EventManager.h"
#include "kitchen/play/place/FoodPlace.h"
#include "tests/kitchen/play/CookingFixture.h"
#include "tests/kitchen/view/KitchenSceneFixture.h"
#include "tests/support/PixelNear.h"

namespace viewstest {

using PancakeScene = KitchenSceneOf<kitchentest::CookingFixture>;

// The pancake house's kitchen as the program assembles it for one of its levels,
// clicked through the engine's input; every dish it serves is taken by the
// fixture's orders (no seats).
template <class Base>
class PancakeLevel : public Base {
protected:
    PancakeLevel() { this->restaurantName = "Pancakes"; }

    // The kitchen of the level (from 0), in a 1280 x 720 screen or the test's window.
    void StartLevel(int levelIndex, bool inWindow) {
#ifdef HM_BUILTIN_ART_DIR
        if (inWindow) {
            ASSERT_GT(CacheBuiltInKitchenArt({"kitchens_pancakes_prefabs", "kitchens_common"}), 0u) << "no pictures in " << HM_BUILTIN_ART_DIR;
        }
#endif
        resized = !inWindow;
        if (resized) engine::Screen::SetResolution(1280, 720);
        const Dozered::Common::LevelId level("Pancakes", levelIndex, Dozered::Common::LevelHandlerType::Normal);
        QF::Events::EventManager::Fire(Dozered::Events::UpdateProgress{level});
        if (auto& input = engine::input::InputSystem::Current(); !input.Headless()) input.SetBackend(nullptr);
        this->GetWorld().CreateObject("Main Camera").template AddComponent<engine::Camera>().SetOrthographicSize(5);
        auto& seat = Dozered::Kitchen::View::KitchenSceneAssembler::CurrentHooks().seat;
        const auto kept = std::exchange(seat, nullptr);
        result = this->Assemble(true);
        seat = kept;
        ASSERT_NE(result.layout, nullptr);
        this->Step();
    }
    void TearDown() override {
        if (resized) engine::Screen::SetResolution(1080, 1920);
        Base::TearDown();
    }
    // The world point on a screen ten units high, y down.
    static engine::Vector2 Pixel(engine::Vector3 world) {
        const float unit = engine::Screen::Height() / 10.0f;
        return {engine::Screen::Width() / 2.0f + world.x * unit, engine::Screen::Height() / 2.0f - world.y * unit};
    }
    void Click(const std::string& path) {
        const engine::Vector3 world = At(path);
        const float unit = engine::Screen::Height() / 10.0f;
        engine::input::InputSystem::Current().Headless()->Tap(
            {engine::Screen::Width() / 2.0f + world.x * unit, engine::Screen::Height() / 2.0f + world.y * unit});
        this->Step();
    }
    engine::GameObject* Find(const std::string& path) { return result.layout->FindChild(path); }
    engine::Vector3 At(const std::string& path) {
        engine::GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->GetTransform().Position() : engine::Vector3{};
    }
    // The foods on the place at the path, comma-separated; "?" for no place there.
    std::string Held(const std::string& path) {
        engine::GameObject* object = Find(path);
        const Dozered::Kitchen::FoodPlace* place = object ? object->GetComponent<Dozered::Kitchen::FoodPlace>() : nullptr;
        if (!place) return "?";
        std::string text;
        for (const auto& food : place->FoodModels()) text += (text.empty() ? "" : ",") + food.ToString();
        return text;
    }
    // The foods of the fixture's served dish i, comma-separated.
    std::string Served(std::size_t i) const {
        std::string text;
        for (const auto& food : this->orders.served.at(i)) text += (text.empty() ? "" : ",") + food.ToString();
        return text;
    }
#ifdef HM_BUILTIN_ART_DIR
    // Whether some pixel of the small box around the world point has the colour.
    static bool Drawn(const engine::sdl::Image& image, engine::Vector3 world, unsigned rgb, float half = 0.25f) {
        const engine::Color color{((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
        for (float dx = -half; dx <= half; dx += 0.02f)
            for (float dy = -half; dy <= half; dy += 0.02f) {
                const engine::Vector2 p = Pixel({world.x + dx, world.y + dy, 0});
                if (testkit::Near(image.At(static_cast<int>(p.x), static_cast<int>(p.y)), color)) return true;
            }
        return false;
    }
#endif

    Dozered::Kitchen::View::KitchenSceneAssembler::Result result;
    bool resized = false;
};

}  // namespace viewstest
