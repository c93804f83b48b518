#pragma once

#include <string>

namespace engine::audio {

// A sound's data as far as the game can see it: its name and length.
struct AudioClip {
    std::string name;
    float length = 0;  // seconds at pitch 1
};

}  // namespace engine::audio
