#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "debug/gui/BaseDebugGroup.h"

// The meta menu's groups for the money side of the game: ads, eCPM, the
// offerwall, purchases, sales and the custom analytics.
namespace Dozered::Room::Cheats {

class AdvertisementCheatsSubMenu : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    AdvertisementCheatsSubMenu();
};

class EcpmCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    EcpmCheatsSubGroup();
    // A number in the device's notation overwrites the player's eCPM; other text changes nothing.
    static void SetEcpm(const std::string& text);
};

class OfferwallCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    OfferwallCheatsSubGroup();
};

class IapCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    IapCheatsSubGroup();
};

// The running sales, and for every configured sale why it could or could not start.
class SalesCheatsSubGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    using Result = std::pair<std::string, std::string>;  // (sale name, fail reason)
    static constexpr int ItemsPerPage = 50;

    SalesCheatsSubGroup();
    void RefreshCheckResults();
    // Tests: the check with the given results, as RefreshCheckResults stores them.
    void SetCheckResults(std::vector<Result> results);
    void SetFilter(const std::string& text);
    int PageCount() const;
    int CurrentPage() const { return _currentPage; }
    std::string CheckHeader() const;
    std::string NavigationText() const;
    std::vector<Result> CurrentPageResults() const;

private:
    void Filter();
    bool HasManyPages() const { return _filteredResults && static_cast<int>(_filteredResults->size()) > ItemsPerPage; }

    std::string _salesFilterText;
    std::optional<std::vector<Result>> _allCheckResults;
    std::optional<std::vector<Result>> _filteredResults;
    int _currentPage = 0;
    std::optional<std::chrono::system_clock::time_point> _lastRefreshTime;
};

class CustomAnalyticsCheatsGroup : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    CustomAnalyticsCheatsGroup();
    // The analytics user id, "Empty" without one, "N/A" without an analytics service.
    static std::string UserIdText();
};

}  // namespace Dozered::Room::Cheats
