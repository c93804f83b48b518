/*
 * Builds the kitchen's pools of food objects, timer views and flying order items from template
 * objects, and hands items out under a receiver object. The holders must be filled by
 * InitByObjects before they can give anything; each keeps a map from food name or timer type to
 * its pool. Food requests of every form are reduced to the food's name, and FoodPoolGetterBase
 * forwards to the pool it took from the starter. A missing pool yields null, so callers have to
 * check what they get.
 */
#include "kitchen/play/pool/FoodPools.h"

#include "values/DarividIvuDov.h"
#include "config/model/KitchenConfig.h"
#include "engine/anim/ParticleSystem.h"
#include "core/state/GameState.h"
#include "economy/manager/BoosterManager.h"
#include "foundation/logging/Log.h"
#include "kitchen/play/place/FlyingToOrderPlace.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/tween/Tweens.h"

namespace Dozered::Kitchen::Pools {

using QF::Utils::Logger::Log;

// The query is stored here and attached to each food when it is handed out, not to the templates.
void FoodPoolsHolder::InitByObjects(const std::vector<FoodController*>& foodControllers, UpgradeLevelQuery getUpgradeLevel) {
    _getUpgradeLevel = std::move(getUpgradeLevel);
    for (FoodController* food : foodControllers) {
        if (!food) continue;
        const std::string objectName = food->Object() ? food->Object()->Name() : std::string();
        if (food->Food.IsEmpty()) {
            Log::TraceError(DarividIvuDov::Foods, Object(), objectName + " have no foodModel");
            continue;
        }
        const std::string name = food->Food.ToString();
        // A second template of one food would replace the first one's pool
        // while its objects are out: the first stays.
        if (_internalDict.contains(name)) {
            Log::TraceError(DarividIvuDov::Foods, Object(), "FoodPool_" + name + " already exists; " + objectName + " is skipped");
            continue;
        }
        // Both maps are written together under the same key, so a name with a pool also has a
        // model.
        _internalDict[name] = CreatePool(food, "FoodPool_" + name, food->Food.PreheatPoolCount());
        _nameToModel[name] = food->Food;
    }
}

PoolFoodController* FoodPoolsHolder::PoolOf(const std::string& foodName) const {
    const auto found = _internalDict.find(foodName);
    return found == _internalDict.end() ? nullptr : found->second;
}

FoodController* FoodPoolsHolder::GetFood(const std::string& foodName, engine::GameObject* receiverTransform) {
    auto* pool = PoolOf(foodName);
    if (!pool) {
        Log::TraceError(DarividIvuDov::Foods, Object(), "FoodPool_" + foodName + " does not exist");
        return nullptr;
    }
    FoodController* food = pool->GetItem(receiverTransform, false);
    // Set on every withdrawal, so the object carries this holder's query whatever it held before.
    if (food) food->GetUpgradeLevel = _getUpgradeLevel;
    return food;
}

FoodController* FoodPoolsHolder::GetFood(const FoodModel& food, engine::GameObject* receiverTransform) {
    return GetFood(food.ToString(), receiverTransform);
}
FoodController* FoodPoolsHolder::GetFood(const FoodController& food, engine::GameObject* receiverTransform) {
    return GetFood(food.Food, receiverTransform);
}

namespace {
// Keeps one result per request, in the same order, with nullptr where no food could be taken.
// Three names of which the second has no pool give food, nullptr, food, so callers can match
// results to requests by index.
template <typename List, typename Get>
std::vector<FoodController*> TakeEach(const List& foods, Get get) {
    std::vector<FoodController*> taken;
    taken.reserve(foods.size());
    for (const auto& food : foods) taken.push_back(get(food));
    return taken;
}
}  // namespace

// The given controllers serve only as a description: each non-null one yields an object from the
// pool of the same food, and a null entry stays null.
std::vector<FoodController*> FoodPoolsHolder::GetFoods(const std::vector<FoodController*>& foods, engine::GameObject* receiverTransform) {
    return TakeEach(foods, [&](FoodController* food) { return food ? GetFood(*food, receiverTransform) : nullptr; });
}
std::vector<FoodController*> FoodPoolsHolder::GetFoods(const std::vector<FoodModel>& foods, engine::GameObject* receiverTransform) {
    return TakeEach(foods, [&](const FoodModel& food) { return GetFood(food, receiverTransform); });
}
std::vector<FoodController*> FoodPoolsHolder::GetFoods(const std::vector<std::string>& foods, engine::GameObject* receiverTransform) {
    return TakeEach(foods, [&](const std::string& food) { return GetFood(food, receiverTransform); });
}

// Logs nothing for an unknown name; callers recognise it by IsEmpty on the returned model.
FoodModel FoodPoolsHolder::GetFoodModel(const std::string& name) const {
    const auto found = _nameToModel.find(name);
    return found == _nameToModel.end() ? FoodModel() : found->second;
}

std::vector<FoodModel> FoodPoolsHolder::FoodModels(const std::vector<Core::Config::AliasFoodIngredient>& foods) const {
    std::vector<FoodModel> models;
    models.reserve(foods.size());
    for (const auto& ingredient : foods) {
        FoodModel model = GetFoodModel(ingredient.Name);
        if (model.IsEmpty()) Log::TraceError(DarividIvuDov::Foods, Object(), ingredient.Name + " have no foodModel");
        // An unknown ingredient is logged but its empty model is still added, so the result lines
        // up with the ingredient list.
        models.push_back(std::move(model));
    }
    return models;
}

std::vector<FoodModel> FoodPoolsHolder::FoodModels(const Core::Config::AliasInfo* alias) const {
    // A null alias and one without foods are treated alike: both are logged and give an empty
    // list.
    if (!alias || alias->Foods.empty()) {
        Log::TraceError(DarividIvuDov::Visitor, "Alias is: " + (alias ? alias->Name : std::string()));
        return {};
    }
    return FoodModels(alias->Foods);
}

void TimerPoolsHolder::InitByObjects(const std::map<Models::TimerType, int>& timerCounts, const std::vector<DozeredTimerView*>& list) {
    // Created on every call, even when the list has no views, and placed under this holder's
    // object.
    engine::GameObject& parent = engine::Engine::Current().GetWorld().CreateObject("InGameParentForControllers", Object() ? Object()->GetScene() : nullptr);
    parent.SetParent(Object());
    _parentForControllers = parent.GetHandle();
    for (DozeredTimerView* view : list) {
        if (!view) continue;
        if (_timersDict.contains(view->Type)) {
            Log::TraceError(DarividIvuDov::Pool, Object(),
                            "TimerPool_" + std::string(Models::ToString(view->Type)) + " already exists; " + view->ToString() + " is skipped");
            continue;
        }
        const auto count = timerCounts.find(view->Type);
        // A type counted 2 times gets 6 views ahead. A type that isn't counted still gets its
        // pool, with none ahead.
        const int preheat = count == timerCounts.end() ? 0 : 3 * count->second;
        _timersDict[view->Type] = CreatePool(view, "TimerPool_" + view->ToString(), preheat);
    }
}

PoolTimerView* TimerPoolsHolder::PoolOf(Models::TimerType type) const {
    const auto found = _timersDict.find(type);
    return found == _timersDict.end() ? nullptr : found->second;
}

// Finds the bar on first use and keeps it in ProgressBar, so later calls skip the search. The
// result is null only when no bar is set and the view has no object.
engine::ui::Image* DozeredTimerView::Bar() {
    if (!ProgressBar && Object()) {
        auto* image = Object()->GetComponentInChildren<engine::ui::Image>(true);
        if (!image) {
            // A template without art gets a plain radial bar: green while cooking, red while burning.
            image = &Object()->AddComponent<engine::ui::Image>();
            image->SetType(engine::ui::Image::Type::Filled);
            image->SetFillMethod(engine::ui::FillMethod::Radial360);
            image->SetColor(Type == Models::TimerType::Burning ? engine::Color{0.86f, 0.24f, 0.18f, 1} : engine::Color{0.3f, 0.75f, 0.3f, 1});
        }
        ProgressBar = image->HandleAs<engine::ui::Image>();
    }
    return ProgressBar.Get();
}

void DozeredTimerView::UpdateProgressBar(float progress) {
    if (auto* bar = Bar()) bar->SetFillAmount(progress);
}

// Reads the stored handle and doesn't go through Bar, which may add a component and so can't be
// const. Until a bar is set or UpdateProgressBar has found one, the answer is 0.
float DozeredTimerView::Progress() const {
    auto* bar = ProgressBar.Get();
    return bar ? bar->FillAmount() : 0.0f;
}

void DozeredTimerView::Awake() {
    // Kept in a member because OnDestroy needs the same action to unsubscribe; the lambda uses
    // this, so it must not stay subscribed after the view is gone.
    _onLevelFinished = QF::Events::Action<Events::LevelFinished>([this](const Events::LevelFinished&) {
        auto* group = Object() ? Object()->GetComponent<engine::ui::CanvasGroup>() : nullptr;
        if (!group) return;
        // The tween goes on after this handler returns, and the group may be destroyed meanwhile.
        // The lambdas therefore hold a handle and test it at each use, where a raw pointer could
        // dangle.
        engine::Handle<engine::ui::CanvasGroup> alive = group->HandleAs<engine::ui::CanvasGroup>();
        // The fade starts from the alpha the group has now and ends at 0. A view without a
        // CanvasGroup returned above and keeps its look.
        engine::tween::To([alive] { return alive ? alive->Alpha() : 0.0f; },
                          [alive](float a) {
                              if (alive) alive->SetAlpha(a);
                          },
                          0.0f, 0.65f);
    });
    QF::Events::EventManager::Subscribe<Events::LevelFinished>(this, _onLevelFinished);
}

void DozeredTimerView::OnDestroy() { QF::Events::EventManager::Unsubscribe<Events::LevelFinished>(_onLevelFinished); }

// Unlike the food lookup, a type without a pool gives nullptr with no log entry.
DozeredTimerView* TimerPoolsHolder::GetTimer(Models::TimerType type, engine::GameObject* withdrawPlace) {
    auto* pool = PoolOf(type);
    return pool ? pool->GetItem(withdrawPlace, false) : nullptr;
}

void FlyingOrdersPool::Init(KitchenStarterBase& starter) {
    // Must be set before Initialize, because InitPoolItem skips the place's Init while _ks is
    // null.
    _ks = &starter;
    FlyingPlacePoolItem* pattern = Object() ? Object()->GetComponentInChildren<FlyingPlacePoolItem>(true) : nullptr;
    Initialize(pattern, Object(), "FlyingPlace", 12);
}

Place::FlyingToOrderPlace* FlyingPlacePoolItem::FlyingPlace() const {
    return Object() ? Object()->GetComponentInChildren<Place::FlyingToOrderPlace>(true) : nullptr;
}

engine::anim::ParticleSystem* FlyingPlacePoolItem::Particles() const {
    return Object() ? Object()->GetComponentInChildren<engine::anim::ParticleSystem>(true) : nullptr;
}

void FlyingOrdersPool::InitPoolItem(FlyingPlacePoolItem& item) {
    if (auto* place = item.FlyingPlace()) {
        if (_ks) place->Init(*_ks);
        // The link back lets the place reach the pool item that carries it.
        place->PoolItem = &item;
    }
}

// This hides Pool::GetItem within the class, so callers of FlyingOrdersPool get the particle
// handling along with the item.
FlyingPlacePoolItem* FlyingOrdersPool::GetItem(engine::GameObject* parent) {
    FlyingPlacePoolItem* item = Pool::GetItem(parent, false);
    if (!item) return nullptr;
    if (auto* particles = item->Particles()) {
        // A reused item may still be playing from its last flight, so the particles are stopped
        // first and restarted only if the booster is active now. Without a booster manager they
        // stay stopped.
        particles->Stop();
        auto boosters = Core::State::GameState::TryGetManager<::Dozered::Manager::BoosterManager>(false);
        if (boosters && boosters->IsBoosterActive({Common::Enum::BoosterType::KingsFeast})) particles->Play();
    }
    return item;
}

// Until this has run, or if the starter has no food pool, GetFood returns nullptr.
void FoodPoolGetterBase::Init(KitchenStarterBase& starter) { _foodPool = starter.FoodPool(); }

FoodController* FoodPoolGetterBase::GetFood(const FoodModel& food, engine::GameObject* targetTransform) {
    return _foodPool ? _foodPool->GetFood(food, targetTransform) : nullptr;
}
std::vector<FoodController*> FoodPoolGetterBase::GetFoods(const std::vector<FoodModel>& foods, engine::GameObject* targetTransform) {
    // Without a pool the list is empty, not filled with nulls, so its size can differ from that of
    // the request; check it before matching by index.
    return _foodPool ? _foodPool->GetFoods(foods, targetTransform) : std::vector<FoodController*>{};
}
std::vector<FoodController*> FoodPoolGetterBase::GetFoods(const std::vector<std::string>& foods, engine::GameObject* targetTransform) {
    return _foodPool ? _foodPool->GetFoods(foods, targetTransform) : std::vector<FoodController*>{};
}
std::vector<FoodController*> FoodPoolGetterBase::GetFoods(const std::vector<FoodController*>& foods, engine::GameObject* targetTransform) {
    return _foodPool ? _foodPool->GetFoods(foods, targetTransform) : std::vector<FoodController*>{};
}

// Needs no pool, as each food returns itself. Null entries are skipped, so a list from GetFoods
// can be passed back with its gaps. The list itself is left unchanged and still points at the
// returned objects, so the caller should drop it.
void FoodPoolGetterBase::ReturnToPool(const std::vector<FoodController*>* foods) {
    if (!foods) return;
    for (auto* food : *foods)
        if (food) food->ReturnToPool();
}

}  // namespace Dozered::Kitchen::Pools
