#pragma once

#include "config/codecs/MusicSceneType.h"
#include "values/SceneType.h"

namespace Dozered::Core::Common {

class SceneTypeExtensions {
public:
    // The scenes with music of their own; every other scene keeps what plays.
    static constexpr MusicSceneType ToMusicSceneType(SceneType type) {
        switch (type) {
            case SceneType::Start: return MusicSceneType::Start;
            case SceneType::Kitchen: return MusicSceneType::Kitchen;
            case SceneType::ArcheologyEvent: return MusicSceneType::ArcheologyEvent;
            default: return MusicSceneType::NotSupported;
        }
    }
};

}  // namespace Dozered::Core::Common
