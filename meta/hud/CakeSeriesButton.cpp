/*
 * Draws the cake series button on the meta screen and plays its shows: the icon and bar filling or
 * resetting, the cake's flight to the play button when the bonus starts, and the doubling of a
 * received reward. ProcessEventItems starts the icon flow before the controller commits the
 * counts, and the flow's later steps read the committed ones. That flow may start the bonus show,
 * which ends by waking the patch on the play button. Between flows, Update compares the
 * controller's state with what was last drawn. The steps hold handles and look their objects up
 * when they run.
 */
#include "meta/hud/CakeSeriesButton.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/state/GameState.h"
#include "economy/ui/flying/FlyingRewardBehaviour.h"
#include "economy/ui/rewards/FlyingReward.h"
#include "economy/ui/rewards/RewardTweens.h"
#include "economy/ui/rewards/RewardsCollectionAnimator.h"
#include "economy/ui/rewards/RewardsSpaces.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/controller/CakeSeriesController.h"
#include "events/ui/CakeSeriesViews.h"
#include "foundation/util/CompositeFormat.h"
#include "meta/hud/EventButtonLook.h"
#include "progress/controller/ProgressController.h"
#include "ui/common/art/UiArt.h"
#include "ui/views/DrawnViewParts.h"
#include "ui/windows/WindowParts.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"
#include "util/sound/SoundHelper.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Meta::Hud {

namespace Tw = engine::tween;
using Core::Controller::CakeSeriesController;
using Core::State::GameState;
using DrawnParts = Common::UI::DrawnViewParts;
using Look = Events::UI::CakeSeriesLook;
using Tw::Ease;

namespace {

constexpr int Limit = CakeSeriesShow::ItemLimit;
// The drawn bar's corners on the meta screen's canvas, as the event buttons'.
constexpr float StepCorners = 0.6f;
// The flight layer's units are those of a 1080-line screen, laid over the 720-line canvas.
constexpr float FlightLayerScale = 720.0f / 1080.0f;

CakeSeriesController* Series() { return GameState::TryGet<CakeSeriesController>(); }

bool IsPrestigeRunning() {
    auto* progress = GameState::TryGet<Core::Controller::ProgressController>();
    return progress && progress->IsPrestigeRunning();
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

template <class T>
void SetShown(const engine::Handle<T>& component, bool shown) {
    if (auto* c = component.Get(); c && c->Object()) c->Object()->SetActive(shown);
}

engine::Transform* TransformOf(const engine::Handle<engine::GameObject>& object) {
    auto* o = object.Get();
    return o ? &o->GetTransform() : nullptr;
}

std::shared_ptr<Tw::Tween> Eased(std::shared_ptr<Tw::Tween> tween, Ease ease) {
    tween->SetEase(ease);
    return tween;
}

std::shared_ptr<Tw::Tween> Scale(engine::Transform& transform, float to, float duration, Ease ease) {
    return Eased(Tw::DOScale(transform, to, duration), ease);
}

// A fade of a graphic's alpha.
template <class G>
std::shared_ptr<Tw::Tween> Fade(engine::Handle<G> graphic, float to, float duration, Ease ease) {
    auto* g = graphic.Get();
    // The start alpha is read while the tween is built and stays fixed from then on, so a caller
    // sets the alpha it wants first, as PlayTitleAnimation does with 0. If the graphic is gone,
    // the start equals the target and the setter does nothing.
    const float from = g ? g->GetColor().a : to;
    auto tween = Tw::To([from] { return from; },
                        [graphic](float a) {
                            if (auto* x = graphic.Get()) x->SetColor(x->GetColor().WithAlpha(a));
                        },
                        to, duration);
    return Eased(tween, ease);
}

std::shared_ptr<Tw::Tween> FadeGroup(engine::Handle<engine::ui::CanvasGroup> group, float to, float duration) {
    auto* g = group.Get();
    const float from = g ? g->Alpha() : to;
    auto tween = Tw::To([from] { return from; },
                        [group](float a) {
                            if (auto* x = group.Get()) x->SetAlpha(a);
                        },
                        to, duration);
    return Eased(tween, Ease::InOutQuart);
}

// Grows to `peak` and back to 1, the way back a tween of its own.
void PulseAndBack(const engine::Handle<engine::GameObject>& object, float peak, float up, float down, Ease upEase,
                  Ease downEase, Tw::Sequence& sequence) {
    // Only the growth joins the sequence; the way back starts on its completion and runs by
    // itself. In PlayActivationAnimation the sequence thus counts 0.2 s for the pulses and goes on
    // while the objects still take 0.1 s to return to 1. Resetting the sequence does not stop a
    // return that has begun.
    auto* transform = TransformOf(object);
    if (!transform) return;
    auto grow = Scale(*transform, peak, up, upEase);
    grow->OnComplete([object, down, downEase] {
        if (auto* t = TransformOf(object)) Tw::Playing(Scale(*t, 1.0f, down, downEase));
    });
    sequence.Join(grow);
}

engine::Handle<engine::ui::Image> Picture(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                                          engine::Vector2 size, const std::string& picture, engine::Color tint) {
    auto& object = DrawnParts::Box(parent, name, at, size);
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetColor(tint);
    image.SetRaycastTarget(false);
    object.AddComponent<Common::UI::UiArtImage>().Picture = picture;
    return image.HandleAs<engine::ui::Image>();
}

std::shared_ptr<const engine::anim::SkeletonData> GlowData() {
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = "cake_glow";
    // These are the names PlayGlow is called with. The picture is looked up now and is missing if
    // the art has not loaded yet; CakeSeriesButton::Dress then replaces the data.
    for (const auto& [name, seconds] : {std::pair{"in", 0.3f}, std::pair{"idle", 1.0f}, std::pair{"out", 0.3f}}) {
        engine::anim::Animation animation;
        animation.name = name;
        animation.duration = seconds;
        animation.picture = Common::UI::UiArt::Find("CakeSeries_Glow");
        data->animations.push_back(std::move(animation));
    }
    return data;
}

engine::Handle<SkeletalWrapper> Skeletal(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                                         engine::Vector2 size, std::shared_ptr<const engine::anim::SkeletonData> data) {
    auto& object = DrawnParts::Box(parent, name, at, size);
    object.AddComponent<engine::anim::SkeletonGraphic>().SetData(std::move(data));
    return object.AddComponent<SkeletalWrapper>().HandleAs<SkeletalWrapper>();
}

void PlayGlow(const engine::Handle<SkeletalWrapper>& glow, const std::string& name, bool loop) {
    // An animation asked for on a hidden glow is dropped and not kept for later, so the glow has
    // to be shown first, as step 5 of the bonus show does.
    if (auto* g = glow.Get(); g && g->Object() && g->Object()->ActiveInHierarchy()) g->SetupAnimation(name, loop, 0);
}

}  // namespace

// ---- shared pieces

std::vector<engine::Vector3> CakeSeriesShow::Parabola(engine::Vector3 start, engine::Vector3 end, float height,
                                                      int points) {
    std::vector<engine::Vector3> path;
    // At least two points keep n - 1 above zero. The lift is 0 at both ends and full at t = 0.5:
    // with 10 points and height 50, point 4 has t = 0.444 and is lifted by about 49.4, so an even
    // number of points comes close to the top without touching it.
    const int n = std::max(2, points);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const float s = std::clamp(t, 0.0f, 1.0f);
        engine::Vector3 p = start + (end - start) * s;
        p.y += height - 4 * height * (t - 0.5f) * (t - 0.5f);
        path.push_back(p);
    }
    return path;
}

engine::Vector3 CakeSeriesShow::AlongPolyline(const std::vector<engine::Vector3>& points, float t) {
    if (points.empty()) return {};
    if (points.size() == 1) return points.front();
    const float segments = static_cast<float>(points.size() - 1);
    // Each segment gets the same share of t, whatever its length. Ten points make 9 segments, so t
    // = 0.5 gives 4.5, half way between points 4 and 5. At t = 1 the index would be 9, past the
    // last segment; it is held at 8 and f becomes 1, which is the last point.
    const float at = std::clamp(t, 0.0f, 1.0f) * segments;
    const size_t i = std::min(static_cast<size_t>(at), points.size() - 2);
    const float f = at - static_cast<float>(i);
    return points[i] + (points[i + 1] - points[i]) * f;
}

std::shared_ptr<Tw::Tween> CakeSeriesShow::FollowPolyline(engine::Transform& transform,
                                                          std::vector<engine::Vector3> points, float duration) {
    const auto handle = transform.Object().GetHandle();
    // The tween runs a plain number from 0 to 1, shared because getter and setter outlive this
    // call. An ease set on the tween bends the progress along the path, not the path itself. The
    // points are local positions, so they must be in the space of the transform's parent.
    auto at = std::make_shared<float>(0.0f);
    return Tw::To([at] { return *at; },
                  [at, handle, points = std::move(points)](float t) {
                      *at = t;
                      if (auto* o = handle.Get()) o->GetTransform().SetLocalPosition(AlongPolyline(points, t));
                  },
                  1.0f, duration);
}

SoundPtr CakeSeriesShow::Sound(const std::string& id) { return std::make_shared<Common::SoundId>(id, "Common"); }

