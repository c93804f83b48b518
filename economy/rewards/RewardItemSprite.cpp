/*
 * Finds the picture for a reward item by running it through a visitor that stores the sprite of
 * the matching kind. The Of without assets takes them from the current game state's rewards
 * controller and passes them to the other Of, which dispatches the item and returns what the
 * visitor stored. Cascade and tournament items instead ask two settable functions, so their
 * pictures do not depend on the assets. Missing data leaves the result empty.
 */
#include "economy/rewards/RewardItemSprite.h"

#include <stdexcept>

#include "core/state/GameState.h"
#include "economy/rewards/RewardItemVisitor.h"
#include "economy/controller/RewardsController.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Core::Rewards {

namespace {

using ::Dozered::Common::SpriteRef;

class SpriteVisitor final : public RewardItemVisitor {
public:
    explicit SpriteVisitor(const ::Dozered::Common::RewardAssetsHolder* assets) : _assets(assets) {}
    SpriteRef sprite;

    void Visit(const BoosterRewardItem& item) override {
        if (const auto* asset = Booster(item.BoosterType)) sprite = asset->ActiveRewardSprite();
    }
    void Visit(const CurrencyRewardItem& item) override {
        // Only the currency kind reports missing assets; the other kinds that need them just leave
        // the sprite empty.
        if (!_assets) {
            QF::Utils::Logger::Log::TraceException(
                std::make_exception_ptr(std::runtime_error("Reward assets not loaded")), false);
            return;
        }
        const auto* asset = _assets->CurrencyAssetsHolder ? _assets->CurrencyAssetsHolder->CurrencyAsset(item.CurrencyType)
                                                          : nullptr;
        if (asset) sprite = asset->Sprite;
    }
    void Visit(const EnergyRewardItem&) override { sprite = _assets ? _assets->Energy : nullptr; }
    void Visit(const EndlessEnergyRewardItem&) override { sprite = _assets ? _assets->Energy : nullptr; }
    void Visit(const NoAdsPackRewardItem&) override { sprite = _assets ? _assets->NoAds : nullptr; }
    void Visit(const EndlessBoosterRewardItem& item) override {
        if (const auto* asset = Booster(item.BoosterType)) sprite = asset->Sprite;
    }
    // The running events hold their own art.
    void Visit(const CascadeEventRewardItem&) override { sprite = Ask(RewardItemSprite::CascadeMetaIcon()); }
    void Visit(const TournamentRewardItem&) override { sprite = Ask(RewardItemSprite::TournamentWindowIcon()); }
    void Visit(const ArcheologyPickaxesRewardItem&) override { sprite = _assets ? _assets->Pickaxe : nullptr; }

private:
    // Calling an empty std::function throws, so a source that was not set yields no sprite
    // instead.
    static SpriteRef Ask(const std::function<SpriteRef()>& source) { return source ? source() : nullptr; }
    const ::Dozered::Common::BoosterAsset* Booster(::Dozered::Common::Enum::BoosterType type) const {
        return _assets && _assets->BoosterAssetsHolder ? _assets->BoosterAssetsHolder->BoosterAsset(type) : nullptr;
    }
    const ::Dozered::Common::RewardAssetsHolder* _assets;
};

}  // namespace

// Returns a reference so that the game can assign the source through it. The static is created on
// the first call and starts empty.
std::function<SpriteRef()>& RewardItemSprite::CascadeMetaIcon() {
    static std::function<SpriteRef()> source;
    return source;
}

std::function<SpriteRef()>& RewardItemSprite::TournamentWindowIcon() {
    static std::function<SpriteRef()> source;
    return source;
}

SpriteRef RewardItemSprite::Of(const RewardItem& item, const ::Dozered::Common::RewardAssetsHolder* assets) {
    SpriteVisitor visitor(assets);
    // The result of Dispatch is not needed: for an unknown kind no Visit runs and the sprite stays
    // as it was default-constructed.
    RewardItemVisitor::Dispatch(item, visitor);
    return visitor.sprite;
}

SpriteRef RewardItemSprite::Of(const RewardItem& item) {
    auto* state = State::GameState::Instance();
    return Of(item, state ? state->Require<Core::Controller::RewardsController>().RewardAssetsHolder.get() : nullptr);
}

}  // namespace Dozered::Core::Rewards
