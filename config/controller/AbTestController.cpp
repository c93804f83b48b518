/*
 * Puts the player into A/B test groups and lets those groups rewrite configurations.
 * CheckCurrentActiveTests does the bookkeeping: on a timer, a config refresh or a new episode it
 * migrates or drops groups, ends tests that no longer apply and starts new ones. The result lives
 * in two lists of the saved state, ActiveTests with pairs of test and group, and Groups with the
 * groups in force. The lookup methods read Groups to override values, variants and locale ids. The
 * A/B config itself is loaded in the variant chosen by the selection controller, so a new variant
 * leads to a refresh of all configs.
 */
#include "config/controller/AbTestController.h"

#include <algorithm>

#include "config/abtests/AbTestServices.h"
#include "core/controller/StateJson.h"
#include "config/access/VevovivOrididOdariv.h"
#include "core/context/Configs.h"
#include "core/events/AppEvents.h"
#include "values/DarividIvuDov.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"

namespace Dozered::Core::Controller {
namespace {

using QF::AbTests::AbTestGroupInfo;
using QF::AbTests::AbTestInfo;
using QF::AbTests::AbTestMigrationException;
using QF::AbTests::AbTestOverrideException;
using QF::AbTests::AbTestOverrideGroupInfo;
using QF::AbTests::AbTestOverrideGroupOverrideInfo;
using QF::AbTests::AbTestUtils;
using QF::Events::EventManager;
using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogType;

constexpr int AbTestTag = ::Dozered::DarividIvuDov::AbTest;

QF::Init::LogFormatCallback AbTestLog() {
    return [](LogType type, std::string_view format, const std::vector<QF::Utils::FormatArg>& args) {
        Log::TraceFormat(AbTestTag, type, format, args);
    };
}

// "Root/Items" passes and "root" does not, being shorter than the prefix. Only ASCII letters are
// folded.
bool StartsWithRootIgnoringCase(std::string_view selector) {
    static constexpr std::string_view Prefix = "root/";
    if (selector.size() < Prefix.size()) return false;
    for (size_t i = 0; i < Prefix.size(); ++i) {
        char c = selector[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != Prefix[i]) return false;
    }
    return true;
}

// Removes one entry at most: a duplicate further on stays, and an absent name changes nothing.
void EraseFirst(std::vector<std::string>& list, const std::string& name) {
    const auto it = std::find(list.begin(), list.end(), name);
    if (it != list.end()) list.erase(it);
}

// Sets a selected node's value; an element has none to set.
void OverrideNodeValue(QF::Xml::XmlNode& node, const std::string& selector, const std::string& value) {
    // An empty node is logged and passed over, while a node that refuses the value throws, which
    // TryOverrideConfig catches.
    if (!node) {
        Log::TraceException(AbTestOverrideException("OverrideNodeValue: can't find node: '" + selector + "'"));
        return;
    }
    if (!node.SetValue(value))
        throw std::invalid_argument("OverrideNodeValue: node '" + selector + "' has no value to set");
}

}  // namespace

namespace State {

void to_json(nlohmann::ordered_json& json, const AbTestControllerState& state) {
    // The cast selects the base overload, which writes the shared fields; without it the call
    // would recurse.
    to_json(json, static_cast<const BaseState&>(state));
    StateJson::WriteText(json, "AfCampaignTestConfigVariant", state.AfCampaignTestConfigVariant);
    StateJson::WriteTextMap(json, "ActiveTests", state.ActiveTests);
    json["Groups"] = state.Groups;
}

void from_json(const nlohmann::ordered_json& json, AbTestControllerState& state) {
    from_json(json, static_cast<BaseState&>(state));
    state.AfCampaignTestConfigVariant = StateJson::ReadText(json, "AfCampaignTestConfigVariant");
    // The list is replaced even when the key is missing, so no test from an earlier load survives.
    state.ActiveTests = StateJson::ReadTextMap(json, "ActiveTests").value_or(decltype(state.ActiveTests){});
    state.Groups = StateJson::ReadTextList(json, "Groups");
}

}  // namespace State

AbTestController::AbTestController(
    Core::State::GameState& owner,
    ::Dozered::Core::Controller::AbTestAlteration::AbTestConfigSelectionController& afCampaign)
    : BaseStateController(owner), _afCampaign(&afCampaign), _utils(AbTestLog()) {
    _preprocessor = std::make_shared<ConfigPreprocessor>(
        this, std::unordered_set<std::string>{"AbTestConfig", "BundleConfig", "VersionConfig"});
    // Must follow the creation of _preprocessor: the hook takes a weak pointer to it, and one
    // taken from an empty pointer could never be locked.
    InstallHook();
}

// The selection controller may be gone already when the state is torn down;
// the handler left on its bus sees the expired token and does nothing.
AbTestController::~AbTestController() = default;

// The facade is looked up on use: it may be gone before this controller.
void AbTestController::InstallHook() {
    Configs::VevovivOrididOdariv* configs = Configs::VevovivOrididOdariv::Current();
    if (!configs) return;
    // The hook does not keep the preprocessor alive. Once that is gone, lock yields null and the
    // hook returns false, so a facade that outlives this controller can still call it.
    std::weak_ptr<ConfigPreprocessor> preprocessor = _preprocessor;
    configs->SetConfigPreprocessor(
        [preprocessor](QF::Xml::XmlNode root, const std::string& name, const std::string& variant) {
            const auto alive = preprocessor.lock();
            return alive && alive->PreprocessConfig(root, name, variant);
        });
}

void AbTestController::RemoveHook() {
    if (Configs::VevovivOrididOdariv* configs = Configs::VevovivOrididOdariv::Current())
        configs->SetConfigPreprocessor(nullptr);
}

void AbTestController::Init() {
    BaseStateController::Init();
    // Only created here; PostLoad starts it, after the state and the config have been read.
    _updater = std::make_unique<QF::Utils::AsyncUpdater::IntervalAsyncUpdater>(
        QF::Events::Action<>([this] { CheckCurrentActiveTests(AbTestRefreshTrigger::ConfigUpdate); }), UpdateInterval,
        -1.0f);
}

void AbTestController::PostLoad() {
    BaseStateController::PostLoad();
    TryRefreshConfig();
    if (_updater) _updater->Start();
    // Guards against a second handler on the bus when PostLoad runs again without a Reset between.
    if (!_subscribed) {
        std::weak_ptr<bool> alive = _alive;
        _variantHandler = QF::Events::Action<std::optional<std::string>>(
            [this, alive](const std::optional<std::string>& variant) {
                if (!alive.expired()) OnAbConfigVariantChanged(variant);
            });
        _afCampaign->AbConfigVariantChanged.Subscribe(this, _variantHandler);
        _subscribed = true;
    }
    // The bus reports changes only, so the variant that is already selected has to be taken over
    // by hand.
    OnAbConfigVariantChanged(_afCampaign->AbTestConfigVariant());
}

void AbTestController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    Configs::VevovivOrididOdariv* configs = Configs::VevovivOrididOdariv::Current();
    // Tries the stored variant first. If there is no A/B config for, say, "b", the error is
    // logged, the default config is loaded and the stored variant is cleared, so the next refresh
    // asks for the default at once.
    _config = configs ? configs->GetLatest<AbTestConfig>(AfCampaignTestConfigVariant()) : nullptr;
    if (!_config) {
        Log::TraceError(AbTestTag, "Can't find ABTestConfig with suffix '" +
                                       AfCampaignTestConfigVariant().value_or(std::string()) + "'");
        _config = configs ? configs->GetLatest<AbTestConfig>() : nullptr;
        SetAfCampaignTestConfigVariant(std::nullopt);
    }
    // The new config may have dropped, disabled or added tests, so both lists are brought in line
    // with it right away.
    CheckCurrentActiveTests(AbTestRefreshTrigger::ConfigUpdate);
}

