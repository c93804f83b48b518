#pragma once

#include <cstdint>
#include <string>

#include "config/model/RewardItemInfo.h"
#include "config/model/RewardPackInfo.h"
#include "core/starter/GameComponent.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// How the staged events' reward views show boosters: a block of one booster
// picture with its count or duration, chosen for the booster list of a pack.
namespace Dozered::Events::UI {

// The booster pictures of the event views, by the booster list they show: a
// single booster's own picture, the shared set picture for several.
struct BoosterSetPictures {
    static constexpr const char* SetPicture = "Booster_Set";
    // One reward: its booster's picture (none for a name that is no booster);
    // two or more: the set picture; none for an empty list.
    std::string GetSprite(const Core::Config::RewardItemInfoList& boosters) const;
};

// A booster reward block: its picture, the count written "x{0}", and for an
// endless booster its duration in place of the count.
class CascadeEventBoosterPreset : public Utils::GameComponent {
public:
    engine::Handle<engine::GameObject> PresetObject;
    engine::Handle<engine::ui::Image> BoosterIcon;
    engine::Handle<engine::ui::Text> BoosterCounter;
    engine::Handle<engine::ui::Text> BoosterTimer;
    engine::Handle<engine::GameObject> TimerSceneObject;

    // Builds the drawn block under the parent, anchored in it: the picture at
    // the left, the count or the timer at the right.
    static CascadeEventBoosterPreset& Build(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                                            engine::Vector2 anchorMax, float fontSize);

    void SetCounterVisibility(bool isVisible);
    void SetTimerVisibility(bool isVisible);
    void SetupCounter(int32_t value);
    void SetupTimer(const Core::Config::RewardItemInfo& booster);
    void SetupIcons(const Core::Config::RewardItemInfoList& boostersFromReward, const BoosterSetPictures& boosterSprites);
    // The picture the icon was last given (empty for none).
    const std::string& IconPicture() const { return _picture; }

private:
    std::string _picture;
};

// The booster part of a reward view: nothing for a pack with coins (the coins
// take the place) or without boosters; else the single preset for one booster
// item, the multiple preset for more, with the count of the first booster or
// the duration of the first endless one.
class CascadeEventProgressBarBoostersView : public Utils::GameComponent {
public:
    engine::Handle<engine::GameObject> BoosterBlock;
    engine::Handle<CascadeEventBoosterPreset> SingleBoosterPreset;
    engine::Handle<CascadeEventBoosterPreset> MultipleBoosterPreset;
    BoosterSetPictures MultiBoosterSpritesSetup;

    static Core::Config::RewardItemInfoList GetBoostersFromReward(const Core::Config::RewardPackInfo& reward);
    void SetupReward(const Core::Config::RewardPackInfo& reward);
    void ToggleVisibility(bool state);
    void SetPresetVisibility(bool isEndlessReward);
    CascadeEventBoosterPreset* ActivePreset() const { return _activePreset.Get(); }

private:
    engine::Handle<CascadeEventBoosterPreset> _activePreset;
};

// A booster block of the same fields and behaviour, under its own name; its
// picture table goes by BoosterSprites.
class CascadeEventBoosterRewards : public CascadeEventProgressBarBoostersView {
public:
    BoosterSetPictures& BoosterSprites() { return MultiBoosterSpritesSetup; }
};

}  // namespace Dozered::Events::UI
