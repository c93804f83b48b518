#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
namespace engine::ui {
class CanvasScaler;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

// The same scenes run on phones and tablets in portrait and on desktop
// computers: these adapters switch each marked piece of UI between its mobile
// and its desktop variant once, when the scene starts.
namespace Dozered::Kitchen::UI::DesktopAdapter {

class BaseDesktopAdapter : public engine::Component {
public:
    virtual void ApplyAdapter(bool isMobile) = 0;
};

class DesktopAdapterGroup : public BaseDesktopAdapter {
public:
    std::vector<engine::Handle<BaseDesktopAdapter>> SubAdapters;
    // The variant to preview.
    bool IsMobile = false;

    // Every sub-adapter in order (a group may hold groups).
    void ApplyAdapter(bool isMobile) override;
    void ApplyOnCurrentPlatform();
    void ActivateSelectedView() { ApplyAdapter(IsMobile); }
    // Every adapter on the group's object and below it, inactive ones too, but the group.
    void FindAllSubAdapters();
};

// Applies its group for the current platform when created.
class DesktopAdapterAutoStarter : public engine::Component {
public:
    engine::Handle<DesktopAdapterGroup> Group;

protected:
    void Start() override;
};

class CanvasScalerDesktopAdapter : public BaseDesktopAdapter {
public:
    // The width / height of the portrait reference 1536 x 3326.
    static constexpr float RefAspectRatio = 1536.0f / 3326.0f;
    static constexpr engine::Vector2 MobileReferenceResolution{1536, 3326};

    enum class EntryType : int32_t { Desktop = 0, Tablet = 1, Phone = 2 };
    struct Entry {
        EntryType Type = EntryType::Desktop;
        engine::Vector2 ReferenceResolution;
        float WidthHeightParam = 0;
    };

    float TabletScale = 1;
    engine::Handle<engine::ui::CanvasScaler> Scaler;
    engine::Vector2 DesktopReferenceResolution{3840, 2160};

    std::vector<Entry> Params() const;
    // Desktop off mobile; on mobile Phone up to the reference aspect, Tablet above it.
    static EntryType EntryTypeFor(bool isMobile, float aspect);
    void ApplyAdapter(bool isMobile) override;
    static float CurrentAspect();
    static float GameplayAreaHeight();
};

struct SceneObjectSelectorEntry {
    bool IsMobile = false;
    std::vector<engine::Handle<engine::GameObject>> SceneObjects;
};

// Shows the objects of the platform's entry and hides those of the others.
class DesktopAdapterSceneObjectSelector : public BaseDesktopAdapter {
public:
    std::vector<SceneObjectSelectorEntry> SelectorEntries;
    void ApplyAdapter(bool isMobile) override;
};

// The play area fills its parent on mobile, and has a fixed size in its middle on desktop.
class DesktopAdapterGameplayRect : public BaseDesktopAdapter {
public:
    engine::Handle<engine::RectTransform> PlayArea;
    engine::Vector2 DesktopPlayAreaSize;
    void ApplyAdapter(bool isMobile) override;
};

class PositionDesktopAdapter : public BaseDesktopAdapter {
public:
    engine::Handle<engine::RectTransform> Target;
    engine::Vector3 MobilePosition;
    engine::Vector3 DesktopScalePosition;
    void ApplyAdapter(bool isMobile) override;
};

class ScaleDesktopAdapter : public BaseDesktopAdapter {
public:
    engine::Handle<engine::RectTransform> Target;
    engine::Vector3 MobileScale{1, 1, 1};
    engine::Vector3 DesktopScale{1, 1, 1};
    void ApplyAdapter(bool isMobile) override;
};

struct StretchedPositionEntry {
    bool IsMobile = false;
    engine::Vector2 OffsetMin;
    engine::Vector2 OffsetMax;
};

class StretchedPositionDesktopAdapter : public BaseDesktopAdapter {
public:
    engine::Handle<engine::RectTransform> Target;
    std::vector<StretchedPositionEntry> Entries;
    // A missing entry is logged and changes nothing.
    void ApplyAdapter(bool isMobile) override;
};

// Lets desktop players leave through the back action; hidden on every other platform.
class DesktopExitGameButton : public engine::Component {
public:
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> Wrapper;
    // The scene's back action (the back-button manager's forced go-back), when the scene has one.
    static std::function<void()>& ForceGoBack();

protected:
    void Start() override;
};

}  // namespace Dozered::Kitchen::UI::DesktopAdapter
