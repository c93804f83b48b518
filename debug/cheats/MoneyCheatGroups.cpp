/*
 * Builds the debug groups for ads, eCPM, the offerwall, purchases, sales and custom analytics.
 * Most labels and buttons are callbacks that look up their controller each time they run and fall
 * back to a plain value, or do nothing, when it is absent. The sales group also keeps state: a
 * check stores a snapshot of results, the filter copies the matching ones, and the page index
 * selects the slice to show. Replacing the snapshot or the filter text goes through a setter that
 * returns to the first page and filters again.
 */
#include "debug/cheats/MoneyCheatGroups.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>

#include "ads/adsystem/IAdSystem.h"
#include "ads/controller/AdvertisementController.h"
#include "ads/controller/OfferwallController.h"
#include "ads/provider/IAdvertisementProvider.h"
#include "analytics/client/GameAnalytics.h"
#include "config/controller/DefsController.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/PurchasesConfig.h"
#include "debug/cheats/CheatElements.h"
#include "debug/gui/DebugGuiUtils.h"
#include "foundation/logging/Log.h"
#include "foundation/util/TimeSpan.h"
#include "shop/controller/PurchasesController.h"
#include "shop/offers/SalesSubController.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowHelperHolder.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Room::Cheats {

using namespace Elements;
using Core::Controller::AdvertisementController;
using Core::Controller::PurchasesController;
using Modules::Cheats::DebugGUI::TextAnchor;
using Modules::Cheats::DebugGUI::Elements::DebugAlignedList;
using Modules::Cheats::DebugGUI::Elements::DebugHorizontalButtons;

namespace {

// Looked up anew on each call and possibly null, so callers test the result before using it.
AdvertisementController* Ads() { return Controller<AdvertisementController>(); }

std::shared_ptr<Core::Config::FeaturesInfo> Features() {
    auto* defs = Controller<Core::Controller::DefsController>();
    return defs ? defs->FeaturesInfo() : nullptr;
}

// The raw pointer carries no ownership; callers use it at once and do not store it.
Ads::IAdSystem* AdSystem() {
    auto* context = AppContext();
    return context ? context->Get<::Dozered::Ads::IAdSystem>().get() : nullptr;
}

// The in-house (first) or the mediation (second) provider of a combined provider.
Ads::IAdvertisementProvider* CombinedPart(bool inHouse) {
    auto* ads = Ads();
    // A null result covers three cases at once: no controller, no active provider, and a provider
    // that is not a combined one. The per-part lines then read as not ready.
    const auto* combined =
        ads ? dynamic_cast<const Ads::IAdvertisementProviderWrapper*>(ads->ActiveProvider()) : nullptr;
    if (!combined) return nullptr;
    return inHouse ? combined->AdSystemProvider() : combined->ThirdPartyProvider();
}

// The returned getter owns its label and reader, and runs the reader on each call, so the line
// follows the live value. It returns a text in every case, never nullopt.
TextGetter Value(std::string label, std::function<bool()> read) {
    return [label = std::move(label), read = std::move(read)]() -> std::optional<std::string> {
        return label + BoolText(read());
    };
}

}  // namespace

// ---- Advertisement