void AbTestController::Reset() {
    BaseStateController::Reset();
    RemoveHook();
    if (_subscribed) {
        // Needs the very handler that was subscribed, which is why it is kept in a member.
        _afCampaign->AbConfigVariantChanged.Unsubscribe(_variantHandler);
        _subscribed = false;
    }
    if (_updater) _updater->Stop();
    // PostLoad starts the updater only if there is one, so Init has to run again before the timer
    // can return.
    _updater.reset();
}

// Every controller reads its configurations again even for the stored variant:
// at PostLoad that refresh runs the variant selection's first real choice.
void AbTestController::OnAbConfigVariantChanged(const std::optional<std::string>& variant) {
    SetAfCampaignTestConfigVariant(variant);
    // This can re-enter: the refresh makes the selection controller choose again, and a different
    // choice fires its event back into this method. The nesting ends when the choice equals the
    // stored one, as nothing is fired then.
    Owner().TryRefreshConfigs();
    // Fired after the refresh, so listeners find the configs already read again. The default
    // variant is sent as an empty text.
    EventManager::Fire(Events::AbTestChangedVariant{variant.value_or(std::string())});
}

std::string AbTestController::Id() const {
    // A test id replaces the generated id and so also decides the cohort in
    // CalculateCurrentTestGroup.
    const std::string testId = TestId();
    return testId.empty() ? _utils.GetId() : testId;
}

