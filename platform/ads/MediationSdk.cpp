/*
 * Plays an ad mediation SDK inside the process: requests change state under _mutex and queue their
 * results as timed jobs. A single worker thread, in Run, takes the jobs by due time and calls the
 * listener while holding _listenerMutex. Reports take _mutex themselves, so _listenerMutex must
 * not be requested while _mutex is held. Forms and presenters are copied under the lock and called
 * after its release, since their answers come back into methods that lock again. A listener has to
 * be set by the time a job is due, because the job is otherwise dropped together with the state
 * change it carries.
 */
#include "platform/ads/MediationSdk.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/io/Preferences.h"

namespace platform::ads {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Banner:
            return "BANNER";
    }
    // Reached just for a value outside the enumeration, such as one made by a cast.
    return "UNKNOWN";
}

SimulatedMediationSdk::SimulatedMediationSdk() = default;

// Reports still queued are dropped, while one in progress is finished first. The lock is released
// before the join because Run needs it to see _stopping. Destroying the object from inside a
// report would make the worker join itself.
SimulatedMediationSdk::~SimulatedMediationSdk() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

bool SimulatedMediationSdk::IsInitialized() const {
    std::lock_guard lock(_mutex);
    return _initialized;
}

void SimulatedMediationSdk::Initialize() {
    {
        std::lock_guard lock(_mutex);
        // Post starts the worker through the same flag, so there is one thread whichever comes
        // first.
        if (!_running) {
            _running = true;
            _worker = std::thread([this] { Run(); });
        }
    }
    ConsentForm form;
    bool gdpr = false;
    {
        std::lock_guard lock(_mutex);
        // The open form's answer reports the initialisation.
        if (_consentFormOpen) return;
        gdpr = _configuration.ConsentFlowGdpr;
        // From here an empty form means there is nothing to ask: either the user is outside the
        // GDPR region or no form was set.
        if (gdpr) form = _consentForm;
    }
    auto* engine = engine::Engine::TryCurrent();
    // Without an engine there are no preferences to keep an answer in, so the form is skipped as
    // if answered.
    const bool answered = !engine || engine->Prefs().HasKey(TcfKeys::PurposeConsents);
    if (!form || answered) {
        ReportInitialized();
        return;
    }
    {
        // Set before the form is called, because the form may answer within the call; setting it
        // afterwards would undo the reset and block later initialisations.
        std::lock_guard lock(_mutex);
        _consentFormOpen = true;
    }
    // Initialisation waits for the player's answer, as the real consent flow does.
    form(false, [this, alive = std::weak_ptr<int>(_alive), gdpr](std::optional<std::string> purposeConsents) {
        // Once the SDK is gone `this` must not be touched; the weak pointer is tested before
        // anything else.
        if (alive.expired()) return;
        {
            std::lock_guard lock(_mutex);
            _consentFormOpen = false;
        }
        // Stored before the report is queued, so a listener told of the initialisation can already
        // read the answer. A form closed without one still completes the initialisation.
        StoreConsent(purposeConsents, gdpr);
        ReportInitialized();
    });
}

void SimulatedMediationSdk::ReportInitialized() {
    // IsInitialized turns true inside the job, just before the listener hears of it, and not when
    // Initialize returns.
    Post([this](IMediationListener& listener) {
        SdkConfiguration configuration;
        {
            std::lock_guard lock(_mutex);
            _initialized = true;
            configuration = _configuration;
        }
        // Called with _mutex released, so the listener may call back into the SDK.
        listener.OnSdkInitialized(configuration);
    }, _loadDelay);
}

// With no engine nothing is recorded, not even the consent flags. A form closed without an answer
// writes the GDPR flag but no purposes, so the key Initialize looks for is not created here.
void SimulatedMediationSdk::StoreConsent(const std::optional<std::string>& purposeConsents, bool gdpr) {
    auto* engine = engine::Engine::TryCurrent();
    if (!engine) return;
    auto& prefs = engine->Prefs();
    prefs.SetInt(TcfKeys::GdprApplies, gdpr ? 1 : 0);
    if (purposeConsents) prefs.SetString(TcfKeys::PurposeConsents, *purposeConsents);
    prefs.Save();
    // An answer of the form is the user's consent as the SDK reports it: the first purpose's.
    if (purposeConsents) {
        std::lock_guard lock(_mutex);
        _consentSet = true;
        // "1011" gives consent and "0111" refuses it; an empty string also counts as an answer, a
        // refusal.
        _consent = !purposeConsents->empty() && purposeConsents->front() == '1';
    }
}

void SimulatedMediationSdk::SetConsentForm(ConsentForm form) {
    std::lock_guard lock(_mutex);
    _consentForm = std::move(form);
}

