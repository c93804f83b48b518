#pragma once

#include <vector>

#include "config/model/RewardItemInfo.h"
#include "config/model/RewardPackInfo.h"
#include "economy/boosters/BoosterTypeExtensions.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/RectTransform.h"
#include "shop/ui/ShopUiParts.h"
#include "shop/ui/views/BundleBoosterView.h"
#include "shop/ui/views/ShopMultiBoosterSpriteSetup.h"

namespace Dozered::Economy::Boosters {
class EndlessBoosterTimer;
}

namespace Dozered::Shop::UI {

class NoAdsBundleView;
using BoosterViewHandle = engine::Handle<BundleBoosterView>;
using TimerHandle = engine::Handle<Economy::Boosters::EndlessBoosterTimer>;
using SpriteSetupHandle = std::shared_ptr<const ShopMultiBoosterSpriteSetup>;

// Shows booster rewards on icons in order: each icon hidden first, then shown with its reward when the
// reward's name is a booster type with a single picture in `sprites`; the rest stay hidden.
void FillBoosterIcons(const std::vector<BoosterViewHandle>& icons, const Core::Config::RewardItemInfoList& boosters,
                      const ShopMultiBoosterSpriteSetup* sprites, IconMaterial material);

// Fills icons with the rewards of one category and undoes it.
class BoosterIconInitializerBase : public engine::Component {
public:
    virtual void Init(const Core::Config::RewardItemInfoList& rewards, IconMaterial material) = 0;
    virtual void ResetPreset() = 0;
};

// Icons in order; an endless booster shows its fixed period on the timer, which moves the marked
// icons up out of its way.
class BoosterIconInitializer : public BoosterIconInitializerBase {
public:
    std::vector<BoosterViewHandle> BoosterIcons;
    TimerHandle Timer;
    std::vector<engine::Handle<engine::RectTransform>> BoostersCanBeOffsetByTimer;
    float BoosterYOffset = 0;
    SpriteSetupHandle ShopIconsBoosterSprites;

    void Init(const Core::Config::RewardItemInfoList& rewards, IconMaterial material) override;
    void ResetPreset() override;
    // What the editor collects: every icon and the first timer among the children.
    void Collect();

private:
    bool IsTimerVisible() const;
    std::vector<engine::Vector2> _positions;
};

// The inner icons, or one big icon when there is a single reward.
class BoosterIcon6ImagesInitializer : public BoosterIconInitializerBase {
public:
    BoosterViewHandle BigBoosterView;
    engine::Handle<BoosterIconInitializer> InnerInitializer;

    void Init(const Core::Config::RewardItemInfoList& rewards, IconMaterial material) override;
    void ResetPreset() override;
};

struct BoosterInitializerEntry {
    engine::Handle<BoosterIconInitializerBase> Initializer;
    Common::Enum::BoosterCategory Category = Common::Enum::BoosterCategory::PreLevel;
};

// Booster rewards split by category, one initializer a category.
class TypedBoosterGrid : public engine::Component {
public:
    std::vector<BoosterInitializerEntry> BoosterInitializerEntries;

    void Init(const Core::Config::RewardItemInfoList& boosterRewards, IconMaterial material);
};

struct BoostersPreset {
    std::vector<BoosterViewHandle> BoosterIcons;
    ObjectHandle PresetObjects;
    engine::Handle<TypedBoosterGrid> grid;
};

// The boosters of a pack on the preset that fits their count.
class BoostersGrid : public engine::Component {
public:
    std::vector<BoostersPreset> Presets;
    SpriteSetupHandle BoosterSprites;

    void Init(const Core::Config::RewardPackInfo& pack, IconMaterial material);
};

struct CrossPromoBoosterPreset {
    std::vector<BoosterViewHandle> BoosterIcons;
    ObjectHandle PresetObjects;
    TimerHandle Timer;
};

// The rewards of the cross-promotion offer: boosters on a preset, no-ads, coins and the endless timer.
class CrossPromoBoostersView : public engine::Component {
public:
    std::vector<CrossPromoBoosterPreset> Presets;
    ObjectHandle DefaultBlockRoot;
    ObjectHandle BoosterBlock;
    ObjectHandle CoinsBlock;
    engine::Handle<NoAdsBundleView> NoAdsView;
    engine::Handle<NoAdsBundleView> NoAdsOnlyView;
    TextHandle CurrencyText;
    TimerHandle Timer;
    SpriteSetupHandle BoosterSprites;
    bool UseSmallTemplate = false;

    void Init(const Core::Config::RewardItemInfoList& rewards);
};

}  // namespace Dozered::Shop::UI