void CakeSeriesShow::PlaySound(const SoundPtr& sound, std::vector<std::string>& played) {
    // A missing or invalid sound is left out before it is noted in the list.
    if (!sound || !sound->IsValid()) return;
    played.push_back(*sound->Value());
    Utils::Sound::SoundHelper::PlaySound(*sound);
}

// ---- sparks

CakeSparks& CakeSparks::Build(engine::GameObject& parent, const std::string& name, float radius) {
    auto& object = DrawnParts::Box(parent, name, {0, 0}, {0, 0});
    auto& sparks = object.AddComponent<CakeSparks>();
    sparks._radius = radius;
    for (int i = 0; i < 6; ++i)
        sparks.Stars.push_back(Picture(object, "Star " + std::to_string(i), {0, 0}, {24, 24}, "CakeSeries_Spark",
                                       Look::Gold));
    object.SetActive(false);
    return sparks;
}

void CakeSparks::Play() {
    if (!Object()) return;
    Object()->SetActive(true);
    // A burst asked for during another starts over, with each star back at the centre, small and
    // opaque. The alpha has to be set before Fade is built, because Fade starts from the star as
    // it is and an earlier burst leaves it at 0.
    _burst = Utils::TweenHelper::ReplaceSequence(this, _burst);
    for (size_t i = 0; i < Stars.size(); ++i) {
        auto* star = Stars[i].Get();
        if (!star || !star->Object()) continue;
        auto& t = star->Object()->GetTransform();
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalScale({0.4f, 0.4f, 1});
        star->SetColor(star->GetColor().WithAlpha(1));
        // The stars are spread evenly and turned by 0.3 rad. Six stars lie 60 degrees apart, and
        // with a radius of 56 the first flies to about (53.5, 16.5).
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(Stars.size()) + 0.3f;
        _burst->Join(Eased(Tw::DOLocalMove(t, {std::cos(angle) * _radius, std::sin(angle) * _radius, 0}, 0.5f), Ease::OutCubic));
        _burst->Join(Scale(t, 1.0f, 0.5f, Ease::OutCubic));
        _burst->Join(Fade(Stars[i], 0, 0.5f, Ease::InCubic));
    }
    // A looping burst gets no closing callback and stays visible until Stop; a single one hides
    // its object after the 0.5 s flight.
    if (Loop) _burst->SetLoops(-1);
    const auto self = HandleAs<CakeSparks>();
    if (!Loop) _burst->AppendCallback([self] {
        if (auto* s = self.Get(); s && s->Object()) s->Object()->SetActive(false);
    });
}

void CakeSparks::Stop() {
    _burst = Utils::TweenHelper::ResetSequence(_burst, false);
    if (Object()) Object()->SetActive(false);
}

bool CakeSparks::IsPlaying() const { return Object() && Object()->ActiveSelf() && _burst && _burst->IsPlaying(); }

void CakeSparks::OnDestroy() { _burst = Utils::TweenHelper::ResetSequence(_burst, true, false); }

// ---- the play button's patch

CakeSeriesButtonPatchAnimator& CakeSeriesButtonPatchAnimator::Build(engine::GameObject& playButton, bool prestige) {
    // The animator sits on the play button while the patch below it is what gets shown and hidden.
    // BuildShows calls this twice for the same button, once per progress kind.
    auto& patch = DrawnParts::Box(playButton, prestige ? "CakePatch Prestige" : "CakePatch", {160, 44}, {84, 84});
    auto& animator = playButton.AddComponent<CakeSeriesButtonPatchAnimator>();
    animator.PlayButton = playButton.GetHandle();
    animator.ButtonPatch = patch.GetHandle();
    animator.ButtonPatchGlow = Skeletal(patch, "Glow", {0, 0}, {150, 150}, GlowData());
    const engine::Color tint = prestige ? engine::Color{0.78f, 0.66f, 1.0f, 1} : engine::Color::White();
    animator.ButtonPatchBack = Picture(patch, "Back", {0, 0}, {84, 84}, "CakeSeries_Patch", tint);
    animator.ButtonPatchIcon = Picture(patch, "Icon", {0, 2}, {46, 46}, "Event_Cake", engine::Color::White());
    animator.ButtonPatchSparks = CakeSparks::Build(patch, "Sparks", 56).HandleAs<CakeSparks>();
    animator.ButtonPatchIconSparks = CakeSparks::Build(patch, "IconSparks", 40).HandleAs<CakeSparks>();
    patch.SetActive(false);
    return animator;
}

std::shared_ptr<engine::Component> CakeSeriesButtonPatchAnimator::Clone() const {
    auto copy = std::make_shared<CakeSeriesButtonPatchAnimator>(*this);
    // Copying the component also copies the pointer to the running sequence; it is dropped so that
    // the copy cannot end the original's animation.
    copy->_buttonPatchSequence.reset();
    return copy;
}

bool CakeSeriesButtonPatchAnimator::IsPrestigeLapChangingStage() {
    auto* progress = GameState::TryGet<Core::Controller::ProgressController>();
    // Without levels there is no lap to finish.
    const int32_t total = progress ? progress->TotalGameLevels() : 0;
    // With 40 levels in all this is true at exactly 40 finished ones, and Setup then keeps the
    // patch hidden although the bonus is active.
    return total > 0 && progress->FinishedPrestigeLevelsCount() == total;
}

// Puts the patch into its resting look without animation. Besides the visibility it restores what
// PlayDeactivationAnimation leaves behind, a back at alpha 0 and an icon at alpha 0 and scale 0;
// without that the patch would be shown but invisible at the next bonus.
void CakeSeriesButtonPatchAnimator::Setup() {
    auto* series = Series();
    const bool shown = series && series->IsEventBonusActive() && !IsPrestigeLapChangingStage();
    SetShown(ButtonPatch, shown);
    SetShown(ButtonPatchIcon, shown);
    if (auto* icon = ButtonPatchIcon.Get()) {
        icon->SetColor(icon->GetColor().WithAlpha(1));
        icon->Object()->GetTransform().SetLocalScale({1, 1, 1});
    }
    if (auto* back = ButtonPatchBack.Get()) back->SetColor(back->GetColor().WithAlpha(1));
    if (auto* sparks = ButtonPatchIconSparks.Get()) sparks->Stop();
}

void CakeSeriesButtonPatchAnimator::PlayActivationAnimation() {
    _buttonPatchSequence = Utils::TweenHelper::ReplaceSequence(this, _buttonPatchSequence);
    auto& sequence = *_buttonPatchSequence;
    const auto iconSparks = ButtonPatchIconSparks;
    const auto glow = ButtonPatchGlow;
    sequence.AppendCallback([iconSparks, glow] {
        if (auto* s = iconSparks.Get()) s->Play();
        PlayGlow(glow, "in", false);
    });
    // Runs now, while the steps are still being put together, so the patch is shown at full size
    // before the pulses begin. It also stops the icon sparks; the callback above starts them when
    // the sequence plays.
    Setup();
    PulseAndBack(ButtonPatch, 1.1f, 0.2f, 0.1f, Ease::InOutQuart, Ease::InOutQuart, sequence);
    if (!IsPrestigeLapChangingStage())
        if (auto* icon = ButtonPatchIcon.Get())
            PulseAndBack(icon->Object()->GetHandle(), 1.1f, 0.2f, 0.1f, Ease::InOutQuart, Ease::InOutQuart, sequence);
    PulseAndBack(PlayButton, 1.1f, 0.2f, 0.1f, Ease::OutBack, Ease::InSine, sequence);
    sequence.AppendCallback([glow] { PlayGlow(glow, "idle", true); });
}

void CakeSeriesButtonPatchAnimator::PlayDeactivationAnimation() {
    _buttonPatchSequence = Utils::TweenHelper::ReplaceSequence(this, _buttonPatchSequence);
    auto& sequence = *_buttonPatchSequence;
    const auto sparks = ButtonPatchSparks;
    const auto glow = ButtonPatchGlow;
    sequence.AppendCallback([sparks, glow] {
        if (auto* s = sparks.Get()) s->Stop();
        PlayGlow(glow, "out", false);
    });
    // Back and icon fade together while the icon shrinks. The objects are hidden in a callback
    // after the fades, since hiding them at once would cut the animation off.
    if (ButtonPatchBack) sequence.Append(Fade(ButtonPatchBack, 0, 0.33f, Ease::InOutQuart));
    if (auto* icon = ButtonPatchIcon.Get()) {
        sequence.Join(Fade(ButtonPatchIcon, 0, 0.33f, Ease::InOutQuart));
        sequence.Join(Scale(icon->Object()->GetTransform(), 0, 0.33f, Ease::InOutQuart));
    }
    const auto patch = ButtonPatch;
    const auto icon = ButtonPatchIcon;
    sequence.AppendCallback([patch, icon] {
        SetShown(patch, false);
        SetShown(icon, false);
    });
}

bool CakeSeriesButtonPatchAnimator::IsPlaying() const { return _buttonPatchSequence && _buttonPatchSequence->IsPlaying(); }

void CakeSeriesButtonPatchAnimator::OnDestroy() {
    _buttonPatchSequence = Utils::TweenHelper::ResetSequence(_buttonPatchSequence, true, false);
}

