#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/common/StandInInstance.h"

namespace platform::ads {

// The ad formats of the mediation SDK that the game uses.
enum class AdFormat { Interstitial, Rewarded, Banner };

const char* AdFormatName(AdFormat format);

// Where the SDK puts a banner on the screen.
enum class BannerPosition { BottomCenter };

// A colour of the SDK's calls, each part from 0 to 1.
struct SdkColor {
    float r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const SdkColor&, const SdkColor&) = default;
};

struct SdkConfiguration {
    bool ConsentFlowGdpr = false;
    std::string CountryCode;
};

struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0;  // US dollars
    std::string RevenuePrecision;
    std::string DspName;
};

// An error of the consent platform's form.
struct CmpError {
    int Code = 0;
    std::string Message;
};

// The IAB TCF keys the consent platform keeps its answers under.
struct TcfKeys {
    static constexpr const char* PurposeConsents = "IABTCF_PurposeConsents";
    static constexpr const char* GdprApplies = "IABTCF_gdprApplies";
    static constexpr const char* AdditionalConsent = "IABTCF_AddtlConsent";
};

struct ErrorInfo {
    std::string Code;  // the name of the SDK's error code, e.g. "NoFill"
    std::string Message;
};

// What the SDK reports. The stand-in calls these from its own worker thread,
// as the real SDK may; a listener must hand the work to the main thread.
class IMediationListener {
public:
    virtual ~IMediationListener() = default;
    virtual void OnSdkInitialized(const SdkConfiguration& configuration) = 0;
    virtual void OnAdLoaded(AdFormat format, const AdInfo& info) = 0;
    virtual void OnAdLoadFailed(AdFormat format, const ErrorInfo& error) = 0;
    virtual void OnAdDisplayed(AdFormat format, const AdInfo& info) = 0;
    virtual void OnAdDisplayFailed(AdFormat format, const ErrorInfo& error, const AdInfo& info) = 0;
    virtual void OnAdHidden(AdFormat format, const AdInfo& info) = 0;
    virtual void OnAdRevenuePaid(AdFormat format, const AdInfo& info) = 0;
    virtual void OnRewardReceived(const AdInfo& info) = 0;
};

// The mediation SDK as the game calls it.
class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual SdkConfiguration Configuration() const = 0;
    virtual void SetVerboseLogging(bool on) = 0;
    virtual bool IsUserConsentSet() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual bool HasUserConsent() const { return false; }
    // The consent platform's form for a user who has answered before (`done`
    // once, on the main thread; an error when the form could not be shown). An
    // SDK without a consent platform never asks and answers the form with an error.
    virtual void ShowCmpForExistingUser(std::function<void(std::optional<CmpError>)> done) {
        if (done) done(CmpError{1, "No consent platform"});
    }
    // One listener at a time; none stops the reports. Clearing it waits for a
    // report in progress, so that the listener may go away afterwards.
    virtual void SetListener(std::shared_ptr<IMediationListener> listener) = 0;
    virtual void LoadAd(AdFormat format, const std::string& adUnit) = 0;
    virtual bool IsAdReady(AdFormat format, const std::string& adUnit) const = 0;
    virtual void ShowAd(AdFormat format, const std::string& adUnit) = 0;
    // A banner of the unit at the position starts loading; its load is reported
    // as an ad of the banner format.
    virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnit, SdkColor color) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;
};

// How the stand-in's ad is put on screen. It is called on the main thread and
// calls `closed(watchedToEnd)` once, on the main thread, when the player closed it.
using AdPresenter = std::function<void(AdFormat format, const AdInfo& info, std::function<void(bool watchedToEnd)> closed)>;

// How the stand-in's banner is put on screen and taken off it, on the main thread.
struct BannerView {
    const AdInfo* info = nullptr;  // none: take the banner off the screen
    BannerPosition position = BannerPosition::BottomCenter;
    SdkColor background;
};
using BannerPresenter = std::function<void(const BannerView& view)>;

// How the stand-in's consent platform puts its form on screen: called on the
// main thread, it calls `answered` once, on the main thread, with the purpose
// consents the player chose (one "0" or "1" per purpose), or none when the
// form closed without an answer.
using ConsentForm = std::function<void(bool existingUser, std::function<void(std::optional<std::string>)> answered)>;

// The stand-in for the mediation SDK: loads fill after a short delay, shows an
// ad through the presenter (or at once without one), reports from a worker
// thread. Tests script fills, failures and how shows end.
class SimulatedMediationSdk final : public IMediationSdk {
public:
    enum class Load { Fill, NoFill };
    enum class Show { Watched, ClosedEarly, DisplayFailed };

