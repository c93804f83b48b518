#include "kitchen/play/common/KitchenArt.h"

#include <mutex>
#include <unordered_set>

#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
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

std::string KitchenArt::VisitorPictureName(const std::string& kind, const std::string& mood) {
    return "Visitor_" + kind + "_" + mood;
}

}  // namespace Dozered::Kitchen