// ---- the icon's sounds

std::shared_ptr<engine::Component> CakeSeriesIconSoundManager::Clone() const {
    // The subscription belongs to the original: with the id copied too, Unsubscribe on the copy
    // would disconnect the original's listener. The copy hears nothing until its own Init.
    auto copy = std::make_shared<CakeSeriesIconSoundManager>(*this);
    copy->_subscribedTo.reset();
    copy->_subscription = 0;
    return copy;
}

void CakeSeriesIconSoundManager::Init() {
    // The keys are the event names BuildIconData writes into the icon's animations, so renaming an
    // event means changing both places. An event without an entry here stays silent.
    _eventSounds = {{"Cake_Disappear", CakeDisappear}, {"Cake_Movement", CakeMovement}, {"Cake_Jump", CakeJump},
                    {"Level_Up", LevelUp},             {"Level_Reset", LevelReset},     {"Plate_Mix", PlateMix},
                    {"Egg_Appear", EggAppear},         {"Egg_Fly", EggFly},             {"Egg_Hit", EggHit},
                    {"Egg_Crack", EggCrack},           {"Egg_Bowl", EggBowl}};
    // Init runs again when Dress swaps the skeleton data, and two live subscriptions would play
    // each sound twice. The animation state is held weakly, so Unsubscribe has nothing to do once
    // it is destroyed.
    Unsubscribe();
    auto* icon = IconAnimation.Get();
    auto* graphic = icon ? icon->Animation() : nullptr;
    if (!graphic) return;
    _subscribedTo = graphic->WeakState();
    if (auto state = _subscribedTo.lock()) {
        const auto self = HandleAs<CakeSeriesIconSoundManager>();
        _subscription = state->Event.Connect([self](engine::anim::TrackEntry& entry, const engine::anim::AnimationEvent& event) {
            if (auto* manager = self.Get()) manager->HandlePlaySoundEvent(entry, event);
        });
    }
}

void CakeSeriesIconSoundManager::HandlePlaySoundEvent(engine::anim::TrackEntry&, const engine::anim::AnimationEvent& event) {
    const auto found = _eventSounds.find(event.name);
    if (found != _eventSounds.end()) CakeSeriesShow::PlaySound(found->second, _played);
}

void CakeSeriesIconSoundManager::Unsubscribe() {
    if (auto state = _subscribedTo.lock(); state && _subscription) state->Event.Disconnect(_subscription);
    _subscription = 0;
    _subscribedTo.reset();
}

// ---- the bonus show

std::shared_ptr<engine::Component> CakeSeriesBonusActivationAnimator::Clone() const {
    auto copy = std::make_shared<CakeSeriesBonusActivationAnimator>(*this);
    // These sequences were started by the original; a copy that kept them would reset them in its
    // own OnDestroy and end a show it did not start.
    copy->_bonusActivationSequence.reset();
    copy->_charSequence.reset();
    copy->_glowTurn.reset();
    copy->_charSequences.clear();
    return copy;
}

CakeSeriesButtonPatchAnimator* CakeSeriesBonusActivationAnimator::CurrentPatchAnimator() const {
    return IsPrestigeRunning() ? CakeSeriesPrestigeButtonPatchAnimator.Get() : CakeSeriesNormalButtonPatchAnimator.Get();
}

// Brings the show to rest and sets up the patch of the running progress kind; the other kind's
// patch is left as it is.
void CakeSeriesBonusActivationAnimator::Init() {
    SetShown(FlyingCake, false);
    SetShown(FlyingCakeGlow, false);
    if (auto* overlay = DarkOverlayCanvasGroup.Get(); overlay && overlay->Object()) overlay->Object()->SetActive(false);
    if (auto* patch = CurrentPatchAnimator()) patch->Setup();
}

void CakeSeriesBonusActivationAnimator::PlaySound(const SoundPtr& sound) {
    CakeSeriesShow::PlaySound(sound, _played);
}

engine::Vector3 CakeSeriesBonusActivationAnimator::Local(const engine::Handle<engine::GameObject>& point) const {
    auto* cake = FlyingCake.Get();
    auto* parent = cake ? cake->GetTransform().Parent() : nullptr;
    auto* at = TransformOf(point);
    if (!at) return {};
    // The points lie in different parts of the canvas, such as the icon and the play button's
    // patch, so each goes through world space into the space of the cake's parent, where the
    // cake's local position is set. The stop point lies in that same layer at (0, 60) and comes
    // out unchanged. A lost point gives the layer's origin.
    const engine::Vector3 world = at->Position();
    auto local = parent ? parent->InverseTransformPoint(world) : world;
    local.z = 0;
    return local;
}

void CakeSeriesBonusActivationAnimator::SetTitle(const std::string& text) {
    auto* title = FlyingCakeText.Get();
    // Setting the same text again keeps the letters; a new text destroys the old labels and builds
    // others.
    if (!title || (text == _title && !TitleLetters.empty())) return;
    _title = text;
    for (auto& letter : TitleLetters)
        if (auto* l = letter.Get(); l && l->Object()) engine::Engine::Current().GetWorld().Destroy(*l->Object());
    TitleLetters.clear();
    // Letters of one byte each, or whole multi-byte characters.
    std::vector<std::string> letters;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three, four
        // for the rest. The letter é starts with 0xC3, and 0xC3 >> 5 is 6, so its two bytes stay
        // in one label. substr stops at the end of the text, so a cut-off last character is not
        // read past it.
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        letters.push_back(text.substr(i, n));
        i += n;
    }
    // Each letter takes its share of the row: narrow ones less, wide ones more (the font's look at 1.55 times).
    const auto share = [](const std::string& letter) {
        static const std::string narrow = "iIl!.,:;'|jft ", wide = "mwMW";
        if (letter.size() != 1) return 1.0f;
        if (narrow.find(letter[0]) != std::string::npos) return 0.55f;
        if (wide.find(letter[0]) != std::string::npos) return 1.35f;
        return 1.0f;
    };
    constexpr float Advance = 62;
    float width = 0;
    for (const auto& letter : letters) width += share(letter) * Advance;
    // The row is centred on the title. "Hi" takes 62 + 0.55 * 62 = 96.1, so x starts at -48.05, H
    // is centred at -17.05 and i at 31. That is why the width is summed before the first letter is
    // placed.
    float x = -width / 2;
    for (size_t i = 0; i < letters.size(); ++i) {
        const float w = share(letters[i]) * Advance;
        auto& label = DrawnParts::Label(*title, "Letter " + std::to_string(i), {x + w / 2, 0}, {90, 100}, 64,
                                        engine::render::HorizontalAlign::Center, Look::Gold);
        x += w;
        DrawnParts::Outlined(label, {0.29f, 0.2f, 0.15f, 1});
        label.SetText(letters[i]);
        label.SetAlpha(0);
        TitleLetters.push_back(label.HandleAs<engine::ui::Text>());
    }
}

void CakeSeriesBonusActivationAnimator::PlayTitleAnimation() {
    // The letters' sequences are not part of the main one, so an earlier run is reset letter by
    // letter; otherwise old and new tweens would work on the same labels.
    for (auto& s : _charSequences) Utils::TweenHelper::ResetSequence(s, true, false);
    _charSequences.clear();
    for (size_t i = 0; i < TitleLetters.size(); ++i) {
        auto* letter = TitleLetters[i].Get();
        if (!letter || !letter->Object()) continue;
        letter->SetAlpha(0);
        auto& t = letter->Object()->GetTransform();
        t.SetLocalScale({1, 1, 1});
        auto sequence = Tw::CreateSequence();
        // Each letter waits 0.03 s per place in the title. Fade and scale steps add up to 0.5 s,
        // so the letter at index 16 settles after 0.48 + 0.5 = 0.98 s, just within the 1 s the
        // show waits before it hides the title.
        sequence->AppendInterval(0.03f * static_cast<float>(i));
        sequence->Append(Fade(TitleLetters[i], 1, 0.1f, Ease::InOutQuart));
        const auto object = letter->Object()->GetHandle();
        sequence->AppendCallback([object] {
            if (auto* o = object.Get()) o->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
        });
        sequence->Append(Scale(t, 1.2f, 0.1f, Ease::InOutQuart));
        sequence->Append(Scale(t, 1.6f, 0.13f, Ease::InOutQuart));
        sequence->Append(Scale(t, 1.55f, 0.17f, Ease::InOutQuart));
        _charSequences.push_back(sequence);
        _charSequence = sequence;
    }
}

