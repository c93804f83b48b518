#pragma once

#include <memory>

#include "core/events/BoosterEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "foundation/events/Delegate.h"

namespace Dozered::Kitchen {

class FoodProvider;

enum class ProviderAnimationType { None = 0, Punch = 1, Custom = 2 };

// The view root of a food source: it shows the source at the restaurant's
// upgrade level, punches when a food is taken, and is refreshed when the
// KingsFeast booster starts. Several views chain through ChildView.
class FoodProviderView : public engine::Component {
public:
    ProviderAnimationType AnimationType = ProviderAnimationType::None;
    engine::Handle<FoodProviderView> ChildView;

    FoodProviderView();
    FoodProviderView(const FoodProviderView& other);

    FoodProvider* Provider() const { return _provider; }
    const std::shared_ptr<engine::tween::Sequence>& Sequence() const { return _sequence; }

    virtual void Setup(bool enable, FoodProvider* provider);
    virtual void SetupChildView(bool enable, FoodProvider* provider);
    virtual void UpdateAppearance() {}
    virtual void OnFoodProvideAttempted(FoodProvider* provider);

    // The provider's upgrade level; 0 without a provider.
    int UpgradeLevel() const;

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<FoodProviderView>(*this); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnBoosterActivated(const ::Dozered::Events::BoosterActivated& evt);
    void OnAttempted(FoodProvider* provider) { OnFoodProvideAttempted(provider); }

    FoodProvider* _provider = nullptr;
    engine::Handle<FoodProvider> _providerHandle;
    bool _subscribedToProvider = false;
    std::shared_ptr<engine::tween::Sequence> _sequence;
    QF::Events::Action<::Dozered::Events::BoosterActivated> _onBooster;
    QF::Events::Action<FoodProvider*> _onAttempted;
};

}  // namespace Dozered::Kitchen
