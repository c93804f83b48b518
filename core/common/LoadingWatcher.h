#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Dozered::Manager {

// Times the named steps of one load.
class LoadingWatcher {
public:
    using Clock = std::chrono::steady_clock;

    explicit LoadingWatcher(std::string watcherName) : _watcherName(std::move(watcherName)) {}

    void StartStep(const std::string& stepName);
    void EndCurrentStep();
    void StartTotalWatch();
    void EndTotalWatch();
    std::chrono::duration<double> TotalTime() const;
    // Ends the current step and the total watch; the composed report.
    std::string FinalizeWatch();

    const std::string& WatcherName() const { return _watcherName; }
    // The step names in the order they started (repeats included).
    const std::vector<std::string>& StartedSteps() const { return _startedSteps; }
    const std::map<std::string, std::chrono::duration<double>>& RecordedSteps() const { return _recorded; }

private:
    std::string ReportLoadingTimes() const;

    std::string _watcherName;
    std::optional<std::string> _currentStep;
    Clock::time_point _stepStart{};
    std::optional<Clock::time_point> _totalStart;
    std::chrono::duration<double> _total{0};
    std::map<std::string, std::chrono::duration<double>> _recorded;
    std::vector<std::string> _startedSteps;
};

}  // namespace Dozered::Manager
