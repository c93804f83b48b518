/*
 * Supplies the pieces of an A/B scenario: XML builders for tests, overrides and migrations, a
 * recorder of start and removal events, and a fixture that ties them to the game. A test writes
 * its A/B document, sets the last digit of the stored id, starts the game and then compares
 * groups, rewritten values and recorded lines.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/controller/AbTestController.h"
#include "core/events/AppEvents.h"
#include "foundation/events/EventManager.h"
#include "tests/config/AbTestWorld.h"

// The A/B tests' fixture: the game with an A/B configuration the test writes,
// and the start and removal events it sends.
namespace abtesttest {

// Keeps the start and removal events as "started T/G reason" and "removed T/G reason".
struct EventLog {
    std::vector<std::string> lines;
    // The subscriptions hold the address of this object, so it has to stay where it is; the
    // destructor removes them by building equal bindings.
    EventLog() {
        QF::Events::EventManager::Subscribe(this, QF::Events::Bind(this, &EventLog::OnStarted));
        QF::Events::EventManager::Subscribe(this, QF::Events::Bind(this, &EventLog::OnRemoved));
    }
    ~EventLog() {
        QF::Events::EventManager::Unsubscribe(QF::Events::Bind(this, &EventLog::OnStarted));
        QF::Events::EventManager::Unsubscribe(QF::Events::Bind(this, &EventLog::OnRemoved));
    }
    void OnStarted(const Dozered::Events::AbTestStarted& e) {
        lines.push_back("started " + e.TestName + "/" + e.TestGroup + " " + e.Reason);
    }
    void OnRemoved(const Dozered::Events::AbTestRemoved& e) {
        lines.push_back("removed " + e.TestName + "/" + e.TestGroup + " " + e.Reason);
    }
};

inline const char* const kDefs = R"(<root coins="10" title="plain"/>)";

// The default groups split one hexadecimal digit in half: 3 falls in A, C falls in B.
inline std::string TestXml(const std::string& name, const std::string& extra = "", const std::string& groups =
                     R"(<group name="A" cohort_min_value="0" cohort_max_value="7"/><group name="B" cohort_min_value="8" cohort_max_value="F"/>)") {
    // Adds the attribute only if the caller gave none, because XML forbids the same attribute
    // twice on an element.
    const std::string enabled = extra.find("enabled=") == std::string::npos ? "enabled=\"true\" " : "";
    return "<testing name=\"" + name + "\" " + enabled + extra + ">" + groups + "</testing>";
}

inline std::string AbXml(const std::string& tests, const std::string& overrides, const std::string& migrations = "") {
    return "<root><migrations>" + migrations + "</migrations><overrides>" + overrides + "</overrides>" + tests + "</root>";
}

class AbTests : public AbTestWorld {
protected:
    void SetUp() override {
        AbTestWorld::SetUp();
        configs.Put("DefsConfig", "", kDefs);
        SetIdEnding('3');
    }
    // 31 zeros and the given digit make the full 32 characters. Set it before the game reads its
    // id.
    void SetIdEnding(char digit) { storage.SetString("test_id", std::string(31, '0') + digit); }
    Dozered::Core::Controller::AbTestController& Ab() {
        return Game().Require<Dozered::Core::Controller::AbTestController>();
    }
    std::shared_ptr<DefsConfig> Defs(const std::optional<std::string>& variant = std::nullopt) {
        return facade->GetLatest<DefsConfig>(variant);
    }
    void PutAbConfig(const std::string& xml) { configs.Put("AbTestConfig", "", xml); }
    // Asks the running controller, so a game must have been started; a test that is not active
    // gives the placeholder.
    std::string GroupOf(const std::string& test) {
        for (const auto& [t, g] : Ab().ActiveTests())
            if (t == test) return g;
        return "<none>";
    }
    // Subscribes when the fixture is constructed, which is before SetUp and before any game
    // exists.
    EventLog events;
};

}  // namespace abtesttest
