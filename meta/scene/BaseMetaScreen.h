#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "meta/scene/BaseMetaComponent.h"
#include "meta/manager/MetaScreenType.h"

namespace engine {
class RectTransform;
namespace ui {
class Image;
}
}  // namespace engine

namespace Dozered::Meta {

// What the MetaScreenShown event carries: a page of the pager.
class MetaScreen {
public:
    virtual ~MetaScreen() = default;
};

// One page of the meta scene's pager.
class BaseMetaScreen : public BaseMetaComponent, public MetaScreen {
public:
    MetaScreenType ScreenType = MetaScreenType::Main;
    engine::Handle<engine::RectTransform> Rect;

    // Takes the page's own rectangle.
    virtual void Reset();
    // The page starts coming into view / is fully in view / starts leaving.
    virtual void OnShow() {}
    virtual void OnShown() {}
    virtual void OnHide() {}
    // The page's horizontal size; its anchors stay.
    void SetWidth(float width);
    engine::RectTransform* PageRect();
};

// Whether the meta scene's reward flow waits: it does while another page than
// the main one is in view.
class RewardsFlowSuspension {
public:
    static bool IsSuspended() { return Flag(); }
    static void SetSuspended(bool suspended) { Flag() = suspended; }

private:
    static bool& Flag() {
        static bool suspended = false;
        return suspended;
    }
};

class MainMetaScreen : public BaseMetaScreen {
public:
    MainMetaScreen() { ScreenType = MetaScreenType::Main; }
    void OnShow() override { RewardsFlowSuspension::SetSuspended(false); }
    void OnHide() override { RewardsFlowSuspension::SetSuspended(true); }
    void OnShown() override;
};

// What the upgrades page asks of the upgrades panel it holds.
class IUpgradesPanel {
public:
    virtual ~IUpgradesPanel() = default;
    virtual void Init(bool openedManually) = 0;
    virtual void ScrollToFirstAvailableUpgrade() = 0;
    virtual void OnShown() = 0;
    virtual void Deinit() = 0;
};

// The upgrades page: its panel over a background that dims in while the page is in view.
class UpgradesMetaScreen : public BaseMetaScreen {
public:
    UpgradesMetaScreen() { ScreenType = MetaScreenType::Upgrades; }

    // The panel component on the page (an IUpgradesPanel); empty when the page has none.
    engine::Handle<engine::Component> UpgradesPanel;
    engine::Handle<engine::ui::Image> BackgroundImage;
    float ShownAlpha = 0.5f;
    float ShowAnimationDuration = 0.25f;
    float HideAnimationDuration = 0.25f;

    void Init(Meta::MetaStarterBase& starter) override;
    void OnShow() override;
    void OnShown() override;
    void OnHide() override;

protected:
    void OnDestroy() override;

private:
    IUpgradesPanel* Panel() const { return dynamic_cast<IUpgradesPanel*>(UpgradesPanel.Get()); }
    void FadeTo(float alpha, float fullDuration);
    std::shared_ptr<engine::tween::Tween> _fade;
};

}  // namespace Dozered::Meta
