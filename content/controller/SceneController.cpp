/*
 * Classifies scenes by their names and resolves names to scenes that the bundle configuration
 * lists. Most lookups build a name and pass it to GetScene, which gives a default SceneName when
 * no bundle holds it. The configuration comes from the facade on Init and on refresh, or from
 * SetConfig.
 */
#include "content/controller/SceneController.h"

#include <algorithm>
#include <stdexcept>

#include "config/access/VevovivOrididOdariv.h"
#include "engine/core/Engine.h"
#include "foundation/util/EnumDescription.h"

namespace Dozered::Core::Controller {

using Common::SceneName;
using Common::SceneType;

SceneController::SceneController(Core::State::GameState& owner) : BaseStateController(owner) {}

void SceneController::Init() {
    BaseStateController::Init();
    TryRefreshConfig();
}

void SceneController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    auto* configs = Core::Configs::VevovivOrididOdariv::Current();
    if (!configs) return;
    // Replaced only by a non-null result, so a failed fetch does not wipe a configuration that is
    // already in use.
    if (auto latest = configs->GetLatest<BundleConfig>()) _config = std::move(latest);
}

// The order of the tests decides names that fit several rules. The common suffix is tested before
// the prefixes, so a name with the start prefix and the common suffix is Common, not Start.
SceneType SceneController::GetSceneType(const std::string& name) {
    const std::string_view n = name;
    if (n == "EntryPoint" || n == "EmptyScene") return SceneType::EntryPoint;
    if (n == "Start") return SceneType::Start;
    if (n.starts_with("Loading")) return SceneType::Loading;
    if (n.ends_with(SceneName::CommonSceneSuffix)) return SceneType::Common;
    if (n.starts_with(SceneName::StartScenePrefix)) return SceneType::Start;
    if (n.starts_with(SceneName::KitchenScenePrefix)) return SceneType::Kitchen;
    if (n.starts_with(SceneName::EventScenePrefix)) return SceneType::ArcheologyEvent;
    throw std::logic_error("Unknown scene: '" + name + "'");
}

// "EntryPoint" is accepted without being in a bundle. For other names the bundle check comes
// first, so an unlisted name gives the default SceneName, and GetSceneType raises only for a
// listed name that no rule fits.
SceneName SceneController::GetScene(const std::string& name) const {
    if (name == "EntryPoint" || IsScenePresentInBundles(name)) return SceneName(GetSceneType(name), name);
    return SceneName();
}

// The target type only decides whether the request is allowed; the accepted types share the one
// "Loading" scene, which must itself be listed in a bundle.
SceneName SceneController::GetLoading(const SceneName& target) const {
    switch (target.Type) {
        case SceneType::Unknown:
        case SceneType::EntryPoint:
        case SceneType::Start:
        case SceneType::Kitchen:
        case SceneType::ArcheologyEvent: return GetScene("Loading");
        default: throw std::out_of_range("target scene type has no loading scene");
    }
}

// The type is worked out again from the name, not read from target.Type, so a name that no rule
// fits raises here. The type's member name plus the common suffix is then looked up like any other
// scene.
SceneName SceneController::GetCommon(const SceneName& target) const {
    if (!target.IsValid()) return SceneName();
    const auto typeName = QF::Utils::Enums::MemberName(GetSceneType(target.Value));
    return GetScene(std::string(typeName) + std::string(SceneName::CommonSceneSuffix));
}

SceneName SceneController::GetKitchenScene(const std::string& restaurant) const {
    return GetScene(std::string(SceneName::KitchenScenePrefix) + restaurant);
}

SceneName SceneController::GetCurrentScene() const {
    return GetScene(engine::Engine::Current().GetWorld().ActiveScene().Name());
}

// If several bundles list the scene, the first in the map's iteration order wins. The pointer
// stays usable only while this configuration is held.
const SceneController::BundleInfo* SceneController::GetBundleInfoForScene(const std::string& name) const {
    if (!_config) return nullptr;
    for (const auto& [bundleName, bundle] : _config->Bundles)
        if (std::ranges::find(bundle.Scenes, name) != bundle.Scenes.end()) return &bundle;
    return nullptr;
}

// Returns the bundle's own Name field, not the key it is stored under in the map.
std::string SceneController::GetBundleForScene(const SceneName& name) const {
    if (!name.IsValid()) return {};
    const BundleInfo* bundle = GetBundleInfoForScene(name.Value);
    return bundle ? bundle->Name : std::string();
}

}  // namespace Dozered::Core::Controller
