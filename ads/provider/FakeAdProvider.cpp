/*
 * Answers each question from the current internet state and finishes a show inside the ShowAd call
 * itself, so no ad is loaded, tracked or retried between calls.
 */
#include "ads/provider/FakeAdProvider.h"

#include <any>
#include <map>
#include <memory>

#include "core/common/InternetWatcher.h"
#include "core/events/AdEvents.h"
#include "ads/provider/AdvertisementWatched.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Ads {

using ::Dozered::Common::InternetWatcher;

bool FakeAdProvider::IsRewardedVideoAvailable() const { return InternetWatcher::IsInternetAvailable(); }

bool FakeAdProvider::IsInterstitialReady() const { return InternetWatcher::IsInternetAvailable(); }

engine::Task<> FakeAdProvider::Init() { co_return; }

bool FakeAdProvider::CanShowAd(AdType adType, const std::string&) const {
    switch (adType) {
        case AdType::RewardedVideo:
        case AdType::Interstitial:
            return InternetWatcher::IsInternetAvailable();
        case AdType::Banner:
            // A banner counts as showable even offline, while AdType::Unknown falls through to the
            // refusal below.
            return true;
        default:
            return false;
    }
}

// Does not ask CanShowAd first, so a caller that skips that check gets a watched ad even offline.
// The event fires before onFinish, the order the interface sets.
void FakeAdProvider::ShowAd(AdType adType, AdFinishCallback onFinish, const std::string& source,
                            const Core::Rewards::RewardItemList&) {
    ::Dozered::Events::AdvertisementWatched watched;
    watched.Source = source;
    watched.PlacementType = adType;
    // An empty map, not a null pointer.
    watched.ImpressionData = std::make_shared<const std::map<std::string, std::any>>();
    watched.IsInternal = false;
    watched.Error = nullptr;
    QF::Events::EventManager::Fire(std::move(watched));
    if (onFinish) onFinish(source, true);
}

}  // namespace Dozered::Ads