// Errors 1 and 2 are answered within the call, before any form opens. This path neither reports an
// initialisation nor touches _consentFormOpen.
void SimulatedMediationSdk::ShowCmpForExistingUser(std::function<void(std::optional<CmpError>)> done) {
    ConsentForm form;
    bool gdpr = false;
    {
        std::lock_guard lock(_mutex);
        form = _consentForm;
        gdpr = _configuration.ConsentFlowGdpr;
    }
    if (!form) {
        if (done) done(CmpError{1, "The consent form is not available"});
        return;
    }
    if (!gdpr) {
        if (done) done(CmpError{2, "The consent form is not required for this user"});
        return;
    }
    form(true, [this, alive = std::weak_ptr<int>(_alive), gdpr, done = std::move(done)](
                   std::optional<std::string> purposeConsents) {
        if (alive.expired()) {
            // `done` is held by the callback itself, so it can still be called after the SDK is
            // gone.
            if (done) done(CmpError{3, "The consent platform went away"});
            return;
        }
        StoreConsent(purposeConsents, gdpr);
        // Closing the form without an answer is no error either: it was shown.
        if (done) done(std::nullopt);
    });
}

SdkConfiguration SimulatedMediationSdk::Configuration() const {
    std::lock_guard lock(_mutex);
    return _configuration;
}

void SimulatedMediationSdk::SetVerboseLogging(bool on) {
    std::lock_guard lock(_mutex);
    _verbose = on;
}

bool SimulatedMediationSdk::IsUserConsentSet() const {
    std::lock_guard lock(_mutex);
    return _consentSet;
}

void SimulatedMediationSdk::SetHasUserConsent(bool consent) {
    std::lock_guard lock(_mutex);
    _consentSet = true;
    _consent = consent;
}

// False for a refusal as well as for no answer; IsUserConsentSet tells the two apart.
bool SimulatedMediationSdk::HasUserConsent() const {
    std::lock_guard lock(_mutex);
    return _consentSet && _consent;
}

// Run holds this mutex during a report, which makes the call wait for it. A listener must
// therefore not call this from its own report, or it would wait for itself.
void SimulatedMediationSdk::SetListener(std::shared_ptr<IMediationListener> listener) {
    std::lock_guard lock(_listenerMutex);
    _listener = std::move(listener);
}

// The caller must hold _mutex: _revenue is read here, and locking again would deadlock. The result
// is a snapshot, so a later SetRevenue does not alter reports already queued.
AdInfo SimulatedMediationSdk::InfoFor(AdFormat format, const std::string& adUnit) const {
    AdInfo info;
    info.AdUnitIdentifier = adUnit;
    info.AdFormat = AdFormatName(format);
    info.NetworkName = "Hearthmere House Network";
    info.NetworkPlacement = "house";
    info.CreativeIdentifier = format == AdFormat::Rewarded   ? "hm-creative-rewarded"
                              : format == AdFormat::Banner ? "hm-creative-banner"
                                                           : "hm-creative-interstitial";
    info.Revenue = _revenue;
    info.RevenuePrecision = "exact";
    info.DspName = "house";
    return info;
}

// State is kept per format; the ad unit is just passed on in the report. Three quick calls count
// as three requests but lead to one load and one report.
void SimulatedMediationSdk::LoadAd(AdFormat format, const std::string& adUnit) {
    Load outcome;
    AdInfo info;
    {
        std::lock_guard lock(_mutex);
        auto& unit = UnitOf(format);
        ++unit.loadRequests;
        if (unit.ready || unit.loading) return;
        unit.loading = true;
        // The outcome is fixed at the request, not when it is reported. With NoFill, Fill
        // scripted, the first load fails, the second fills and the third takes the default. A
        // request ignored above uses up no outcome.
        outcome = unit.loads.empty() ? _defaultLoad : unit.loads.front();
        if (!unit.loads.empty()) unit.loads.pop_front();
        info = InfoFor(format, adUnit);
    }
    Post([this, format, outcome, info](IMediationListener& listener) {
        {
            // The state is updated before the listener is called, so it can retry from
            // OnAdLoadFailed or show from OnAdLoaded at once.
            std::lock_guard lock(_mutex);
            auto& unit = UnitOf(format);
            unit.loading = false;
            unit.ready = outcome == Load::Fill;
        }
        if (outcome == Load::Fill)
            listener.OnAdLoaded(format, info);
        else
            listener.OnAdLoadFailed(format, ErrorInfo{"NoFill", "No ad to show"});
    }, _loadDelay);
}

bool SimulatedMediationSdk::IsAdReady(AdFormat format, const std::string&) const {
    std::lock_guard lock(_mutex);
    // An ad may fill before the initialisation is reported, but it does not count as ready until
    // then.
    return _initialized && UnitOf(format).ready;
}

