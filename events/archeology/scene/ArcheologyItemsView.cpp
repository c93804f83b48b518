/*
 * Shows the items of the current stage as a list of pictures with a notepad of their shapes, and
 * keeps both in step with the dig. The view builds the list from the stage's data, locks
 * everything, brings back what was already found, and then listens to the active event. An opened
 * cell travels from the view through the items setup and the notepad to the group whose shape
 * covers it. Item unlocks take another way: a caller awaits PlayItemUnlockAnimation, which ends
 * when the picture has landed. Advancing a stage throws the whole list away and builds a new one.
 */
#include "events/archeology/scene/ArcheologyItemsView.h"

#include <algorithm>
#include <stdexcept>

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
#include "foundation/logging/Log.h"
#include "ui/views/DrawnViewParts.h"
#include "util/sound/SoundHelper.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Behaviour::Archeology {

namespace tween = engine::tween;
using Parts = Common::UI::DrawnViewParts;
using QF::Utils::Logger::Log;
using Active = QF::Archeology::Core::ArcheologyActiveEventManager;

namespace {

// Animates the opacity alone and leaves the tint as it is. The image is looked up through its
// handle at each step, so the tween may outlive it.
std::shared_ptr<tween::FloatTween> FadeImage(engine::Handle<engine::ui::Image> image, float alpha, float duration) {
    return tween::To([image] { return image.Get() ? image.Get()->GetColor().a : 0.0f; },
                     [image](float a) {
                         if (auto* i = image.Get()) i->SetColor(i->GetColor().WithAlpha(a));
                     },
                     alpha, duration);
}

// Waits until the tween is complete or no longer active. The second case matters when a tween is
// killed halfway, as the caller would otherwise wait forever.
engine::Task<> AwaitTween(std::shared_ptr<tween::Tween> running) {
    if (!running) co_return;
    auto done = [running] { return !running->IsActive() || running->IsComplete(); };
    if (!done()) co_await engine::WaitUntil(done);
}

void SetActive(const engine::Handle<engine::GameObject>& handle, bool active) {
    if (auto* object = handle.Get()) object->SetActive(active);
}

ArcheologySpriteRenderer* RendererOf(const engine::Handle<engine::GameObject>& root) {
    auto* object = root.Get();
    return object ? object->GetComponent<ArcheologySpriteRenderer>() : nullptr;
}

}  // namespace

// ---- materials

void ArcheologySpriteRenderer::SetMaterial(std::shared_ptr<const ArcheologySpriteMaterial> material) {
    _material = std::move(material);
    // Keeps the image's opacity, so changing the material does not disturb a fade. A null material
    // is stored but leaves the last tint in place.
    if (auto* image = Image.Get(); image && _material)
        image->SetColor(_material->Tint.WithAlpha(image->GetColor().a));
}

// Returns one shared object. IsFound compares pointers with it to tell a locked item, so a copy
// with equal values would count as found.
std::shared_ptr<const ArcheologySpriteMaterial> ArcheologyItemsSetup::OutlineMaterial() {
    // A locked item: its picture as a dark silhouette.
    static const auto material = std::make_shared<const ArcheologySpriteMaterial>(
        ArcheologySpriteMaterial{OutlineShaderName, {0.18f, 0.14f, 0.12f, 1}});
    return material;
}

std::shared_ptr<const ArcheologySpriteMaterial> ArcheologyItemsSetup::DefaultMaterial() {
    static const auto material =
        std::make_shared<const ArcheologySpriteMaterial>(ArcheologySpriteMaterial{DefaultShaderName, engine::Color::White()});
    return material;
}

