#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/state/BaseStateController.h"
#include "engine/async/Task.h"
#include "foundation/events/EventBus.h"

namespace engine {
class Sprite;
}
namespace Dozered::Common {
struct AvatarsSetup;
}
namespace Dozered::Core::Config {
class AvatarsInfo;
}
namespace Dozered::Core::Common {
class SceneName;
}
namespace QF::Bundles {
class IBundlesLoader;
}

namespace Dozered::Core::Controller {

// Key "avatars". Turns avatar ids into pictures: the configured avatars are
// cached from the asset "AvatarsSetup" of the bundle "avatars" while the Start
// scene loads, and the player's Facebook picture stands for "__Facebook".
// Nothing is saved.
class AvatarsController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState> {
public:
    using SpriteRef = std::shared_ptr<engine::Sprite>;
    using SetupLoader = std::function<engine::Task<std::shared_ptr<::Dozered::Common::AvatarsSetup>>()>;
    static constexpr const char* BundleName = "avatars";

    explicit AvatarsController(Core::State::GameState& owner);
    ~AvatarsController() override;

    void Init() override;
    void Reset() override;

    bool FacebookAvatarsEnabled() const;
    std::shared_ptr<Config::AvatarsInfo> AvatarsInfo() const;
    bool NeedLoadFacebookAvatar() const;

    // The loading step of a scene change; does something for the Start scene only.
    engine::Task<> OnSceneLoad(Core::Common::SceneName sceneName);
    // The cached picture, or none (logged). Never asked for "__Facebook".
    SpriteRef GetCachedAvatarSprite(const std::string& avatarId) const;
    std::vector<std::string> GetAvailableAvatarIds() const;

    const SpriteRef& CachedFacebookAvatar() const { return _cachedFacebookAvatar; }
    bool IsFacebookAvatarLoadInProgress() const { return _isFacebookAvatarLoadInProgress; }
    QF::Events::EventBus<> OnFacebookAvatarLoaded;

    // Where the avatar asset comes from instead of the bundle (tests).
    void SetSetupLoader(SetupLoader loader) { _setupLoader = std::move(loader); }

private:
    // Entries in the order added; a removal frees its slot, and the slot freed
    // last is the first one an added id fills.
    class AvatarCache {
    public:
        bool Contains(const std::string& id) const;
        SpriteRef Find(const std::string& id) const;
        void Add(const std::string& id, SpriteRef sprite);
        void Remove(const std::string& id);
        void Clear();
        std::vector<std::string> Ids() const;

    private:
        std::vector<std::optional<std::pair<std::string, SpriteRef>>> _slots;
        std::vector<size_t> _free;
    };

    void OnBrainCloudCachedAuthTypesChanged();
    engine::Task<> LoadFacebookAvatarAsync();
    engine::Task<std::shared_ptr<::Dozered::Common::AvatarsSetup>> GetAvatarsSetup();
    engine::Task<std::shared_ptr<::Dozered::Common::AvatarsSetup>> LoadSetupFromBundle();
    static bool ProfileHasFacebook();

    AvatarCache _cachedAvatars;
    std::shared_ptr<QF::Bundles::IBundlesLoader> _bundlesLoader;
    std::shared_ptr<::Dozered::Common::AvatarsSetup> _avatarsSetup;
    SpriteRef _cachedFacebookAvatar;
    bool _isFacebookAvatarLoadInProgress = false;
    SetupLoader _setupLoader;
    QF::Events::Action<> _onCachedAuthTypesChanged;
    bool _subscribed = false;
    // Expires with the controller: a load that outlived it touches nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Dozered::Core::Controller
