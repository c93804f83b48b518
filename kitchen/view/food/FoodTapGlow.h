#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "foundation/events/Delegate.h"

namespace engine {
class GameObject;
namespace render {
class SpriteRenderer;
}
}  // namespace engine

namespace Dozered::Kitchen {
class FoodPlace;
}

namespace Dozered::Kitchen::View {

// A ring of light round a place's food for a moment after the player taps it,
// whatever the tap then does: the food flies to its order, joins a dish, or
// stays (and its place shakes). It lights over the food and fades out.
class FoodTapGlow : public engine::Component {
public:
    static constexpr const char* Picture = "Food_Tap_Glow";
    static constexpr const char* ObjectName = "TapGlow";
    // How long the ring shows: it swells in the first part, then fades.
    static constexpr float SwellSeconds = 0.12f;
    static constexpr float FadeSeconds = 0.23f;
    static constexpr float Seconds = SwellSeconds + FadeSeconds;
    // Over the foods of the place (their layers count up from 0), under the boosters' effects.
    static constexpr int Order = 40;
    // The ring stands this much wider and higher than the place's own picture.
    static constexpr float Margin = 0.14f;

    engine::Handle<FoodPlace> Place;
    engine::Handle<engine::render::SpriteRenderer> Ring;

    // The ring of the place: a child object over it, dark until a tap.
    static FoodTapGlow& Attach(FoodPlace& place);
    // One ring for every place under the root that the player taps by itself.
    static void AttachToTappedPlaces(engine::GameObject& root);

    // The ring's opacity now: 0 while it is dark.
    float Shown() const;
    void Light();

protected:
    void OnDestroy() override;

private:
    QF::Events::Action<FoodPlace*> TappedCallback();
    void OnTapped(FoodPlace*) { Light(); }
    void Dark();

    std::shared_ptr<engine::tween::Sequence> _sequence;
    bool _subscribed = false;
};

}  // namespace Dozered::Kitchen::View