// Passes the outline settings and the sprite's size to the renderer. It reads the material that is
// set at that moment, so call it after SetMaterial.
void ArcheologyItemOutline::UpdateParameters() {
    auto* renderer = Object() ? Object()->GetComponent<ArcheologySpriteRenderer>() : nullptr;
    const auto material = renderer ? renderer->Material() : nullptr;
    if (!material || material->ShaderName.find("Outline") == std::string::npos) return;
    auto& block = renderer->Properties;
    const auto* image = renderer->Image.Get();
    const auto& sprite = image ? image->GetSprite() : nullptr;
    // Without a sprite the size is passed on as zero.
    const float w = sprite ? static_cast<float>(sprite->Width()) : 0, h = sprite ? static_cast<float>(sprite->Height()) : 0;
    // A whole-texture sprite: its rectangle is the unit square.
    block["_UVRemap.x"] = 0;
    block["_UVRemap.y"] = 0;
    block["_UVRemap.z"] = 1;
    block["_UVRemap.w"] = 1;
    block["_OutlineWidth"] = OutlineWidth;
    block["_Scale"] = Scale;
    block["_AlphaThreshold"] = AlphaThreshold;
    block["_OutlineWidthMultiplier"] = OutlineWidthMultiplier;
    block["_OutlineHeightMultiplier"] = OutlineHeightMultiplier;
    block["_HorizontalOffset"] = HorizontalOffset;
    block["_VerticalOffset"] = VerticalOffset;
    block["TextureWidth"] = static_cast<float>(static_cast<int>(w));
    block["TextureHeight"] = static_cast<float>(static_cast<int>(h));
}

// ---- item unlock

void ArcheologyItemViewAnimation::SetupAnimation() {
    // Puts the picture in its starting pose: transparent, raised by MoveHeight and scaled to
    // ScaleValue.
    if (auto* image = SpriteRenderer.Get()) image->SetColor(image->GetColor().WithAlpha(0));
    auto* rect = AnimationTransform.Get();
    if (!rect) return;
    // The resting place is recorded once. Recorded again in the raised pose, a rest at 0 with a
    // height of 40 would become 40, and the picture would climb with each play.
    if (!_restPosition) {
        const auto p = rect->AnchoredPosition();
        _restPosition = engine::Vector3{p.x, p.y, 0};
        _restScale = rect->Object()->GetTransform().LocalScale();
    }
    rect->SetAnchoredPosition({_restPosition->x, _restPosition->y + MoveHeight});
    rect->Object()->GetTransform().SetLocalScale(ScaleValue);
}

// Drops the picture into place while it fades in, and returns the tween so that the caller can
// wait for its end.
std::shared_ptr<tween::Tween> ArcheologyItemViewAnimation::PlayUnlockAnimation() {
    // An older run is stopped first, or two tweens would move the same picture.
    if (_tween) _tween->Kill();
    SetupAnimation();
    auto sequence = tween::CreateSequence();
    // The parts below are inserted at their own delays and may overlap; this gap covers the time
    // before the first of them.
    sequence->AppendInterval(std::min({FadeInDelay, MoveDelay, ScaleDelay}));
    if (SpriteRenderer.Get()) {
        auto fade = FadeImage(SpriteRenderer, 1, FadeInDuration);
        fade->SetEase(FadeInEase);
        sequence->Insert(FadeInDelay, fade);
    }
    if (auto* rect = AnimationTransform.Get(); rect && _restPosition) {
        // The tween holds a handle instead of the pointer, because the picture can be destroyed
        // while it moves.
        const auto handle = AnimationTransform;
        auto move = tween::To([handle] { return handle.Get() ? handle.Get()->AnchoredPosition().y : 0.0f; },
                              [handle](float y) {
                                  if (auto* r = handle.Get()) r->SetAnchoredPosition({r->AnchoredPosition().x, y});
                              },
                              _restPosition->y, MoveDuration);
        move->SetEase(MoveEase);
        sequence->Insert(MoveDelay, move);
        // Goes back to the recorded scale, not the current one, which SetupAnimation has just
        // changed.
        auto scale = tween::DOScale(rect->Object()->GetTransform(), *_restScale, ScaleDuration);
        scale->SetEase(ScaleEase);
        sequence->Insert(ScaleDelay, scale);
    }
    // The sound starts together with the fade.
    sequence->InsertCallback(FadeInDelay, [] {
        Utils::Sound::SoundHelper::PlaySound(Common::SoundId("Archeology_Food_On_Dish", "Common"));
    });
    sequence->SetTimeScale(ArcheologyFieldView::AnimationSpeedMultiplier());
    _tween = sequence;
    return sequence;
}

