/*
 * Binds a food source's view to its provider and reacts to two signals: a booster start redraws
 * it, and an attempt to take food can shake it. Setup stores the provider, redraws, subscribes and
 * then passes the same call down the ChildView chain. UpdateAppearance is an empty hook here, so
 * the drawing itself is left to derived views.
 */
#include "kitchen/play/place/FoodProviderView.h"

#include "config/codecs/BoosterType.h"
#include "engine/core/GameObject.h"
#include "foundation/events/EventManager.h"
#include "kitchen/play/place/AnimationKitchenUtils.h"
#include "kitchen/play/place/FoodProvider.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Kitchen {

using QF::Events::EventManager;

FoodProviderView::FoodProviderView() {
    _onBooster = QF::Events::Action<::Dozered::Events::BoosterActivated>::Bind(this, &FoodProviderView::OnBoosterActivated);
    _onAttempted = QF::Events::Action<FoodProvider*>::Bind(this, &FoodProviderView::OnAttempted);
}

// Delegates hold the object they were bound to, so the copy binds its own instead of taking those
// of the source. The provider, the subscription flag and the tween sequence are not copied either:
// a clone starts unattached and needs its own Setup.
FoodProviderView::FoodProviderView(const FoodProviderView& other)
    : engine::Component(other), AnimationType(other.AnimationType), ChildView(other.ChildView) {
    _onBooster = QF::Events::Action<::Dozered::Events::BoosterActivated>::Bind(this, &FoodProviderView::OnBoosterActivated);
    _onAttempted = QF::Events::Action<FoodProvider*>::Bind(this, &FoodProviderView::OnAttempted);
}

void FoodProviderView::Start() { EventManager::Subscribe<::Dozered::Events::BoosterActivated>(this, _onBooster); }

void FoodProviderView::OnBoosterActivated(const ::Dozered::Events::BoosterActivated& evt) {
    if (evt.BoosterType == Common::Enum::BoosterType::KingsFeast) UpdateAppearance();
}

int FoodProviderView::UpgradeLevel() const {
    auto* provider = _providerHandle.Get();
    return provider ? provider->UpgradeLevel() : 0;
}

void FoodProviderView::Setup(bool enable, FoodProvider* provider) {
    // Hiding goes to the child first and leaves the stored provider and the subscription as they
    // are, so a later enabling call does not subscribe again.
    if (!enable) {
        SetupChildView(false, provider);
        if (Object()) Object()->SetActive(false);
        return;
    }
    _provider = provider;
    _providerHandle = provider ? provider->HandleAs<FoodProvider>() : engine::Handle<FoodProvider>();
    UpdateAppearance();
    if (provider && !_subscribedToProvider) {
        provider->OnFoodProvideAttempted.Subscribe(this, _onAttempted);
        _subscribedToProvider = true;
    }
    SetupChildView(true, provider);
}

void FoodProviderView::SetupChildView(bool enable, FoodProvider* provider) {
    if (auto* child = ChildView.Get()) child->Setup(enable, provider);
}

void FoodProviderView::OnFoodProvideAttempted(FoodProvider*) {
    if (AnimationType == ProviderAnimationType::Punch) Utils::AnimationKitchenUtils::PlayShakeAnim(this, _sequence, GetTransform());
}

void FoodProviderView::OnDestroy() {
    // Goes through the handle, not the raw pointer, because the provider may already be gone by
    // now.
    if (auto* provider = _providerHandle.Get(); provider && _subscribedToProvider) provider->OnFoodProvideAttempted.Unsubscribe(_onAttempted);
    EventManager::Unsubscribe<::Dozered::Events::BoosterActivated>(_onBooster);
    _sequence = Utils::TweenHelper::ResetSequence(_sequence, true, false);
}

}  // namespace Dozered::Kitchen
