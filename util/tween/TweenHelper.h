#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace engine {
class Component;
class GameObject;
class Transform;
namespace audio {
class AudioSource;
}
}  // namespace engine

namespace Dozered::Utils {

// How views make, stop and replace their tween sequences, so that a view can
// always replace its sequence whether or not the old one still runs, and a
// few ready-made animations. Callers store back what the reset operations
// return (always empty). Main thread only.
class TweenHelper {
public:
    using SequencePtr = std::shared_ptr<engine::tween::Sequence>;
    using TweenPtr = std::shared_ptr<engine::tween::Tween>;

    // A new empty sequence; labelled with the owner and the active scene when
    // the build asks for tween logs.
    static SequencePtr CreateSequence(const engine::Component* owner);
    static SequencePtr CreateSequence(const engine::GameObject* owner);
    // Stops a sequence that is still active: completed first when `complete`
    // (its callbacks only withCallbacks), then killed.
    static SequencePtr ResetSequence(const SequencePtr& sequence, bool complete = true, bool withCallbacks = false);
    // The same for one tween, killed in every case.
    static TweenPtr ResetTween(const TweenPtr& tween, bool complete = true, bool withCallbacks = false);
    static SequencePtr ReplaceSequence(const engine::Component* owner, const SequencePtr& oldSequence,
                                       bool complete = true, bool withCallbacks = false);

    // Appends a flight of the item to the end (through the middle point, when
    // there is one) lasting speedScale x 0.5 s, with a parallel elastic scale
    // to the end's scale. Nothing without a sequence, an item or an end.
    static void SendItemTo(const SequencePtr& sequence, engine::Transform* movingItem, engine::Transform* end,
                           engine::Transform* middlePoint, float speedScale = 1.0f);
    // Inserts a 0.5 s flight at `delay` of the sequence; no scale tween.
    static void SendItemToInsert(engine::tween::Sequence& sequence, engine::Transform& movingItem,
                                 engine::Transform& end, engine::Transform* middlePoint, float delay);
    // The pop-up reward effect: the object rises by `height` over 1 s while
    // its scale shakes, then its canvas group (when it has one) fades out over
    // 1 s, then it is deactivated. The reward is not used.
    static void DoRewardEffect(engine::GameObject& effect, int reward, float height);
    // The source's volume from where it stands to the end value.
    static std::shared_ptr<engine::tween::FloatTween> DoVolume(engine::audio::AudioSource& source, float endValue,
                                                              float duration);
    // Kills every tween when any is playing.
    static void CheckSequences(int sceneType);

private:
    static SequencePtr CreateLabelled(const std::function<std::string()>& ownerText);
    static TweenPtr Flight(engine::Transform& movingItem, engine::Transform& end, engine::Transform* middlePoint,
                           float duration);
};

}  // namespace Dozered::Utils