void ArcheologyItemViewAnimation::OnDestroy() {
    // Also ends the wait of anyone who still awaits this tween.
    if (_tween) _tween->Kill();
}

// ---- notepad cells

bool ArcheologyItemCellView::IsAnimating() const { return _sequence && _sequence->IsActive() && !_sequence->IsComplete(); }

// Stops a running fade. With complete set it first jumps to its end, so the mark is not left half
// faded.
void ArcheologyItemCellView::ResetAnimation(bool complete) {
    if (!_sequence) return;
    if (complete && _sequence->IsActive()) _sequence->Complete(false);
    _sequence->Kill();
    _sequence = nullptr;
}

// Shows or clears the mark of one notepad cell. A fade that is still running is finished first, so
// that it cannot write over the new state.
void ArcheologyItemCellView::SetComplete(bool isComplete, bool withAnimation) {
    ResetAnimation(true);
    SetActive(CompleteRoot, isComplete);
    const float alpha = isComplete ? 1.0f : 0.0f;
    auto* mark = CompleteSpriteRenderer.Get();
    if (!withAnimation) {
        // The direct way sets the full colour, so it also clears a tint left on the mark.
        if (mark) mark->SetColor(engine::Color::White().WithAlpha(alpha));
        return;
    }
    // Starts from the opposite opacity: a cell being completed begins at 0 and fades up to 1.
    if (mark) mark->SetColor(mark->GetColor().WithAlpha(1 - alpha));
    _sequence = tween::CreateSequence();
    _sequence->AppendInterval(AnimationDelay);
    if (mark) _sequence->Append(FadeImage(CompleteSpriteRenderer, alpha, AnimationDuration));
    _sequence->SetTimeScale(ArcheologyFieldView::AnimationSpeedMultiplier());
}

// ---- notepad shapes

std::vector<CellPosition> ArcheologyItemCellGroupView::GetRelativePositions() const {
    std::vector<CellPosition> positions;
    for (const auto& handle : CellViews)
        if (auto* cell = handle.Get()) positions.push_back(cell->LocalPosition);
    return positions;
}

// Links field cells to notepad cells, once and on first need. Without an active event it leaves
// the map unset, so the next call tries again.
void ArcheologyItemCellGroupView::TryInit() {
    if (_map) return;
    auto* active = ActiveEventManager ? ActiveEventManager() : nullptr;
    const auto* items = active && active->HasActiveEvent() ? active->ActiveEventCurrentStageItemInfos() : nullptr;
    if (!items) return;
    // From here on the map counts as built, even if none of the stage's items belongs to this
    // group.
    _map.emplace();
    for (const auto& item : *items) {
        // An item without positions is skipped, since the code below reads the first one.
        if (std::find(ItemIds.begin(), ItemIds.end(), item.Id) == ItemIds.end() || item.Positions.empty()) continue;
        // Moves the shape to the origin: field cells (3,5), (4,5) and (4,6) have the minimum (3,5)
        // and become (0,0), (1,0) and (1,1).
        int32_t minX = item.Positions.front().X, minY = item.Positions.front().Y;
        for (const auto& p : item.Positions) {
            minX = std::min(minX, p.X);
            minY = std::min(minY, p.Y);
        }
        for (const auto& p : item.Positions) {
            const CellPosition local{p.X - minX, p.Y - minY};
            // A group with several item ids maps the cells of each onto the same notepad cells, so
            // those items share one shape.
            for (const auto& handle : CellViews) {
                auto* cell = handle.Get();
                if (!cell || cell->LocalPosition != local) continue;
                (*_map)[{p.X, p.Y}] = handle;
                // Clears the mark while linking. This happens before the first opened cell is
                // marked, so no mark made through this map is lost.
                cell->SetComplete(false, false);
                break;
            }
        }
    }
}

