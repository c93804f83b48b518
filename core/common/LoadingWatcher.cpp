/*
 * Measures steps one at a time on a steady clock, beside an independent total. Starting a step
 * closes the one before it, and FinalizeWatch closes whatever is still open before it composes the
 * report.
 */
#include "core/common/LoadingWatcher.h"

#include <algorithm>


namespace Dozered::Manager {

void LoadingWatcher::StartStep(const std::string& stepName) {
    EndCurrentStep();
    _stepStart = Clock::now();
    _currentStep = stepName;
    _startedSteps.push_back(stepName);
}

void LoadingWatcher::EndCurrentStep() {
    if (!_currentStep) return;
    // Keyed by name: a repeated step keeps only its last duration here, while _startedSteps lists
    // each start.
    _recorded[*_currentStep] = Clock::now() - _stepStart;
    _currentStep.reset();
}

void LoadingWatcher::StartTotalWatch() {
    _totalStart = Clock::now();
    _total = {};
}

void LoadingWatcher::EndTotalWatch() {
    if (!_totalStart) return;
    _total = Clock::now() - *_totalStart;
    _totalStart.reset();
}

std::chrono::duration<double> LoadingWatcher::TotalTime() const {
    // Live while the total watch runs, the frozen value afterwards.
    return _totalStart ? Clock::now() - *_totalStart : _total;
}

std::string LoadingWatcher::FinalizeWatch() {
    EndCurrentStep();
    // Must precede the report, which reads _total, and that stays zero until the watch ends.
    EndTotalWatch();
    return ReportLoadingTimes();
}

std::string LoadingWatcher::ReportLoadingTimes() const {
    const auto seconds = [](std::chrono::duration<double> d) { return std::to_string(d.count()); };
    std::string report = _watcherName + " time report\nTotal time " + seconds(_total) + " sec\n";
    if (!_recorded.empty()) {
        std::vector<std::pair<std::string, std::chrono::duration<double>>> steps(_recorded.begin(), _recorded.end());
        // Longest first; equal times keep the map's order by name.
        std::ranges::stable_sort(steps, [](const auto& a, const auto& b) { return a.second > b.second; });
        std::chrono::duration<double> combined{0};
        for (const auto& [name, time] : steps) {
            report += "step [" + name + "] took " + seconds(time) + " sec\n";
            combined += time;
        }
        report += "Combined tracked time is " + seconds(combined) + " sec\n";
    }
    report += "Anything else is not tracked loading time";
    return report;
}

}  // namespace Dozered::Manager
