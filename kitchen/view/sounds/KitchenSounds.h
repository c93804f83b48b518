#pragma once

#include <memory>
#include <vector>

#include "core/events/BoosterEvents.h"
#include "kitchen/play/KitchenEvents.h"
#include "engine/core/Component.h"
#include "foundation/events/EventManager.h"
#include "util/sound/SoundId.h"

namespace Dozered::Kitchen::View {

// The kitchen's sounds for its level-wide moments: trash, burning, served
// dishes, the upgrade effect, the goal counter and the boosters.
class KitchenSound : public engine::Component {
public:
    using SoundPtr = std::shared_ptr<Common::SoundId>;

    SoundPtr BurnSound = Common::SoundId::Empty();
    SoundPtr OrderItemCompleteSound = Common::SoundId::Empty();
    SoundPtr ReadySound = Common::SoundId::Empty();
    SoundPtr TipsSound = Common::SoundId::Empty();
    SoundPtr TrashSound = Common::SoundId::Empty();
    SoundPtr UpgradeSound = Common::SoundId::Empty();
    SoundPtr BubbleTipSound = Common::SoundId::Empty();
    SoundPtr ProgressChangedSound = Common::SoundId::Empty();
    SoundPtr SweetDreamsBoosterSound = Common::SoundId::Empty();
    SoundPtr KingsFeastBoosterSound = Common::SoundId::Empty();

protected:
    // After every scene object was created.
    void Start() override;
    void OnDestroy() override;

private:
    static void Play(const SoundPtr& sound);
    void OnBurn(const Events::KitchenBurnFood& e);
    void Unsubscribe();

    bool _subscribed = false;
    QF::Events::Action<Events::KitchenTrashFood> _onTrash;
    QF::Events::Action<Events::KitchenBurnFood> _onBurn;
    QF::Events::Action<Events::KitchenStartCompleteOrderItem> _onOrderItem;
    QF::Events::Action<Events::KitchenUpgradeEffect> _onUpgrade;
    QF::Events::Action<Events::KitchenProgressChanged> _onProgress;
    QF::Events::Action<Events::BoosterActivated> _onBooster;
    QF::Events::Action<Events::KitchenFoodReady> _onReady;
    QF::Events::Action<Events::KitchenTipsReceived> _onTips;
};

// One sound per combo step shown: "Combo_1" for step 0 up to "Combo_5".
class ComboSounds : public engine::Component {
public:
    static constexpr const char* SoundNameFormat = "Combo_{0}";
    static constexpr int SoundsCount = 5;

    ComboSounds();
    const std::vector<std::shared_ptr<Common::SoundId>>& Sounds() const { return _sounds; }
    // The sound of a step; none for a negative step.
    const Common::SoundId* SoundOf(int step) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<Common::SoundId>> _sounds;
    QF::Events::Action<Events::ComboStepView> _onStep;
    bool _subscribed = false;
};

}  // namespace Dozered::Kitchen::View
