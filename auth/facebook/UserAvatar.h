#pragma once

#include <memory>

#include "platform/signin/FacebookSdk.h"

namespace QF::Auth::Facebook {

struct AvatarRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// The player's profile picture as a sprite over its whole texture.
struct UserAvatar {
    std::shared_ptr<const platform::signin::FacebookTexture> texture;
    AvatarRect rect;
    float pivotX = 0;  // the lower-left corner
    float pivotY = 0;
};

}  // namespace QF::Auth::Facebook
