/*
 * Works out the names of the bundles that must be downloaded before a scene can open. Names are
 * gathered into one set from the scenes' own bundles, from the bundles sharing their tags, from
 * the embedded list and from three processors with special cases. What the loader already has is
 * then taken out, so an empty result means there is nothing to download.
 */
#include "content/loading/LoadingBundlesComposer.h"

#include "content/controller/SceneController.h"
#include "content/utils/ContentNames.h"

namespace Dozered::Utils {

using Core::Common::SceneName;
using Core::Common::SceneType;

namespace {

// An empty name stands for "no bundle" in the answers used here, so it is dropped in this one
// place instead of at the callers.
void AddName(std::set<std::string>& bundles, const std::string& name) {
    if (!name.empty()) bundles.insert(name);
}

}  // namespace

namespace Loading {

void TutorialsLoadingBundleProcessor::TryAddBundlesToDownloadQueue(const Manager::LoadingRequestInfo& info,
                                                                   std::set<std::string>& bundles) {
    if (info.TargetSceneToLoad.Type == SceneType::Kitchen) AddName(bundles, "tutorials");
}

void UpgradesLoadingBundleProcessor::TryAddBundlesToDownloadQueue(const Manager::LoadingRequestInfo& info,
                                                                  std::set<std::string>& bundles) {
    const SceneType type = info.TargetSceneToLoad.Type;
    if (type != SceneType::Kitchen && type != SceneType::Start) return;
    // With all episodes done neither the current nor a next meta bundle is added.
    if (_game.IsAllEpisodesCompleted()) return;
    // Going to the start scene needs the current episode's meta bundle; going into a kitchen looks
    // one episode ahead.
    if (type == SceneType::Start) AddName(bundles, LoadingBundlesComposer::MetaBundleName(_game.CurrentEpisode()));
    else TryPreloadNextRestaurantBundle(bundles);
}

void UpgradesLoadingBundleProcessor::TryPreloadNextRestaurantBundle(std::set<std::string>& bundles) {
    if (!_game.IsOnLastLevelOfEpisode()) return;
    const auto next = _game.GetNextEpisodeName(_game.CurrentEpisode());
    // No value means there is no following episode, and nothing is added.
    if (next) AddName(bundles, LoadingBundlesComposer::MetaBundleName(*next));
}

void PrestigeLoadingBundleProcessor::TryAddBundlesToDownloadQueue(const Manager::LoadingRequestInfo& info,
                                                                  std::set<std::string>& bundles) {
    if (info.TargetSceneToLoad.Type == SceneType::Start && info.IsPrestigeRequested)
        AddName(bundles, _game.PrestigeWindowsBundle());
}

}  // namespace Loading

LoadingBundlesComposer::LoadingBundlesComposer(SceneName target, SceneName loading, bool isPrestigeRequested,
                                               std::shared_ptr<QF::Bundles::IBundlesLoader> loader,
                                               const Core::Controller::SceneController& scenes,
                                               Manager::ILoadingCollaborators& game)
    : _target(std::move(target)),
      _loading(std::move(loading)),
      _isPrestigeRequested(isPrestigeRequested),
      _loader(std::move(loader)),
      _scenes(scenes),
      _game(game) {
    // The processors share one set, so their order does not change the result.
    _processors.push_back(std::make_unique<Loading::TutorialsLoadingBundleProcessor>());
    _processors.push_back(std::make_unique<Loading::UpgradesLoadingBundleProcessor>(game));
    _processors.push_back(std::make_unique<Loading::PrestigeLoadingBundleProcessor>(game));
}

// For the episode "Paris" the result is "meta_paris"; prefix and name are lower-cased together.
std::string LoadingBundlesComposer::MetaBundleName(const std::string& episode) {
    // Restaurant names are ASCII; the lower-casing never depends on the C++ locale.
    return Dozered::Bundles::ContentNames::ToLowerInvariant("meta_" + episode);
}

void LoadingBundlesComposer::AddSceneBundles(const SceneName& scene, std::set<std::string>& bundles) const {
    if (!scene.IsValid()) return;
    const std::string bundle = _scenes.GetBundleForScene(scene);
    AddName(bundles, bundle);
    // Without a bundle there is no tag to ask for, so a scene that needs no bundle adds nothing.
    if (bundle.empty()) return;
    const std::string tag = _game.GetTagForBundle(bundle);
    if (tag.empty()) return;
    // The tag's list may name the scene's own bundle again; the set keeps it once.
    for (const auto& name : _game.GetBundlesForTag(tag)) AddName(bundles, name);
}

std::set<std::string> LoadingBundlesComposer::ComposeRequiredBundles() const {
    std::set<std::string> bundles;
    // An invalid loading or common scene is skipped inside AddSceneBundles.
    for (const auto& scene : {_target, _loading, _scenes.GetCommon(_target)}) AddSceneBundles(scene, bundles);
    for (const auto& name : _game.GetEmbeddedBundles()) AddName(bundles, name);
    const Manager::LoadingRequestInfo info{_target, _isPrestigeRequested};
    for (const auto& processor : _processors) processor->TryAddBundlesToDownloadQueue(info, bundles);
    // Filtering comes last so that it covers names from all sources. Without a loader nothing
    // counts as downloaded and the full set is returned.
    std::erase_if(bundles, [this](const std::string& name) { return _loader && _loader->IsBundleDownloaded(name); });
    return bundles;
}

std::string LoadingBundlesComposer::ShowBundles(const std::set<std::string>& bundles) const {
    std::string text = "Required bundles to load " + _target.ToString() + ":";
    // Without a loader the sizes are shown as 0.
    for (const auto& name : bundles)
        text += "\n" + name + " " + std::to_string(_loader ? _loader->GetBundleSize(name, false) : 0);
    return text;
}

}  // namespace Dozered::Utils