// Builds the whole flight as one sequence: a pause, the cake's way to the stop point under a dark
// overlay, the title, then the cake's way to the play button's patch. If the cake is gone, the
// flight steps are left out but the closing step still runs, so _running is cleared and the patch
// is woken.
void CakeSeriesBonusActivationAnimator::PlayBonusActivationAnimation() {
    auto* cake = FlyingCake.Get();
    // 1.
    _running = true;
    // The points are measured once, before the 1.5 s pause, because the paths below are built from
    // them right away. The flight does not follow a button that moves in the meantime.
    const engine::Vector3 start = Local(FlyStartPoint);
    const engine::Vector3 stop = Local(FlyStopPoint);
    const engine::Vector3 end = Local(IsPrestigeRunning() ? FlyEndPointPrestige : FlyEndPointNormal);
    _bonusActivationSequence = Utils::TweenHelper::ReplaceSequence(this, _bonusActivationSequence);
    auto& sequence = *_bonusActivationSequence;
    const auto self = HandleAs<CakeSeriesBonusActivationAnimator>();
    const auto cakeObject = FlyingCake;
    const auto overlay = DarkOverlayCanvasGroup;
    const auto glow = FlyingCakeGlow;
    // 2.
    sequence.AppendInterval(1.5f);
    // 3.
    sequence.AppendCallback([cakeObject, overlay, start] {
        // Position and scale are set while the cake is still hidden, as the last show left it at
        // the patch with scale 0.45. The overlay is made transparent before it is switched on, so
        // it does not flash dark.
        if (auto* c = cakeObject.Get()) {
            c->GetTransform().SetLocalPosition(start);
            c->GetTransform().SetLocalScale({1, 1, 1});
            c->SetActive(true);
        }
        if (auto* o = overlay.Get(); o && o->Object()) {
            o->SetAlpha(0);
            o->Object()->SetActive(true);
        }
    });
    sequence.AppendCallback([self] {
        if (auto* a = self.Get()) a->PlaySound(a->CakeFlyingToStopPoint);
    });
    if (cake) {
        auto& t = cake->GetTransform();
        // 4.
        sequence.Append(Eased(CakeSeriesShow::FollowPolyline(t, CakeSeriesShow::Parabola(start, stop, ArcHeight, 10), 0.33f),
                              Ease::InOutQuad));
        sequence.Join(Scale(t, 1.3f, 0.33f, Ease::InOutQuart));
        sequence.Join(FadeGroup(overlay, 0.85f, 0.33f));
        // 5.
        sequence.AppendCallback([self, glow] {
            auto* a = self.Get();
            if (!a) return;
            if (auto* sparks = a->FlyingCakeSparks.Get()) sparks->Play();
            SetShown(glow, true);
            PlayGlow(glow, "in", false);
            PlayGlow(glow, "idle", true);
            if (auto* g = glow.Get(); g && g->Object()) {
                auto& gt = g->Object()->GetTransform();
                gt.SetLocalRotationZ(0);
                // The turning glow has its own sequence, because it loops without end and the main
                // one has to finish. One turn takes 13.5 s, about 27 degrees a second. The closing
                // step and OnDestroy have to reset it.
                a->_glowTurn = Utils::TweenHelper::ResetSequence(a->_glowTurn, false);
                a->_glowTurn = Tw::CreateSequence();
                a->_glowTurn->Append(Tw::DOLocalRotate(gt, 360, 13.5f));
                a->_glowTurn->SetLoops(-1);
            }
        });
        // 6.
        sequence.Append(Scale(t, 1.05f, 0.17f, Ease::InOutQuart));
        sequence.Append(Scale(t, 1.2f, 0.17f, Ease::InOutQuart));
        sequence.Append(Scale(t, 1.15f, 0.17f, Ease::InOutQuart));
        // 7.
        sequence.AppendCallback([self] {
            auto* a = self.Get();
            if (!a) return;
            // The title in the player's language now.
            a->SetTitle(Common::UI::Parts::Translate(TitleTextId));
            SetShown(a->FlyingCakeText, true);
            a->PlaySound(a->BonusTitleAppearing);
            a->PlayTitleAnimation();
        });
        // 8.
        sequence.AppendInterval(1.0f);
        // 9.
        const float hideAt = sequence.Duration();
        sequence.AppendCallback([self] {
            if (auto* a = self.Get()) SetShown(a->FlyingCakeText, false);
        });
        sequence.Insert(hideAt, FadeGroup(overlay, 0, 0.33f));
        sequence.JoinCallback([glow] { PlayGlow(glow, "out", false); });
        // 10.
        sequence.AppendInterval(0.2f);
        // 11.
        const engine::Vector3 aside = stop + engine::Vector3{100, 100, 0};
        sequence.Append(Eased(Tw::DOLocalMove(t, aside, 0.17f), Ease::InOutQuad));
        // 12.
        sequence.AppendCallback([cakeObject] {
            if (auto* c = cakeObject.Get()) c->GetTransform().SetLocalScale({1.15f, 1.15f, 1});
        });
        // 13.
        sequence.Append(Eased(CakeSeriesShow::FollowPolyline(t, CakeSeriesShow::Parabola(aside, end, ArcHeight, 10), 0.57f),
                              Ease::InOutQuad));
        sequence.JoinCallback([self] {
            if (auto* a = self.Get()) a->PlaySound(a->CakeFlyingToEndPoint);
        });
        // The cake is down to 0.45 after 0.4 s and flies the last 0.17 s at that size. Its 200
        // units then measure 200 * 0.45 * 2 / 3 = 60 on the canvas, small enough for the patch of
        // 84.
        sequence.Join(Scale(t, 0.45f, 0.4f, Ease::InOutQuart));
        sequence.Join(FadeGroup(overlay, 0, 0.33f));
    }
    // 14.
    sequence.AppendCallback([self, cakeObject, overlay, glow] {
        SetShown(cakeObject, false);
        SetShown(glow, false);
        if (auto* o = overlay.Get(); o && o->Object()) o->Object()->SetActive(false);
        auto* a = self.Get();
        if (!a) return;
        a->_glowTurn = Utils::TweenHelper::ResetSequence(a->_glowTurn, false);
        a->_running = false;
        if (auto* patch = a->CurrentPatchAnimator()) patch->PlayActivationAnimation();
    });
}

void CakeSeriesBonusActivationAnimator::OnDestroy() {
    _bonusActivationSequence = Utils::TweenHelper::ResetSequence(_bonusActivationSequence, true, false);
    // Glow and letters run outside the main sequence, so they have to be reset one by one.
    _glowTurn = Utils::TweenHelper::ResetSequence(_glowTurn, false);
    for (auto& s : _charSequences) Utils::TweenHelper::ResetSequence(s, true, false);
    _charSequences.clear();
    _charSequence.reset();
}

// ---- the doubling show

std::shared_ptr<engine::Component> CakeSeriesRewardsAnimator::Clone() const {
    auto copy = std::make_shared<CakeSeriesRewardsAnimator>(*this);
    copy->_rewardSequence.reset();
    copy->_side.clear();
    return copy;
}

void CakeSeriesRewardsAnimator::Init() {
    SetShown(RewardItemsView, false);
    SetShown(RewardItemCounterText, false);
    SetShown(RewardSparksEffect, false);
    SetShown(CounterSparksEffect, false);
    SetShown(FlyingCake, false);
}

// Works on the label's text: 150 becomes 300, while an empty text, one with a sign or letter, or
// one longer than 9 digits comes back unchanged. The length limit keeps the result in range even
// where long has 32 bits: 999999999 * 2 = 1999999998, below 2147483647.
std::string CakeSeriesRewardsAnimator::Doubled(const std::string& counter) {
    if (counter.empty() || counter.size() > 9) return counter;
    for (char c : counter)
        if (c < '0' || c > '9') return counter;
    return std::to_string(std::stol(counter) * 2);
}

void CakeSeriesRewardsAnimator::PlaySound(const SoundPtr& sound) {
    CakeSeriesShow::PlaySound(sound, _played);
}

// Sends one of the collection animator's views from the shown item to the reward target. The view
// takes over the item's picture, tint, scale and position, so it seems to be the same item, which
// is hidden by then. If the view or the target is gone, nothing is shown and the target is not
// told of an arrival.
void CakeSeriesRewardsAnimator::FlyItemView(size_t index, engine::Handle<Economy::UI::Flying::FlyingRewardTarget> target) {
    auto* animator = RewardsCollectionAnimator.Get();
    auto* sprite = RewardItemSprite.Get();
    if (!animator || !sprite || index >= animator->Views.size()) return;
    auto* view = animator->Views[index].Get();
    auto* flying = view ? view->FlyingComponent.Get() : nullptr;
    auto* arrived = target.Get();
    if (!view || !view->Object() || !arrived) return;
    auto& object = *view->Object();
    if (auto* image = view->RewardImage.Get()) {
        image->SetSprite(sprite->GetSprite());
        image->SetColor(sprite->GetColor());
    }
    object.GetTransform().SetLocalScale(sprite->Object()->GetTransform().LocalScale());
    object.GetTransform().SetPosition(sprite->Object()->GetTransform().Position());
    object.SetActive(true);
    const engine::Vector3 start = object.GetTransform().Position();
    // The target's position is converted for the view before it is used. Landing and path points
    // take the start's depth, which keeps the flight in one plane. Without a flying component the
    // path is the straight line between the two points.
    engine::Vector3 landing = Economy::UI::Rewards::RewardsSpaces::Convert(arrived->RewardTargetPosition(), *arrived->Object(), object);
    landing.z = start.z;
    std::vector<engine::Vector3> path = flying ? flying->ConstructPath(start, landing) : std::vector<engine::Vector3>{start, landing};
    for (auto& point : path) point.z = start.z;
    auto flight = Tw::CreateSequence();
    flight->Append(Eased(Tw::DOPath(object.GetTransform(), path, 0.4f, 10), Ease::InQuint));
    flight->Join(Scale(object.GetTransform(), 1.0f, 0.4f, Ease::InQuint));
    const auto self = HandleAs<CakeSeriesRewardsAnimator>();
    const auto viewObject = object.GetHandle();
    // In the 0.4 s of the flight the target or this component can be destroyed, so each is looked
    // up again. The target is told at the landing, so its effect fits what the player sees.
    flight->AppendCallback([self, target, viewObject] {
        if (auto* a = self.Get()) a->PlaySound(a->ItemFly);
        if (auto* t = target.Get()) {
            t->PlayRewardItemCollectedEffect();
            t->OnFlyingItemAcquired();
        }
        SetShown(viewObject, false);
    });
    _side.push_back(flight);
}