AdvertisementCheatsSubMenu::AdvertisementCheatsSubMenu() {
    // The outer call fixes which provider and which ad kind to ask about, and the inner lambda
    // does the asking each time the line is read. For example, part(true, false) asks the in-house
    // provider for a rewarded video.
    auto part = [](bool inHouse, bool interstitial) {
        return [inHouse, interstitial] {
            auto* provider = CombinedPart(inHouse);
            if (!provider) return false;
            return interstitial ? provider->IsInterstitialReady() : provider->IsRewardedVideoAvailable();
        };
    };
    _childElements = {
        Button(TextGetter([]() -> std::optional<std::string> {
                   // The label names what a press will do, not the present state: while skipping
                   // is on it offers to disable it. Without a controller it reads as if skipping
                   // were off.
                   return Ads() && Ads()->SkipAdsTestMode ? "Disable ads skipping" : "Enable ads skipping";
               }),
               [] {
                   if (auto* ads = Ads()) ads->SwitchSkipAdsMode();
               }),
        Button("Show Applovin debugger",
               [] {
                   // The simulated mediation SDK of this build has no debugger window.
                   QF::Utils::Logger::Log::TraceWarning(
                       DarividIvuDov::Ads,
                       "AdvertisementCheatsSubMenu.ShowApplovinDebugger: the mediation SDK has no debugger to open");
               }),
        Line(Value("Available: ", [] { return Ads() && Ads()->AdvertisementAvailable(); })),
        Line(Value("AdSystem_Enabled: ", [] { return Features() && Features()->AdSystem; })),
        Line(Value("IsProviderInitialized: ", [] { return Ads() && Ads()->IsProviderInitialized(); })),
        Line(Value("IsLoadInterstitialCalled: ", [] { return Ads() && Ads()->IsLoadInterstitialCalled; })),
        Button(Value("InterstitialsTestMode: ", [] { return Ads() && Ads()->InterstitialsTestMode; }),
               [] {
                   // This mode is a plain field flipped in place, whereas ads skipping is switched
                   // through a controller method.
                   if (auto* ads = Ads()) ads->InterstitialsTestMode = !ads->InterstitialsTestMode;
               }),
        Line(Value("IsInterstitialReady: ", [] { return Ads() && Ads()->IsInterstitialReady(); })),
        Line(Value("IsInterstitialReady_AdSystem: ", part(true, true))),
        Line(Value("IsInterstitialReady_ThirdParty: ", part(false, true))),
        Line(Value("IsRewardedVideosAvailable: ", [] { return Ads() && Ads()->IsRewardedVideosAvailable(); })),
        Line(Value("IsRewardedVideosAvailable_AdSystem: ", part(true, false))),
        Line(Value("IsRewardedVideosAvailable_ThirdParty: ", part(false, false))),
        Button("Show Interstitial",
               [] {
                   // Asks the ad system directly instead of going through the advertisement
                   // controller.
                   if (auto* system = AdSystem()) system->ForceShowAdNetworkInterstitialAd();
               }),
        Button("Show Rewarded Video",
               [] {
                   if (auto* system = AdSystem()) system->ForceShowAdNetworkRewardedAd();
               }),
        Line(Value("Is Velloran RV turn : ", [] { return AdSystem() && AdSystem()->ShouldShowNextRewardedVideo(); })),
        Line(Value("Is Velloran Interstitial turn : ",
                   [] { return AdSystem() && AdSystem()->ShouldShowNextInterstitial(); })),
    };
}

// ---- eCPM

EcpmCheatsSubGroup::EcpmCheatsSubGroup() {
    _childElements = {
        Line([]() -> std::optional<std::string> {
            // The shortest form of a double that reads back exactly takes at most 24 characters,
            // so 64 leave room to spare and the error code needs no check. to_chars writes no
            // terminator, which is why the string is built from the range up to end.
            std::array<char, 64> text{};
            const auto end = std::to_chars(text.data(), text.data() + text.size(), Ads() ? Ads()->PlayerEcpm() : 0.0).ptr;
            return "Current Player Ecpm: " + std::string(text.data(), end);
        }),
        Field("Set Ecpm", [](const std::string& text) { SetEcpm(text); }),
    };
}

// Accepts the text only if all of it is one finite number, and otherwise leaves the stored value
// as it was. "1.5" is stored; "1.5x" and "1,5" stop before the end of the text, and " 1.5" fails
// at once because from_chars skips no leading space.
void EcpmCheatsSubGroup::SetEcpm(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "nan" and "inf" parse too, but are no revenue to store.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return;
    if (auto* ads = Ads()) ads->ForceSetPlayerEcpm(value);
}

// ---- Offerwall

OfferwallCheatsSubGroup::OfferwallCheatsSubGroup() {
    _childElements = {
        Button("RunOfferwallFlow",
               [] {
                   // The helper belongs to the scene that is open, so the holder is first asked
                   // whether that is the meta scene or the kitchen. No holder leads to a null
                   // helper and ends the press.
                   auto holder = SceneManager<Common::UI::WindowHelperHolder>();
                   auto helper = holder ? (holder->IsMeta() ? holder->MetaHelper<Common::UI::CommonWindowsHelper>()
                                                            : holder->KitchenHelper<Common::UI::CommonWindowsHelper>())
                                        : nullptr;
                   if (!helper) return;
                   auto flow = helper->RunOfferwallFlow();
                   // The button has no use for a result, so the flow is given up here; it has been
                   // moved from and must not be used afterwards.
                   std::move(flow).Forget();
               }),
        Button("Log Offerwall Status",
               [] {
                   auto* offerwall = Controller<Core::Controller::Offerwall::OfferwallController>();
                   if (!offerwall) return;
                   auto status = offerwall->LogOfferwallStatus();
                   std::move(status).Forget();
               }),
    };
}

