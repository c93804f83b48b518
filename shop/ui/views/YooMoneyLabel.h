#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/events/Handler.h"

namespace engine::ui {
class Image;
}

namespace Dozered::Shop::UI {

// The mark of payment through YooKassa: shown while that back-end takes the
// purchases, and checked again whenever a back-end becomes ready.
class YooMoneyLabel : public engine::Component {
public:
    engine::Handle<engine::ui::Image> Image;

    // Picks the first image among the children.
    void Reset();
    void UpdateView();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopListening();

    bool _listening = false;
    QF::Events::Action<> _onIapControllerReady;
};

}  // namespace Dozered::Shop::UI
