/*
 * Teaches the engine to build the kitchen's models and components from JSON bundle documents.
 * Register runs three steps: component names, readers that fill the fields, and the bundles whose
 * templates are to be cached. The readers share small helpers that treat a missing key as a
 * default and throw AssetReadError for a value of the wrong type, so a malformed document ends its
 * reading instead of giving a half-right model. Dish layers load one another recursively under a
 * depth limit.
 */
#include "kitchen/play/data/KitchenPlayTypes.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "content/controller/TemplatesController.h"
#include "engine/bundles/Asset.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/io/InputLimits.h"
#include "foundation/logging/Log.h"
#include "kitchen/play/common/KitchenLayout.h"
#include "kitchen/play/common/KitchenPoolsHolder.h"
#include "kitchen/play/models/StateModel.h"
#include "kitchen/play/place/FlyingToOrderPlace.h"
#include "kitchen/play/pool/FoodPools.h"
#include "kitchen/play/visitors/VisitorView.h"
#include "kitchen/view/dish/DishViews.h"
#include "kitchen/view/upgrade/UpgradeViews.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen {

namespace {

using engine::AssetReadError;
using nlohmann::json;

// An absent key gives the fallback, but a present key must hold a string: {"food": null} throws,
// and {"food": ""} returns the empty text rather than the fallback.
std::string Text(const json& fields, const char* key, const std::string& fallback = std::string()) {
    if (!fields.is_object() || !fields.contains(key)) return fallback;
    const json& value = fields.at(key);
    if (!value.is_string()) throw AssetReadError(std::string("\"") + key + "\" is not a text");
    return value.get<std::string>();
}

// The list under the key, bounded in entries; none when the key is absent.
const json* List(const json& fields, const char* key) {
    // The result points into fields, so it is valid only while that document lives. A present but
    // empty list gives a pointer to zero entries, not null.
    if (!fields.is_object() || !fields.contains(key)) return nullptr;
    const json& list = fields.at(key);
    if (!list.is_array()) throw AssetReadError(std::string("\"") + key + "\" is not a list");
    if (list.size() > static_cast<size_t>(engine::InputLimits::MaxKitchenListEntries))
        throw AssetReadError(std::string("\"") + key + "\" holds more than " +
                             std::to_string(engine::InputLimits::MaxKitchenListEntries) + " entries");
    return &list;
}

std::vector<std::string> Texts(const json& fields, const char* key) {
    std::vector<std::string> texts;
    const json* list = List(fields, key);
    if (!list) return texts;
    for (const json& entry : *list) {
        if (!entry.is_string()) throw AssetReadError(std::string("an entry of \"") + key + "\" is not a text");
        texts.push_back(entry.get<std::string>());
    }
    return texts;
}

std::vector<Models::FoodModel> Foods(const json& fields, const char* key) {
    std::vector<Models::FoodModel> foods;
    for (auto& name : Texts(fields, key)) foods.emplace_back(std::move(name));
    return foods;
}

// The default name goes through the same parser as a written one, so "Regular" must remain a name
// that ParseTimerType knows; otherwise a record without a timerType would fail to load.
Models::TimerType Timer(const json& fields) {
    const std::string name = Text(fields, "timerType", "Regular");
    const auto type = Models::ParseTimerType(name);
    if (!type) throw AssetReadError("unknown timer type \"" + name + "\"");
    return *type;
}

// The pictures a food's look by dish names, each a sprite of the same bundle. A picture
// the bundle lacks is left empty (the row then changes nothing on the screen) and named
// in the log, so that a bundle without its drawn pictures still plays.
std::vector<std::shared_ptr<const engine::Sprite>> Sprites(const json& fields, const char* key, engine::AssetReadContext& context) {
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    for (const auto& name : Texts(fields, key)) {
        auto sprite = context.Load<engine::Sprite>(name);
        if (!sprite)
            QF::Utils::Logger::Log::TraceWarning(DarividIvuDov::Foods, "No picture '" + name + "' in the bundle '" + context.BundleName() + "'");
        // A null is stored too, which keeps positions matched to the names: for a, b, c with b
        // lacking, the list is a, null, c.
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

int Whole(const json& fields, const char* key) {
    if (!fields.is_object() || !fields.contains(key)) return 0;
    const json& value = fields.at(key);
    // A number written as 3.0 is a floating-point value to the JSON library and is refused here,
    // as is the text "3".
    if (!value.is_number_integer()) throw AssetReadError(std::string("\"") + key + "\" is not a whole number");
    const auto whole = value.get<int64_t>();
    // Checked on the 64-bit value, before the cast to int could change it. Both bounds are
    // themselves allowed.
    if (whole < -engine::InputLimits::MaxKitchenSortingOrder || whole > engine::InputLimits::MaxKitchenSortingOrder)
        throw AssetReadError(std::string("\"") + key + "\" lies beyond " + std::to_string(engine::InputLimits::MaxKitchenSortingOrder));
    return static_cast<int>(whole);
}

// The rows of a food's dish-dependent picture: the first row whose foods all lie in the dish gives it.
std::vector<View::FoodDependedSpriteView> DependedSprites(const json& fields, engine::AssetReadContext& context) {
    std::vector<View::FoodDependedSpriteView> rows;
    const json* list = List(fields, "dependedSpriteViews");
    if (!list) return rows;
    for (const json& entry : *list) {
        if (!entry.is_object()) throw AssetReadError("an entry of \"dependedSpriteViews\" is not a record");
        // Rows keep the document's order, which decides between two rows that both match. A row
        // may lack either key and then gets an empty list for it.
        rows.push_back({Foods(entry, "foods"), Sprites(entry, "levelSprites", context)});
    }
    return rows;
}

// Layers name the layers above them, so reading one reads all above it; the
// depth bound stops a loop of layers as well as an endless stack.
thread_local int g_layerDepth = 0;
struct LayerDepth {
    // Counts the layers being read on this thread. A constructor that throws gets no destructor
    // call, so the count is taken back by hand first; without that, a refusal would leave it one
    // too high for later reads. With a limit of 3, a third nested layer passes and a fourth
    // throws.
    LayerDepth() {
        if (++g_layerDepth > engine::InputLimits::MaxDishLayerDepth) {
            --g_layerDepth;
            throw AssetReadError("dish layers stack deeper than " + std::to_string(engine::InputLimits::MaxDishLayerDepth) +
                                 " or loop");
        }
    }
    ~LayerDepth() { --g_layerDepth; }
};

std::shared_ptr<Models::DishLayer> Layer(const std::string& name, engine::AssetReadContext& context) {
    // Held until Require returns, so it covers the reading of the layers above. Siblings do not
    // add up: if A names B and C, the depth goes 1, 2, 1, 2.
    LayerDepth depth;
    return context.Require<Models::DishLayer>(name);
}

void RegisterReaders() {
    auto& readers = engine::AssetReaders::Instance();
    readers.RegisterData<Models::StateModel>("StateModel", [](Models::StateModel& model, const json& f, engine::AssetReadContext&) {
        model.Before = Foods(f, "before");
        model.After = Foods(f, "after");
        model.TimerType = Timer(f);
    });
    readers.RegisterData<Models::DishLayer>("DishLayer", [](Models::DishLayer& layer, const json& f, engine::AssetReadContext& context) {
        layer.Food = Models::FoodModel(Text(f, "food", "None"));
        layer.IgnoredFoods = Foods(f, "ignoredFoods");
        for (const auto& name : Texts(f, "upperLayers")) layer.UpperLayers.push_back(Layer(name, context));
    });
    readers.RegisterData<Models::DishBuildingModel>(
        "DishBuildingModel", [](Models::DishBuildingModel& model, const json& f, engine::AssetReadContext& context) {
            const std::string first = Text(f, "firstDishLayer");
            // Text returns an empty name for an absent key, so a missing and an empty
            // "firstDishLayer" are both refused here.
            if (first.empty()) throw AssetReadError("a dish-building model has no \"firstDishLayer\"");
            model.FirstDishLayer = Layer(first, context);
        });
    readers.RegisterFields<Food::FoodController>("FoodController", [](Food::FoodController& food, const json& f, engine::AssetReadContext&) {
        food.Food = Models::FoodModel(Text(f, "food", "None"));
        food.Upgrade = Models::UpgradeModel(Text(f, "upgrade", "None"));
    });
    readers.RegisterFields<View::SpriteDishDependView>(
        "SpriteDishDependView", [](View::SpriteDishDependView& view, const json& f, engine::AssetReadContext& context) {
            view.DependedSpriteViews = DependedSprites(f, context);
            view.SortingOrder = Whole(f, "sortingOrder");
        });
    readers.RegisterFields<Pools::DozeredTimerView>("DozeredTimerView", [](Pools::DozeredTimerView& view, const json& f, engine::AssetReadContext&) {
        view.Type = Timer(f);
    });
}

// Each component is registered under its class name without the namespace. The names
// FoodController, DozeredTimerView and SpriteDishDependView appear again in RegisterReaders and
// have to stay the same in both places.
void RegisterComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<Food::FoodController>("FoodController");
    registry.Register<Pools::DozeredTimerView>("DozeredTimerView");
    registry.Register<View::SpriteDishDependView>("SpriteDishDependView");
    registry.Register<View::UpgradeEffectView>("UpgradeEffectView");
    registry.Register<Place::FlyingToOrderPlace>("FlyingToOrderPlace");
    registry.Register<Pools::FlyingPlacePoolItem>("FlyingPlacePoolItem");
    registry.Register<Visitor::VisitorView>("VisitorView");
    registry.Register<Visitor::VisitorViewPoolItem>("VisitorViewPoolItem");
    registry.Register<KitchenPoolsHolder>("KitchenPoolsHolder");
    registry.Register<KitchenLayout>("KitchenLayout");
    registry.Register<Pools::FoodPoolsHolder>("FoodPoolsHolder");
    registry.Register<Pools::TimerPoolsHolder>("TimerPoolsHolder");
    registry.Register<Pools::FlyingOrdersPool>("FlyingOrdersPool");
}

// Ties a type to the bundle its templates are taken from; Sprite is tied to three.
// LoadKitchenPools asks the cache for StateModel, DishBuildingModel, FoodController and
// DozeredTimerView, so dropping one of those would leave its book or pool without templates.
// DishLayer needs no entry, as layers are reached through the building model's FirstDishLayer.
void RegisterTemplateTypes() {
    using Core::Controller::TemplatesController;
    TemplatesController::RegisterKitchenTemplateType<Models::StateModel>(TemplatesController::TemplatesBundle::Restaurant);
    TemplatesController::RegisterKitchenTemplateType<Models::DishBuildingModel>(TemplatesController::TemplatesBundle::Restaurant);
    TemplatesController::RegisterKitchenTemplateType<Food::FoodController>(TemplatesController::TemplatesBundle::Restaurant);
    TemplatesController::RegisterKitchenTemplateType<Pools::DozeredTimerView>(TemplatesController::TemplatesBundle::Common);
    TemplatesController::RegisterKitchenTemplateType<View::UpgradeEffectView>(TemplatesController::TemplatesBundle::Common);
    TemplatesController::RegisterKitchenTemplateType<KitchenLayout>(TemplatesController::TemplatesBundle::Restaurant);
    // The pictures KitchenArt finds: the restaurant's own and the common ones (visitors, coins, hearts).
    TemplatesController::RegisterKitchenTemplateType<engine::Sprite>(TemplatesController::TemplatesBundle::Restaurant);
    TemplatesController::RegisterKitchenTemplateType<engine::Sprite>(TemplatesController::TemplatesBundle::Common);
    // The frames, buttons, coin and heart the kitchen's HUD and windows share with every scene.
    TemplatesController::RegisterKitchenTemplateType<engine::Sprite>(TemplatesController::TemplatesBundle::Windows);
}

}  // namespace

void KitchenPlayTypes::Register() {
    // A function-local static is initialised by the first call, while other threads calling at
    // that moment wait for it to finish. If a step throws, the static stays uninitialised and the
    // next call runs all three steps again.
    static const bool registered = [] {
        RegisterComponents();
        RegisterReaders();
        RegisterTemplateTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace Dozered::Kitchen