void ArcheologyItemCellGroupView::ResetCellViews() {
    // Clears the marks but keeps the map, so a group serves the stage it was first linked to. A
    // new stage gets new groups.
    for (const auto& handle : CellViews)
        if (auto* cell = handle.Get()) cell->SetComplete(false, false);
}

// Null means either that the group is not linked yet or that the position is not part of its
// shape.
ArcheologyItemCellView* ArcheologyItemCellGroupView::CellViewAt(CellPosition fieldPosition) const {
    if (!_map) return nullptr;
    const auto found = _map->find(fieldPosition);
    return found == _map->end() ? nullptr : found->second.Get();
}

// Returns true when the cell belongs to this group, which tells the notepad to stop searching.
bool ArcheologyItemCellGroupView::OnCellOpened(CellPosition position) {
    TryInit();
    if (!_map) {
        // Logged as an exception but not thrown, so the dig goes on without this mark.
        Log::TraceException(std::make_exception_ptr(std::logic_error(
                                "ArcheologyItemCellGroupView.SetCellViewComplete: _cellPositionToCellView is null")),
                            true);
        return false;
    }
    auto* cell = CellViewAt(position);
    if (!cell) return false;
    // Cells that SetupItems brings back come through here as well, so their marks fade in too.
    cell->SetComplete(true, true);
    return true;
}

void ArcheologyNotepadView::ResetCellViews() {
    for (const auto& handle : CellGroupViews)
        if (auto* group = handle.Get()) group->ResetCellViews();
}

// Ends at the first group that accepts the cell; a cell under no item passes through all of them
// without effect.
void ArcheologyNotepadView::OnCellOpened(CellPosition position) {
    for (const auto& handle : CellGroupViews)
        if (auto* group = handle.Get(); group && group->OnCellOpened(position)) return;
}

// Finds the group that lists the item. A missing group is logged and gives null, so the result has
// to be checked.
ArcheologyItemCellGroupView* ArcheologyNotepadView::GetCellGroupView(const std::string& itemId) const {
    for (const auto& handle : CellGroupViews)
        if (auto* group = handle.Get();
            group && std::find(group->ItemIds.begin(), group->ItemIds.end(), itemId) != group->ItemIds.end())
            return group;
    Log::TraceException(std::make_exception_ptr(std::logic_error(
                            "ArcheologyNotepadView.GetCellGroupView: cellGroupView not found for itemId: " + itemId)),
                        true);
    return nullptr;
}

// ---- the stage's items

bool ArcheologyItemsSetup::IsFound(const ArcheologyItemSetup& setup) const {
    // A visible lock badge settles the question, whatever the picture looks like.
    auto* locked = setup.LockedRoot.Get();
    if (locked && locked->ActiveSelf()) return false;
    auto* root = setup.ItemRoot.Get();
    // Without an outline, being visible means being found; a setup with no picture at all counts
    // as found too.
    if (!setup.UseOutline) return !root || root->ActiveSelf();
    auto* renderer = RendererOf(setup.ItemRoot);
    // An outlined item is visible even while locked, so its material decides. Without a renderer
    // it counts as not found.
    return renderer && renderer->Material() != OutlineMaterial();
}

