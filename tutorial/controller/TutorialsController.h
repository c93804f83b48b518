#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <nlohmann/json_fwd.hpp>

#include "core/common/SceneName.h"
#include "core/controller/RestaurantDependentState.h"
#include "core/state/BaseStateController.h"
#include "engine/async/Task.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace QF::Utils::Serializers {
class JsonTextWriter;
}

namespace Dozered::Utils {
class BundleDownloadManager;
}

namespace Dozered::Core::Config {
class TutorialInfo;
class TutorialsConfig;
}  // namespace Dozered::Core::Config

namespace Dozered::Common::Enum {
enum class BoosterType : int32_t;
}

namespace Dozered::Tutorial {
class TutorialSettings;
namespace View {
class TutorialView;
}
}  // namespace Dozered::Tutorial

namespace Dozered::Core::Controller::State {

// The completed tutorials of one restaurant: names in completion order, and
// the finished-level count at each completion (a name is in both or neither).
class TutorialsRestaurantState {
public:
    std::vector<std::string> ShownTutorials;
    std::vector<std::pair<std::string, int32_t>> TutorialsShownLevel;
};

class TutorialsControllerState : public RestaurantDependentState<TutorialsRestaurantState> {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.TutorialsControllerState";
    std::string_view TypeFullName() const override { return FullName; }

    bool Enabled = true;
};

void to_json(nlohmann::ordered_json& json, const TutorialsControllerState& state);
// The record's text as its to_json tree gives it, written with no tree.
void WriteJsonText(QF::Utils::Serializers::JsonTextWriter& out, const TutorialsControllerState& state);
void from_json(const nlohmann::ordered_json& json, TutorialsControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// One completion record.
struct TutorialId {
    std::string Name;
    std::string Restaurant;
    friend bool operator==(const TutorialId&, const TutorialId&) = default;
};

// Where the step settings and the overlay's template come from (the bundle
// "tutorials"). Tests put a source of their own in its place.
class TutorialAssets {
public:
    virtual ~TutorialAssets() = default;
    // Whether the bundle configuration lists the tutorials bundle.
    virtual bool HasBundle() const = 0;
    // The settings asset of that name, or none.
    virtual engine::Task<std::shared_ptr<Tutorial::TutorialSettings>> LoadSettings(std::string name) = 0;
    // The overlay's template (an object carrying a TutorialView), or none.
    virtual engine::Task<std::shared_ptr<engine::GameObject>> LoadViewTemplate() = 0;
};

// The step settings from the bundle "tutorials" of the default track as it was
// delivered (each a JSON text asset named after its tutorial), downloaded once
// and kept; the overlay is drawn by the game itself.
class BundleTutorialAssets final : public TutorialAssets {
public:
    BundleTutorialAssets();
    ~BundleTutorialAssets() override;
    bool HasBundle() const override;
    engine::Task<std::shared_ptr<Tutorial::TutorialSettings>> LoadSettings(std::string name) override;
    engine::Task<std::shared_ptr<engine::GameObject>> LoadViewTemplate() override;

private:
    ::Dozered::Utils::BundleDownloadManager* Manager();
    std::unique_ptr<::Dozered::Utils::BundleDownloadManager> _manager;
};

// Key "tutorials". The tutorial definitions of the configuration, the
// completions per restaurant (saved), the step settings of the tutorials that
// fit the scene being loaded, and the one overlay kept across scenes.
class TutorialsController : public Core::State::BaseStateController<Core::Controller::State::TutorialsControllerState,
                                                                    Core::Controller::State::BaseState> {
public:
    static constexpr std::string_view CommonRestaurant = "Common";
    static constexpr std::string_view BundleName = "tutorials";
    static constexpr std::string_view ViewTemplateName = "TutorialView";

    explicit TutorialsController(Core::State::GameState& owner);
    ~TutorialsController() override;

    void Init() override;
    void TryRefreshConfig() override;
    void Reset() override;

    // The configuration's switch and the saved one.
    bool Enabled() const;
    void SetEnabled(bool enabled);

    // The restaurant's tutorials in file order, then the common ones.
    std::vector<Config::TutorialInfo> GetAllTutorials(const std::string& restaurantName) const;
    std::optional<Config::TutorialInfo> GetTutorialInfoByName(const std::string& tutorialName,
                                                              const std::string& restaurantName) const;
    int32_t GetBoostersToAddAfterTutorial(::Dozered::Common::Enum::BoosterType boosterType) const;
    std::shared_ptr<const Tutorial::TutorialSettings> GetTutorialSettings(const Config::TutorialInfo& tutorialInfo) const;
    bool IsRequiredLevelReached(const Config::TutorialInfo& tutorialInfo) const;

    bool IsShownTutorial(const std::string& tutorialName, const std::string& restaurantName);
    bool IsShownTutorial(const Config::TutorialInfo& tutorialInfo);
    void CompleteTutorial(const std::string& tutorialName, const std::string& restaurantName);
    // The common tutorial of that name (a booster type's; SweetDreams reads as
    // "PositiveFreeze") is completed or its last level is behind the player.
    bool IsCommonTutorialShownOrPassedByLevel(std::string_view tutorialName);
    std::vector<TutorialId> GetTutorialsShownOnCurrentLevel();
    // Asks for no save: the caller does.
    void RemoveTutorialsCompletion(const std::vector<TutorialId>& tutorialIds);

    // Prepares the step settings and the overlay for the scene about to show.
    engine::Task<> LoadTutorials(Core::Common::SceneName sceneName);
    static bool CanLoadTutorialSettings(const Core::Common::SceneName& sceneName);
    Tutorial::View::TutorialView* TutorialView() const;

    // The source of settings and template for every controller from now on.
    static void SetAssets(std::shared_ptr<TutorialAssets> assets);
    static std::shared_ptr<TutorialAssets> Assets();

    const State::TutorialsControllerState& StateRecord() const { return *_state; }

private:
    int32_t FinishedLevels() const;
    int32_t LevelCountFor(const std::string& restaurant) const;
    void RemoveSettings(const Config::TutorialInfo& tutorialInfo);
    bool HasSettings(const Config::TutorialInfo& tutorialInfo) const;
    engine::Task<> LoadSettings(Config::TutorialInfo tutorialInfo);
    engine::Task<> CreateView();
    void DestroyView();

    std::shared_ptr<const Config::TutorialsConfig> _config;
    std::map<std::string, std::vector<std::shared_ptr<const Tutorial::TutorialSettings>>> _settings;
    std::shared_ptr<TutorialAssets> _assets;
    engine::Handle<Tutorial::View::TutorialView> _view;
    // Outlives the controller for loads still running.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Dozered::Core::Controller
