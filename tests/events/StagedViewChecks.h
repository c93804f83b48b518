/*
 * Builds reward packs in memory and reads back what a view displays, so the tests can compare
 * plain values. Packs made from Coins and Booster go into a view's setup call, and the readers
 * then look at the handles the view exposes. An empty handle is answered with false or an empty
 * string, not a crash.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/model/RewardItemInfo.h"
#include "config/model/RewardPackInfo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/common/art/UiArt.h"

// Reward packs to show and what a staged event's view shows, for the views' tests.
namespace stagedviewtest {

inline std::shared_ptr<Dozered::Core::Config::RewardPackInfo> Pack(
    std::vector<std::shared_ptr<Dozered::Core::Config::RewardItemInfo>> rewards) {
    auto pack = std::make_shared<Dozered::Core::Config::RewardPackInfo>();
    pack->Rewards = std::move(rewards);
    return pack;
}

inline std::shared_ptr<Dozered::Core::Config::RewardItemInfo> Coins(int32_t value) {
    return std::make_shared<Dozered::Core::Config::RewardItemInfo>("Soft", Dozered::Core::Config::RewardItemType::Currency,
                                                                   value);
}
inline std::shared_ptr<Dozered::Core::Config::RewardItemInfo> Booster(const std::string& name, int32_t value = 1) {
    return std::make_shared<Dozered::Core::Config::RewardItemInfo>(name, Dozered::Core::Config::RewardItemType::Booster,
                                                                   value);
}

// A missing object counts as not shown, so a false result alone does not prove that the part
// exists.
inline bool Shown(const engine::Handle<engine::GameObject>& object) { return object.Get() && object.Get()->ActiveSelf(); }
template <class T>
bool ShownComponent(const engine::Handle<T>& component) {
    return component.Get() && component.Get()->Object()->ActiveSelf();
}
inline std::string TextOf(const engine::Handle<engine::ui::Text>& text) { return text.Get() ? text.Get()->GetText() : ""; }
// The drawn picture an image is set to show.
inline std::string PictureOf(const engine::Handle<engine::ui::Image>& image) {
    // An image whose object has no UiArtImage also reads as an empty name.
    auto* art = image.Get() ? image.Get()->Object()->GetComponent<Dozered::Common::UI::UiArtImage>() : nullptr;
    return art ? art->Picture : "";
}

}  // namespace stagedviewtest