    SimulatedMediationSdk();
    ~SimulatedMediationSdk() override;

    bool IsInitialized() const override;
    void Initialize() override;
    SdkConfiguration Configuration() const override;
    void SetVerboseLogging(bool on) override;
    bool IsUserConsentSet() const override;
    void SetHasUserConsent(bool consent) override;
    bool HasUserConsent() const override;
    void SetListener(std::shared_ptr<IMediationListener> listener) override;
    void LoadAd(AdFormat format, const std::string& adUnit) override;
    bool IsAdReady(AdFormat format, const std::string& adUnit) const override;
    void ShowAd(AdFormat format, const std::string& adUnit) override;
    // The banner loads as scripted for the banner format; a shown banner is
    // drawn by the banner presenter and pays one impression each time it comes on screen.
    void CreateBanner(const std::string& adUnit, BannerPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& adUnit, SdkColor color) override;
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;
    // Its consent platform asks at initialisation when the configuration puts
    // the user in the GDPR region and no answer is stored yet; without a form
    // it never asks. Answers are kept under the TCF keys in the engine's preferences.
    void ShowCmpForExistingUser(std::function<void(std::optional<CmpError>)> done) override;
    void SetConsentForm(ConsentForm form);

    // Scripts. Loads and shows take the next scripted outcome of their format,
    // else the default one.
    void ScriptLoads(AdFormat format, std::deque<Load> outcomes);
    void ScriptShows(AdFormat format, std::deque<Show> outcomes);
    void SetDefaultLoad(Load outcome);
    void SetDefaultShow(Show outcome);
    void SetRevenue(double revenue);
    void SetLoadDelay(std::chrono::milliseconds delay);
    void SetConfiguration(SdkConfiguration configuration);
    // Reports the reward this long after the hidden report (a late reward); none: before it.
    void SetRewardAfterHidden(std::optional<std::chrono::milliseconds> delay);
    void SetPresenter(AdPresenter presenter);
    void SetBannerPresenter(BannerPresenter presenter);
    // The banner as the game set it up: created (and where), its extra
    // parameters, its background, and whether it is on screen.
    struct BannerState {
        int created = 0;
        BannerPosition position = BannerPosition::BottomCenter;
        std::map<std::string, std::string> extraParameters;
        std::optional<SdkColor> background;
        bool shown = false;
    };
    BannerState Banner() const;
    // Blocks until every report made so far has reached the listener.
    void WaitIdle();
    int LoadRequests(AdFormat format) const;
    int ShowRequests(AdFormat format) const;

private:
    struct Unit {
        bool ready = false;
        bool loading = false;
        std::deque<Load> loads;
        std::deque<Show> shows;
        int loadRequests = 0;
        int showRequests = 0;
    };
    void Post(std::function<void(IMediationListener&)> report, std::chrono::milliseconds delay = {});
    void Run();
    void Finish(AdFormat format, const AdInfo& info, Show outcome);
    Unit& UnitOf(AdFormat format) { return _units[static_cast<int>(format)]; }
    const Unit& UnitOf(AdFormat format) const { return _units[static_cast<int>(format)]; }
    AdInfo InfoFor(AdFormat format, const std::string& adUnit) const;
    void ReportInitialized();
    void StoreConsent(const std::optional<std::string>& purposeConsents, bool gdpr);

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    struct Job {
        std::chrono::steady_clock::time_point due;
        uint64_t order;
        std::function<void(IMediationListener&)> report;
    };
    std::deque<Job> _jobs;
    uint64_t _nextOrder = 0;
    bool _running = false;
    bool _stopping = false;
    bool _busy = false;
    std::mutex _listenerMutex;  // held while a report runs
    std::shared_ptr<IMediationListener> _listener;
    Unit _units[3];
    bool _initialized = false;
    bool _consentSet = false;
    bool _consent = false;
    bool _verbose = false;
    std::optional<std::chrono::milliseconds> _rewardAfterHidden;
    Load _defaultLoad = Load::Fill;
    Show _defaultShow = Show::Watched;
    double _revenue = 0.004;
    std::chrono::milliseconds _loadDelay{50};
    SdkConfiguration _configuration;
    AdPresenter _presenter;
    BannerPresenter _bannerPresenter;
    BannerState _banner;
    ConsentForm _consentForm;
    bool _consentFormOpen = false;
    // Answers of a form that outlives this SDK are dropped.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::thread _worker;
};

using MediationSdk = platform::StandInInstance<IMediationSdk, SimulatedMediationSdk>;

}  // namespace platform::ads
