#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "config/codecs/CurrencyType.h"
#include "config/codecs/LevelTarget.h"
#include "config/codecs/LevelType.h"
#include "engine/bundles/Asset.h"
#include "engine/core/Transform.h"

namespace Dozered::Common {

using SpriteRef = std::shared_ptr<engine::Sprite>;

struct AvatarEntry {
    std::string Id;
    SpriteRef Sprite;
};

// Avatar art by id.
struct AvatarsSetup {
    std::vector<AvatarEntry> Entries;

    // The first entry of that exact id.
    bool TryGetAvatar(const std::string& id, SpriteRef& sprite) const {
        for (const auto& entry : Entries)
            if (entry.Id == id) {
                sprite = entry.Sprite;
                return true;
            }
        sprite = nullptr;
        return false;
    }
};

struct ItemIcon {
    std::string ItemName;
    SpriteRef Sprite;
    SpriteRef BackSprite;
};

// Item icons by item name; names are expected to be unique (the first one wins).
class ItemIconSet {
public:
    std::vector<ItemIcon> Icons;

    const ItemIcon* GetItem(const std::string& itemName) const {
        if (itemName.empty()) return nullptr;
        // Rebuilt when icons were added or removed since the last lookup.
        if (!_built || _map.size() != Icons.size()) Build();
        const auto it = _map.find(itemName);
        return it == _map.end() ? nullptr : &Icons[it->second];
    }
    SpriteRef GetIcon(const std::string& itemName) const {
        const ItemIcon* icon = GetItem(itemName);
        return icon ? icon->Sprite : nullptr;
    }
    SpriteRef GetBackIcon(const std::string& itemName) const {
        const ItemIcon* icon = GetItem(itemName);
        return icon ? icon->BackSprite : nullptr;
    }

private:
    // The map is a lookup cache: a set read through a const reference may still build it.
    void Build() const {
        _map.clear();
        for (size_t i = 0; i < Icons.size(); ++i) _map.emplace(Icons[i].ItemName, i);
        _built = true;
    }
    mutable std::unordered_map<std::string, size_t> _map;
    mutable bool _built = false;
};

template <typename TKey>
struct BaseAssetHolderItem {
    SpriteRef Sprite;
    TKey Type{};
    bool IsSameType(const TKey& key) const { return Type == key; }
};

template <typename TItem, typename TKey>
struct BaseAssetsHolder {
    std::vector<TItem> AssetHolderItems;

    // The first item of that key, or none.
    const TItem* GetAssetByType(const TKey& key) const {
        for (const auto& item : AssetHolderItems)
            if (item.IsSameType(key)) return &item;
        return nullptr;
    }
};

struct CurrencyAsset : BaseAssetHolderItem<Enum::CurrencyType> {};
struct LevelTargetAsset : BaseAssetHolderItem<LevelTarget> {
    SpriteRef ProgressBarSprite;
};
struct LevelTypeAsset : BaseAssetHolderItem<LevelType> {};
struct BoosterAsset : BaseAssetHolderItem<Enum::BoosterType> {
    SpriteRef InactiveSprite;
    SpriteRef RewardSprite;
    // The reward picture when there is one, else the booster's own.
    SpriteRef ActiveRewardSprite() const { return RewardSprite ? RewardSprite : Sprite; }
};

struct CurrencyAssetsHolder : BaseAssetsHolder<Common::CurrencyAsset, Enum::CurrencyType> {
    const Common::CurrencyAsset* CurrencyAsset(Enum::CurrencyType type) const { return GetAssetByType(type); }
};
struct LevelTargetAssetsHolder : BaseAssetsHolder<Common::LevelTargetAsset, LevelTarget> {
    const Common::LevelTargetAsset* LevelTargetAsset(LevelTarget target) const { return GetAssetByType(target); }
};
struct LevelTypeAssetsHolder : BaseAssetsHolder<Common::LevelTypeAsset, LevelType> {
    const Common::LevelTypeAsset* LevelTypeAsset(LevelType type) const { return GetAssetByType(type); }
};
struct BoosterAssetsHolder : BaseAssetsHolder<BoosterAsset, Enum::BoosterType> {
    const Common::BoosterAsset* BoosterAsset(Enum::BoosterType type) const { return GetAssetByType(type); }
};

struct RewardAssetsHolder {
    SpriteRef NoAds;
    SpriteRef Energy;
    SpriteRef Pickaxe;
    // The light behind a reward, and one small coin of a coin reward's pile.
    SpriteRef Glow;
    SpriteRef Coin;
    std::shared_ptr<Common::CurrencyAssetsHolder> CurrencyAssetsHolder;
    std::shared_ptr<Common::BoosterAssetsHolder> BoosterAssetsHolder;
};

struct LevelPreview {
    SpriteRef Active;
};

// An animation's frames and the value it ends on.
template <typename T>
struct BaseAnimationFramesInfo {
    int StartFrame = 0;
    int EndFrame = 0;
    T EndValue{};
    float FramesPerSecond = 30;
};

using FloatAnimationFrames = BaseAnimationFramesInfo<float>;
using Vector3AnimationFrames = BaseAnimationFramesInfo<engine::Vector3>;

}  // namespace Dozered::Common