// Shows one received item, lets a small cake hit its count and double it, then sends the views to
// the target; the task ends after the sequence does. If a needed piece is missing it ends at once,
// so a caller that awaits it is not held up.
engine::Task<void> CakeSeriesRewardsAnimator::PlayItemsReceiveAnimation(
    Common::SpriteRef rewardSprite, engine::Handle<Economy::UI::Flying::FlyingRewardTarget> target,
    Core::Config::RewardItemInfo itemInfo, engine::CancellationToken token) {
    auto* items = RewardItemsView.Get();
    auto* sprite = RewardItemSprite.Get();
    auto* counter = RewardItemCounterText.Get();
    auto* cake = FlyingCake.Get();
    auto* position = TransformOf(RewardPosition);
    if (!items || !sprite || !counter || !cake || !position) co_return;
    // 1.
    items->GetTransform().SetPosition(position->Position());
    items->SetActive(true);
    auto& spriteTransform = sprite->Object()->GetTransform();
    spriteTransform.SetLocalScale({0, 0, 1});
    if (rewardSprite) sprite->SetSprite(rewardSprite);
    counter->SetText(std::to_string(itemInfo.Value));
    counter->SetAlpha(0);
    // The reward point is taken into the space of the cake's parent, because the cake's local
    // position is set. The cake waits 350 to the right of it and 200 below, at scale 0 until step
    // 4.
    const engine::Vector3 cakeAt = cake->GetTransform().Parent()
                                       ? cake->GetTransform().Parent()->InverseTransformPoint(position->Position())
                                       : position->Position();
    cake->GetTransform().SetLocalPosition(cakeAt + engine::Vector3{350, -200, 0});
    cake->GetTransform().SetLocalScale({0, 0, 1});
    cake->SetActive(true);
    // Side sequences left from an earlier run would keep moving the cake and the views this run is
    // about to place.
    for (auto& s : _side) Utils::TweenHelper::ResetSequence(s, true, false);
    _side.clear();
    _rewardSequence = Utils::TweenHelper::ReplaceSequence(this, _rewardSequence);
    auto& sequence = *_rewardSequence;
    const auto self = HandleAs<CakeSeriesRewardsAnimator>();
    // 2.
    sequence.Append(Scale(spriteTransform, 1, 0.1f, Ease::InCubic));
    // 3.
    sequence.JoinCallback([self] {
        if (auto* a = self.Get()) a->PlaySound(a->ItemAppear);
    });
    sequence.JoinCallback([self] {
        auto* a = self.Get();
        if (!a) return;
        if (auto* sparks = a->RewardSparksEffect.Get()) sparks->Play();
        if (a->RewardItemCounterText) {
            // The count's fade runs beside the main sequence while the item pops. It is built
            // inside the step, when the count's alpha is the 0 set above, and kept in _side so
            // that it is reset with the rest.
            a->_side.push_back(Tw::CreateSequence());
            a->_side.back()->Append(Fade(a->RewardItemCounterText, 1, 0.1f, Ease::InOutCubic));
            SetShown(a->RewardItemCounterText, true);
        }
    });
    sequence.Append(Scale(spriteTransform, 2.25f, 0.17f, Ease::InOutQuart));
    sequence.Append(Scale(spriteTransform, 1.65f, 0.13f, Ease::InOutQuart));
    sequence.Append(Scale(spriteTransform, 1.8f, 0.1f, Ease::InOutQuart));
    // 4.
    sequence.AppendInterval(0.1f);
    sequence.Append(Scale(cake->GetTransform(), 1, 0.15f, Ease::OutBack));
    sequence.AppendInterval(0.25f);
    // 5.
    const float hitAt = sequence.Duration();
    sequence.AppendCallback([self] {
        auto* a = self.Get();
        auto* c = a ? a->FlyingCake.Get() : nullptr;
        auto* text = a ? a->RewardItemCounterText.Get() : nullptr;
        if (!c || !text || !text->Object()) return;
        auto& ct = c->GetTransform();
        const engine::Vector3 to = ct.Parent() ? ct.Parent()->InverseTransformPoint(text->Object()->GetTransform().Position())
                                               : text->Object()->GetTransform().Position();
        auto flight = Tw::CreateSequence();
        flight->Append(Eased(CakeSeriesShow::FollowPolyline(ct, CakeSeriesShow::Parabola(ct.LocalPosition(), to, 50, 10), 0.1f),
                             Ease::InOutQuart));
        a->_side.push_back(flight);
    });
    sequence.Insert(hitAt, Scale(cake->GetTransform(), 0.4f, 0.1f, Ease::InOutQuart));
    // 6.
    sequence.AppendCallback([self] {
        auto* a = self.Get();
        if (!a) return;
        SetShown(a->FlyingCake, false);
        a->PlaySound(a->ItemMultiply);
        // Only the label is doubled here: a count of 5 reads 10 from now on, and itemInfo stays as
        // it came.
        if (auto* text = a->RewardItemCounterText.Get()) text->SetText(Doubled(text->GetText()));
    });
    // 7.
    auto& counterTransform = counter->Object()->GetTransform();
    counterTransform.SetLocalScale({1, 1, 1});
    sequence.Append(Scale(counterTransform, 1.2f, 0.16f, Ease::InOutCubic));
    sequence.JoinCallback([self] {
        if (auto* a = self.Get())
            if (auto* sparks = a->CounterSparksEffect.Get()) sparks->Play();
    });
    // 8.
    sequence.Append(Scale(counterTransform, 0.95f, 0.1f, Ease::InOutCubic));
    sequence.Append(Scale(counterTransform, 1.0f, 0.1f, Ease::InOutCubic));
    const float stopAt = sequence.Duration();
    sequence.AppendInterval(0.1f);
    // The sparks stop when the count has settled, at the start of the 0.1 s pause, since stopAt
    // was taken before the pause was added.
    sequence.InsertCallback(stopAt, [self] {
        auto* a = self.Get();
        if (!a) return;
        if (auto* s = a->RewardSparksEffect.Get()) s->Stop();
        if (auto* s = a->CounterSparksEffect.Get()) s->Stop();
    });
    // 9.
    sequence.Append(Fade(RewardItemCounterText, 0, 0.2f, Ease::InOutCubic));
    // 10.
    sequence.AppendCallback([self] {
        if (auto* a = self.Get()) {
            SetShown(a->RewardItemsView, false);
            SetShown(a->RewardItemCounterText, false);
        }
    });
    // 11.
    const size_t views = RewardsCollectionAnimator.Get() ? RewardsCollectionAnimator.Get()->Views.size() : 0;
    // One view leaves every 0.1 s and flies for 0.4 s. Three views leave at 0, 0.1 and 0.2 s; the
    // last lands at 0.6 s, and with the final pause the sequence ends at 0.3 + 0.4 = 0.7 s, after
    // the landing. FlyItemView checks the index again, as the views may have changed by then.
    for (size_t i = 0; i < views; ++i) {
        sequence.AppendCallback([self, target, i] {
            if (auto* a = self.Get()) a->FlyItemView(i, target);
        });
        sequence.AppendInterval(0.1f);
    }
    // 12.
    sequence.AppendInterval(0.4f);
    // The local copy keeps this sequence alive across the wait, even when _rewardSequence is
    // replaced meanwhile.
    const SequencePtr awaited = _rewardSequence;
    co_await Economy::UI::Rewards::RewardTweens::Await(awaited, token);
    SetShown(RewardItemCounterText, false);
    SetShown(RewardSparksEffect, false);
    SetShown(CounterSparksEffect, false);
}

void CakeSeriesRewardsAnimator::OnDestroy() {
    _rewardSequence = Utils::TweenHelper::ResetSequence(_rewardSequence, true, false);
    for (auto& s : _side) Utils::TweenHelper::ResetSequence(s, true, false);
    _side.clear();
}

// ---- the icon and its bar

std::shared_ptr<engine::Component> CakeSeriesProgressAnimator::Clone() const {
    auto copy = std::make_shared<CakeSeriesProgressAnimator>(*this);
    copy->_iconFlowSequence.reset();
    copy->_progressBarSequence.reset();
    return copy;
}