void SimulatedMediationSdk::ShowAd(AdFormat format, const std::string& adUnit) {
    Show outcome;
    AdInfo info;
    AdPresenter presenter;
    {
        std::lock_guard lock(_mutex);
        auto& unit = UnitOf(format);
        ++unit.showRequests;
        info = InfoFor(format, adUnit);
        // Showing without a loaded ad fails and leaves the scripted outcomes untouched.
        if (!unit.ready) {
            outcome = Show::DisplayFailed;
        } else {
            outcome = unit.shows.empty() ? _defaultShow : unit.shows.front();
            if (!unit.shows.empty()) unit.shows.pop_front();
        }
        // Each load is good for one show, even one that fails to display; from here LoadAd accepts
        // a new request.
        unit.ready = false;
        presenter = _presenter;
    }
    if (outcome == Show::DisplayFailed) {
        Post([format, info](IMediationListener& listener) {
            listener.OnAdDisplayFailed(format, ErrorInfo{"DisplayFailed", "The ad could not be displayed"}, info);
        });
        return;
    }
    // The revenue of an impression is paid as it is displayed, so it goes
    // with the watch event of an interstitial, which counts when displayed.
    Post([format, info](IMediationListener& listener) {
        listener.OnAdRevenuePaid(format, info);
        listener.OnAdDisplayed(format, info);
    });
    // Finish comes after the Post above, so the hidden report has the higher order number and
    // follows the displayed one even when both are due together.
    if (!presenter) {
        Finish(format, info, outcome);
        return;
    }
    // With a presenter the player decides how the show ends; of the scripted outcomes just
    // DisplayFailed, handled above, still has an effect.
    presenter(format, info, [this, format, info](bool watchedToEnd) {
        Finish(format, info, watchedToEnd ? Show::Watched : Show::ClosedEarly);
    });
}

void SimulatedMediationSdk::CreateBanner(const std::string& adUnit, BannerPosition position) {
    {
        std::lock_guard lock(_mutex);
        ++_banner.created;
        _banner.position = position;
        // A new banner replaces the one before: it is loaded anew.
        UnitOf(AdFormat::Banner).ready = false;
    }
    // Called after the lock is released, as LoadAd takes it again.
    LoadAd(AdFormat::Banner, adUnit);
}

void SimulatedMediationSdk::SetBannerExtraParameter(const std::string&, const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    _banner.extraParameters[key] = value;
}

void SimulatedMediationSdk::SetBannerBackgroundColor(const std::string&, SdkColor color) {
    std::lock_guard lock(_mutex);
    _banner.background = color;
}

// Each call is counted, including those that show nothing. Unlike ShowAd it leaves the unit ready,
// so a hidden banner can return without another load, paying again.
void SimulatedMediationSdk::ShowBanner(const std::string& adUnit) {
    BannerPresenter presenter;
    BannerView view;
    AdInfo info;
    {
        std::lock_guard lock(_mutex);
        auto& unit = UnitOf(AdFormat::Banner);
        ++unit.showRequests;
        // Only a loaded banner comes on screen, and only once until it is hidden.
        if (!_initialized || !unit.ready || _banner.shown) return;
        _banner.shown = true;
        info = InfoFor(AdFormat::Banner, adUnit);
        presenter = _bannerPresenter;
        view.position = _banner.position;
        // Without a chosen colour all parts are 0, which makes the background fully transparent.
        view.background = _banner.background.value_or(SdkColor{});
    }
    // Points at a local, so the presenter must copy what it needs beyond the call.
    view.info = &info;
    if (presenter) presenter(view);
    Post([info](IMediationListener& listener) { listener.OnAdRevenuePaid(AdFormat::Banner, info); });
}

void SimulatedMediationSdk::HideBanner(const std::string&) {
    BannerPresenter presenter;
    {
        std::lock_guard lock(_mutex);
        // Hiding a banner that is not on screen does not reach the presenter.
        if (!_banner.shown) return;
        _banner.shown = false;
        presenter = _bannerPresenter;
    }
    if (presenter) presenter(BannerView{});
}

void SimulatedMediationSdk::SetBannerPresenter(BannerPresenter presenter) {
    std::lock_guard lock(_mutex);
    _bannerPresenter = std::move(presenter);
}

SimulatedMediationSdk::BannerState SimulatedMediationSdk::Banner() const {
    std::lock_guard lock(_mutex);
    return _banner;
}

