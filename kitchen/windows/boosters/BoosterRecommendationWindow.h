#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analytics/client/IAnalyticsEvent.h"
#include "config/codecs/BoosterType.h"
#include "core/events/BoosterEvents.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/events/Handler.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

namespace Dozered::Kitchen::Windows {

using BoosterType = Common::Enum::BoosterType;

// A booster's picture in the recommendation window.
struct BoosterSprite {
    BoosterType Type = BoosterType::None;
    std::shared_ptr<const engine::Sprite> Icon;
};

// Whether the player owns a booster: its count, or the plus to get one.
class BoosterCounterView : public engine::Component {
public:
    engine::Handle<engine::GameObject> HasBoosterRoot;
    engine::Handle<engine::GameObject> NoBoosterRoot;
    engine::Handle<engine::ui::Text> BoosterCount;

    void Init(BoosterType type);
    void UpdateView();
    void Deinit();
    BoosterType Type() const { return _type; }

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<BoosterCounterView>(*this); }

protected:
    void OnDestroy() override { Deinit(); }

private:
    BoosterType _type = BoosterType::None;
    QF::Events::Action<Events::BoosterAmountChanged> _onAmountChanged;
    bool _subscribed = false;
};

// One recommended booster: its icon and, when there is one, its counter.
class BoosterRecommendationView : public engine::Component {
public:
    engine::Handle<engine::ui::Image> BoosterIcon;
    engine::Handle<BoosterCounterView> CounterView;

    void Init(const std::vector<BoosterSprite>& sprites, BoosterType type);
    void Deinit();

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<BoosterRecommendationView>(*this); }
};

// The layout of a fixed number of recommended boosters.
struct BoosterBlock {
    engine::Handle<engine::GameObject> Root;
    std::vector<engine::Handle<BoosterRecommendationView>> BoosterViews;

    void Init(const std::vector<BoosterSprite>& sprites, const std::vector<BoosterType>& types);
    void Deinit();
    void SetShown(bool shown);
};

// "booster_recommendation": the boosters shown and whether the ad could grant them.
class BoosterRecommendationShownEvent : public QF::Analytics::IAnalyticsEvent {
public:
    BoosterRecommendationShownEvent(const std::vector<BoosterType>& types, bool adSelectionAvailable);
    std::string EventName() const override { return "booster_recommendation"; }
    QF::Analytics::AnalyticsProperties EventProperties() const override;

private:
    std::string _boosterNames;
    bool _adSelectionAvailable;
};

// After a lost level: recommends boosters for the replay. The player takes
// the owned ones into the replay, buys a missing one, or watches an ad that
// grants them all free for the next try.
class BoosterRecommendationWindow : public Common::UI::BaseWindow, public Common::UI::IPlainInitWindow {
public:
    using ButtonWrapper = Utils::ComponentWrappers::ButtonWrapper;
    static constexpr const char* ComponentName = "BoosterRecommendationWindow";
    static constexpr const char* FreeBoosterSource = "ad_booster";
    // The most boosters one block lays out.
    static constexpr int MaxBlockSize = 3;

    engine::Handle<engine::ui::Text> Description;
    engine::Handle<ButtonWrapper> AdButton;
    engine::Handle<ButtonWrapper> ActivateBoosterButton;
    std::vector<BoosterBlock> Blocks;
    std::vector<BoosterSprite> Sprites;

    void Init() override;
    void DeInit() override;
    static std::vector<BoosterType> GetBoostersToShow();
    void OnBoosterActivationClicked();
    void OnAdEnded(bool success);

    const std::vector<BoosterType>& ShownBoosters() const { return _types; }
    // The block in use, none when no block fits.
    const BoosterBlock* SelectedBlock() const { return _selected < 0 ? nullptr : &Blocks[static_cast<size_t>(_selected)]; }
    bool IsAdButtonActive() const;

protected:
    void Awake() override;

private:
    void Build();
    void OnAdButton();

    std::vector<BoosterType> _types;
    int _selected = -1;
};

}  // namespace Dozered::Kitchen::Windows