// Sets the starting state: items of the stage become locked, all others disappear together with
// their badge.
void ArcheologyItemsSetup::DisableAllItems(const std::vector<std::string>& itemIds) {
    for (auto& setup : ItemSetups) {
        const bool listed = std::find(itemIds.begin(), itemIds.end(), setup.ItemId) != itemIds.end();
        if (!listed) {
            SetActive(setup.ItemRoot, false);
            SetActive(setup.LockedRoot, false);
            continue;
        }
        if (auto* root = setup.ItemRoot.Get()) {
            if (setup.UseOutline) {
                // Stays visible, because the player is to see the silhouette of what is still
                // missing.
                root->SetActive(true);
                auto* renderer = root->GetComponent<ArcheologySpriteRenderer>();
                auto* outline = root->GetComponent<ArcheologyItemOutline>();
                if (renderer && outline) {
                    // The material comes first, since UpdateParameters does nothing unless an
                    // outline material is set.
                    renderer->SetMaterial(OutlineMaterial());
                    outline->UpdateParameters();
                }
            } else {
                root->SetActive(false);
            }
        }
        SetActive(setup.LockedRoot, true);
    }
    // Old marks go as well; SetupItems marks the opened cells afterwards.
    if (auto* notepad = NotepadView.Get()) notepad->ResetCellViews();
}

// Shows an item as found at once, for items opened earlier. The loop does not stop at a match, so
// several setups with the same id are all switched.
void ArcheologyItemsSetup::EnableItem(const std::string& itemId) {
    for (auto& setup : ItemSetups) {
        // An item already found is skipped.
        if (setup.ItemId != itemId || IsFound(setup)) continue;
        if (auto* root = setup.ItemRoot.Get()) {
            if (!setup.UseOutline) root->SetActive(true);
            else if (auto* renderer = root->GetComponent<ArcheologySpriteRenderer>()) renderer->SetMaterial(DefaultMaterial());
        }
        SetActive(setup.LockedRoot, false);
    }
}

engine::Task<> ArcheologyItemsSetup::EnableItemWithAnimation(std::string itemId) {
    const auto self = HandleAs<ArcheologyItemsSetup>();
    for (size_t i = 0; i < ItemSetups.size(); ++i) {
        auto* me = self.Get();
        if (!me || i >= me->ItemSetups.size()) co_return;
        // A copy, because the list may change during the wait and the badge is still reached
        // through it afterwards.
        const auto setup = me->ItemSetups[i];
        if (setup.ItemId != itemId || me->IsFound(setup)) continue;
        if (auto* root = setup.ItemRoot.Get()) {
            if (!setup.UseOutline) root->SetActive(true);
            else if (auto* renderer = root->GetComponent<ArcheologySpriteRenderer>()) renderer->SetMaterial(DefaultMaterial());
            if (auto* animation = root->GetComponent<ArcheologyItemViewAnimation>()) {
                // Waiting here keeps the lock badge on until the picture has landed. Until then
                // IsFound still answers no.
                auto wait = AwaitTween(animation->PlayUnlockAnimation());
                co_await wait;
            }
        }
        // Hiding the badge is the last step and the one that makes the item count as found.
        SetActive(setup.LockedRoot, false);
    }
}

void ArcheologyItemsSetup::OnCellOpened(CellPosition position) {
    if (auto* notepad = NotepadView.Get()) notepad->OnCellOpened(position);
}

// ---- the view