void SimulatedMediationSdk::Finish(AdFormat format, const AdInfo& info, Show outcome) {
    std::optional<std::chrono::milliseconds> late;
    {
        std::lock_guard lock(_mutex);
        // Read as the ad ends, so a change made while it is on screen still applies.
        late = _rewardAfterHidden;
    }
    const bool rewarded = format == AdFormat::Rewarded && outcome == Show::Watched;
    // An early reward shares one job with the hidden report, so no other report can come between
    // them.
    Post([format, info, rewarded, late](IMediationListener& listener) {
        if (rewarded && !late) listener.OnRewardReceived(info);
        listener.OnAdHidden(format, info);
    });
    // With a delay of 200 ms the hidden report is due now and the reward 200 ms later. Even a
    // delay of 0 keeps the reward second, through its later order number.
    if (rewarded && late) Post([info](IMediationListener& listener) { listener.OnRewardReceived(info); }, *late);
}

// Must be called without _mutex held. The worker is started on demand, so reports do not depend on
// Initialize.
void SimulatedMediationSdk::Post(std::function<void(IMediationListener&)> report, std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(Job{std::chrono::steady_clock::now() + delay, _nextOrder++, std::move(report)});
        if (!_running) {
            _running = true;
            _worker = std::thread([this] { Run(); });
        }
    }
    // The worker may be sleeping until a later job is due, and has to look again in case this one
    // comes sooner.
    _wake.notify_all();
}

// Reports run one at a time, due first, in the order made when due together.
void SimulatedMediationSdk::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        // Tested on each turn before a job is chosen, so stopping does not wait for delayed
        // reports.
        if (_stopping) return;
        if (_jobs.empty()) {
            // Cleared here and not after each report: the worker is idle once the last report has
            // returned and left no new job.
            _busy = false;
            _idle.notify_all();
            _wake.wait(lock);
            continue;
        }
        auto next = std::min_element(_jobs.begin(), _jobs.end(), [](const Job& a, const Job& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next->due > std::chrono::steady_clock::now()) {
            _wake.wait_until(lock, next->due);
            // The search starts over after the wait, because a sooner job may have been queued and
            // adding to the deque invalidates the iterator.
            continue;
        }
        auto report = std::move(next->report);
        _jobs.erase(next);
        // Set under the same lock as the erase, so WaitIdle cannot see an empty queue while the
        // last report has yet to run.
        _busy = true;
        // Reports lock _mutex themselves, so it has to be free while they run.
        lock.unlock();
        {
            std::lock_guard listenerLock(_listenerMutex);
            if (_listener) report(*_listener);
        }
        lock.lock();
    }
}

// Also waits for delayed jobs and for those that reports queue in turn, but not for an open form
// or ad that has yet to answer. Called from a listener it would not return, since _busy stays set
// during the report.
void SimulatedMediationSdk::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return (_jobs.empty() && !_busy) || _stopping; });
}

// Replaces what is left of the earlier script instead of adding to it; a load already requested
// keeps its outcome.
void SimulatedMediationSdk::ScriptLoads(AdFormat format, std::deque<Load> outcomes) {
    std::lock_guard lock(_mutex);
    UnitOf(format).loads = std::move(outcomes);
}

void SimulatedMediationSdk::ScriptShows(AdFormat format, std::deque<Show> outcomes) {
    std::lock_guard lock(_mutex);
    UnitOf(format).shows = std::move(outcomes);
}

void SimulatedMediationSdk::SetDefaultLoad(Load outcome) {
    std::lock_guard lock(_mutex);
    _defaultLoad = outcome;
}

void SimulatedMediationSdk::SetDefaultShow(Show outcome) {
    std::lock_guard lock(_mutex);
    _defaultShow = outcome;
}

void SimulatedMediationSdk::SetRevenue(double revenue) {
    std::lock_guard lock(_mutex);
    _revenue = revenue;
}

// Jobs already queued keep their due time. The delay applies to the initialisation report as well
// as to loads.
void SimulatedMediationSdk::SetLoadDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(_mutex);
    _loadDelay = delay;
}

// Initialize reads the GDPR flag when called, so the configuration has to be set before; the
// listener gets the values held when the report runs.
void SimulatedMediationSdk::SetConfiguration(SdkConfiguration configuration) {
    std::lock_guard lock(_mutex);
    _configuration = std::move(configuration);
}

void SimulatedMediationSdk::SetRewardAfterHidden(std::optional<std::chrono::milliseconds> delay) {
    std::lock_guard lock(_mutex);
    _rewardAfterHidden = delay;
}

// An empty presenter brings back shows that end at once with their scripted outcome.
void SimulatedMediationSdk::SetPresenter(AdPresenter presenter) {
    std::lock_guard lock(_mutex);
    _presenter = std::move(presenter);
}

// Includes requests ignored because an ad was ready or loading, and those made by CreateBanner.
int SimulatedMediationSdk::LoadRequests(AdFormat format) const {
    std::lock_guard lock(_mutex);
    return UnitOf(format).loadRequests;
}

int SimulatedMediationSdk::ShowRequests(AdFormat format) const {
    std::lock_guard lock(_mutex);
    return UnitOf(format).showRequests;
}

}  // namespace platform::ads
