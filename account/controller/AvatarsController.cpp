/*
 * Fills and serves the avatar pictures. OnSceneLoad drops avatars that left the configuration,
 * fetches the Facebook picture if needed, and takes missing pictures from the avatars setup, which
 * GetAvatarsSetup loads once and keeps. Outside scene loads, a change of the BrainCloud auth types
 * starts or clears the Facebook picture. The loads are coroutines that may outlive the controller,
 * so each takes its own copy of _alive and tests it after waiting, before it touches a member.
 */
#include "account/controller/AvatarsController.h"

#include <algorithm>

#include "content/tracks/TrackLoaders.h"
#include "account/profile/AvatarsSetupRecord.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "auth/facebook/FacebookAuthService.h"
#include "config/controller/DefsController.h"
#include "config/model/DefsConfig.h"
#include "content/bundles/IBundleWrapper.h"
#include "content/bundles/IBundlesLoader.h"
#include "core/common/SceneName.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "core/view/AssetHolders.h"
#include "engine/async/Waits.h"
#include "foundation/logging/Log.h"
#include "foundation/util/AsyncTaskUtils.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Core::Controller {

using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Auth::Facebook::FacebookAuthService;
using QF::Utils::Logger::Log;

namespace {

// The SDK's picture as a sprite; the simulated SDK sends its size, not its pixels.
AvatarsController::SpriteRef ToSprite(const std::optional<QF::Auth::Facebook::UserAvatar>& avatar) {
    // Null leaves the Facebook picture unset, so NeedLoadFacebookAvatar can ask for it again
    // later.
    if (!avatar || !avatar->texture) return nullptr;
    auto sprite = std::make_shared<engine::Sprite>("FacebookAvatar", "png", std::vector<uint8_t>{});
    sprite->SetPivot(avatar->pivotX, avatar->pivotY);
    return sprite;
}

}  // namespace

// ---- cache

bool AvatarsController::AvatarCache::Contains(const std::string& id) const { return Find(id) != nullptr; }

AvatarsController::SpriteRef AvatarsController::AvatarCache::Find(const std::string& id) const {
    for (const auto& slot : _slots)
        if (slot && slot->first == id) return slot->second;
    return nullptr;
}

void AvatarsController::AvatarCache::Add(const std::string& id, SpriteRef sprite) {
    // The first picture of an id stays: a second Add with the same id is ignored, as is a null
    // picture.
    if (!sprite || Contains(id)) return;
    if (!_free.empty()) {
        // With A, B, C in slots 0, 1, 2, removing A and then C leaves _free as [0, 2]. Adding D
        // fills slot 2 and E slot 0, so Ids gives E, B, D.
        _slots[_free.back()] = std::make_pair(id, std::move(sprite));
        _free.pop_back();
        return;
    }
    _slots.emplace_back(std::make_pair(id, std::move(sprite)));
}

void AvatarsController::AvatarCache::Remove(const std::string& id) {
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i] && _slots[i]->first == id) {
            // The slot is emptied, not erased, because erasing would shift the later entries and
            // make the indexes in _free wrong.
            _slots[i].reset();
            _free.push_back(i);
            return;
        }
}

void AvatarsController::AvatarCache::Clear() {
    // Both lists go together: an index left in _free would point past the end of the emptied
    // _slots.
    _slots.clear();
    _free.clear();
}

std::vector<std::string> AvatarsController::AvatarCache::Ids() const {
    std::vector<std::string> ids;
    for (const auto& slot : _slots)
        if (slot) ids.push_back(slot->first);
    return ids;
}

// ---- controller

AvatarsController::AvatarsController(Core::State::GameState& owner) : BaseStateController(owner) {
    // Without a context the loader stays null, and LoadSetupFromBundle then yields no setup.
    if (auto* context = Context::HearthmereContext::TryInstance()) _bundlesLoader = ::Dozered::Bundles::TrackLoaders::Get(context->Get<::Dozered::Bundles::TrackBundlesLoaders>().get(), ::Dozered::Bundles::BundleTrack::Default);
    // Kept as a member because Unsubscribe needs the same action that was subscribed.
    _onCachedAuthTypesChanged = QF::Events::Action<>([this] { OnBrainCloudCachedAuthTypesChanged(); });
}

