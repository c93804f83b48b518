/*
 * Builds a stage's field from the active event's state and plays its animations. SetupField
 * creates a view for each unopened cell, with item and reward pictures beneath, and files handles
 * to them by cell or item id; the unlock animations look their views up there. A click goes from
 * the cell to TryOpenCell and on to the view director, which decides whether the cell opens.
 * SetupField does not destroy older objects, so a rebuild goes through ReSetup. Animations are
 * coroutines that may outlive their views, so they keep handles and resolve them again after a
 * wait.
 */
#include "events/archeology/scene/ArcheologyFieldView.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/controller/ArcheologyStageArt.h"
#include "events/archeology/scene/ArcheologyTexts.h"
#include "events/archeology/scene/ArcheologyViewDirector.h"
#include "economy/controller/RewardsController.h"
#include "economy/rewards/RewardItemSprite.h"
#include "foundation/files/IDeviceStorage.h"
#include "foundation/logging/Log.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Behaviour::Archeology {

namespace tween = engine::tween;
using QF::Utils::Logger::Log;

namespace {

// The fault is traced rather than thrown, so a caller goes on running and has to return by itself.
// The flag picks invalid_argument for a bad parameter over logic_error for a bad state.
void Fault(const std::string& message, bool argument = false) {
    if (argument) Log::TraceException(std::make_exception_ptr(std::invalid_argument(message)), true);
    else Log::TraceException(std::make_exception_ptr(std::logic_error(message)), true);
}

// A missing or invalid sound id is silently skipped, so sounds stay optional in the scene's setup.
void Play(const std::shared_ptr<Common::SoundId>& id) {
    if (id && id->IsValid()) Utils::Sound::SoundHelper::PlaySound(*id);
}

engine::RectTransform& RectOf(engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    return rect ? *rect : object.AddComponent<engine::RectTransform>();
}

// Waits for a tween to end; a killed one ends the wait too.
engine::Task<> Await(std::shared_ptr<tween::Tween> tween) {
    // A null tween counts as ended. The predicate holds its own reference to the tween, so the
    // owner may drop or replace its pointer during the wait.
    if (!tween) co_return;
    auto done = [tween] { return !tween->IsActive() || tween->IsComplete(); };
    if (!done()) co_await engine::WaitUntil(done);
}

// The tolerance is relative, a millionth of the larger value: near 20000 a gap under 0.02 counts
// as equal. The FLT_MIN floor is needed because the comparison is strict, and two zeros would
// otherwise differ.
bool ApproximatelyEqual(float a, float b) {
    return std::fabs(b - a) < std::max(1e-06f * std::max(std::fabs(a), std::fabs(b)), FLT_MIN * 8);
}

float SquaredLength(engine::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

}  // namespace

// The tenfold speed needs both a QA configuration and the stored flag; otherwise, and without
// device storage, the factor is 1. It is read anew for each animation, so a change takes effect
// from the next one.
float ArcheologyFieldView::AnimationSpeedMultiplier() {
    if (!Context::Configs::IsQa()) return 1;
    auto storage = Context::HearthmereContext::DeviceStorage();
    return storage && storage->GetBool("__ArcheologyEventSpeedMode", false) ? 10.0f : 1.0f;
}

// ---- cells

void ArcheologyFieldIcedCellView::Init(ArcheologyFieldView* owner, CellPosition position) {
    _owner = owner;
    _position = position;
}

// The cell only reports its position; whether it opens is settled by the owner, and the cell stays
// as it is if the click is refused.
void ArcheologyFieldIcedCellView::OnPointerClick() {
    if (_owner) _owner->TryOpenCell(_position);
}

// Opening has no motion of its own: the object is destroyed and the task ends without suspending.
// The field's map keeps its entry, which is why PlayCellOpenAnimation also checks for a requested
// destruction.
engine::Task<> ArcheologyFieldIcedCellView::PlayOpenAnimation() {
    if (auto* object = Object()) engine::Engine::Current().GetWorld().Destroy(*object);
    co_return;
}

// ---- item pictures

void ArcheologyFieldItemView::Init(std::string itemId, SpritePtr glowSprite, std::shared_ptr<Common::SoundId> unlockSoundId) {
    // Reads the rectangle, image, parent and sibling index of its object, so those must be in
    // place before the call; CreatePicture calls it last for that reason.
    _itemId = std::move(itemId);
    _unlockSoundId = std::move(unlockSoundId);
    auto* object = Object();
    if (!object) return;
    auto& rect = RectOf(*object);
    _rect = rect.HandleAs<engine::RectTransform>();
    if (auto* image = object->GetComponent<engine::ui::Image>()) _image = image->HandleAs<engine::ui::Image>();
    // The glow lies just under the item, at its place and of no size until it grows.
    auto* parent = object->Parent();
    // The glow is a sibling of the item, not a child, so it can be drawn beneath it and does not
    // follow its movement. Lying under the same parent, it goes when ResetField clears the
    // pictures.
    auto& glow = engine::Engine::Current().GetWorld().CreateObject("Glow");
    glow.SetParent(parent ? parent : object);
    glow.SetSiblingIndex(object->SiblingIndex());
    auto& glowRect = glow.AddComponent<engine::RectTransform>();
    glowRect.SetAnchorMin(rect.AnchorMin());
    glowRect.SetAnchorMax(rect.AnchorMax());
    glowRect.SetPivot({0.5f, 0.5f});
    glowRect.SetAnchoredPosition(rect.AnchoredPosition());
    glowRect.SetSizeDelta({0, 0});
    glow.GetTransform().SetLocalScale(object->GetTransform().LocalScale());
    auto& glowImage = glow.AddComponent<engine::ui::Image>();
    glowImage.SetSprite(glowSprite);
    glowImage.SetType(engine::ui::Image::Type::Sliced);
    glowImage.SetRaycastTarget(false);
    // Without a sprite the glow is a plain rectangle, so it gets a translucent pale yellow instead
    // of the image's default colour.
    if (!glowSprite) glowImage.SetColor({1, 0.95f, 0.6f, 0.8f});
    _glowRect = glowRect.HandleAs<engine::RectTransform>();
    _glow = glowImage.HandleAs<engine::ui::Image>();
}

// Builds the whole unlock sequence, in seconds before the time scale: a pause to 0.1, then sound,
// growth and glow until 0.4, the glow's fade until 0.5, and the item's rise and fade until 0.8.
// With a time scale of 10 that takes 0.08 seconds. A view without rectangle or object yields an
// empty sequence, which callers can still wait on.
std::shared_ptr<tween::Sequence> ArcheologyFieldItemView::GetItemUnlockAnimation(float timeScale) {
    auto sequence = tween::CreateSequence();
    auto* rect = _rect.Get();
    auto* object = Object();
    if (!rect || !object) return sequence;
    const float k = object->GetTransform().LocalScale().x;
    const auto self = HandleAs<ArcheologyFieldItemView>();
    // The callback runs once the sequence plays, when the view may already be gone, so it captures
    // a handle and not the view itself.
    sequence->InsertCallback(0, [self] {
        auto* view = self.Get();
        auto* item = view ? view->Object() : nullptr;
        if (!item) return;
        // In front of the field, the glow just under it.
        if (auto* parent = item->Parent()) item->SetSiblingIndex(static_cast<int>(parent->Children().size()) - 1);
        // The item has to be moved first, as the glow's index is taken from the item's new one;
        // the lower bound covers an item at index 0.
        if (auto* glow = view->_glowRect.Get())
            glow->Object()->SetSiblingIndex(std::max(0, item->SiblingIndex() - 1));
    });
    sequence->AppendInterval(0.1f);
    sequence->AppendCallback([sound = _unlockSoundId] { Play(sound); });
    auto& transform = object->GetTransform();
    // The growth is added to the scale, not multiplied: an item at 0.5 grows to 0.7, one at 1 to
    // 1.2.
    auto grow = tween::DOScale(transform, k + 0.2f, 0.3f);
    grow->SetEase(engine::tween::Ease::OutBack);
    sequence->Append(grow);
    if (auto* glowRect = _glowRect.Get()) {
        // The glow ends 150 units larger than the item's unscaled size in both directions, so a
        // 100 by 80 item gets 250 by 230. The glow's own scale, copied in Init, still applies on
        // top.
        auto shine = tween::DOSizeDelta(*glowRect, rect->SizeDelta() + engine::Vector2{150, 150}, 0.3f);
        shine->SetEase(engine::tween::Ease::OutExpo);
        sequence->Join(shine);
    }
    if (auto* glow = _glow.Get()) {
        // Getter and setter resolve the handle at each call, so a tween that outlives the image
        // reads an empty colour and writes nothing.
        auto fade = tween::ToColor([glow = _glow] { return glow.Get() ? glow.Get()->GetColor() : engine::Color{}; },
                                   [glow = _glow](engine::Color c) {
                                       if (auto* g = glow.Get()) g->SetColor(c);
                                   },
                                   glow->GetColor().WithAlpha(0), 0.1f);
        sequence->Append(fade);
    }
    const engine::Vector2 start = rect->AnchoredPosition();
    // Only the height is animated, and the current x is written back. The rise shrinks with the
    // item's scale: at 0.5 it is 150 units.
    auto up = tween::To([rect = _rect] { return rect.Get() ? rect.Get()->AnchoredPosition().y : 0.0f; },
                        [rect = _rect](float y) {
                            if (auto* r = rect.Get()) r->SetAnchoredPosition({r->AnchoredPosition().x, y});
                        },
                        start.y + k * 300, 0.3f);
    up->SetEase(engine::tween::Ease::InSine);
    // The rise and the fade below start at a fixed 0.5 and overlap each other. Because the time is
    // absolute, they keep their start even when there is no glow and its tweens are left out.
    sequence->Insert(0.5f, up);
    if (auto* image = _image.Get()) {
        auto fade = tween::ToColor([image = _image] { return image.Get() ? image.Get()->GetColor() : engine::Color{}; },
                                   [image = _image](engine::Color c) {
                                       if (auto* i = image.Get()) i->SetColor(c);
                                   },
                                   image->GetColor().WithAlpha(0), 0.3f);
        fade->SetEase(engine::tween::Ease::InExpo);
        sequence->Insert(0.5f, fade);
    }
    sequence->SetTimeScale(timeScale);
    return sequence;
}

// ---- fridge lid

void ArcheologyFridgeLidAnimationManager::SetupOpened() {
    if (auto* root = Root.Get()) root->SetActive(true);
    if (auto* vapour = VaporAnimationRoot.Get()) vapour->SetActive(false);
    // A slide still running would overwrite the position set below, so it is killed first.
    if (_tween) _tween->Kill();
    if (auto* lid = Lid.Get()) lid->SetAnchoredPosition(OpenedPosition);
}

// Slides the lid from closed to open, wherever it was before, and shows the vapour only for the
// length of the slide. Without a lid the task ends at once, with no sound and the vapour off.
engine::Task<> ArcheologyFridgeLidAnimationManager::PlayOpenAnimation() {
    if (auto* root = Root.Get()) root->SetActive(true);
    if (auto* vapour = VaporAnimationRoot.Get()) vapour->SetActive(false);
    auto* lid = Lid.Get();
    if (!lid) co_return;
    if (_tween) _tween->Kill();
    lid->SetAnchoredPosition(ClosedPosition);
    if (auto* vapour = VaporAnimationRoot.Get()) vapour->SetActive(true);
    _tween = tween::DOAnchorPos(*lid, OpenedPosition, OpenDuration);
    _tween->SetEase(engine::tween::Ease::OutCubic);
    Play(FridgeOpenSound);
    const auto self = HandleAs<ArcheologyFridgeLidAnimationManager>();
    auto wait = Await(_tween);
    co_await wait;
    // OnDestroy kills the tween, and a killed tween also ends the wait, so the manager may be gone
    // by now and has to be looked up again.
    if (auto* manager = self.Get())
        if (auto* vapour = manager->VaporAnimationRoot.Get()) vapour->SetActive(false);
}

// The reverse of the opening, without vapour. The caller gets control back only a second after the
// lid has shut.
engine::Task<> ArcheologyFridgeLidAnimationManager::PlayCloseAnimation() {
    if (auto* root = Root.Get()) root->SetActive(true);
    if (auto* vapour = VaporAnimationRoot.Get()) vapour->SetActive(false);
    auto* lid = Lid.Get();
    if (!lid) co_return;
    if (_tween) _tween->Kill();
    lid->SetAnchoredPosition(OpenedPosition);
    _tween = tween::DOAnchorPos(*lid, ClosedPosition, CloseDuration);
    _tween->SetEase(engine::tween::Ease::InCubic);
    Play(FridgeCloseSound);
    const auto self = HandleAs<ArcheologyFridgeLidAnimationManager>();
    auto wait = Await(_tween);
    co_await wait;
    if (!self.Get()) co_return;
    // This pause is a fixed second and is not shortened by the field's speed multiplier.
    auto pause = engine::Delay(std::chrono::seconds(1), engine::DelayType::GameTime);
    co_await pause;
}

void ArcheologyFridgeLidAnimationManager::OnDestroy() {
    if (_tween) _tween->Kill();
}

// ---- the field

Core::Controller::ArcheologyEventController* ArcheologyFieldView::ArcheologyEventController() const {
    return Core::State::GameState::TryGet<Core::Controller::ArcheologyEventController>();
}

QF::Archeology::Core::ArcheologySystem* ArcheologyFieldView::ArcheologySystem() const {
    auto* controller = ArcheologyEventController();
    return controller ? &controller->ArcheologySystem() : nullptr;
}

QF::Archeology::Core::ArcheologyActiveEventManager* ArcheologyFieldView::ActiveEventManager() const {
    auto* system = ArcheologySystem();
    return system ? &system->ActiveEventManager() : nullptr;
}

// The order matters: SetupField empties the maps but leaves the objects, so without the reset the
// old cells and pictures would stay under the new ones. If the setup then fails, the field stays
// empty.
void ArcheologyFieldView::ReSetup() {
    ResetField();
    SetupField();
}

void ArcheologyFieldView::ResetField() {
    auto& world = engine::Engine::Current().GetWorld();
    auto* items = ItemsParent.Get();
    if (auto* cells = CellsParent.Get()) {
        // The child list is copied, so destroying children cannot disturb the loop. The items'
        // parent may itself lie under the cells' parent; it is spared because later setups put
        // their pictures into it.
        const auto children = cells->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (it->get() != items) world.Destroy(**it);
    }
    if (items) {
        const auto children = items->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) world.Destroy(**it);
    }
    _cells.clear();
    _items.clear();
    _additionalRewards.clear();
}