std::string AbTestController::TestId() const {
    // In production the storage is not even read, so a test id left there has no effect.
    if (Context::Configs::IsProd()) return {};
    auto* storage = AbTestServices::Current().Storage();
    return storage ? storage->GetString(std::string(TestIdKey), "") : std::string();
}

// Rewriting the stored value asks for no save.
void AbTestController::SetAfCampaignTestConfigVariant(const std::optional<std::string>& variant) {
    if (_state->AfCampaignTestConfigVariant == variant) return;
    _state->AfCampaignTestConfigVariant = variant;
    Owner().Save(false);
}

// One test that is enabled, named and has a group is enough. Without a config the answer is false,
// and callers rely on that before they use _config.
bool AbTestController::IsTestingEnabled() const {
    if (!_config) return false;
    return std::any_of(_config->TestInfos.begin(), _config->TestInfos.end(), [](const AbTestInfo& t) {
        return t.Enabled && !t.Name.empty() && !t.Groups.empty();
    });
}

bool AbTestController::HasActiveTest() const {
    // The state may still name tests that the config no longer has; those do not count.
    return std::any_of(_state->ActiveTests.begin(), _state->ActiveTests.end(),
                       [this](const auto& entry) { return FindTest(entry.first) != nullptr; });
}

std::optional<std::vector<std::string>> AbTestController::ActiveTestNames() const {
    // Nothing means testing is off or not set up, as distinct from an empty list.
    if (!IsTestingEnabledAndSet()) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& [test, group] : _state->ActiveTests) names.push_back(test);
    return names;
}

const AbTestOverrideGroupInfo* AbTestController::GetOverrideGroupInfo(const std::string& group) const {
    if (group.empty() || !_config) return nullptr;
    const auto it = _config->Overrides.Groups.find(group);
    // A disabled group is treated like an unknown one. That makes its overrides stop at once and
    // lets the next check migrate or drop it. The pointer returned leads into _config, so it must
    // not be kept across a config refresh.
    if (it == _config->Overrides.Groups.end() || !it->second.Enabled) return nullptr;
    return &it->second;
}

const std::vector<AbTestOverrideGroupOverrideInfo>* AbTestController::GetOverrideGroupOverrides(
    const std::string& group) const {
    const AbTestOverrideGroupInfo* info = GetOverrideGroupInfo(group);
    return info ? &info->Overrides : nullptr;
}

bool AbTestController::IsGroupActive(const std::string& group) const {
    return std::find(_state->Groups.begin(), _state->Groups.end(), group) != _state->Groups.end();
}

