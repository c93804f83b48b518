#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "engine/bundles/Asset.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/common/KitchenPoolsHolder.h"
#include "kitchen/play/common/KitchenLayout.h"
#include "kitchen/play/data/KitchenPlayTypes.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/view/scene/KitchenSceneAssembler.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/text/Font.h"
#include "tests/kitchen/view/ViewsFixture.h"
#include "meta/scene/UpgradeSpritePresenter.h"

namespace viewstest {

#ifdef HM_BUILTIN_ART_DIR
// The pictures the build drew for the kitchen's built-in bundles (the burger
// kitchen's unless named), cached with
// the templates as the kitchen's bundles cache them; how many were found.
inline size_t CacheBuiltInKitchenArt(const std::vector<std::string>& bundles = {"kitchens_burgerpicnicparty_prefabs", "kitchens_common",
                                                                                  "common_windows"}) {
    namespace fs = std::filesystem;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const auto& bundle : bundles) {
        std::error_code error;
        for (const auto& file : fs::directory_iterator(fs::path(HM_BUILTIN_ART_DIR) / bundle, error)) {
            std::ifstream in(file.path(), std::ios::binary);
            std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            sprites.push_back(std::make_shared<engine::Sprite>(file.path().stem().string(), "png", std::move(bytes)));
        }
    }
    Dozered::Core::State::GameState::Instance()->Require<::Dozered::Core::Controller::TemplatesController>().AddAssetsToCache(sprites);
    return sprites.size();
}

// Only the burger kitchen's pictures of those names (its foods, say), the
// rest of the kitchen left to its stand-ins; how many were found.
inline size_t CacheBuiltInBurgerPictures(const std::vector<std::string>& names) {
    namespace fs = std::filesystem;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const auto& name : names) {
        std::ifstream in(fs::path(HM_BUILTIN_ART_DIR) / "kitchens_burgerpicnicparty_prefabs" / (name + ".png"), std::ios::binary);
        if (!in) continue;
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        sprites.push_back(std::make_shared<engine::Sprite>(name, "png", std::move(bytes)));
    }
    Dozered::Core::State::GameState::Instance()->Require<::Dozered::Core::Controller::TemplatesController>().AddAssetsToCache(sprites);
    return sprites.size();
}
#endif

// A kitchen fixture with the built-in restaurant's kitchen layout cached.
template <class Base>
class KitchenSceneOf : public Base {
protected:
    void SetUp() override {
        Dozered::Kitchen::KitchenPlayTypes::Register();
        // The layout's upgrade pictures.
        Dozered::Meta::Scene::UpgradeLevelSprites::RegisterTemplateTypes();
        Base::SetUp();
        std::vector<std::shared_ptr<Dozered::Kitchen::KitchenLayout>> layouts;
        for (const auto& asset : this->restaurant->LoadAllAssets())
            if (auto layout = asset.template As<Dozered::Kitchen::KitchenLayout>()) layouts.push_back(layout);
        Dozered::Core::State::GameState::Instance()
            ->Require<::Dozered::Core::Controller::TemplatesController>()
            .AddAssetsToCache(layouts);
    }
    // As the kitchen's starter does it: pictures, the layout, the pools, then
    // the components: the plates only, or every kitchen component in run order.
    Dozered::Kitchen::View::KitchenSceneAssembler::Result Assemble(bool startEveryComponent = false) {
        Dozered::Kitchen::View::KitchenSceneAssembler::DressFoodTemplates();
        auto& starter = this->starter;
        auto result = Dozered::Kitchen::View::KitchenSceneAssembler::Build(starter, &this->GetWorld().CreateObject("Kitchen"));
        Dozered::Kitchen::View::KitchenSceneAssembler::SetupProviders(result);
        if (result.layout) starter.SetPoolsHolder(result.layout->template GetComponentInChildren<Dozered::Kitchen::KitchenPoolsHolder>(true));
        starter.LoadKitchenPools([](const std::string&) { return 0; });
        if (startEveryComponent) {
            StartComponents();
            return result;
        }
        for (auto* plate : result.plates) {
            plate->Init(starter);
            plate->SetInitFinished(true);
        }
        return result;
    }
    void StartComponents() {
        auto components = Dozered::Kitchen::BaseKitchenComponent::Instances();
        std::stable_sort(components.begin(), components.end(), [](const auto* a, const auto* b) { return a->RunOrder() < b->RunOrder(); });
        for (auto* component : components) component->Init(this->starter);
        for (auto* component : components) component->PostInit(this->starter);
        for (auto* component : components) static_cast<Dozered::Kitchen::BaseKitchenComponent*>(component)->SetInitFinished(true);
    }
};

using KitchenSceneFixture = KitchenSceneOf<ViewsFixture>;

// The same in a real window, of 640 × 360 pixels unless a test says otherwise (the window tests run under xvfb-run).
template <class Base>
class KitchenWindowOf : public Base {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        std::string error;
        fonts = engine::sdl::OpenDejaVuSans(&error);
        ASSERT_TRUE(fonts) << error;
        engine::text::Fonts::SetDefault(fonts);
        Base::SetUp();
    }
    void TearDown() override {
        if (!fonts) return;
        Base::TearDown();
        engine::text::Fonts::SetDefault(nullptr);
    }
    void Configure(engine::EngineSettings& settings) const override {
        engine::sdl::WindowSettings window;
        window.width = windowWidth;
        window.height = windowHeight;
        window.frameRateCap = 0;
        window.keepLastFrame = true;
        std::string error;
        auto backends = engine::sdl::OpenWindow(window, &error);
        if (backends) settings.backends = std::move(*backends);
    }

    decltype(engine::sdl::OpenDejaVuSans(nullptr)) fonts;
    // A test of another window's size sets these in its constructor.
    int windowWidth = 640;
    int windowHeight = 360;
};

using KitchenWindowFixture = KitchenWindowOf<KitchenSceneFixture>;

}  // namespace viewstest