// Only an exact match of both dimensions counts, so a 5 by 6 field does not use a 6 by 5 setup; of
// two equal sizes the first wins.
const ArcheologyFieldSetup* ArcheologyFieldView::GetFieldSetup(CellPosition size) const {
    for (const auto& setup : FieldSetups)
        if (setup.FieldSize == size) return &setup;
    return nullptr;
}

// Anchors and pivot are centred, so the anchored position is the picture's middle. The picture
// takes no pointer events, leaving clicks to the cells.
ArcheologyFieldItemView& ArcheologyFieldView::CreatePicture(const std::string& name, SpritePtr sprite,
                                                            engine::Vector2 size, engine::Vector2 anchored, float scale) {
    auto& object = engine::Engine::Current().GetWorld().CreateObject(name);
    object.SetParent(ItemsParent.Get());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchored);
    object.GetTransform().SetLocalScale({scale, scale, 1});
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetSprite(std::move(sprite));
    image.SetRaycastTarget(false);
    auto& view = object.AddComponent<ArcheologyFieldItemView>();
    view.Init(name, GlowSprite, ItemUnlockSoundId);
    return view;
}

// Restores the field at any point of a stage: opened cells, opened items and rewards under opened
// cells are left out. A missing event or field setup is reported and ends the method before
// anything is created.
void ArcheologyFieldView::SetupField() {
    auto* active = ActiveEventManager();
    if (!active || !active->HasActiveEvent()) {
        Fault("ArcheologyFieldView.SetupField: archeologySystem.ActiveEventManager.HasActiveEvent is false");
        return;
    }
    const auto* stage = active->ActiveEventCurrentStageInfo();
    if (!stage) return;
    // A stage without a field size is looked up as 0 by 0, and so normally ends in the fault
    // below.
    const CellPosition size = stage->FieldSize ? CellPosition{stage->FieldSize->X, stage->FieldSize->Y} : CellPosition{};
    const auto* setup = GetFieldSetup(size);
    if (!setup) {
        Fault("ArcheologyFieldView.GetFieldSetup: field setup not found for field size: " + size.ToString());
        return;
    }
    if (auto* origin = FieldOriginTransform.Get()) origin->GetTransform().SetLocalPosition(setup->FieldOriginLocalPosition);
    if (auto* back = FieldBackSpriteRenderer.Get()) back->SetSprite(setup->FieldBackSprite);
    if (auto* lid = FieldLidTransform.Get()) {
        lid->GetTransform().SetLocalScale({setup->FieldLidScale, setup->FieldLidScale, 1});
        lid->GetTransform().SetLocalPosition(setup->FieldLidLocalPosition);
    }

    // D is the unscaled cell size, c the scaled step between cells, and o shifts the centres so
    // that the first cell's top left corner stays at (-D/2, D/2) for any scale. With D 100 and s
    // 0.8, c is 80 and o is -10, so cell (2, 1) is centred at (150, -70). Rows grow downwards,
    // hence the negated y.
    const float s = setup->FieldOriginScale, D = DefaultCellSize, c = s * D, o = (c - D) / 2;
    _cells.clear();
    if (auto* cells = CellsParent.Get(); cells && CellViewTemplate) {
        for (int32_t x = 0; x < size.x; ++x)
            for (int32_t y = 0; y < size.y; ++y) {
                if (active->IsCellOpened(x, y)) continue;
                auto& cell = CellViewTemplate(*cells);
                auto& transform = cell.Object()->GetTransform();
                transform.SetLocalPosition({o + c * static_cast<float>(x), -c * static_cast<float>(y) - o, 0});
                transform.SetLocalScale({s, s, 1});
                cell.Init(this, {x, y});
                _cells[{x, y}] = cell.HandleAs<ArcheologyFieldIcedCellView>();
            }
        // The pictures lie under the cells.
        if (auto* items = ItemsParent.Get()) items->SetSiblingIndex(0);
    }

    _items.clear();
    auto* controller = ArcheologyEventController();
    const std::string setupId = stage->CommonInfo ? stage->CommonInfo->AssetSetupId : std::string();
    const auto itemsSetup = controller ? controller->ArcheologyResourcesManager().GetResource<Core::Controller::ArcheologyFieldItemsSetup>(
                                             setupId, FieldItemsSetupName)
                                       : nullptr;
    // Pictures are placed by their top left corner, at the corner of the item's first listed cell,
    // and then moved by half their scaled size to the centre. With D 100 and s 0.8, a 160 by 80
    // sprite at (2, 1) is centred at (174, -62); its left edge at 110 and top at -30 are those of
    // the cell.
    const float d = -D / 2;
    for (const auto& item : stage->ItemInfos) {
        if (active->IsItemOpened(item.Id) || item.Positions.empty()) continue;
        // Without the stage's art the item still gets a picture, one cell in size and with no
        // sprite, so its unlock animation can still find a view.
        SpritePtr sprite = itemsSetup ? itemsSetup->GetItemSprite(item.Id) : nullptr;
        const float w = sprite ? static_cast<float>(sprite->Width()) : D;
        const float h = sprite ? static_cast<float>(sprite->Height()) : D;
        const auto first = item.Positions.front();
        auto& view = CreatePicture(item.Id, sprite, {w, h},
                                   {s * w / 2 + d + c * static_cast<float>(first.X),
                                    -c * static_cast<float>(first.Y) - d - s * h / 2},
                                   s);
        _items[item.Id] = view.HandleAs<ArcheologyFieldItemView>();
    }

    _additionalRewards.clear();
    for (const auto& reward : stage->AdditionalRewardInfos) {
        // A reward has no opened state of its own here; its cell being open stands for it.
        if (active->IsCellOpened(reward.X, reward.Y)) continue;
        auto sprite = GetAdditionalRewardSprite(reward.RewardId, static_cast<int>(reward.RewardVisualType));
        auto& view = CreatePicture(reward.RewardId, sprite, {D, D},
                                   {s * D / 2 + d + c * static_cast<float>(reward.X),
                                    -c * static_cast<float>(reward.Y) - d - s * D / 2},
                                   s);
        _additionalRewards[{reward.X, reward.Y}] = view.HandleAs<ArcheologyFieldItemView>();
    }
}

