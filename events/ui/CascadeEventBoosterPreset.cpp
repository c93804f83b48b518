/*
 * Shows the boosters of a reward pack as one picture with either a count or a duration beside it.
 * SetupReward filters the pack down to its booster items, picks one of two prebuilt presets by how
 * many there are, sets what is visible and then fills in the text and the picture. The chosen
 * preset is kept in _activePreset, which SetPresetVisibility reads, so it has to be assigned
 * before that call. The text and icon setters test their handles first, so a missing part is
 * skipped.
 */
#include "events/ui/CascadeEventBoosterPreset.h"

#include "config/codecs/BoosterType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/ui/EventViewParts.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/WindowParts.h"
#include "util/localization/behaviours/LocalizedTimeDeltaText.h"

namespace Dozered::Events::UI {

namespace Parts = Common::UI::Parts;
using Core::Config::RewardItemInfoList;
using Core::Config::RewardItemType;

using ViewParts::SetComponentShown;
using ViewParts::SetShown;

std::string BoosterSetPictures::GetSprite(const RewardItemInfoList& boosters) const {
    if (boosters.empty()) return {};
    if (boosters.size() > 1) return SetPicture;
    Common::Enum::BoosterType type{};
    // A null item has no picture, like a name that doesn't parse. The parsed value is turned back
    // into text below, so the lookup uses the enum's own spelling and not the raw name from the
    // pack.
    if (!boosters.front() || !Common::BoosterTypeFactory::TryParse(boosters.front()->Name, type)) return {};
    return Common::UI::UiArt::BoosterPicture(Common::BoosterTypeFactory::ConvertToString(type));
}

CascadeEventBoosterPreset& CascadeEventBoosterPreset::Build(engine::GameObject& parent, const std::string& name,
                                                            engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                                            float fontSize) {
    auto& root = Parts::Child(parent, name, anchorMin, anchorMax);
    root.SetLayer(parent.Layer());
    auto& preset = root.AddComponent<CascadeEventBoosterPreset>();
    preset.PresetObject = root.GetHandle();
    auto& icon = Parts::Panel(root, "Icon", {0, 0}, {0.45f, 1}, engine::Color::Clear());
    icon.Object()->SetLayer(parent.Layer());
    icon.SetRaycastTarget(false);
    Common::UI::UiArtImage::Add(*icon.Object(), {});
    preset.BoosterIcon = icon.HandleAs<engine::ui::Image>();
    auto& counter = Parts::Label(root, "Counter", {0.45f, 0}, {1, 1}, fontSize);
    counter.Object()->SetLayer(parent.Layer());
    preset.BoosterCounter = counter.HandleAs<engine::ui::Text>();
    // The timer text sits inside its own object, over the same right-hand area as the counter, so
    // the two must not be visible together. It starts hidden here; SetPresetVisibility later shows
    // one and hides the other.
    auto& timerObject = Parts::Child(root, "Timer", {0.45f, 0}, {1, 1});
    timerObject.SetLayer(parent.Layer());
    preset.TimerSceneObject = timerObject.GetHandle();
    // With a font size of 80 the counter is written at 80 and the timer at 64.
    auto& timer = Parts::Label(timerObject, "Text", {0, 0}, {1, 1}, fontSize * 0.8f);
    timer.Object()->SetLayer(parent.Layer());
    preset.BoosterTimer = timer.HandleAs<engine::ui::Text>();
    timerObject.SetActive(false);
    return preset;
}

void CascadeEventBoosterPreset::SetCounterVisibility(bool isVisible) { SetComponentShown(BoosterCounter, isVisible); }

void CascadeEventBoosterPreset::SetTimerVisibility(bool isVisible) { SetShown(TimerSceneObject, isVisible); }

void CascadeEventBoosterPreset::SetupCounter(int32_t value) {
    if (auto* text = BoosterCounter.Get()) text->SetText("x" + std::to_string(value));
}

void CascadeEventBoosterPreset::SetupTimer(const Core::Config::RewardItemInfo& booster) {
    if (auto* text = BoosterTimer.Get())
        QF::Localization::Behaviours::LocalizedTimeDeltaText::Of(*text).SetTimeDelta(booster.Duration);
}

void CascadeEventBoosterPreset::SetupIcons(const RewardItemInfoList& boostersFromReward,
                                           const BoosterSetPictures& boosterSprites) {
    // Recorded before the icon is looked up, so IconPicture() tells the choice even when the icon
    // is gone.
    _picture = boosterSprites.GetSprite(boostersFromReward);
    auto* icon = BoosterIcon.Get();
    if (!icon) return;
    // Without a picture for the list the icon shows nothing rather than another booster's.
    icon->SetEnabled(!_picture.empty());
    if (_picture.empty()) return;
    ViewParts::ShowPicture(*icon, _picture);
}

// ---- the booster part of a reward view

RewardItemInfoList CascadeEventProgressBarBoostersView::GetBoostersFromReward(const Core::Config::RewardPackInfo& reward) {
    RewardItemInfoList boosters;
    // Null entries are dropped and pack order is kept, so callers can dereference each item and
    // take front() as the first booster of the pack.
    for (const auto& item : reward.Rewards)
        if (item && (item->Type == RewardItemType::Booster || item->Type == RewardItemType::EndlessBooster))
            boosters.push_back(item);
    return boosters;
}

void CascadeEventProgressBarBoostersView::ToggleVisibility(bool state) { SetShown(BoosterBlock, state); }

void CascadeEventProgressBarBoostersView::SetPresetVisibility(bool isEndlessReward) {
    for (const auto& preset : {SingleBoosterPreset, MultipleBoosterPreset})
        if (auto* p = preset.Get()) SetShown(p->PresetObject, preset == _activePreset);
    if (auto* active = _activePreset.Get()) {
        active->SetCounterVisibility(!isEndlessReward);
        active->SetTimerVisibility(isEndlessReward);
    }
}

void CascadeEventProgressBarBoostersView::SetupReward(const Core::Config::RewardPackInfo& reward) {
    const RewardItemInfoList boosters = GetBoostersFromReward(reward);
    bool endless = false;
    for (const auto& booster : boosters) endless = endless || booster->Type == RewardItemType::EndlessBooster;
    // A pack with coins shows its coins, not its boosters.
    if (boosters.empty() || reward.SoftCurrencyCount() != 0) {
        ToggleVisibility(false);
        return;
    }
    ToggleVisibility(true);
    // Two boosters of which one is endless take the multiple preset, with the endless one's
    // duration in place of a count and the shared set picture.
    _activePreset = boosters.size() == 1 ? SingleBoosterPreset : MultipleBoosterPreset;
    SetPresetVisibility(endless);
    auto* active = _activePreset.Get();
    if (!active) return;
    if (endless) {
        for (const auto& booster : boosters)
            if (booster->Type == RewardItemType::EndlessBooster) {
                active->SetupTimer(*booster);
                break;
            }
    } else {
        active->SetupCounter(boosters.front()->Value);
    }
    active->SetupIcons(boosters, MultiBoosterSpritesSetup);
}

}  // namespace Dozered::Events::UI
