#pragma once

// Promotion art for tests: every listed promo id has its asset at once, a
// "pending" id loads until told, and a "failing" id fails its load.
#include <memory>
#include <set>
#include <string>

#include "events/controller/CrossPromoController.h"
#include "events/crosspromo/CrossPromoSystem.h"

namespace crosspromotest {

class FakePromoArt final : public QF::CrossPromoSystem::ICrossPromoResources {
public:
    bool HasAsset(const std::string& id) override { return loaded.contains(id); }
    bool IsLoading(const std::string& id) override { return loading.contains(id); }
    bool HasFailed(const std::string& id) override { return failed.contains(id); }
    void StartLoad(const std::string& id) override {
        ++loadsStarted;
        if (failing.contains(id)) failed.insert(id);
        else if (available.contains(id)) loaded.insert(id);
        else loading.insert(id);
    }
    std::shared_ptr<engine::Component> GetAsset(const std::string& id) override {
        return HasAsset(id) ? std::make_shared<Dozered::Core::Controller::CrossPromoResourcesContainer>() : nullptr;
    }
    void Reset() override {
        loaded.clear();
        loading.clear();
        failed.clear();
    }
    // A load in flight ends.
    void Finish(const std::string& id, bool success) {
        loading.erase(id);
        (success ? loaded : failed).insert(id);
    }

    std::set<std::string> available;  // loads at once
    std::set<std::string> failing;    // fails its load
    std::set<std::string> loaded, loading, failed;
    int loadsStarted = 0;
};

}  // namespace crosspromotest