// A reward of exactly one entry shows that entry's own sprite. Any other count uses the general
// sprites, with the visual type as a clamped index: of three sprites, type 5 picks the last and -1
// the first.
SpritePtr ArcheologyFieldView::GetAdditionalRewardSprite(const std::string& rewardId, int visualType) const {
    auto* controller = ArcheologyEventController();
    const auto* reward = controller ? controller->GetReward(rewardId) : nullptr;
    if (!reward) {
        Fault("ArcheologyFieldView.GetAdditionalRewardSprite: reward with id " + rewardId + " not found");
        return nullptr;
    }
    if (reward->size() == 1) {
        auto* rewards = Core::State::GameState::TryGet<Core::Controller::RewardsController>();
        auto item = rewards ? rewards->ConvertRewardInfoToRewardItem(reward->front()) : nullptr;
        return item ? Core::Rewards::RewardItemSprite::Of(*item) : nullptr;
    }
    if (AdditionalRewardSprites.empty()) return nullptr;
    const int last = static_cast<int>(AdditionalRewardSprites.size()) - 1;
    return AdditionalRewardSprites[static_cast<size_t>(std::clamp(visualType, 0, last))];
}

// Handles a click on a cell. A running open animation swallows the click without any hint, and
// this is checked first so that the pickaxe hint does not appear in the middle of an opening.
// Nothing is spent or opened here: the director does that, and the sound plays only if it accepts.
void ArcheologyFieldView::TryOpenCell(CellPosition position) {
    auto* director = ViewDirector.Get();
    if (director && director->IsOpenCellAnimationPlaying()) return;
    auto* active = ActiveEventManager();
    if (!active || active->ActiveEventPickaxeCount() < 1) {
        TryPlayNotEnoughPickaxesAnimation();
        return;
    }
    if (director && director->TryOpenCell(position)) Play(CellOpenSoundId);
}

