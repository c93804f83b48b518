/*
 * Finds pictures by name in the loaded bundles and puts them on UI images once they are there.
 * UiArt::Find answers null both before the shared pictures have arrived and when a picture is
 * missing, so UiArtImage tries again on each Update until it succeeds, then disables itself.
 * FindSliced shares the bordered copies it makes through a map under a mutex. UiLook is separate
 * and only picks a button picture's name from a colour.
 */
#include "ui/common/art/UiArt.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "content/controller/TemplatesController.h"
#include "content/tracks/BundlesHelper.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Common::UI {

namespace {

using Core::Controller::TemplatesController;

TemplatesController* Templates() { return Core::State::GameState::TryGet<TemplatesController>(); }

bool SharedPicturesAnswered(const TemplatesController& templates) {
    return templates.HasCachedBundle<engine::Sprite>(std::string(Bundles::BundlesHelper::CommonWindowsBundle));
}

}  // namespace

void UiArt::RequestSharedPictures() {
    if (auto* templates = Templates()) templates->RequestSharedPictures();
}

std::shared_ptr<const engine::Sprite> UiArt::Find(const std::string& name) {
    // An object given no picture has no stand-in to name.
    if (name.empty()) return nullptr;
    auto* templates = Templates();
    // A sprite without width or height counts as not found.
    if (templates)
        if (auto sprite = templates->FindCachedByName<engine::Sprite>(name); sprite && sprite->Width() > 0 && sprite->Height() > 0)
            return sprite;
    // Until the shared bundle is cached, a miss proves nothing, so the pictures are requested and
    // no warning is spent on the name.
    if (templates && !SharedPicturesAnswered(*templates)) {
        RequestSharedPictures();
        return nullptr;
    }
    // Once per name: a missing picture is asked for every frame.
    static std::mutex guard;
    static std::unordered_set<std::string> warned;
    std::lock_guard lock(guard);
    if (warned.insert(name).second)
        QF::Utils::Logger::Log::TraceWarning(DarividIvuDov::Ui,
                                             "UiArt: no sprite '" + name + "' in the loaded bundles, its stand-in is drawn");
    return nullptr;
}

std::shared_ptr<const engine::Sprite> UiArt::FindSliced(const std::string& name, float border) {
    auto picture = Find(name);
    if (!picture) return nullptr;
    // By name, of the picture it was made from: a bundle loaded again gets its frame made again.
    static std::mutex guard;
    // The border is part of the key: one picture framed with borders 12 and 20 has two entries.
    static std::map<std::pair<std::string, float>, std::pair<std::weak_ptr<const engine::Sprite>, std::shared_ptr<const engine::Sprite>>> made;
    std::lock_guard lock(guard);
    auto& entry = made[{name, border}];
    // The weak pointer lets the source picture go with its bundle. Once it has gone, lock() gives
    // null, which never equals the picture just found, so the frame is made again.
    if (entry.second && entry.first.lock() == picture) return entry.second;
    // The border goes on a copy because the found picture is shared with others who draw it
    // without one.
    auto sliced = std::make_shared<engine::Sprite>(picture->Name(), picture->Format(), picture->EncodedBytes());
    sliced->SetPivot(picture->PivotX(), picture->PivotY());
    sliced->SetPixelsPerUnit(picture->PixelsPerUnit());
    sliced->SetBorder(border, border, border, border);
    entry = {picture, sliced};
    return sliced;
}

bool UiArt::Frame(engine::ui::Image& image, const std::string& name, float border, float cornerScale) {
    auto frame = FindSliced(name, border);
    if (!frame) return false;
    image.SetSprite(std::move(frame));
    image.SetColor(engine::Color::White());
    image.SetType(engine::ui::Image::Type::Sliced);
    // cornerScale must not be 0; 0.5 gives a multiplier of 2.
    image.SetPixelsPerUnitMultiplier(1 / cornerScale);
    return true;
}

// Sorts a colour by its hue in degrees: (1, 0.5, 0) has chroma 1 and hue 30, so it gets
// "Button_Orange". The grey test comes first and also keeps the divisions by chroma away from
// zero.
const char* UiLook::ButtonFor(engine::Color colour) {
    const float high = std::max({colour.r, colour.g, colour.b});
    const float low = std::min({colour.r, colour.g, colour.b});
    const float chroma = high - low;
    if (chroma < 0.2f || high < 0.2f) return "Button_Grey";
    float hue;
    if (high == colour.r) hue = 60 * (colour.g - colour.b) / chroma;
    else if (high == colour.g) hue = 60 * (2 + (colour.b - colour.r) / chroma);
    else hue = 60 * (4 + (colour.r - colour.g) / chroma);
    // Reds leaning to blue come out negative: (1, 0, 0.2) gives -12, which becomes 348 and so
    // "Button_Red".
    if (hue < 0) hue += 360;
    if (hue < 18 || hue >= 330) return "Button_Red";
    if (hue < 55) return "Button_Orange";
    if (hue < 170) return "Button_Green";
    if (hue < 255) return "Button_Blue";
    return "Button_Purple";
}

UiArtImage& UiArtImage::Add(engine::GameObject& object, std::string picture, float border, float cornerScale,
                            std::vector<engine::Handle<engine::GameObject>> replaced) {
    auto& art = object.AddComponent<UiArtImage>();
    art.Picture = std::move(picture);
    art.Border = border;
    art.CornerScale = cornerScale;
    art.Replaced = std::move(replaced);
    return art;
}

// Enabling brings Update back after an earlier picture had switched it off, and the direct
// TryDress shows a picture that is already loaded without waiting for a frame.
void UiArtImage::Show(const std::string& picture) {
    if (picture == Picture && _dressed) return;
    Picture = picture;
    _dressed = false;
    SetEnabled(true);
    TryDress();
}

void UiArtImage::Clear() {
    Picture.clear();
    _dressed = false;
    // Disabled, the component stops trying on each frame until Show names a picture again.
    SetEnabled(false);
    if (auto* image = Object() ? Object()->GetComponent<engine::ui::Image>() : nullptr) image->SetSprite(nullptr);
}

void UiArtImage::OnEnable() { TryDress(); }

void UiArtImage::Update() { TryDress(); }

// Safe to call repeatedly: it leaves at once when dressed or when the object has no Image, and
// changes nothing while the picture is not found.
void UiArtImage::TryDress() {
    auto* image = Object() ? Object()->GetComponent<engine::ui::Image>() : nullptr;
    if (_dressed || !image) return;
    if (Border > 0) {
        _dressed = UiArt::Frame(*image, Picture, Border, CornerScale);
    } else if (auto picture = UiArt::Find(Picture)) {
        image->SetSprite(std::move(picture));
        image->SetColor(engine::Color::White());
        image->SetPreserveAspect(true);
        _dressed = true;
    }
    if (!_dressed) return;
    // Both branches above set white, so the tint has to come after them. The replaced objects are
    // hidden only now, which keeps them on screen for as long as the picture is missing.
    image->SetColor(Tint);
    for (const auto& replaced : Replaced)
        if (auto* object = replaced.Get()) object->SetActive(false);
    // Dressed for good: no more frames for it.
    SetEnabled(false);
}

}  // namespace Dozered::Common::UI