// Makes the icon's skeleton out of still pictures: each animation is one picture with a length and
// events at set seconds. The adding animations show the state they lead to, the bowl for the first
// and regular items and the finished cake for the last. The names come from the caller, so they
// match those PlayIcon asks for.
std::shared_ptr<const engine::anim::SkeletonData> CakeSeriesProgressAnimator::BuildIconData(const IconAnimationData& names) {
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = "cake_series_icon";
    const auto add = [&data](const std::string& name, float seconds, const std::string& picture,
                             std::vector<engine::anim::AnimationEvent> events) {
        engine::anim::Animation animation;
        animation.name = name;
        animation.duration = seconds;
        animation.events = std::move(events);
        // Nothing is found while the art is still loading; Dress looks for that gap in the first
        // animation and builds the data anew.
        animation.picture = Common::UI::UiArt::Find(picture);
        data->animations.push_back(std::move(animation));
    };
    add(names.IdleStart, 1.0f, "CakeSeries_Plate", {});
    add(names.IdleProgress, 1.0f, "CakeSeries_Bowl", {});
    add(names.IdleFinished, 1.2f, "Event_Cake", {});
    add(names.AddingFirstItem, 1.2f, "CakeSeries_Bowl",
        {{"Egg_Appear", 0.1f}, {"Egg_Fly", 0.3f}, {"Egg_Hit", 0.6f}, {"Egg_Crack", 0.7f}, {"Egg_Bowl", 0.9f}});
    add(names.AddingRegularItem, 1.2f, "CakeSeries_Bowl",
        {{"Egg_Appear", 0.1f}, {"Egg_Fly", 0.3f}, {"Egg_Crack", 0.7f}, {"Egg_Bowl", 0.9f}});
    add(names.AddingLastItem, 1.6f, "Event_Cake",
        {{"Egg_Appear", 0.1f}, {"Egg_Fly", 0.3f}, {"Egg_Crack", 0.6f}, {"Level_Up", 1.0f}, {"Cake_Movement", 1.2f},
         {"Cake_Jump", 1.5f}});
    add(names.ResetProgress, 1.0f, "CakeSeries_Plate", {{"Cake_Disappear", 0.1f}, {"Level_Reset", 0.5f}});
    return data;
}

CakeSeriesButtonPatchAnimator* CakeSeriesProgressAnimator::CurrentPatchAnimator() const {
    return IsPrestigeRunning() ? CakeSeriesPrestigeButtonPatchAnimator.Get() : CakeSeriesNormalButtonPatchAnimator.Get();
}

void CakeSeriesProgressAnimator::PlayIcon(const std::string& name, bool loop) {
    // The name is noted before the icon's visibility is checked, because CakeSeriesButton::Update
    // judges by it whether the icon is at rest. SetupIconView later brings it back to an idle
    // name.
    _iconAnimation = name;
    _played.push_back(name);
    if (auto* icon = IconAnimation.Get(); icon && icon->Object() && icon->Object()->ActiveInHierarchy())
        icon->SetupAnimation(name, loop, 0);
}

void CakeSeriesProgressAnimator::PlaySound(const SoundPtr& sound) {
    CakeSeriesShow::PlaySound(sound, _played);
}

void CakeSeriesProgressAnimator::SetupIconView() {
    auto* series = Series();
    const int count = series ? series->CurrentItemsCount() : 0;
    // The count comes first: with 0 items the empty plate shows, whatever the bonus says. With
    // items, an active bonus gives the finished cake and anything else the bowl, so 2 items
    // without a bonus play IdleProgress.
    const std::string& idle = count == 0                                ? IconAnimations.IdleStart
                              : series && series->IsEventBonusActive() ? IconAnimations.IdleFinished
                                                                       : IconAnimations.IdleProgress;
    _iconAnimation = idle;
    if (auto* icon = IconAnimation.Get(); icon && icon->Object() && icon->Object()->ActiveInHierarchy())
        icon->SetupAnimation(idle, true, 0);
}

void CakeSeriesProgressAnimator::SetupProgressBar() {
    auto* series = Series();
    UpdateProgressBar(static_cast<float>(std::min(series ? series->CurrentItemsCount() : 0, Limit)), Limit);
}

// Takes a float because the bar's tween passes through fractions: 2.4 shows 2 and 2.6 shows 3. A
// value that is not finite counts as 0, and the clamp comes before the cast, since converting a
// float outside int's range is undefined.
void CakeSeriesProgressAnimator::UpdateProgressBar(float currentItems, int maxItems) {
    // Halves go to the even neighbour (the default rounding of nearbyint).
    const int shown = std::isfinite(currentItems) ? static_cast<int>(std::nearbyint(std::clamp(currentItems, 0.0f, 1.0e6f))) : 0;
    _shownItems = shown;
    if (auto* text = ProgressText.Get())
        text->SetText(QF::Utils::Format(Common::UI::Parts::Translate(InProgressTextId), shown, maxItems));
    // Scales the count to the drawn slices in whole numbers; with maxItems equal to the limit it
    // stays unchanged. A maxItems of 0 or less empties the bar and avoids a division by zero.
    Look::PaintSlices(ProgressBar, maxItems > 0 ? shown * Limit / maxItems : 0);
}

// Has to run before the commit, so that the bonus flag read below is the old one. Two cases get a
// flow: a higher count while no bonus runs, and a lower one that ends a running bonus. From 2 to 3
// without a bonus plays; from 2 to 0 without one returns, and ProcessEventItems then redraws at
// once.
void CakeSeriesProgressAnimator::PlayEventAnimationFlow(int32_t current, int32_t future) {
    auto* series = Series();
    // 1.
    if (!series || current == future) return;
    const bool isLevelWon = future > current;
    // 2.
    const bool bonus = series->IsEventBonusActive();
    if ((bonus && isLevelWon) || (!bonus && !isLevelWon)) return;
    // 3.
    IsIconFlowRunning = true;
    _iconFlowSequence = Utils::TweenHelper::ReplaceSequence(this, _iconFlowSequence);
    const auto self = HandleAs<CakeSeriesProgressAnimator>();
    const bool activation = series->IsEventBonusActivationStage();
    auto& sequence = *_iconFlowSequence;
    // 4.
    sequence.AppendInterval(0.5f);
    // ProcessEventItems commits right after the flow is built, so when this step runs the called
    // methods read the new state from the controller.
    sequence.AppendCallback([self, isLevelWon, future] {
        auto* a = self.Get();
        if (!a) return;
        if (isLevelWon) a->PlayAddingAnimation(future);
        else a->PlayResetAnimation(future);
    });
    // 5.
    sequence.AppendInterval(isLevelWon ? 1.5f : 0.5f);
    // A win leaves the egg 1.5 s before the bar moves; a reset has less to show and waits 0.5 s.
    sequence.AppendCallback([self, isLevelWon] {
        if (auto* a = self.Get()) a->PlayProgressBarAnimation(isLevelWon);
    });
    // 6.
    sequence.AppendInterval(0.5f);
    sequence.AppendCallback([self] {
        auto* a = self.Get();
        if (!a) return;
        if (auto* s = Series(); s && s->IsEventBonusActive())
            if (auto* show = a->CakeSeriesBonusActivationAnimator.Get()) show->PlayBonusActivationAnimation();
        // The flag goes down although steps follow. Until step 7 Update still holds back, because
        // the icon's current animation is not an idle one.
        a->IsIconFlowRunning = false;
    });
    // 7.
    sequence.AppendInterval(activation ? 5.0f : 1.0f);
    // The wait before this is 5 s when the bonus starts, as the cake's flight takes a little over
    // 4 s, and 1 s otherwise. Then the icon takes the idle animation of the committed state.
    sequence.AppendCallback([self] {
        if (auto* a = self.Get()) a->SetupIconView();
    });
    // 8.
    if (!isLevelWon) return;
    sequence.AppendInterval(0.5f);
    sequence.AppendCallback([self, future] {
        if (auto* a = self.Get()) a->PlayIdleSound(future);
    });
}

void CakeSeriesProgressAnimator::OverrideEggBoneStartPosition() {
    // The drawn icon's skeletons carry no bones, so there is no egg bone to move;
    // a skeleton that names one would take EggSpawnPoint's place in the icon here.
    auto* icon = IconAnimation.Get();
    auto* skeleton = icon ? icon->Skeleton() : nullptr;
    if (!skeleton || !EggSpawnPoint) return;
}

// Called after the commit, so the bonus flag already tells whether this item completed the cake.
// The first item has its own animation, later ones share one, and reaching the limit with the
// bonus active brings the finished cake. A count from 2 up to just below the limit under a bonus
// matches no case and plays nothing.
void CakeSeriesProgressAnimator::PlayAddingAnimation(int32_t future) {
    OverrideEggBoneStartPosition();
    auto* series = Series();
    const bool bonus = series && series->IsEventBonusActive();
    if (future == 1) PlayIcon(IconAnimations.AddingFirstItem, false);
    else if (future >= 2 && !bonus) PlayIcon(IconAnimations.AddingRegularItem, false);
    else if (future == Limit && bonus) PlayIcon(IconAnimations.AddingLastItem, false);
}

void CakeSeriesProgressAnimator::PlayResetAnimation(int32_t future) {
    // Only a fall to 0 is animated; another lower count leaves icon and patch alone.
    if (future != 0) return;
    PlayIcon(IconAnimations.ResetProgress, false);
    if (auto* patch = CurrentPatchAnimator()) patch->PlayDeactivationAnimation();
}