ArcheologyItemsSetup& ArcheologyItemsView::Instantiate(engine::GameObject& parent,
                                                       const Core::Controller::ArcheologyItemsSetup& art,
                                                       const Active::StageInfo& stage,
                                                       std::function<Active*()> active, SpritePtr cellMarkSprite) {
    // One row per item of the stage: its picture at the left, its shape on the
    // notepad at the right. Four rows fill the list; more are drawn smaller so
    // that every item of the stage is in it.
    const size_t rows = stage.ItemInfos.size();
    // Shrinks the rows so that their total height stays the same: five rows give 0.8 and a pitch
    // of 80, which is 400 again, as with four rows of 100.
    const float k = rows > FullSizeRows ? static_cast<float>(FullSizeRows) / static_cast<float>(rows) : 1.0f;
    const float RowPitch = 100 * k, Picture = 84 * k, NoteCell = 20 * k, NotePitch = 22 * k, Badge = 26 * k;
    auto& root = Parts::Box(parent, ArcheologyItemsSetupName, {0, 0}, {240, 420});
    auto& setup = root.AddComponent<ArcheologyItemsSetup>();
    auto& note = Parts::Box(root, "Notepad", {0, 0}, {0, 0});
    auto& notepad = note.AddComponent<ArcheologyNotepadView>();
    setup.NotepadView = notepad.HandleAs<ArcheologyNotepadView>();
    // Centres the rows around zero: four rows of 100 lie at 150, 50, -50 and -150. An empty stage
    // computes a meaningless value here, but no row reads it.
    const float top = RowPitch * static_cast<float>(rows - 1) / 2;
    for (size_t i = 0; i < rows; ++i) {
        const auto& item = stage.ItemInfos[i];
        const float y = top - RowPitch * static_cast<float>(i);
        std::shared_ptr<const engine::Sprite> sprite;
        // The art is matched by item id. An item without art keeps a null sprite and a square
        // picture.
        for (const auto& entry : art.Items)
            if (entry.ItemId == item.Id) {
                sprite = entry.ItemSprite;
                break;
            }
        // The picture, kept to the row's size.
        float w = Picture, h = Picture;
        if (sprite && sprite->Width() > 0 && sprite->Height() > 0) {
            // This k is the picture's own scale and hides the row's k inside the block. A sprite
            // of 168 by 84 gets 0.5 and is drawn 84 by 42.
            const float k = Picture / static_cast<float>(std::max(sprite->Width(), sprite->Height()));
            w = k * static_cast<float>(sprite->Width());
            h = k * static_cast<float>(sprite->Height());
        }
        auto& slot = Parts::Box(root, "Slot_" + item.Id, {-55, y}, {Picture + 8 * k, Picture + 8 * k});
        Parts::Panel(slot, {0.22f, 0.15f, 0.10f, 1});
        auto& picture = Parts::Box(slot, item.Id, {0, 0}, {w, h});
        auto& image = Parts::Panel(picture, engine::Color::White());
        image.SetSprite(sprite);
        auto& renderer = picture.AddComponent<ArcheologySpriteRenderer>();
        // Has to be set before SetMaterial, which tints the image through it.
        renderer.Image = image.HandleAs<engine::ui::Image>();
        // SetupItems locks the items right after building, so this look is replaced at once for
        // items not yet found.
        renderer.SetMaterial(ArcheologyItemsSetup::DefaultMaterial());
        picture.AddComponent<ArcheologyItemOutline>();
        auto& animation = picture.AddComponent<ArcheologyItemViewAnimation>();
        // The picture moves and not its slot, so the frame and the badge stay still during the
        // unlock.
        animation.AnimationTransform = picture.GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
        animation.SpriteRenderer = image.HandleAs<engine::ui::Image>();
        // The unlock starts 40 units above the slot at 1.4 times the size.
        animation.MoveHeight = 40;
        animation.ScaleValue = {1.4f, 1.4f, 1};
        animation.FadeInDuration = animation.MoveDuration = animation.ScaleDuration = 0.6f;
        // OutBack runs a little past the end and comes back, which makes the landing look like a
        // small bounce.
        animation.MoveEase = animation.ScaleEase = engine::tween::Ease::OutBack;
        // The lock badge in the slot's corner.
        auto& lock = Parts::Box(slot, "Locked", {Picture / 2 - 8 * k, -Picture / 2 + 8 * k}, {Badge, Badge});
        Parts::Panel(lock, {0.86f, 0.68f, 0.30f, 1});
        Parts::Label(lock, "Mark", {0, 0}, {Badge, Badge}, 18 * k).SetText("?");
        // The final true selects the outline way: the locked picture stays visible as a
        // silhouette, and IsFound looks at its material.
        setup.ItemSetups.push_back({item.Id, picture.GetHandle(), lock.GetHandle(), true});

        // The item's shape: one cell per field cell it covers.
        if (item.Positions.empty()) continue;
        // An item without positions has left the loop by now; it keeps its row but gets no shape.
        int32_t minX = item.Positions.front().X, minY = item.Positions.front().Y, maxX = minX, maxY = minY;
        for (const auto& p : item.Positions) {
            minX = std::min(minX, p.X), minY = std::min(minY, p.Y);
            maxX = std::max(maxX, p.X), maxY = std::max(maxY, p.Y);
        }
        auto& shape = Parts::Box(note, "Shape_" + item.Id, {60, y}, {0, 0});
        auto& group = shape.AddComponent<ArcheologyItemCellGroupView>();
        group.ItemIds = {item.Id};
        // A function and not a pointer, so the group asks for the manager when it needs it and not
        // when it is built.
        group.ActiveEventManager = active;
        // Centres the shape on its row: a width of two cells at a pitch of 22 puts them at -11 and
        // 11. Larger Y values go downwards.
        const float ox = -NotePitch * static_cast<float>(maxX - minX) / 2, oy = NotePitch * static_cast<float>(maxY - minY) / 2;
        for (const auto& p : item.Positions) {
            const CellPosition local{p.X - minX, p.Y - minY};
            auto& cellObject = Parts::Box(shape, "Cell", {ox + NotePitch * static_cast<float>(local.x),
                                                          oy - NotePitch * static_cast<float>(local.y)},
                                          {NoteCell, NoteCell});
            Parts::Panel(cellObject, {0.62f, 0.50f, 0.38f, 1});
            // The mark lies in an object of its own, so SetComplete can hide it and leave the
            // cell's background in view.
            auto& done = Parts::Box(cellObject, "Complete", {0, 0}, {NoteCell, NoteCell});
            auto& mark = Parts::Panel(done, engine::Color::White());
            mark.SetSprite(cellMarkSprite);
            auto& cell = cellObject.AddComponent<ArcheologyItemCellView>();
            // Must be worked out as in TryInit, from the same minimum, or opened cells will not
            // find their place on the notepad.
            cell.LocalPosition = local;
            cell.CompleteRoot = done.GetHandle();
            cell.CompleteSpriteRenderer = mark.HandleAs<engine::ui::Image>();
            group.CellViews.push_back(cell.HandleAs<ArcheologyItemCellView>());
        }
        notepad.CellGroupViews.push_back(group.HandleAs<ArcheologyItemCellGroupView>());
    }
    return setup;
}

