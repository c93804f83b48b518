#pragma once

#include <functional>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/manager/BaseManager.h"
#include "engine/core/Handle.h"
#include "ui/hud/BaseUI.h"

namespace Dozered::Common::UI {

// The scene's registry of HUD elements. Elements register themselves when the
// manager asks (UiManagerAddUiElementRequest), so every lookup asks first.
class UiManager : public Core::Manager::BaseManager<UiManager> {
public:
    using Predicate = std::function<bool(BaseUI*)>;

    UiManager();

    void AddUiElementsRequest();
    // Under its exact type, once.
    void TryAddUi(BaseUI* ui);
    void TryRemoveUi(BaseUI* ui);
    // Every live element that passes the predicate (all without one).
    std::vector<BaseUI*> GetAllUi(const Predicate& match = {});
    // The elements of type T or of a type derived from it. A lookup by a base
    // type is kept from its first time on for the rest of the scene.
    template <typename T>
    std::vector<T*> GetUi(const std::function<bool(T*)>& match = {}) {
        AddUiElementsRequest();
        const std::vector<engine::Handle<BaseUI>>* source = Find(_uiCache, typeid(T));
        if (!source) source = Find(_baseUiCache, typeid(T));
        if (!source) {
            std::vector<engine::Handle<BaseUI>> found;
            for (BaseUI* ui : GetAllUi())
                if (dynamic_cast<T*>(ui)) found.push_back(ui->HandleAs<BaseUI>());
            if (found.empty()) return {};
            _baseUiCache.emplace_back(std::type_index(typeid(T)), std::move(found));
            source = &_baseUiCache.back().second;
        }
        std::vector<T*> result;
        for (const auto& handle : *source) {
            // A kept base-type list may hold an element destroyed since.
            T* ui = dynamic_cast<T*>(handle.Get());
            if (ui && (!match || match(ui))) result.push_back(ui);
        }
        return result;
    }

    // The reward targets (TTarget, the flying-reward target element) that would
    // take the reward, in lookup order. A template: the target type lives in a
    // layer above this one.
    template <typename TTarget, typename TRewardInfo>
    std::vector<TTarget*> GetUiForReward(const TRewardInfo& info) {
        return GetUi<TTarget>([&info](TTarget* target) { return target->IsSuitableTarget(info); });
    }

    void DeInit() override;

private:
    using Cache = std::vector<std::pair<std::type_index, std::vector<engine::Handle<BaseUI>>>>;
    static std::vector<engine::Handle<BaseUI>>* Find(Cache& cache, std::type_index type);

    Cache _uiCache;
    Cache _baseUiCache;
};

// One operation over every live element of a list.
class UiExtensions {
public:
    template <typename T>
    static void Hide(const std::vector<T*>& list, bool force) {
        for (T* ui : list) if (Live(ui)) ui->Hide(force);
    }
    template <typename T>
    static void Show(const std::vector<T*>& list, bool force) {
        for (T* ui : list) if (Live(ui)) ui->Show(force);
    }
    template <typename T>
    static void SetInteractable(const std::vector<T*>& list, bool enable) {
        for (T* ui : list) if (Live(ui)) ui->SetInteractable(enable);
    }
    template <typename T>
    static void OnWindowHidden(const std::vector<T*>& list) {
        for (T* ui : list) if (Live(ui)) ui->OnWindowHidden();
    }
    template <typename T>
    static bool Contains(const std::vector<T*>& list, const BaseUI* other) {
        for (T* ui : list) if (ui == other) return true;
        return false;
    }

private:
    static bool Live(const BaseUI* ui) { return ui && !ui->IsDestroyRequested(); }
};

}  // namespace Dozered::Common::UI
