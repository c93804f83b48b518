/*
 * Decides whether the running game or a cloud copy wins by a chain of tests, where the first clear
 * answer ends the chain. Compare checks the type, lets the records derive their values, honours
 * the external-change flag, then asks for levels and at last for money. The running game's numbers
 * come from LevelCounts and the AccountGameServices hooks. Data that cannot be read is logged and
 * answered with Local, so a bad cloud copy does not replace the local state.
 */
#include "account/cloud/StateDataComparator.h"

#include <typeinfo>

#include "account/cloud/AccountGameServices.h"
#include "account/cloud/CloudStateData.h"
#include "account/cloud/LevelCounts.h"
#include "foundation/logging/Log.h"
#include "foundation/util/CompositeFormat.h"

namespace Dozered::Account::Cloud {

using QF::Auth::BrainCloud::StateCompareResult;
using QF::Utils::Format;
using QF::Utils::Logger::Log;
using BaseState = Core::Controller::State::BaseState;

namespace {

// Undecided: the next comparison decides.
constexpr StateCompareResult Undecided = StateCompareResult::Unspecified;

// Wraps the text in an exception object for the log; nothing is thrown.
void LogComparison(const std::string& message) {
    Log::TraceException(StateDataComparator::StateDataComparisonException(message), true);
}

std::string TypeName(const BaseState& state) { return std::string(state.TypeFullName()); }

// An unset hook gives the zero value of its type, so money spent counts as 0.
template <class T>
T Call(const std::function<T()>& hook) {
    return hook ? hook() : T{};
}

StateCompareResult CompareByMaxLevel(const CloudStateData& remote) {
    // A missing or foreign record answers Local rather than Undecided, so the money comparison is
    // not reached either.
    const auto* found = remote.ControllerStates.Find("progress");
    if (!found || !*found) {
        LogComparison("StateDataComparator.CompareByMaxLevel: can't find progress data in remote state");
        return StateCompareResult::Local;
    }
    const auto remoteLevels = LevelCounts::RecordTotalLevels(**found);
    if (!remoteLevels) {
        LogComparison(Format("StateDataComparator.CompareByMaxLevel: progress data type mismatch, expected {0}, got {1}",
                             "Dozered.Core.Controller.State.ProgressControllerState", TypeName(**found)));
        return StateCompareResult::Local;
    }
    // Widened before the addition so the sum cannot overflow. For example, 40 linear plus 25
    // prestige levels make 65 here. A record with 40 linear levels, round 3 and 5 levels finished
    // in it makes 5 + 40 * 2 + 40 = 125, so Remote wins.
    const int64_t local = static_cast<int64_t>(LevelCounts::FinishedLinearLevels()) + LevelCounts::TotalPrestigeLevels();
    if (local < *remoteLevels) return StateCompareResult::Remote;
    if (local > *remoteLevels) return StateCompareResult::Local;
    return Undecided;
}

StateCompareResult CompareByInAppWorth(const CloudStateData& remote) {
    const auto& services = AccountGameServices::Current();
    const auto* found = remote.ControllerStates.Find("purchases");
    if (!found || !*found) {
        LogComparison("StateDataComparator.CompareByInAppWorth: can't find purchases data in remote state");
        return StateCompareResult::Local;
    }
    // An unset hook ends like a record of another type: no value, and Local is kept.
    const auto remoteMoney = services.recordMoneySpent ? services.recordMoneySpent(**found) : std::nullopt;
    if (!remoteMoney) {
        LogComparison(Format("StateDataComparator.CompareByInAppWorth: purchases data type mismatch, expected {0}, got {1}",
                             "Dozered.Core.Controller.State.PurchasesControllerState", TypeName(**found)));
        return StateCompareResult::Local;
    }
    const float local = Call(services.totalMoneySpent);
    if (local < *remoteMoney) return StateCompareResult::Remote;
    if (*remoteMoney < local) return StateCompareResult::Local;
    return Undecided;
}

}  // namespace

// Gives Local or Remote, not Undecided: a draw on levels and on money falls to Local in the last
// line.
StateCompareResult StateDataComparator::Compare(const QF::Auth::BrainCloud::IRemoteState& remoteState) {
    const auto* remote = dynamic_cast<const CloudStateData*>(&remoteState);
    if (!remote) {
        LogComparison(Format("StateDataComparator.Compare: remote state type mismatch, expected {0}, got {1}",
                             "StateData", typeid(remoteState).name()));
        return StateCompareResult::Local;
    }
    if (remote->ControllerStates.empty()) return StateCompareResult::Local;
    // The values a record derives after loading (the finished counts) must exist.
    // A cloud copy whose record fails here is damaged: it must not end the login
    // that checks it, so the local copy is kept.
    try {
        // Must run before the comparisons, which read the derived counts. Null records are
        // skipped.
        for (const auto& [key, state] : remote->ControllerStates)
            if (state) state->PostLoad();
    } catch (...) {
        Log::TraceException(std::current_exception(), true);
        return StateCompareResult::Local;
    }
    // Tested after PostLoad, so a copy whose record throws there loses even with this flag set.
    if (remote->ChangedExternally) return StateCompareResult::Remote;
    const StateCompareResult byLevel = CompareByMaxLevel(*remote);
    if (byLevel != Undecided) return byLevel;
    return CompareByInAppWorth(*remote) == StateCompareResult::Remote ? StateCompareResult::Remote
                                                                      : StateCompareResult::Local;
}

}  // namespace Dozered::Account::Cloud