bool AbTestController::IsGroupPersist(const std::string& group) const {
    const AbTestOverrideGroupInfo* info = GetOverrideGroupInfo(group);
    return info && info->Persist;
}

const AbTestInfo* AbTestController::FindTest(const std::string& name) const {
    if (!_config) return nullptr;
    // If two tests share a name, the first one in the config is taken.
    for (const AbTestInfo& test : _config->TestInfos)
        if (test.Name == name) return &test;
    return nullptr;
}

bool AbTestController::HasTest(const std::string& test) const { return FindTest(test) != nullptr; }

// An unknown test and a test without groups both give an empty list.
std::vector<std::string> AbTestController::GetTestGroups(const std::string& test) const {
    std::vector<std::string> names;
    if (const AbTestInfo* info = FindTest(test))
        for (const AbTestGroupInfo& group : info->Groups) names.push_back(group.Name);
    return names;
}

// The pointer leads into ActiveTests. Adding or removing a test can invalidate it, so callers that
// go on to change the list copy the text first.
const std::string* AbTestController::FindActiveGroup(const std::string& test) const {
    for (const auto& [name, group] : _state->ActiveTests)
        if (name == test) return &group;
    return nullptr;
}

// The reverse lookup. When two tests gave the same group, the one stored first is returned.
const std::string* AbTestController::FirstTestOfGroup(const std::string& group) const {
    for (const auto& [name, assigned] : _state->ActiveTests)
        if (assigned == group) return &name;
    return nullptr;
}

// A group whose test has ended, kept because it persists, has no test here and counts as an
// ordinary group.
bool AbTestController::IsNewEpisodeGroup(const std::string& group) const {
    const std::string* test = FirstTestOfGroup(group);
    const AbTestInfo* info = test ? FindTest(*test) : nullptr;
    return info && info->StartSinceNewEpisode;
}

// Sorts a copy, and the stable sort keeps the stored order within each kind. With Groups a, n, b
// and only n from a new-episode test, true gives n, a, b and false gives a, b, n.
std::vector<std::string> AbTestController::SortedGroups(bool newEpisodeFirst) const {
    std::vector<std::string> groups = _state->Groups;
    std::stable_sort(groups.begin(), groups.end(), [&](const std::string& a, const std::string& b) {
        const bool na = IsNewEpisodeGroup(a), nb = IsNewEpisodeGroup(b);
        return newEpisodeFirst ? (na && !nb) : (!na && nb);
    });
    return groups;
}

void AbTestController::RemoveGroup(const std::string& group) { EraseFirst(_state->Groups, group); }

void AbTestController::RemoveActiveTest(const std::string& test) {
    auto& tests = _state->ActiveTests;
    tests.erase(std::remove_if(tests.begin(), tests.end(), [&](const auto& e) { return e.first == test; }), tests.end());
}

void AbTestController::TryOverrideConfig(const QF::Xml::XmlNode& root, const std::string& configName,
                                         const std::optional<std::string>& variant) const {
    if (!root) return;
    const std::string wanted = variant.value_or(std::string());
    // New-episode groups come last because a later override writes over an earlier one, so theirs
    // is the value that remains.
    for (const std::string& group : SortedGroups(false)) {
        const AbTestOverrideGroupInfo* info = GetOverrideGroupInfo(group);
        if (!info) continue;
        for (const AbTestOverrideGroupOverrideInfo& entry : info->Overrides) {
            if (entry.ConfigName != configName || entry.ConfigVariant != wanted) continue;
            std::string selector = entry.Selector;
            // The search starts at the root node itself, so the five characters of "root/" are
            // cut: "root/Items/Item" is looked up as "Items/Item".
            if (StartsWithRootIgnoringCase(selector)) selector.erase(0, 5);
            // One broken override of a downloaded A/B file must not make the
            // configuration it rewrites unreadable (that would drop the valid
            // saved file); it is skipped and the others still apply.
            try {
                // If a node throws, the rest of this override's nodes are skipped, but those
                // already set keep the new value.
                for (QF::Xml::XmlNode& node : root.SelectNodesStrict(selector))
                    OverrideNodeValue(node, selector, entry.Value);
            } catch (...) {
                Log::TraceError(AbTestTag, "TryOverrideConfig: override '" + entry.Selector + "' of '" + configName +
                                               "' of group '" + group + "' skipped");
                Log::TraceException(std::current_exception(), true);
            }
        }
    }
}