bool ArcheologyFieldView::IsShaking() const { return _notEnoughPickaxesTween && _notEnoughPickaxesTween->IsActive(); }

void ArcheologyFieldView::TryPlayNotEnoughPickaxesAnimation() {
    if (auto* hint = NotEnoughPickaxesHint.Get()) hint->PlayAnimation();
    auto* target = NotEnoughPickaxesAnimationTargetTransform.Get();
    // The hint above answers each call, while the shake and its sound are held back until the
    // running shake has ended.
    if (!target || IsShaking()) return;
    Play(NotEnoughPickaxesSoundId);
    // A punch of the z rotation: a swing that dies away and comes back to rest.
    const float angle = NotEnoughPickaxesAnimationAngle;
    const float swings = static_cast<float>(std::max(1, NotEnoughPickaxesAnimationVibrato));
    const float elasticity = std::clamp(NotEnoughPickaxesAnimationElasticity, 0.0f, 1.0f);
    // Since a running shake returns above, this is the true resting angle; read in mid-swing, the
    // tilt would become the new rest.
    const float rest = target->GetTransform().LocalRotationZ();
    // Getter and setter share this value, and it must outlive the method, so it is held on the
    // heap.
    auto progress = std::make_shared<float>(0);
    auto handle = target->GetHandle();
    auto punch = tween::To([progress] { return *progress; },
                           [progress, handle, angle, swings, elasticity, rest](float p) {
                               *progress = p;
                               auto* object = handle.Get();
                               if (!object) return;
                               // The swing shrinks linearly, and from halfway on it is also
                               // multiplied by the elasticity. With angle 20, two swings and
                               // elasticity 0.5, the offset is 15 at p 0.25 and -2.5 at p 0.75.
                               const float decay = (1 - p) * (elasticity + (1 - elasticity) * (p < 0.5f ? 1.0f : 0.0f));
                               object->GetTransform().SetLocalRotationZ(
                                   rest + angle * decay * std::sin(p * swings * std::numbers::pi_v<float>));
                           },
                           1.0f, NotEnoughPickaxesAnimationDuration);
    punch->SetEase(engine::tween::Ease::Linear);
    const auto self = HandleAs<ArcheologyFieldView>();
    punch->OnComplete([self, handle, rest] {
        // Writes the exact resting angle, clearing any rounding left by the sine at the end.
        if (auto* object = handle.Get()) object->GetTransform().SetLocalRotationZ(rest);
        if (auto* view = self.Get()) view->_notEnoughPickaxesTween = nullptr;
    });
    _notEnoughPickaxesTween = punch;
}