AvatarsController::~AvatarsController() {
    *_alive = false;
    if (_subscribed) BrainCloudAuthService::OnCachedAuthTypesChanged().Unsubscribe(_onCachedAuthTypesChanged);
}

void AvatarsController::Init() {
    BaseStateController::Init();
    // A second Init without a Reset between them must not subscribe twice.
    if (_subscribed) return;
    _subscribed = true;
    BrainCloudAuthService::OnCachedAuthTypesChanged().Subscribe(this, _onCachedAuthTypesChanged);
}

// Also undoes the subscription made by Init, so Init has to run again before changes of the auth
// types reach this controller.
void AvatarsController::Reset() {
    _avatarsSetup.reset();
    _cachedFacebookAvatar.reset();
    _cachedAvatars.Clear();
    if (_subscribed) {
        _subscribed = false;
        BrainCloudAuthService::OnCachedAuthTypesChanged().Unsubscribe(_onCachedAuthTypesChanged);
    }
    BaseStateController::Reset();
}

std::shared_ptr<Config::AvatarsInfo> AvatarsController::AvatarsInfo() const {
    return Owner().Require<DefsController>().AvatarsInfo();
}

bool AvatarsController::FacebookAvatarsEnabled() const {
    const auto info = AvatarsInfo();
    return info && info->FacebookAvatarsEnabled;
}

bool AvatarsController::ProfileHasFacebook() {
    const auto& types = BrainCloudAuthService::CachedAuthTypes();
    return std::find(types.begin(), types.end(), platform::backend::AuthenticationType::Facebook) != types.end();
}

// Clears itself once a picture is cached, and holds back a second load while
// LoadFacebookAvatarAsync runs.
bool AvatarsController::NeedLoadFacebookAvatar() const {
    return FacebookAvatarsEnabled() && !_cachedFacebookAvatar && !_isFacebookAvatarLoadInProgress && ProfileHasFacebook();
}

engine::Task<> AvatarsController::OnSceneLoad(Core::Common::SceneName sceneName) {
    if (sceneName.Type != Core::Common::SceneType::Start) co_return;
    const auto alive = _alive;
    const auto info = AvatarsInfo();
    // Copied into the coroutine, so the list stays valid across the waits below. Without a
    // configuration it is empty, and every cached avatar is dropped.
    const std::vector<Config::AvatarInfo> configured = info ? info->AvatarInfos : std::vector<Config::AvatarInfo>{};
    // Ids returns its own list, so removing entries inside the loop does not disturb it.
    for (const std::string& id : _cachedAvatars.Ids()) {
        const bool kept = std::any_of(configured.begin(), configured.end(), [&](const auto& a) { return a.Id == id; });
        if (!kept) _cachedAvatars.Remove(id);
    }
    if (NeedLoadFacebookAvatar()) {
        auto load = FacebookAuthService::LoadUserAvatar();
        const auto avatar = co_await load;
        if (!*alive) co_return;
        _cachedFacebookAvatar = ToSprite(avatar);
    }
    std::vector<std::string> lacking;
    for (const auto& avatar : configured)
        if (!_cachedAvatars.Contains(avatar.Id)) lacking.push_back(avatar.Id);
    // The setup is not loaded when each configured avatar already has a picture.
    if (lacking.empty()) co_return;
    auto setupTask = GetAvatarsSetup();
    const auto setup = co_await setupTask;
    // Without a setup the missing ids stay uncached, and the next Start scene load tries them
    // again.
    if (!*alive || !setup) co_return;
    // Added from last to first, which fixes the order GetAvailableAvatarIds reports: with an empty
    // cache and A, B lacking, B takes slot 0 and A slot 1, so the ids come out as B, A.
    for (auto it = lacking.rbegin(); it != lacking.rend(); ++it) {
        ::Dozered::Common::SpriteRef sprite;
        if (setup->TryGetAvatar(*it, sprite) && sprite) _cachedAvatars.Add(*it, sprite);
    }
}

AvatarsController::SpriteRef AvatarsController::GetCachedAvatarSprite(const std::string& avatarId) const {
    if (auto sprite = _cachedAvatars.Find(avatarId)) return sprite;
    Log::TraceError(DarividIvuDov::State,
                    "AvatarsController.GetCachedAvatarSprite: no cached avatar for avatar id '" + avatarId + "'");
    return nullptr;
}

