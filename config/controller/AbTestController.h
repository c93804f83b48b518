#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/abtests/AbTestConfig.h"
#include "config/abtests/AbTestUtils.h"
#include "config/abtests/ConfigPreprocessor.h"
#include "config/access/IConfigAlteration.h"
#include "config/controller/AbTestConfigSelectionController.h"
#include "core/state/BaseStateController.h"
#include "foundation/engine/IntervalAsyncUpdater.h"

namespace Dozered::Core::Controller::State {

class AbTestControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.AbTestControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    std::optional<std::string> AfCampaignTestConfigVariant;
    // Test name → group name, in the order the tests were joined.
    std::vector<std::pair<std::string, std::string>> ActiveTests;
    // The groups whose override bundles act, in the order of joining.
    std::vector<std::string> Groups;
};

void to_json(nlohmann::ordered_json& json, const AbTestControllerState& state);
void from_json(const nlohmann::ordered_json& json, AbTestControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

enum class AbTestRefreshTrigger : int32_t { ConfigUpdate = 0, NewEpisode = 1 };

// Key "abtest". Puts the player into A/B tests and lets the groups change the
// game: XPath rewrites of configuration documents, configuration variant
// swaps and translation id swaps. The configuration facade asks it for the
// swaps and evictions of the running game state.
class AbTestController : public Core::State::BaseStateController<Core::Controller::State::AbTestControllerState,
                                                                 Core::Controller::State::BaseState>,
                         public Configs::IConfigAlteration {
public:
    using ActiveTestList = std::vector<std::pair<std::string, std::string>>;
    using AbTestConfig = BrindlecourtConfigs::Config::Main::AbTestConfig;

    static constexpr float UpdateInterval = 10.0f;
    static constexpr std::string_view TestIdKey = "test_id";

    AbTestController(Core::State::GameState& owner,
                     ::Dozered::Core::Controller::AbTestAlteration::AbTestConfigSelectionController& afCampaign);
    ~AbTestController() override;

    void Init() override;
    void PostLoad() override;
    void TryRefreshConfig() override;
    void Reset() override;

    std::string Id() const;
    std::string TestId() const;
    const std::optional<std::string>& AfCampaignTestConfigVariant() const { return _state->AfCampaignTestConfigVariant; }
    void SetAfCampaignTestConfigVariant(const std::optional<std::string>& variant);
    bool IsTestingEnabled() const;
    bool HasActiveTest() const;
    bool IsTestingEnabledAndSet() const { return IsTestingEnabled() && HasActiveTest(); }
    const ActiveTestList& ActiveTests() const { return _state->ActiveTests; }
    const std::vector<std::string>& Groups() const { return _state->Groups; }
    std::optional<std::vector<std::string>> ActiveTestNames() const;
    const QF::AbTests::AbTestOverrideGroupInfo* GetOverrideGroupInfo(const std::string& group) const;
    const std::vector<QF::AbTests::AbTestOverrideGroupOverrideInfo>* GetOverrideGroupOverrides(
        const std::string& group) const;
    bool IsGroupActive(const std::string& group) const;
    bool IsGroupPersist(const std::string& group) const;
    bool HasTest(const std::string& test) const;
    std::vector<std::string> GetTestGroups(const std::string& test) const;
    const std::shared_ptr<AbTestConfig>& Config() const { return _config; }
    const ConfigPreprocessor& Preprocessor() const { return *_preprocessor; }

    // Rewrites the document. An override that cannot be applied (no selector,
    // a malformed one, a selected element) is logged and skipped; the others
    // still apply, and the file stays readable.
    void TryOverrideConfig(const QF::Xml::XmlNode& root, const std::string& configName,
                           const std::optional<std::string>& variant) const;
    std::optional<std::string> TryReplaceConfigVariant(const std::string& configName,
                                                       const std::optional<std::string>& variant) const override;
    bool CheckNeedUnload(const std::string& configName, const std::optional<std::string>& variant) const override;
    std::string TryOverrideLocaleId(const std::string& id) const;
    void StartNewEpisodeTests();
    std::string ConfigVariants() const;
    bool Cheat_TryChangeActiveTestGroup(const std::string& test, const std::string& group);

    void CheckCurrentActiveTests(AbTestRefreshTrigger trigger);

private:
    void OnAbConfigVariantChanged(const std::optional<std::string>& variant);
    bool TryMigrateFromGroupsWithoutInfo();
    const QF::AbTests::AbTestInfo* FindTest(const std::string& name) const;
    const std::string* FindActiveGroup(const std::string& test) const;
    const std::string* FirstTestOfGroup(const std::string& group) const;
    bool IsNewEpisodeGroup(const std::string& group) const;
    // The active groups, new-episode groups first or last, the order otherwise kept.
    std::vector<std::string> SortedGroups(bool newEpisodeFirst) const;
    bool IsInTimeWindow(const QF::AbTests::AbTestInfo& test) const;
    const QF::AbTests::AbTestGroupInfo* CalculateCurrentTestGroup(const QF::AbTests::AbTestInfo& test) const;
    void RemoveGroup(const std::string& group);
    void RemoveActiveTest(const std::string& test);
    void InstallHook();
    void RemoveHook();

    ::Dozered::Core::Controller::AbTestAlteration::AbTestConfigSelectionController* _afCampaign;
    std::shared_ptr<ConfigPreprocessor> _preprocessor;
    std::shared_ptr<AbTestConfig> _config;
    std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _updater;
    QF::AbTests::AbTestUtils _utils;
    QF::Events::Action<std::optional<std::string>> _variantHandler;
    bool _subscribed = false;
    // Expires with this controller, so the selection bus never calls a dead one.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Dozered::Core::Controller