// ---- IAP

IapCheatsSubGroup::IapCheatsSubGroup() {
    // The elements capture this lookup rather than a controller pointer, so each read or press
    // finds the current controller.
    auto purchases = [] { return Controller<PurchasesController>(); };
    // Makes the label of an on/off switch from a prefix and a pointer to the const getter that
    // reports its state. With SimulatePurchaseFail returning true the button reads "Simulate
    // Purchase Fail: Enabled"; a missing controller reads as "Disabled".
    auto switchText = [purchases](std::string label, bool (PurchasesController::*read)() const) {
        return TextGetter([purchases, label = std::move(label), read]() -> std::optional<std::string> {
            auto* p = purchases();
            return label + (p && (p->*read)() ? "Enabled" : "Disabled");
        });
    };
    _childElements = {
        Line([purchases]() -> std::optional<std::string> {
            return "IapController: '" + (purchases() ? purchases()->CurrentIapControllerName().value_or("") : "") + "'";
        }),
        Line([purchases]() -> std::optional<std::string> {
            return "CurrencyCode: '" + (purchases() ? purchases()->GetIsoCurrencyCode().value_or("") : "") + "'";
        }),
        Button(switchText("Simulate RuStoreCountry: ", &PurchasesController::SimulateRuStoreCountry),
               [purchases] {
                   if (auto* p = purchases()) p->SetSimulateRuStoreCountry(!p->SimulateRuStoreCountry());
               }),
        Button(switchText("Simulate Purchase Fail: ", &PurchasesController::SimulatePurchaseFail),
               [purchases] {
                   if (auto* p = purchases()) p->SetSimulatePurchaseFail(!p->SimulatePurchaseFail());
               }),
    };
}

// ---- Sales

namespace {

// Describes a running sale by whether it has been shown yet. A shown date still at its minimum
// means not yet, and the text then names the trigger the sale waits for; any other date gives the
// time left.
std::string SaleStatus(const Core::Controller::State::SaleState& sale) {
    auto* purchases = Controller<PurchasesController>();
    if (sale.SaleShownDate != Core::Controller::State::PurchaseDateTime::min()) {
        const auto left = purchases ? purchases->GetLeftSaleTime(sale.Name) : QF::Utils::TimeSpan::zero();
        // The count is in milliseconds, so 90 seconds left reads "visible, (90000) left".
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        return "visible, (" + std::to_string(ms) + ") left";
    }
    auto* sales = purchases ? purchases->SalesSubController() : nullptr;
    // The trigger comes from the sale's config entry; when no entry or no sales controller is
    // found, it falls back to None.
    const auto info = sales ? sales->GetSaleInfo(sale.Name) : nullptr;
    return "waiting for " + Core::Config::SaleShowTriggerFactoryExtensions::ConvertToString(
                                info ? info->ShowWhen : Core::Config::SaleShowTrigger::None);
}

// Finds part anywhere in text, so "sale" matches "WinterSale". An empty part matches at the start
// of any text that is not empty.
bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
    // Taking the character as unsigned char matters: std::tolower is undefined for negative
    // values, which a plain char can hold for bytes outside ASCII. Folding works byte by byte, so
    // multi-byte letters are not folded as whole letters.
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

}  // namespace