// Needs an active event: without one it logs the problem and neither builds the list nor listens
// for changes.
void ArcheologyItemsView::InitInternal() {
    auto* active = ActiveEventManager();
    if (!active || !active->HasActiveEvent()) {
        LogException(std::make_exception_ptr(
            std::logic_error("ArcheologyItemsView.Init: archeologySystem.ActiveEventManager.HasActiveEvent is false")));
        return;
    }
    // Comes before the subscriptions, so the list is there when the first event arrives. Cells
    // opened earlier are read from the manager.
    SetupItems();
    // The bound action is kept as a member, because OnDestroy needs the same one to unsubscribe.
    _onCellOpened = QF::Events::Action<CellPosition>::Bind(this, &ArcheologyItemsView::OnCellOpened);
    active->OnCellOpened.Subscribe(this, _onCellOpened);
    // With this flag off, the list stays as it is on a stage change until someone calls ReSetup.
    if (HandleReSetupOnStageAdvance) {
        _onStageAdvanced = QF::Events::Action<>::Bind(this, &ArcheologyItemsView::OnStageAdvanced);
        active->OnStageAdvanced.Subscribe(this, _onStageAdvanced);
    }
}

void ArcheologyItemsView::ReSetup() {
    if (auto* current = _current.Get(); current && current->Object())
        engine::Engine::Current().GetWorld().Destroy(*current->Object());
    // Cleared before building, so if SetupItems gives up, later calls find no setup and not the
    // destroyed one.
    _current = {};
    SetupItems();
}