std::vector<std::string> AvatarsController::GetAvailableAvatarIds() const { return _cachedAvatars.Ids(); }

engine::Task<std::shared_ptr<::Dozered::Common::AvatarsSetup>> AvatarsController::GetAvatarsSetup() {
    // A failed load stores null, which this test does not take for a cached setup, so the next
    // call loads again.
    if (_avatarsSetup) co_return _avatarsSetup;
    const auto alive = _alive;
    std::shared_ptr<::Dozered::Common::AvatarsSetup> setup;
    try {
        auto load = _setupLoader ? _setupLoader() : LoadSetupFromBundle();
        setup = co_await load;
    } catch (...) {
        Log::TraceException(std::current_exception(), true);
        setup = nullptr;
    }
    // The controller is gone: the caller still gets the setup, but the member must not be written.
    if (!*alive) co_return setup;
    _avatarsSetup = setup;
    co_return _avatarsSetup;
}

// Each stage that fails gives null instead of throwing on: no loader, a failed download, an empty
// bundle, a failed asset or an empty record.
engine::Task<std::shared_ptr<::Dozered::Common::AvatarsSetup>> AvatarsController::LoadSetupFromBundle() {
    if (!_bundlesLoader) co_return nullptr;
    // Registered ahead of the LoadAssetAsync call that asks for this record type.
    Account::Profile::RegisterAvatarsSetupReader();
    auto download = Dozered::Utils::AsyncTaskUtils::ConvertToTask(_bundlesLoader->DownloadBundle(BundleName));
    const auto bundle = co_await download;
    if (!bundle.Success()) {
        Log::TraceException(bundle.Exception(), true);
        co_return nullptr;
    }
    const auto wrapper = bundle.ValueOrDefault(nullptr);
    if (!wrapper) co_return nullptr;
    auto asset = Dozered::Utils::AsyncTaskUtils::ConvertToTask(
        wrapper->template LoadAssetAsync<Account::Profile::AvatarsSetupRecord>(Account::Profile::AvatarsSetupRecord::AssetName));
    const auto record = co_await asset;
    if (!record.Success()) {
        Log::TraceException(record.Exception(), true);
        co_return nullptr;
    }
    const auto value = record.ValueOrDefault(nullptr);
    co_return value ? value->Setup : nullptr;
}

// Works both ways: loads the picture when Facebook joins the profile, and drops it when Facebook
// leaves.
void AvatarsController::OnBrainCloudCachedAuthTypesChanged() {
    if (NeedLoadFacebookAvatar()) {
        engine::Task<> load = LoadFacebookAvatarAsync();
        // Nobody awaits this task, so LoadFacebookAvatarAsync catches and logs its own errors.
        std::move(load).Forget();
    } else if (_cachedFacebookAvatar && !ProfileHasFacebook()) {
        _cachedFacebookAvatar.reset();
    }
}

engine::Task<> AvatarsController::LoadFacebookAvatarAsync() {
    if (_isFacebookAvatarLoadInProgress) co_return;
    // Set before the first wait, so further changes of the auth types during the load do not start
    // another one.
    _isFacebookAvatarLoadInProgress = true;
    const auto alive = _alive;
    try {
        // The profile can list Facebook before the Facebook service itself is logged in, so the
        // load waits for that login first.
        if (!FacebookAuthService::IsLoggedIn()) {
            auto wait = engine::WaitUntil([] { return FacebookAuthService::IsLoggedIn(); });
            co_await wait;
        }
        if (*alive) {
            auto load = FacebookAuthService::LoadUserAvatar();
            const auto avatar = co_await load;
            if (*alive) {
                _cachedFacebookAvatar = ToSprite(avatar);
                // Fired after the picture is stored, so a listener can read CachedFacebookAvatar
                // at once. No picture, no event.
                if (_cachedFacebookAvatar) OnFacebookAvatarLoaded.Fire();
            }
        }
    } catch (...) {
        Log::TraceException(std::current_exception(), true);
    }
    // Reached after a caught error too; otherwise one failed load would block all later ones.
    if (*alive) _isFacebookAvatarLoadInProgress = false;
}

}  // namespace Dozered::Core::Controller
