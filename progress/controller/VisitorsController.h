#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/state/BaseStateController.h"

namespace engine {
class GameObject;
}

namespace Dozered::Core::Controller {

// Key "visitors". Supplies the visitor figure templates of a restaurant: one
// template per visitor kind of its kitchen configuration, each in a bundle of
// its own, loaded while a kitchen scene is prepared and kept by name.
class VisitorsController : public Core::State::BaseStateController<> {
public:
    static constexpr int MinimumLoadedVisitorsCount = 5;
    static constexpr const char* VisitorBundleNameFormat = "Visitor_{0}";
    static constexpr const char* NotEnoughVisitors = "VisitorController: Could not load enough visitors";

    // One template load: the object, or the error that stopped it.
    struct LoadResult {
        engine::GameObject* Object = nullptr;
        std::exception_ptr Error;
        // Keeps a template that no bundle holds on to alive while it is cached.
        std::shared_ptr<engine::GameObject> Owner;
        // The bundle could not be downloaded: Error fails the whole caching.
        bool DownloadFailed = false;
    };
    // Downloads the bundle (the name in lower case) and loads the asset (the name as written).
    using TemplateLoader = std::function<LoadResult(const std::string& bundle, const std::string& asset)>;
    using Downloader = std::function<void(const std::string& bundle)>;
    // Whether a loaded object is a visitor figure template.
    using TemplateCheck = std::function<bool(engine::GameObject*)>;

    explicit VisitorsController(Core::State::GameState& owner);

    std::vector<std::string> GetVisitorNames(const std::string& restaurant);
    // The restaurant's template names not cached yet, in configuration order.
    std::vector<std::string> GetUncachedVisitorNames(const std::string& restaurant);
    // Loads the restaurant's templates not cached yet (only downloads them with
    // downloadOnly); rethrows the first failed bundle download (each one is
    // logged) and then caches nothing; throws a LoadException when fewer than
    // five of them came back and some failed. A second loaded object of one
    // name is logged and skipped.
    void CacheVisitors(const std::string& restaurant, bool downloadOnly, const TemplateLoader& load,
                       const Downloader& download = {});
    // The cached templates of the restaurant's visitor kinds, in configuration order.
    std::vector<engine::GameObject*> GetVisitors(const std::string& restaurant);
    void ClearVisitorCache() {
        _visitorViews.clear();
        _owners.clear();
    }

    void SetTemplateCheck(TemplateCheck check) { _check = std::move(check); }
    static std::string ToLower(std::string text);

private:
    std::map<std::string, engine::GameObject*> _visitorViews;
    std::vector<std::shared_ptr<engine::GameObject>> _owners;
    TemplateCheck _check;
};

}  // namespace Dozered::Core::Controller
