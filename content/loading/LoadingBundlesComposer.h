/*
 * Declares the composer of a load's bundle list and the processors that add bundles depending on
 * the kind of scene being opened. The composer owns its processors and runs them over the same set
 * of names as its own scene lookups. It keeps references to the scene controller and the
 * collaborators, so both must outlive it.
 */
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/bundles/IBundlesLoader.h"
#include "content/loading/CustomLoadingData.h"
#include "content/loading/ILoadingCollaborators.h"
#include "core/common/SceneName.h"

namespace Dozered::Core::Controller {
// A forward declaration is enough, as the header only holds a reference.
class SceneController;
}

namespace Dozered::Utils::Loading {

// Adds the special bundles that a load needs beside those of its scenes.
class ILoadingBundleProcessor {
public:
    virtual ~ILoadingBundleProcessor() = default;
    // Implementations add names to the set and leave those already there; when the request does
    // not concern them they do nothing.
    virtual void TryAddBundlesToDownloadQueue(const Manager::LoadingRequestInfo& info,
                                              std::set<std::string>& bundles) = 0;
};

// Asks nothing of the game, hence no collaborators: the target's type alone decides.
class TutorialsLoadingBundleProcessor : public ILoadingBundleProcessor {
public:
    void TryAddBundlesToDownloadQueue(const Manager::LoadingRequestInfo& info, std::set<std::string>& bundles) override;
};

class UpgradesLoadingBundleProcessor : public ILoadingBundleProcessor {
public:
    explicit UpgradesLoadingBundleProcessor(Manager::ILoadingCollaborators& game) : _game(game) {}
    void TryAddBundlesToDownloadQueue(const Manager::LoadingRequestInfo& info, std::set<std::string>& bundles) override;

private:
    // The next restaurant's meta content, so the meta scene after the level needs no second download.
    void TryPreloadNextRestaurantBundle(std::set<std::string>& bundles);
    Manager::ILoadingCollaborators& _game;
};

// Needs both a start scene as the target and a prestige request; one of them alone adds nothing.
class PrestigeLoadingBundleProcessor : public ILoadingBundleProcessor {
public:
    explicit PrestigeLoadingBundleProcessor(Manager::ILoadingCollaborators& game) : _game(game) {}
    void TryAddBundlesToDownloadQueue(const Manager::LoadingRequestInfo& info, std::set<std::string>& bundles) override;

private:
    Manager::ILoadingCollaborators& _game;
};

}  // namespace Dozered::Utils::Loading

namespace Dozered::Utils {

// The bundles of the default track that a load needs and the device lacks.
class LoadingBundlesComposer {
public:
    LoadingBundlesComposer(Core::Common::SceneName target, Core::Common::SceneName loading, bool isPrestigeRequested,
                           std::shared_ptr<QF::Bundles::IBundlesLoader> loader,
                           const Core::Controller::SceneController& scenes, Manager::ILoadingCollaborators& game);

    // Asks the collaborators and the loader afresh at each call, so the answer can shrink once
    // bundles have arrived.
    std::set<std::string> ComposeRequiredBundles() const;
    std::string ShowBundles(const std::set<std::string>& bundles) const;

    static std::string MetaBundleName(const std::string& episode);

private:
    void AddSceneBundles(const Core::Common::SceneName& scene, std::set<std::string>& bundles) const;

    Core::Common::SceneName _target;
    Core::Common::SceneName _loading;
    bool _isPrestigeRequested;
    // May be null: then no bundle is filtered out and sizes read as 0.
    std::shared_ptr<QF::Bundles::IBundlesLoader> _loader;
    const Core::Controller::SceneController& _scenes;
    Manager::ILoadingCollaborators& _game;
    std::vector<std::unique_ptr<Loading::ILoadingBundleProcessor>> _processors;
};

}  // namespace Dozered::Utils
