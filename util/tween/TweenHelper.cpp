/*
 * Builds and retires the tween sequences of views and adds some stock animations to them. The
 * creating overloads meet in CreateLabelled, and ReplaceSequence chains a reset with a creation.
 * The item flights share one tween builder and differ in how they are placed: SendItemTo extends
 * the sequence at its end, while SendItemToInsert uses a given time in it. DoRewardEffect runs on
 * its own and returns nothing to stop it by.
 */
#include "util/tween/TweenHelper.h"

#include <vector>

#include "core/context/Configs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/util/CompositeFormat.h"
#include "foundation/util/TypeName.h"
#include "util/extensions/RectUtils.h"

namespace Dozered::Utils {
namespace {

using engine::tween::Ease;

constexpr float FlightTime = 0.5f;

// The text forms of owners: an object's name and its type.
std::string OwnerText(const engine::Component* owner) {
    if (!owner) return "null";
    // `typeid` on the dereferenced owner yields its runtime class, so the label names the concrete
    // view and not the Component base.
    return owner->Name() + " (" + QF::Utils::TypeName::Short(typeid(*owner)) + ")";
}

std::string OwnerText(const engine::GameObject* owner) { return owner ? owner->Name() : "null"; }

}  // namespace

TweenHelper::SequencePtr TweenHelper::CreateSequence(const engine::Component* owner) {
    return CreateLabelled([owner] { return OwnerText(owner); });
}

TweenHelper::SequencePtr TweenHelper::CreateSequence(const engine::GameObject* owner) {
    return CreateLabelled([owner] { return OwnerText(owner); });
}

// The owner arrives as a callback so that its text is only put together when tween logs are on.
TweenHelper::SequencePtr TweenHelper::CreateLabelled(const std::function<std::string()>& ownerText) {
    SequencePtr sequence = engine::tween::CreateSequence();
    if (Context::Configs::Current().EnableTweenLogs) {
        engine::Engine* running = engine::Engine::TryCurrent();
        // Without a running engine the label is still made, with an empty scene name.
        const std::string scene = running ? running->GetWorld().ActiveScene().Name() : "";
        sequence->SetId(QF::Utils::Format("'{0}' (from '{1}')", ownerText(), scene));
    }
    return sequence;
}

TweenHelper::SequencePtr TweenHelper::ResetSequence(const SequencePtr& sequence, bool complete, bool withCallbacks) {
    if (!sequence || !sequence->IsActive()) return nullptr;
    // Auto-kill goes off before Complete so that finishing the sequence leaves the killing to the
    // explicit call below; activity is tested again because completing can change it.
    sequence->SetAutoKill(false);
    if (complete) sequence->Complete(withCallbacks);
    if (sequence->IsActive()) sequence->Kill();
    return nullptr;
}

TweenHelper::TweenPtr TweenHelper::ResetTween(const TweenPtr& tween, bool complete, bool withCallbacks) {
    if (!tween) return nullptr;
    tween->SetAutoKill(false);
    if (complete) tween->Complete(withCallbacks);
    tween->Kill();
    return nullptr;
}

TweenHelper::SequencePtr TweenHelper::ReplaceSequence(const engine::Component* owner, const SequencePtr& oldSequence,
                                                      bool complete, bool withCallbacks) {
    // The old sequence is finished before the new one exists, so with `complete` set its end
    // values are in place when the caller adds new tweens.
    ResetSequence(oldSequence, complete, withCallbacks);
    return CreateSequence(owner);
}

TweenHelper::TweenPtr TweenHelper::Flight(engine::Transform& movingItem, engine::Transform& end,
                                          engine::Transform* middlePoint, float duration) {
    // The target positions are read when the tween is built, not when its turn in the sequence
    // comes.
    if (middlePoint)
        return engine::tween::DOPath(movingItem, {middlePoint->Position(), end.Position()}, duration, 10);
    return engine::tween::DOMove(movingItem, end.Position(), duration);
}

void TweenHelper::SendItemTo(const SequencePtr& sequence, engine::Transform* movingItem, engine::Transform* end,
                             engine::Transform* middlePoint, float speedScale) {
    if (!sequence || !end || !movingItem) return;
    // Taken before Append lengthens the sequence. With 2 s already queued and speedScale 1, the
    // flight runs from 2 to 2.5 s and the scale is inserted at 2 s beside it; read afterwards, it
    // would start at 2.5 s. A larger speedScale means a slower flight: 2 gives 1 s.
    const float start = sequence->FullDuration();
    const float duration = speedScale * FlightTime;
    sequence->Append(Flight(*movingItem, *end, middlePoint, duration));
    auto scale = engine::tween::DOScale(*movingItem, end->LocalScale(), duration);
    scale->SetEase(Ease::OutElastic);
    sequence->Insert(start, scale);
}

void TweenHelper::SendItemToInsert(engine::tween::Sequence& sequence, engine::Transform& movingItem,
                                   engine::Transform& end, engine::Transform* middlePoint, float delay) {
    sequence.Insert(delay, Flight(movingItem, end, middlePoint, FlightTime));
}

void TweenHelper::DoRewardEffect(engine::GameObject& effect, int, float height) {
    engine::Transform& transform = effect.GetTransform();
    // An earlier run leaves the alpha at zero and the object inactive, so scale, alpha and
    // activity are all reset for reuse.
    transform.SetLocalScale({1, 1, 1});
    engine::ui::CanvasGroup* alphaGroup = effect.GetComponent<engine::ui::CanvasGroup>();
    if (alphaGroup) alphaGroup->SetAlpha(1);
    effect.SetActive(true);
    const engine::Vector3 from = RectUtils::GetLocalPosition(transform);
    // The rise is a tween outside the sequence, which makes it run alongside the shake instead of
    // before it.
    engine::tween::DOLocalMove(transform, {from.x, from.y + height, from.z}, 1.0f);
    SequencePtr sequence = CreateSequence(&effect);
    sequence->Append(engine::tween::DOShakeScale(transform, 1.0f, 0.2f, 10, 90, true));
    // With a canvas group the fade fills the second from 1 to 2 s; without one the closing
    // callback comes right after the shake, at 1 s.
    if (alphaGroup)
        sequence->Append(engine::tween::OfMember<float, engine::ui::CanvasGroup>(
            *alphaGroup, &engine::ui::CanvasGroup::Alpha, &engine::ui::CanvasGroup::SetAlpha, 0.0f, 1.0f));
    // The object may be destroyed while the effect plays, so the callback holds a handle and tests
    // it instead of keeping the reference.
    sequence->AppendCallback([handle = effect.GetHandle()] {
        if (handle) handle->SetActive(false);
    });
}

std::shared_ptr<engine::tween::FloatTween> TweenHelper::DoVolume(engine::audio::AudioSource& source, float endValue,
                                                                 float duration) {
    return engine::tween::DOFade(source, endValue, duration);
}

void TweenHelper::CheckSequences(int) {
    engine::tween::TweenManager& tweens = engine::tween::TweenManager::Current();
    // This reaches tweens made anywhere, not just through this class; when none is playing, the
    // existing ones are left alone.
    if (tweens.PlayingCount() > 0) tweens.KillAll();
}

}  // namespace Dozered::Utils
