#pragma once

#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "values/DarividIvuDov.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/logging/Log.h"
#include "foundation/util/CompositeFormat.h"
#include "foundation/util/TypeName.h"
#include "util/wrappers/ImageWrapper.h"

namespace engine {
class Sprite;
}

namespace Dozered::Common::CommonAssetHolder::Base {

// One picture of a holder and the key it shows.
template <typename TKey>
struct BaseAssetHolderItem {
    std::shared_ptr<const engine::Sprite> Sprite;
    TKey Type{};

    BaseAssetHolderItem() = default;
    BaseAssetHolderItem(std::shared_ptr<const engine::Sprite> sprite, TKey type) : Sprite(std::move(sprite)), Type(type) {}
    virtual ~BaseAssetHolderItem() = default;
    virtual bool IsSameType(const TKey& key) const { return Type == key; }
};

// A list of pictures by key, as the asset lists them.
template <typename TItem, typename TKey>
class BaseAssetsHolder {
public:
    std::vector<TItem> AssetHolderItems;

    // The first entry of the key; nullptr when none.
    const TItem* GetAssetByType(const TKey& key) const {
        for (const TItem& item : AssetHolderItems)
            if (item.IsSameType(key)) return &item;
        return nullptr;
    }
};

// A key's text for the log: its name where the key type has one (a described
// enum writes its member's name), else its number.
template <typename TKey>
std::string AssetKeyText(const TKey& key) {
    if constexpr (requires { ToString(key); })
        return std::string(ToString(key));
    else
        return QF::Utils::Format("{0}", key);
}

}  // namespace Dozered::Common::CommonAssetHolder::Base

namespace Dozered::Behaviour::CommonAssetsView {

// Shows a holder's picture for a key on the image of its object.
template <typename THolder, typename TItem, typename TKey>
class BaseAssetView : public Utils::ComponentWrappers::ImageWrapper {
public:
    std::shared_ptr<const THolder> AssetsHolder;
    bool SetNativeSize = false;

    const TItem* GetAssetByType(const TKey& key) const {
        if (!AssetsHolder) {
            LogMissingHolder();
            return nullptr;
        }
        return AssetsHolder->GetAssetByType(key);
    }

    // A missing key is logged and the image keeps what it shows.
    void SetupSpriteByType(const TKey& key) {
        if (!AssetsHolder) {
            LogMissingHolder();
            return;
        }
        const TItem* item = AssetsHolder->GetAssetByType(key);
        if (!item) {
            QF::Utils::Logger::Log::TraceError(
                DarividIvuDov::Behaviour,
                QF::Utils::Format("Can't find sprite by type {0}", Common::CommonAssetHolder::Base::AssetKeyText(key)));
            return;
        }
        SetupSprite(item->Sprite, SetNativeSize);
        // A view whose image was switched off shows again.
        if (engine::ui::Image* image = Image()) image->SetEnabled(true);
    }

    // Names the object after the view's own class.
    void SetupName() {
        if (Object()) Object()->SetName(QF::Utils::TypeName::Short(typeid(*this)));
    }

private:
    static void LogMissingHolder() {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Behaviour,
                                           QF::Utils::Format("AssetsHolder is null {0}", QF::Utils::TypeName::Short<THolder>()));
    }
};

}  // namespace Dozered::Behaviour::CommonAssetsView

namespace Dozered::Common::AnimationsInfo {

// One step of a keyframed animation in frames, with the value it ends at.
template <typename T>
struct BaseAnimationFramesInfo {
    int32_t StartFrame = 0;
    int32_t EndFrame = 0;
    T EndValue{};

    float Fps() const { return _fps; }
    // A negative or not-a-number rate is ignored; 0 is taken.
    void SetFps(float fps) {
        if (!(fps >= 0)) return;
        _fps = fps;
    }
    float StartDelay() const { return static_cast<float>(StartFrame) / _fps; }
    float Duration() const { return static_cast<float>(EndFrame - StartFrame) / _fps; }

private:
    float _fps = 30.0f;
};

using FloatAnimationFrames = BaseAnimationFramesInfo<float>;
using Vector3AnimationFrames = BaseAnimationFramesInfo<engine::Vector3>;

}  // namespace Dozered::Common::AnimationsInfo