std::optional<std::string> AbTestController::TryReplaceConfigVariant(const std::string& configName,
                                                                     const std::optional<std::string>& variant) const {
    const std::string wanted = variant.value_or(std::string());
    // New-episode groups come first here, since the first match returns. Both sort orders thus
    // give these groups the last word.
    for (const std::string& group : SortedGroups(true)) {
        const AbTestOverrideGroupInfo* info = GetOverrideGroupInfo(group);
        if (!info) continue;
        // Replacements are not chained: with rules a to b and b to c, a request for "a" gets "b".
        for (const auto& replacement : info->ConfigReplacements)
            if (replacement.ConfigName == configName && replacement.OldVariant == wanted) return replacement.NewVariant;
    }
    // No rule matched, so the caller gets its own variant back, and a missing one stays missing
    // rather than becoming an empty text.
    return variant;
}

// Looks at value overrides alone, not at variant replacements. Stored order will do, as a single
// match settles the answer.
bool AbTestController::CheckNeedUnload(const std::string& configName, const std::optional<std::string>& variant) const {
    const std::string wanted = variant.value_or(std::string());
    for (const std::string& group : _state->Groups) {
        const auto* overrides = GetOverrideGroupOverrides(group);
        if (!overrides) continue;
        for (const auto& entry : *overrides)
            if (entry.ConfigName == configName && entry.ConfigVariant == wanted) return true;
    }
    return false;
}

std::string AbTestController::TryOverrideLocaleId(const std::string& id) const {
    std::string current = id;
    for (const std::string& group : _state->Groups) {
        const AbTestOverrideGroupInfo* info = GetOverrideGroupInfo(group);
        if (!info) continue;
        // Replacements do chain here, in list order. Rules x to y, then y to z turn "x" into "z";
        // with the two rules swapped the result is "y".
        for (const auto& entry : info->LocaleIdOverrides)
            if (entry.SourceId == current) current = entry.ResultId;
    }
    return current;
}

// Lets in the tests marked StartSinceNewEpisode, which a config-update check passes over.
void AbTestController::StartNewEpisodeTests() { CheckCurrentActiveTests(AbTestRefreshTrigger::NewEpisode); }

std::string AbTestController::ConfigVariants() const {
    if (!IsTestingEnabledAndSet()) return {};
    std::string text;
    for (const std::string& group : _state->Groups) {
        const AbTestOverrideGroupInfo* info = GetOverrideGroupInfo(group);
        // Groups without an enabled override info have no replacements to list.
        if (!info) continue;
        for (const auto& r : info->ConfigReplacements)
            text += "\n'" + r.ConfigName + "':\n '" + r.OldVariant + "' => '" + r.NewVariant + "'";
    }
    return text;
}

bool AbTestController::Cheat_TryChangeActiveTestGroup(const std::string& test, const std::string& group) {
    if (Context::Configs::IsProd()) return false;
    auto it = std::find_if(_state->ActiveTests.begin(), _state->ActiveTests.end(),
                           [&](const auto& e) { return e.first == test; });
    if (it == _state->ActiveTests.end()) {
        Log::TraceErrorFormat(AbTestTag, "No active test '{0}'", std::string_view(test));
        return false;
    }
    if (!IsGroupActive(it->second)) Log::TraceErrorFormat(AbTestTag, "No group '{0}'", std::string_view(it->second));
    // Has to come before the assignment below, which overwrites the old group name. Both lists are
    // changed so that they agree; saving and refreshing configs are left to the caller.
    RemoveGroup(it->second);
    _state->Groups.push_back(group);
    it->second = group;
    return true;
}