engine::Task<> ArcheologyFieldView::PlayCellOpenAnimation(CellPosition cellPosition) {
    const auto found = _cells.find(cellPosition);
    auto* cell = found == _cells.end() ? nullptr : found->second.Get();
    // An entry stays in the map after its cell was opened, so a second call for the same cell ends
    // here, either with an empty handle or with an object already marked for destruction.
    if (!cell || !cell->Object() || cell->Object()->IsDestroyRequested()) {
        Fault("ArcheologyFieldView.PlayCellOpenAnimation: cell view not found for position: " + cellPosition.ToString());
        co_return;
    }
    auto open = cell->PlayOpenAnimation();
    co_await open;
}

// The id is taken by value because the coroutine needs it again after the wait, when a caller's
// string might be gone.
engine::Task<> ArcheologyFieldView::PlayItemUnlockAnimation(std::string itemId) {
    if (itemId.empty()) {
        Fault("ArcheologyFieldView.PlayItemUnlockAnimation: itemId is null or empty", true);
        co_return;
    }
    const auto found = _items.find(itemId);
    auto* view = found == _items.end() ? nullptr : found->second.Get();
    if (!view) {
        Fault("ArcheologyFieldView.PlayItemUnlockAnimation: item view not found for itemId: '" + itemId + "'");
        co_return;
    }
    const auto self = HandleAs<ArcheologyFieldView>();
    auto wait = Await(view->GetItemUnlockAnimation(AnimationSpeedMultiplier()));
    co_await wait;
    // Only the map entry goes; the picture, now faded out, stays in the scene until ResetField
    // destroys it.
    if (auto* field = self.Get()) field->_items.erase(itemId);
}

