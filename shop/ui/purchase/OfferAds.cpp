/*
 * Answers the offer buttons' questions about ads and starts the shows. Calls go through one
 * replaceable slot, whose default looks up the advertisement manager on each call and treats a
 * missing one as no ads available.
 */
#include "shop/ui/purchase/OfferAds.h"

#include "core/state/GameState.h"

namespace Dozered::Shop::UI {

namespace {

using ::Dozered::Manager::AdStatus;
using ::Dozered::Manager::AdvertisementManager;

std::string StatusName(AdStatus status) {
    switch (status) {
        case AdStatus::FullyAvailable: return "FullyAvailable";
        case AdStatus::NoAdAvailable: return "NoAdAvailable";
        case AdStatus::PlacementNotAvailable: return "PlacementNotAvailable";
        case AdStatus::PlacementCapped: return "PlacementCapped";
    }
    // Reached just by a value outside the four cases above.
    return "Unknown";
}

// Over the scene's advertisement manager: its placements and statuses. The
// lives placement goes through its own request (its handler hears of the end);
// every other placement plays as itself.
class ManagerOfferAds final : public IOfferAds {
public:
    bool Exists() const override { return Manager() != nullptr; }
    bool IsPlacementAvailable(AdPlacementType placement) const override {
        auto ads = Manager();
        return ads && ads->IsPlacementAvailable(placement);
    }
    bool IsPlacementCapped(AdPlacementType placement) const override {
        auto ads = Manager();
        return ads && ads->IsPlacementCapped(placement);
    }
    AdShowCheck CanShowAd(AdPlacementType placement) const override {
        auto ads = Manager();
        // A missing manager gives a refusal with the reason "PlacementNotAvailable".
        const AdStatus status = ads ? ads->GetAdStatus(placement) : AdStatus::PlacementNotAvailable;
        return {status == AdStatus::FullyAvailable, StatusName(status)};
    }
    void TryShowAd(AdPlacementType placement, std::function<void(bool)> onAdEnded) override {
        auto ads = Manager();
        // Without a manager a lives request skips this branch and ends below as unwatched.
        if (ads && placement == AdPlacementType::Life) {
            ads->TryRequestAd_Energy(std::move(onAdEnded));
            return;
        }
        // A show that never started ends unwatched, so the caller is told.
        auto ended = std::make_shared<std::function<void(bool)>>(std::move(onAdEnded));
        if (ads && ads->TryShowAd(placement, [ended](bool watched) {
                if (*ended) (*ended)(watched);
            }))
            return;
        if (*ended) (*ended)(false);
    }

private:
    static std::shared_ptr<AdvertisementManager> Manager() {
        return Core::State::GameState::TryGetManager<AdvertisementManager>(false);
    }
};

// The function-local static creates the default on first use, so it does not depend on the
// start-up order of other statics.
std::shared_ptr<IOfferAds>& Slot() {
    static std::shared_ptr<IOfferAds> ads = std::make_shared<ManagerOfferAds>();
    return ads;
}

}  // namespace

IOfferAds& OfferAds::Current() { return *Slot(); }

// This drops the slot's hold on the previous object, so a reference from Current should not be
// kept across the call.
void OfferAds::Set(std::shared_ptr<IOfferAds> ads) { Slot() = ads ? std::move(ads) : std::make_shared<ManagerOfferAds>(); }

}  // namespace Dozered::Shop::UI