bool AbTestController::IsInTimeWindow(const AbTestInfo& test) const {
    // Without a valid start time the window counts as open and the end time is not looked at.
    // Otherwise both ends are exclusive: a test is not yet open at the exact moment of StartTime.
    if (!AbTestUtils::IsTimeValid(test.StartTime)) return true;
    const auto now = AbTestServices::Current().Now();
    if (!(now > test.StartTime)) return false;
    return !AbTestUtils::IsTimeValid(test.EndTime) || now < test.EndTime;
}

const AbTestGroupInfo* AbTestController::CalculateCurrentTestGroup(const AbTestInfo& test) const {
    if (!IsTestingEnabled() || test.Groups.empty()) return nullptr;
    // One group with a missing cohort bound rules out the whole test, not just that group.
    for (const AbTestGroupInfo& group : test.Groups)
        if (group.CohortMinValue.empty() || group.CohortMaxValue.empty()) return nullptr;
    const std::optional<std::string> cohort = _utils.GetCohort(Id(), test.StartDigit, test.Length);
    if (!cohort || cohort->empty()) return nullptr;
    int32_t value = 0;
    // A cohort that is not a number is logged and leaves the player out of the test.
    if (!AbTestUtils::TryParseCohortValue(*cohort, value)) {
        Log::TraceErrorFormat(AbTestTag, "CalculateCurrentTestGroup: wrong cohort value: '{0}'",
                              std::string_view(*cohort));
        return nullptr;
    }
    if (!IsInTimeWindow(test)) return nullptr;
    return _utils.SelectCurrentTestGroup(value, test.Groups);
}

bool AbTestController::TryMigrateFromGroupsWithoutInfo() {
    if (!_config) return false;
    bool migrated = false;
    const int32_t level = AbTestServices::Current().FinishedLevels();
    auto& groups = _state->Groups;
    // Runs backwards because a migration erases entry i and appends the new group. With a, b, c
    // and b migrated to d, the list becomes a, c, d and the loop goes on to a; d is not visited in
    // this pass.
    for (int i = static_cast<int>(groups.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(groups.size())) continue;
        // A copy, because the erase below would change or destroy a referenced entry.
        const std::string group = groups[static_cast<size_t>(i)];
        if (GetOverrideGroupInfo(group)) continue;
        const std::string* testName = FirstTestOfGroup(group);
        // Happens, for example, to a persisting group whose test has already ended. It stays here,
        // and CheckCurrentActiveTests drops it afterwards.
        if (!testName) {
            Log::TraceException(AbTestMigrationException(
                "TryMigrateFromDisabledGroups: can't find test name for disabled group '" + group + "'"));
            continue;
        }
        const std::string oldTest = *testName;
        bool done = false;
        for (const auto& rule : _config->MigrationInfos) {
            if (rule.OldTestName != oldTest || rule.OldGroupName != group) continue;
            // Both bounds are inclusive: a rule for levels 10 to 20 applies at 10 and at 20.
            if (level < rule.MinLevel || level > rule.MaxLevel) continue;
            if (!HasTest(rule.NewTestName)) {
                Log::TraceException(AbTestMigrationException("TryMigrateFromDisabledGroups: can't find test info for '" +
                                                              rule.NewTestName + "'"));
                continue;
            }
            if (FindActiveGroup(rule.NewTestName)) {
                Log::TraceException(AbTestMigrationException("TryMigrateFromDisabledGroups: can't migrate to test '" +
                                                              rule.NewTestName + "' \u2013 test already active"));
                continue;
            }
            // The first fitting rule wins. Later ones still pass through the checks above, so
            // their errors are logged, but they change nothing.
            if (done) continue;
            done = true;
            groups.erase(groups.begin() + i);
            // The old pair leaves both lists before its event is fired, and the new pair is in
            // both before the start event, so handlers see a state that matches the event.
            RemoveActiveTest(oldTest);
            EventManager::Fire(Events::AbTestRemoved{oldTest, group, "test_migrate"});
            _state->ActiveTests.emplace_back(rule.NewTestName, rule.NewGroupName);
            groups.push_back(rule.NewGroupName);
            EventManager::Fire(Events::AbTestStarted{rule.NewTestName, rule.NewGroupName, "test_migrate"});
            migrated = true;
        }
    }
    // One forced save covers all migrations of this pass.
    if (migrated) Owner().Save(true);
    return migrated;
}