void CakeSeriesProgressAnimator::PlayIdleSound(int32_t future) {
    auto* series = Series();
    PlaySound(future == Limit && series && series->IsEventBonusActive() ? CakeJump : PlateMix);
}

void CakeSeriesProgressAnimator::PlayProgressBarAnimation(bool isLevelWon) {
    auto* series = Series();
    // The count is already the new one here, so after a win the bar has to start one below it:
    // with 3 committed it runs from 2 to 3. A loss empties the bar from full to 0, whatever the
    // count was before.
    const int committed = series ? series->CurrentItemsCount() : 0;
    const float from = isLevelWon ? static_cast<float>(committed - 1) : static_cast<float>(Limit);
    const float to = isLevelWon ? static_cast<float>(committed) : 0.0f;
    _progressBarSequence = Utils::TweenHelper::ReplaceSequence(this, _progressBarSequence);
    const auto self = HandleAs<CakeSeriesProgressAnimator>();
    auto& sequence = *_progressBarSequence;
    // Without a highlight the same time is waited out, so the bar moves at the same moment either
    // way.
    if (ProgressBarHighlight) sequence.Append(Fade(ProgressBarHighlight, 0.6f, 0.2f, Ease::Linear));
    else sequence.AppendInterval(0.2f);
    sequence.Append(Tw::To([from] { return from; },
                           [self](float value) {
                               if (auto* a = self.Get()) a->UpdateProgressBar(value, Limit);
                           },
                           to, 1.0f));
    if (ProgressBarHighlight) sequence.Append(Fade(ProgressBarHighlight, 0, 0.25f, Ease::Linear));
    else sequence.AppendInterval(0.25f);
}

void CakeSeriesProgressAnimator::OnDestroy() {
    _iconFlowSequence = Utils::TweenHelper::ResetSequence(_iconFlowSequence, true, true);
    _progressBarSequence = Utils::TweenHelper::ResetSequence(_progressBarSequence, true, true);
}

// ---- the button

CakeSeriesButton& CakeSeriesButton::Build(engine::GameObject& parent) {
    // The column places the slot; the button inside it slides out to the right
    // with the rest of the HUD while a window is shown.
    auto& slot = DrawnParts::Box(parent, "CakeSeriesSlot", {0, 0}, {120, 96});
    auto& root = DrawnParts::Box(slot, "CakeSeriesButton", {0, 0}, {120, 96});
    auto& button = root.AddComponent<CakeSeriesButton>();
    button.MoveDirectionVector = {SlideOutDistance, 0};
    button.SupportedRewardTypes.clear();
    auto& face = DrawnParts::Box(root, "Face", {0, 0}, {120, 96});
    face.AddComponent<engine::ui::Image>().SetColor(Look::Berry);
    Common::UI::UiArtImage::Add(face, "EventButton_Cake", EventButtonBorder, EventButtonCorners);
    button.MetaButton = face.AddComponent<engine::ui::Button>().HandleAs<engine::ui::Button>();
    button.Face = face.GetHandle();
    button.RewardTarget = face.GetHandle();
    // The animator sits on the face, which UpdateView hides when no event is active; the button
    // component sits on the root and stays awake.
    auto& progress = face.AddComponent<Hud::CakeSeriesProgressAnimator>();
    button.CakeSeriesProgressAnimator = progress.HandleAs<Hud::CakeSeriesProgressAnimator>();
    // The title between the cake at the left and the bonus mark on the corner.
    DrawnParts::Fitted(DrawnParts::Label(face, "Title", {4, 30}, {60, 28}, 20)).SetText(Common::UI::Parts::Translate(CakesButtonTitleId));
    progress.ProgressText = DrawnParts::Label(face, "Count", {0, 4}, {116, 26}, 20).HandleAs<engine::ui::Text>();
    auto& row = DrawnParts::Box(face, "Slices", {0, -28}, {108, 22});
    auto& rowBack = row.AddComponent<engine::ui::Image>();
    rowBack.SetColor(Common::UI::Parts::Ink);
    rowBack.SetRaycastTarget(false);
    Common::UI::UiArtImage::Add(row, Common::UI::UiLook::BarBack, Common::UI::UiLook::BarBackBorder, StepCorners);
    // The row is 108 wide and starts at -54. Each slice is centred in its step and drawn 2
    // narrower, which leaves 1 free on each side: the first begins at -53.
    const float step = 108.0f / static_cast<float>(Limit);
    for (int i = 0; i < Limit; ++i) {
        auto& slice = DrawnParts::Box(row, "Slice " + std::to_string(i),
                                      {-54.0f + step * (static_cast<float>(i) + 0.5f), 0}, {step - 2, 16});
        auto& image = slice.AddComponent<engine::ui::Image>();
        image.SetColor(Look::EmptySlice);
        image.SetRaycastTarget(false);
        Common::UI::UiArtImage::Add(slice, Look::EmptySlicePicture, Look::SliceBorder, StepCorners);
        progress.ProgressBar.push_back(image.HandleAs<engine::ui::Image>());
    }
    auto& highlight = DrawnParts::Box(row, "Highlight", {0, 0}, {112, 26});
    auto& glow = highlight.AddComponent<engine::ui::Image>();
    glow.SetColor(Look::Gold.WithAlpha(0));
    glow.SetRaycastTarget(false);
    progress.ProgressBarHighlight = glow.HandleAs<engine::ui::Image>();
    auto& mark = DrawnParts::Box(face, "Bonus", {52, 48}, {32, 22});
    auto& markBack = mark.AddComponent<engine::ui::Image>();
    markBack.SetColor(Look::Gold);
    markBack.SetRaycastTarget(false);
    Common::UI::UiArtImage::Add(mark, "Button_Orange", Common::UI::UiLook::ButtonBorder, StepCorners);
    DrawnParts::Label(mark, "Text", {0, 0}, {32, 22}, 18, engine::render::HorizontalAlign::Center, Common::UI::Parts::Ink)
        .SetText("x2");
    button.BonusMark = mark.GetHandle();
    progress.IconAnimation = Skeletal(face, "Icon", {-42, 30}, {32, 32}, Hud::CakeSeriesProgressAnimator::BuildIconData(progress.IconAnimations));
    progress.EggSpawnPoint = DrawnParts::Box(face, "EggSpawn", {-40, 52}, {0, 0}).GetHandle();
    auto& sounds = face.AddComponent<Hud::CakeSeriesIconSoundManager>();
    sounds.IconAnimation = progress.IconAnimation;
    button.CakeSeriesIconSoundManager = sounds.HandleAs<Hud::CakeSeriesIconSoundManager>();
    return button;
}