engine::Task<> ArcheologyFieldView::PlayAdditionalRewardUnlockAnimation(CellPosition position) {
    const auto found = _additionalRewards.find(position);
    auto* view = found == _additionalRewards.end() ? nullptr : found->second.Get();
    if (!view) {
        Fault("ArcheologyFieldView.PlayAdditionalRewardUnlockAnimation: additional reward view not found for position: " +
              position.ToString());
        co_return;
    }
    // Runs as for an item, but is keyed by cell, since several rewards on a field may share one
    // reward id.
    const auto self = HandleAs<ArcheologyFieldView>();
    auto wait = Await(view->GetItemUnlockAnimation(AnimationSpeedMultiplier()));
    co_await wait;
    if (auto* field = self.Get()) field->_additionalRewards.erase(position);
}

// Clears the field at the end of a stage: the rewards left go at once, and the remaining cells
// shrink away in waves from the origin of their parent. The cells are scaled to zero and not
// destroyed, so the next stage needs a ReSetup.
engine::Task<> ArcheologyFieldView::PlayStageCompletionAnimation() {
    auto& world = engine::Engine::Current().GetWorld();
    for (auto& [position, view] : _additionalRewards)
        if (auto* reward = view.Get(); reward && reward->Object()) world.Destroy(*reward->Object());
    _additionalRewards.clear();

    auto sequence = tween::CreateSequence();
    std::vector<ArcheologyFieldIcedCellView*> cells;
    // The cells are gathered from the scene rather than the map, including inactive ones; those
    // about to be destroyed are skipped.
    if (auto* parent = CellsParent.Get())
        for (auto* cell : parent->GetComponentsInChildren<ArcheologyFieldIcedCellView>(true))
            if (cell->Object() && !cell->Object()->IsDestroyRequested()) cells.push_back(cell);
    const auto length = [](ArcheologyFieldIcedCellView* cell) {
        return SquaredLength(cell->Object()->GetTransform().LocalPosition());
    };
    // Squared distances order the cells just as true ones would, and the stable sort keeps cells
    // of equal distance in scene order.
    std::stable_sort(cells.begin(), cells.end(), [&](auto* a, auto* b) { return length(a) < length(b); });
    float delay = 0;
    float reference = cells.empty() ? 0 : length(cells.front());
    for (auto* cell : cells) {
        const float distance = length(cell);
        // Cells of equal distance share one wave, and each new distance adds one delay. At scale 1
        // with cells of 100, cell (0, 0) starts at once, (1, 0) and (0, 1) after one delay, (1, 1)
        // after two and (2, 0) after three. The tolerance keeps rounding from splitting a wave.
        if (!ApproximatelyEqual(distance, reference)) {
            delay += StageAdvancementAnimationDelay;
            reference = distance;
        }
        // Inserted at an absolute time, so a wave may begin while the one before it is still
        // shrinking.
        sequence->Insert(delay, tween::DOScale(cell->Object()->GetTransform(), engine::Vector3{0, 0, 0},
                                               StageAdvancementScaleAnimationDuration));
    }
    sequence->SetTimeScale(AnimationSpeedMultiplier());
    auto wait = Await(sequence);
    co_await wait;
}

void ArcheologyFieldView::OnDestroy() {
    // Stops the shake from turning its target any further once the field is gone.
    if (_notEnoughPickaxesTween) _notEnoughPickaxesTween->Kill();
}

}  // namespace Dozered::Behaviour::Archeology