void AbTestController::CheckCurrentActiveTests(AbTestRefreshTrigger trigger) {
    // Must come first: the next step deletes groups that have no enabled override info, and with
    // them the names that the migration rules match.
    bool changed = TryMigrateFromGroupsWithoutInfo();

    auto& groups = _state->Groups;
    bool removedGroups = false;
    for (int i = static_cast<int>(groups.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(groups.size())) continue;
        const std::string group = groups[static_cast<size_t>(i)];
        if (GetOverrideGroupInfo(group)) continue;
        // The test that gave this group stays in ActiveTests. As long as it still runs, the start
        // step below finds it there and does not assign a group again.
        EraseFirst(groups, group);
        removedGroups = true;
    }
    if (removedGroups) {
        Owner().Save(true);
        changed = true;
    }

    const bool testingEnabled = IsTestingEnabled();
    // Names are gathered first, because removing pairs inside the loop would invalidate its
    // iterators.
    std::vector<std::string> ending;
    for (const auto& [name, group] : _state->ActiveTests) {
        const AbTestInfo* test = FindTest(name);
        if (!test || !testingEnabled || !IsInTimeWindow(*test) || !test->Enabled) ending.push_back(name);
    }
    for (const std::string& name : ending) {
        const std::string* found = FindActiveGroup(name);
        // Copied, since the pointer leads into the list that RemoveActiveTest is about to change.
        const std::string group = found ? *found : std::string();
        // A persisting group outlives its test: it stays in Groups, its overrides go on applying,
        // and no removal event is fired.
        if (!IsGroupPersist(group)) {
            RemoveGroup(group);
            EventManager::Fire(Events::AbTestRemoved{name, group, "test_removed"});
        }
        RemoveActiveTest(name);
        Owner().Save(true);
        changed = true;
    }

    if (testingEnabled) {
        const int32_t level = AbTestServices::Current().FinishedLevels();
        // _config needs no null check here, because IsTestingEnabled is false without one.
        for (const AbTestInfo& test : _config->TestInfos) {
            if (!test.Enabled) continue;
            if (trigger != AbTestRefreshTrigger::NewEpisode && test.StartSinceNewEpisode) continue;
            if (level < test.MinUserLevel || level > test.MaxUserLevel) continue;
            // A player keeps the group once assigned, even if the config has since moved the
            // cohort bounds.
            if (FindActiveGroup(test.Name)) continue;
            const AbTestGroupInfo* group = CalculateCurrentTestGroup(test);
            if (!group) continue;
            _state->ActiveTests.emplace_back(test.Name, group->Name);
            // A group without a name makes the test active but overrides nothing. A group that is
            // already in force, perhaps through another test, is not listed twice.
            if (!group->Name.empty() && !IsGroupActive(group->Name)) groups.push_back(group->Name);
            Owner().Save(true);
            EventManager::Fire(Events::AbTestStarted{test.Name, group->Name, "test_start"});
            changed = true;
        }
    }

    // Which overrides apply has changed, so the configs must be read again, and only now that both
    // lists are final. The refresh comes back into this method through TryRefreshConfig; a pass
    // that changes nothing asks for no further refresh, which ends the recursion.
    if (changed) Owner().TryRefreshConfigs();
}

}  // namespace Dozered::Core::Controller