SalesCheatsSubGroup::SalesCheatsSubGroup() {
    // The callbacks capture this and read the group's fields when they run, so they must not
    // outlive the group. The paging buttons clamp the index between 0 and PageCount() - 1: on the
    // last of 3 pages, index 2, ">" computes min(2, 3) and stays at 2.
    _childElements = {
        FixedLine("Active sales:"),
        std::make_shared<DebugAlignedList>(
            []() -> std::optional<DebugAlignedList::Items> {
                auto* purchases = Controller<PurchasesController>();
                // No controller yields nullopt, which is distinct from the empty list given when
                // no sale is active.
                if (!purchases) return std::nullopt;
                DebugAlignedList::Items items;
                for (const auto& sale : *purchases->ActiveSalesStates()) items.emplace_back(sale.Name, SaleStatus(sale));
                return items;
            },
            TextAnchor::MiddleLeft, TextAnchor::MiddleLeft),
        Field("Filter by name", [this](const std::string& text) { SetFilter(text); }, _salesFilterText),
        Button("Clear filter", [this] { SetFilter(""); }, [this] { return !_salesFilterText.empty(); }),
        Button(TextGetter([this]() -> std::optional<std::string> {
                   // This tests whether a check has been made, not whether it found anything, so
                   // the label changes even after a check with no results.
                   return _allCheckResults ? "Refresh check" : "Check sales";
               }),
               [this] { RefreshCheckResults(); }),
        Line([this]() -> std::optional<std::string> {
            if (!_lastRefreshTime) return std::string();
            const std::time_t time = std::chrono::system_clock::to_time_t(*_lastRefreshTime);
            std::tm local{};
            // localtime_r fills the caller's own struct, where localtime would return a shared
            // static one.
            localtime_r(&time, &local);
            char text[32];
            std::strftime(text, sizeof text, "%H:%M:%S", &local);
            return "Refreshed at " + std::string(text);
        }),
        Line([this]() -> std::optional<std::string> { return CheckHeader(); }),
        std::make_shared<DebugAlignedList>(
            [this]() -> std::optional<DebugAlignedList::Items> { return CurrentPageResults(); }, TextAnchor::MiddleLeft,
            TextAnchor::MiddleLeft),
        std::make_shared<DebugHorizontalButtons>(
            DebugHorizontalButtons::Buttons{
                {"<<", [this] { _currentPage = 0; }},
                {"<", [this] { _currentPage = std::max(0, _currentPage - 1); }},
                {">", [this] { _currentPage = std::min(PageCount() - 1, _currentPage + 1); }},
                {">>", [this] { _currentPage = PageCount() - 1; }},
            },
            [this]() -> std::optional<std::string> { return NavigationText(); }, [this] { return HasManyPages(); }),
    };
}

// Takes a new snapshot of every configured sale with its status. The time and the results are set
// even when a controller is missing; the list is then empty but present, so the header no longer
// asks for a check.
void SalesCheatsSubGroup::RefreshCheckResults() {
    std::vector<Result> results;
    _lastRefreshTime = std::chrono::system_clock::now();
    auto* purchases = Controller<PurchasesController>();
    auto* sales = purchases ? purchases->SalesSubController() : nullptr;
    if (sales) {
        std::vector<std::string> running;
        for (const auto& sale : *purchases->ActiveSalesStates()) running.push_back(sale.Name);
        for (const std::string& name : sales->GetAllSaleNamesFromConfig()) {
            // A running sale is marked as active and skips the start rules, which are only
            // evaluated for sales that are not running.
            if (std::find(running.begin(), running.end(), name) != running.end()) {
                results.emplace_back(name, "[ACTIVE]");
                continue;
            }
            // The rule text is shown as it comes, and only when the sale cannot start.
            const auto [canStart, failedRule] = sales->CheckWhySaleCannotStartFull(name);
            results.emplace_back(name, canStart ? "[CAN START]" : failedRule);
        }
    }
    SetCheckResults(std::move(results));
}

// The results must be stored before Filter runs, as it reads them from the field. The page goes
// back to 0 because the old index may lie past the end of the new list.
void SalesCheatsSubGroup::SetCheckResults(std::vector<Result> results) {
    _allCheckResults = std::move(results);
    _currentPage = 0;
    Filter();
}

// Narrows the stored snapshot without checking the sales again, so the statuses remain those of
// the last refresh.
void SalesCheatsSubGroup::SetFilter(const std::string& text) {
    _salesFilterText = text;
    _currentPage = 0;
    Filter();
}

// Keeps the rule that filtered results exist exactly when check results do. Matches are copied in
// their original order, and the full list stays intact for the next filter.
void SalesCheatsSubGroup::Filter() {
    if (!_allCheckResults) {
        _filteredResults.reset();
        return;
    }
    _filteredResults.emplace();
    for (const auto& result : *_allCheckResults)
        if (ContainsIgnoringCase(result.first, _salesFilterText)) _filteredResults->push_back(result);
}

// Rounds up so that a partly filled page counts. With ten items per page, 21 results give (21 + 9)
// / 10 = 3. The result is at least 1, even with no results, which keeps PageCount() - 1 a valid
// index for the paging buttons.
int SalesCheatsSubGroup::PageCount() const {
    if (!_filteredResults) return 1;
    const int count = static_cast<int>(_filteredResults->size());
    return std::max(1, (count + ItemsPerPage - 1) / ItemsPerPage);
}