// Adds what lives outside the button: the two patches on the play button and both shows over the
// canvas. It needs the animator and face from Build and does nothing without them. Init reaches
// the bonus show through the handle stored here, so this has to run before Init for the patch to
// get its first state.
void CakeSeriesButton::BuildShows(engine::GameObject& canvas, engine::GameObject& playButton) {
    auto* progress = CakeSeriesProgressAnimator.Get();
    auto* face = Face.Get();
    if (!progress || !face) return;
    auto& normal = CakeSeriesButtonPatchAnimator::Build(playButton, false);
    auto& prestige = CakeSeriesButtonPatchAnimator::Build(playButton, true);
    progress->CakeSeriesNormalButtonPatchAnimator = normal.HandleAs<CakeSeriesButtonPatchAnimator>();
    progress->CakeSeriesPrestigeButtonPatchAnimator = prestige.HandleAs<CakeSeriesButtonPatchAnimator>();

    // The bonus show over the whole canvas: the dark overlay, then the flight layer.
    auto& show = DrawnParts::Anchored(canvas, "CakeBonusShow", {0.5f, 0.5f}, {0, 0}, {0, 0});
    if (auto* rect = show.GetComponent<engine::RectTransform>()) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
    }
    auto& overlay = DrawnParts::Box(show, "Overlay", {0, 0}, {4000, 4000});
    overlay.AddComponent<engine::ui::Image>().SetColor({0.05f, 0.03f, 0.08f, 1});
    auto& group = overlay.AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(0);
    overlay.SetActive(false);
    auto& layer = DrawnParts::Box(show, "Flight", {0, 0}, {0, 0});
    // Positions and sizes inside this layer are in 1080-line units: the cake's 200 come out as 200
    // * 2 / 3 = 133 on the canvas, and the arc's height shrinks alike.
    layer.GetTransform().SetLocalScale({FlightLayerScale, FlightLayerScale, 1});
    auto& animator = show.AddComponent<Hud::CakeSeriesBonusActivationAnimator>();
    animator.DarkOverlayCanvasGroup = group.HandleAs<engine::ui::CanvasGroup>();
    animator.FlyStopPoint = DrawnParts::Box(layer, "StopPoint", {0, 60}, {0, 0}).GetHandle();
    animator.FlyStartPoint = progress->IconAnimation.Get() ? progress->IconAnimation.Get()->Object()->GetHandle() : Face;
    animator.FlyEndPointNormal = normal.ButtonPatch;
    animator.FlyEndPointPrestige = prestige.ButtonPatch;
    animator.CakeSeriesNormalButtonPatchAnimator = progress->CakeSeriesNormalButtonPatchAnimator;
    animator.CakeSeriesPrestigeButtonPatchAnimator = progress->CakeSeriesPrestigeButtonPatchAnimator;
    auto& cake = DrawnParts::Box(layer, "FlyingCake", {0, 0}, {0, 0});
    animator.FlyingCakeGlow = Skeletal(cake, "Glow", {0, 0}, {420, 420}, GlowData());
    Picture(cake, "Cake", {0, 0}, {200, 200}, "Event_Cake", engine::Color::White());
    animator.FlyingCakeSparks = CakeSparks::Build(cake, "Sparks", 190).HandleAs<CakeSparks>();
    animator.FlyingCake = cake.GetHandle();
    auto& title = DrawnParts::Box(layer, "Title", {0, -200}, {900, 100});
    animator.FlyingCakeText = title.GetHandle();
    animator.SetTitle(Common::UI::Parts::Translate(Hud::CakeSeriesBonusActivationAnimator::TitleTextId));
    title.SetActive(false);
    cake.SetActive(false);
    // The progress animator starts the show and the button watches it, so both hold the same
    // handle.
    progress->CakeSeriesBonusActivationAnimator = animator.HandleAs<Hud::CakeSeriesBonusActivationAnimator>();
    CakeSeriesBonusActivationAnimator = progress->CakeSeriesBonusActivationAnimator;

    // The doubling show: an item group, its count and the small cake that hits it.
    auto& rewards = DrawnParts::Box(show, "CakeRewards", {0, 0}, {0, 0});
    auto& doubling = rewards.AddComponent<Hud::CakeSeriesRewardsAnimator>();
    doubling.RewardPosition = DrawnParts::Box(show, "RewardPosition", {0, 40}, {0, 0}).GetHandle();
    auto& items = DrawnParts::Box(rewards, "Items", {0, 0}, {0, 0});
    doubling.RewardItemsView = items.GetHandle();
    doubling.RewardItemSprite = Picture(items, "Sprite", {0, 0}, {64, 64}, "Event_Cascade", engine::Color::White());
    auto& count = DrawnParts::Label(items, "Count", {0, -70}, {200, 60}, 44, engine::render::HorizontalAlign::Center, Look::Gold);
    DrawnParts::Outlined(count, {0.29f, 0.2f, 0.15f, 1});
    doubling.RewardItemCounterText = count.HandleAs<engine::ui::Text>();
    doubling.RewardSparksEffect = CakeSparks::Build(items, "Sparks", 80).HandleAs<CakeSparks>();
    doubling.CounterSparksEffect = CakeSparks::Build(*count.Object(), "Sparks", 60).HandleAs<CakeSparks>();
    auto& small = DrawnParts::Box(rewards, "FlyingCake", {0, 0}, {0, 0});
    Picture(small, "Cake", {0, 0}, {72, 72}, "Event_Cake", engine::Color::White());
    doubling.FlyingCake = small.GetHandle();
    CakeSeriesRewardsAnimator = doubling.HandleAs<Hud::CakeSeriesRewardsAnimator>();
    // Run here as well as in CakeSeriesButton::Init, so nothing of the show is visible before the
    // button starts.
    doubling.Init();
}

// Gives the first button that is active in the scene, or null. UpdateView hides just the face, so
// a button found here may still be out of sight.
CakeSeriesButton* CakeSeriesButton::Find() {
    for (auto* button : engine::Engine::Current().GetWorld().FindObjectsOfType<CakeSeriesButton>())
        if (button->Object() && button->Object()->ActiveInHierarchy()) return button;
    return nullptr;
}

void CakeSeriesButton::Start() {
    FlyingRewardTarget::Start();
    Init();
}

// Draws the current state without animation, puts the shows to rest and connects the sounds;
// _initialised then lets Update work. Clearing the listeners first makes it repeatable, as a
// second call would otherwise open the window twice per tap.
void CakeSeriesButton::Init() {
    if (auto* button = MetaButton.Get()) {
        button->RemoveAllListeners();
        button->AddListener([] { Events::UI::CakeSeriesWindow::Open(); });
    }
    UpdateView();
    if (auto* progress = CakeSeriesProgressAnimator.Get()) {
        progress->SetupIconView();
        progress->SetupProgressBar();
    }
    if (auto* rewards = CakeSeriesRewardsAnimator.Get()) rewards->Init();
    if (auto* show = CakeSeriesBonusActivationAnimator.Get()) show->Init();
    if (auto* sounds = CakeSeriesIconSoundManager.Get()) sounds->Init();
    _initialised = true;
}

void CakeSeriesButton::UpdateView() {
    auto* series = Series();
    const bool active = series && series->IsEventActive();
    // The face is switched before the icon is set up, because SetupIconView passes its animation
    // on only while the icon is active in the hierarchy.
    SetShown(Face, active);
    const int count = series ? std::clamp(series->CurrentItemsCount(), 0, Limit) : 0;
    const bool bonus = series && series->IsEventBonusActive();
    _shownCount = count;
    // Event and bonus packed into one number: 1 for a running event, 2 for the bonus, 3 for both.
    // Update builds the same number to compare, so a change has to be made in both places, or the
    // view would be redrawn every frame.
    _shownState = (active ? 1 : 0) + (bonus ? 2 : 0);
    if (auto* progress = CakeSeriesProgressAnimator.Get()) {
        progress->UpdateProgressBar(static_cast<float>(count), Limit);
        progress->SetupIconView();
    }
    SetShown(BonusMark, bonus);
}

// Animates the step from the current to the pending count and commits it, the commit also without
// an animator. If no flow started, the view is redrawn at once. During a flow that would show the
// new count before the animation gets there, so it is left to the flow and to Update.
void CakeSeriesButton::ProcessEventItems() {
    auto* series = Series();
    auto* progress = CakeSeriesProgressAnimator.Get();
    if (!series) return;
    // The flow is built over the counts before the commit; its steps run over the committed one.
    if (progress) progress->PlayEventAnimationFlow(series->CurrentItemsCount(), series->FutureEventItemsCount());
    series->ProcessEventItems();
    if (!IsFlowRunning()) UpdateView();
}

bool CakeSeriesButton::IsFlowRunning() const {
    auto* progress = CakeSeriesProgressAnimator.Get();
    auto* show = CakeSeriesBonusActivationAnimator.Get();
    return (progress && progress->IsIconFlowRunning) || (show && show->IsBonusActivationFlowRunning());
}

void CakeSeriesButton::Dress() {
    // The skeletons were made before the shared pictures had loaded: they take them once they have.
    if (!Common::UI::UiArt::Find("CakeSeries_Plate")) return;
    _dressed = true;
    const auto redress = [](const engine::Handle<SkeletalWrapper>& wrapper, std::shared_ptr<const engine::anim::SkeletonData> data) {
        auto* w = wrapper.Get();
        auto current = w ? w->SkeletalDataAsset() : nullptr;
        // A picture on the first animation means that this skeleton already has its art, so it is
        // left alone. For the icon that animation is IdleStart with CakeSeries_Plate, the picture
        // tested above.
        if (!w || !current || current->animations.empty() || current->animations.front().picture) return false;
        w->SetupSkeletalData(std::move(data));
        return true;
    };
    auto* progress = CakeSeriesProgressAnimator.Get();
    if (progress && redress(progress->IconAnimation, Hud::CakeSeriesProgressAnimator::BuildIconData(progress->IconAnimations))) {
        // The sounds subscribe again, because the new data may come with another animation state,
        // and the idle animation is then started on the dressed icon.
        if (auto* sounds = CakeSeriesIconSoundManager.Get()) sounds->Init();
        progress->SetupIconView();
    }
    if (auto* show = CakeSeriesBonusActivationAnimator.Get()) {
        redress(show->FlyingCakeGlow, GlowData());
        for (auto* patch : {show->CakeSeriesNormalButtonPatchAnimator.Get(), show->CakeSeriesPrestigeButtonPatchAnimator.Get()})
            if (patch) redress(patch->ButtonPatchGlow, GlowData());
    }
}

void CakeSeriesButton::Update() {
    // The counts move on level ends and commits far from the meta screen; a
    // look per frame keeps the badge right without a subscription per cause.
    auto* series = Series();
    auto* progress = CakeSeriesProgressAnimator.Get();
    if (!series || !_initialised || IsFlowRunning()) return;
    // Tried on each frame until the art has loaded. It comes after the flow check, so a skeleton
    // is not swapped in the middle of the bonus show.
    if (!_dressed) Dress();
    // The icon rests once its flow has played out.
    if (progress && !progress->Played().empty() && progress->CurrentIconAnimation() != progress->IconAnimations.IdleStart &&
        progress->CurrentIconAnimation() != progress->IconAnimations.IdleProgress &&
        progress->CurrentIconAnimation() != progress->IconAnimations.IdleFinished)
        return;
    // Clamped and packed the way UpdateView stored them, so an unchanged event causes no redraw.
    const int count = std::clamp(series->CurrentItemsCount(), 0, Limit);
    const int state = (series->IsEventActive() ? 1 : 0) + (series->IsEventBonusActive() ? 2 : 0);
    if (count != _shownCount || state != _shownState) UpdateView();
}

}  // namespace Dozered::Meta::Hud
