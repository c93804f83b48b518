#include "kitchen/play/common/KitchenArt.h"

#include <map>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen {

std::shared_ptr<const engine::Sprite> KitchenArt::Find(const std::string& name) {
    const auto* templates = Core::State::GameState::TryGet<Core::Controller::TemplatesController>();
    if (templates)
        if (const auto sprites = templates->GetTemplatesFromCache<engine::Sprite>())
            for (const auto& sprite : *sprites)
                if (sprite && sprite->Name() == name && sprite->Width() > 0 && sprite->Height() > 0) return sprite;
    // Once per name: a missing picture is drawn every frame.
    static std::mutex guard;
    static std::unordered_set<std::string> warned;
    std::lock_guard lock(guard);
    if (warned.insert(name).second)
        QF::Utils::Logger::Log::TraceWarning(DarividIvuDov::Kitchen,
                                             "KitchenArt: no sprite '" + name + "' in the kitchen's bundles, its stand-in is drawn");
    return nullptr;
}

std::shared_ptr<const engine::Sprite> KitchenArt::FindSliced(const std::string& name, float border) {
    auto picture = Find(name);
    if (!picture) return nullptr;
    // By name, of the picture it was made from: a bundle loaded again gets its frame made again.
    static std::mutex guard;
    static std::map<std::pair<std::string, float>, std::pair<std::weak_ptr<const engine::Sprite>, std::shared_ptr<const engine::Sprite>>> made;
    std::lock_guard lock(guard);
    auto& entry = made[{name, border}];
    if (entry.second && entry.first.lock() == picture) return entry.second;
    auto sliced = std::make_shared<engine::Sprite>(picture->Name(), picture->Format(), picture->EncodedBytes());
    sliced->SetPivot(picture->PivotX(), picture->PivotY());
    sliced->SetPixelsPerUnit(picture->PixelsPerUnit());
    sliced->SetBorder(border, border, border, border);
    entry = {picture, sliced};
    return sliced;
}

bool KitchenArt::Frame(engine::ui::Image& image, const std::string& name, float border, float cornerScale) {
    auto frame = FindSliced(name, border);
    if (!frame) return false;
    image.SetSprite(std::move(frame));
    image.SetColor(engine::Color::White());
    image.SetType(engine::ui::Image::Type::Sliced);
    image.SetPixelsPerUnitMultiplier(1 / cornerScale);
    return true;
}

void KitchenArtImage::OnEnable() {
    auto* image = Object() ? Object()->GetComponent<engine::ui::Image>() : nullptr;
    if (_dressed || !image) return;
    if (Border > 0) {
        _dressed = KitchenArt::Frame(*image, Picture, Border, CornerScale);
    } else if (auto picture = KitchenArt::Find(Picture)) {
        image->SetSprite(std::move(picture));
        image->SetColor(engine::Color::White());
        image->SetPreserveAspect(true);
        _dressed = true;
    }
    if (_dressed)
        for (const auto& replaced : Replaced)
            if (auto* object = replaced.Get()) object->SetActive(false);
}

std::string KitchenArt::VisitorPictureName(const std::string& kind, const std::string& mood) {
    return "Visitor_" + kind + "_" + mood;
}

}  // namespace Dozered::Kitchen