// Copies the half-open range of results on the current page. With ten per page, index 2 and 23
// results, first is 20 and last is min(23, 30) = 23, so three are returned.
std::vector<SalesCheatsSubGroup::Result> SalesCheatsSubGroup::CurrentPageResults() const {
    if (!_filteredResults) return {};
    const size_t first = static_cast<size_t>(_currentPage) * ItemsPerPage;
    // Covers an empty list as well as an index past the end, so the iterators built below stay
    // within the vector.
    if (first >= _filteredResults->size()) return {};
    const size_t last = std::min(_filteredResults->size(), first + ItemsPerPage);
    return {_filteredResults->begin() + static_cast<std::ptrdiff_t>(first),
            _filteredResults->begin() + static_cast<std::ptrdiff_t>(last)};
}

// Distinguishes no check yet, a check with nothing to show, and a page of results.
std::string SalesCheatsSubGroup::CheckHeader() const {
    if (!_allCheckResults) return "Press 'Check sales' button to analyze";
    if (!_filteredResults || _filteredResults->empty()) return "No sales found matching the filter";
    // Positions are counted from 0 inside and shown from 1: with ten per page, index 1 and 23
    // results, the header reads "Showing 11-20:".
    const size_t first = static_cast<size_t>(_currentPage) * ItemsPerPage;
    return "\nShowing " + std::to_string(first + 1) + "-" + std::to_string(first + CurrentPageResults().size()) + ":";
}

// The total counts the filtered sales, not all those checked, so index 1 of 3 pages over 23
// matches reads "2 of 3 (23 sales)".
std::string SalesCheatsSubGroup::NavigationText() const {
    return std::to_string(_currentPage + 1) + " of " + std::to_string(PageCount()) + " (" +
           std::to_string(_filteredResults ? _filteredResults->size() : 0) + " sales)";
}

// ---- Custom analytics

namespace {
// Calls read only when an application context exists, so the analytics instance is not touched
// without one. The reader must return something that converts to a string.
template <typename Read>
std::string AnalyticsValue(Read read) {
    if (!AppContext()) return "N/A";
    return read(::Dozered::Analytics::GameAnalytics::Instance());
}
}  // namespace

std::string CustomAnalyticsCheatsGroup::UserIdText() {
    return AnalyticsValue([](Analytics::GameAnalytics& analytics) {
        const auto id = analytics.UserId();
        // "Empty" means that analytics is there but has no user id, while "N/A" from the wrapper
        // means there is no context.
        return id ? id->ToString() : std::string("Empty");
    });
}

CustomAnalyticsCheatsGroup::CustomAnalyticsCheatsGroup() {
    _childElements = {
        Line([]() -> std::optional<std::string> {
            return "Is enabled " + BoolText(Features() && Features()->CustomAnalytics);
        }),
        Button(TextGetter([]() -> std::optional<std::string> { return "User id: " + UserIdText() + " [click to copy]"; }),
               [] {
                   // Fetches the bare id instead of reusing UserIdText, whose "N/A" and "Empty"
                   // placeholders are meant for display and not for the clipboard.
                   std::string id;
                   if (AppContext())
                       if (const auto userId = ::Dozered::Analytics::GameAnalytics::Instance().UserId()) id = userId->ToString();
                   Modules::Cheats::DebugGUI::DebugGuiUtils::Gui().SetClipboardText(id);
               }),
        Line([]() -> std::optional<std::string> {
            return "Time To Flush: " + AnalyticsValue([](Analytics::GameAnalytics& analytics) {
                       // The cast brings the remaining time to the TimeSpan unit that the
                       // formatter takes; if that unit is coarser, the fraction is cut off toward
                       // zero.
                       return QF::Utils::TimeSpanToString(
                           std::chrono::duration_cast<QF::Utils::TimeSpan>(analytics.TimeToFlush()));
                   });
        }),
        Line([]() -> std::optional<std::string> {
            return "Event Queue Size: " + AnalyticsValue([](Analytics::GameAnalytics& analytics) {
                       return std::to_string(analytics.QueueSize());
                   });
        }),
    };
}

}  // namespace Dozered::Room::Cheats