// Builds the list for the current stage and brings it up to the present state of the dig. Without
// an active stage it leaves without a message.
void ArcheologyItemsView::SetupItems() {
    auto* active = ActiveEventManager();
    const auto* stage = active && active->HasActiveEvent() ? active->ActiveEventCurrentStageInfo() : nullptr;
    if (!stage) return;
    const std::string setupId = stage->CommonInfo ? stage->CommonInfo->AssetSetupId : std::string();
    std::shared_ptr<const Core::Controller::ArcheologyItemsSetup> art;
    // A Templates function, when set, takes the place of the event controller's resources.
    if (Templates) {
        art = Templates(setupId);
    } else if (auto* controller = Core::State::GameState::TryGet<Core::Controller::ArcheologyEventController>()) {
        art = controller->ArcheologyResourcesManager().GetResource<Core::Controller::ArcheologyItemsSetup>(
            setupId, ArcheologyItemsSetupName);
    }
    auto* parent = ItemsParent.Get();
    // The log names the asset setup, the event and the stage, so missing art can be traced.
    // Nothing has been built at this point.
    if (!art || !parent) {
        LogError(std::string("ArcheologyItemsView.SetupItems: ") + ArcheologyItemsSetupName +
                 " template is missing from the asset setup '" + setupId + "' (event '" +
                 active->ActiveEventId().value_or("") + "', stage " + std::to_string(active->ActiveEventStageIndex()) +
                 ")");
        return;
    }
    // The notepad groups keep the function below, so it holds a handle and gives null once the
    // view is gone.
    const auto self = HandleAs<ArcheologyItemsView>();
    auto& setup = Instantiate(
        *parent, *art, *stage,
        [self]() -> Active* {
            auto* view = self.Get();
            return view ? view->ActiveEventManager() : nullptr;
        },
        CellMarkSprite);
    _current = setup.HandleAs<ArcheologyItemsSetup>();
    std::vector<std::string> ids;
    for (const auto& item : stage->ItemInfos) ids.push_back(item.Id);
    // Everything is locked first and then the found items are switched on; in the other order the
    // found ones would be locked again.
    setup.DisableAllItems(ids);
    // Uses the direct way without animation, since these items were found before the list was
    // built.
    for (const auto& item : stage->ItemInfos)
        if (active->IsItemOpened(item.Id)) setup.EnableItem(item.Id);
    // Has to follow DisableAllItems, which clears the notepad marks.
    if (const auto* open = active->ActiveEventOpenCellPositions())
        for (const auto& cell : *open) setup.OnCellOpened(cell);
}

// Plays the unlock and ends when it is over, so a caller can hold back its next step. Without a
// list it logs an error and ends at once.
engine::Task<> ArcheologyItemsView::PlayItemUnlockAnimation(std::string itemId) {
    auto* current = _current.Get();
    if (!current) {
        LogError("ArcheologyItemsView.PlayItemUnlockAnimation: _currentItemsSetup is null");
        co_return;
    }
    auto play = current->EnableItemWithAnimation(std::move(itemId));
    co_await play;
}

void ArcheologyItemsView::OnCellOpened(const CellPosition& position) {
    if (auto* current = _current.Get()) current->OnCellOpened(position);
}

// Items and shapes belong to one stage, so the list is rebuilt and not adjusted.
void ArcheologyItemsView::OnStageAdvanced() { ReSetup(); }

void ArcheologyItemsView::OnDestroy() {
    // The manager may already be gone here, and an action is empty when InitInternal stopped early
    // or the stage flag was off.
    if (auto* active = ActiveEventManager()) {
        if (_onCellOpened) active->OnCellOpened.Unsubscribe(_onCellOpened);
        if (_onStageAdvanced) active->OnStageAdvanced.Unsubscribe(_onStageAdvanced);
    }
}

}  // namespace Dozered::Behaviour::Archeology
