/*
 * Keeps handles to HUD elements in lists by exact class and hands out those still alive. A lookup
 * fires a request first, and elements not yet registered answer it through TryAddUi, so the lists
 * are brought up to date before they are read. The handles do not own the elements, and DeInit
 * drops both caches.
 */
#include "ui/hud/UiManager.h"

#include <algorithm>

#include "ui/windows/WindowEvents.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Common::UI {

UiManager::UiManager() {
    SetScope(Core::Manager::ManagerScope::Scene);
    SetName("UiManager");
    _uiCache.reserve(32);
    _baseUiCache.reserve(32);
    AddUiElementsRequest();
}

void UiManager::AddUiElementsRequest() { QF::Events::EventManager::Fire(Events::UiManagerAddUiElementRequest{}); }

// The pointer leads into the cache's vector and holds only until the next emplace_back there.
std::vector<engine::Handle<BaseUI>>* UiManager::Find(Cache& cache, std::type_index type) {
    for (auto& [key, list] : cache)
        if (key == type) return &list;
    return nullptr;
}

void UiManager::TryAddUi(BaseUI* ui) {
    if (!ui || ui->IsDestroyRequested()) return;
    auto* list = Find(_uiCache, typeid(*ui));
    if (!list) {
        _uiCache.emplace_back(std::type_index(typeid(*ui)), std::vector<engine::Handle<BaseUI>>{});
        list = &_uiCache.back().second;
    }
    for (const auto& handle : *list)
        if (handle.Get() == ui) return;
    list->push_back(ui->HandleAs<BaseUI>());
}

void UiManager::TryRemoveUi(BaseUI* ui) {
    if (!ui) return;
    auto* list = Find(_uiCache, typeid(*ui));
    if (!list) return;
    // Destroyed elements read as empty handles: they go too.
    std::erase_if(*list, [ui](const engine::Handle<BaseUI>& handle) {
        const auto locked = handle.Weak().lock();
        return !locked || locked.get() == ui;
    });
}

// Results come grouped by class, in the order the classes first registered. They are plain
// pointers and do not keep the elements alive.
std::vector<BaseUI*> UiManager::GetAllUi(const Predicate& match) {
    AddUiElementsRequest();
    std::vector<BaseUI*> result;
    for (const auto& [type, list] : _uiCache)
        for (const auto& handle : list)
            if (BaseUI* ui = handle.Get(); ui && (!match || match(ui))) result.push_back(ui);
    return result;
}

void UiManager::DeInit() {
    BaseManager::DeInit();
    _uiCache.clear();
    _baseUiCache.clear();
}

}  // namespace Dozered::Common::UI
