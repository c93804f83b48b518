#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace Dozered::Utils {

// Uniform choice from a list, drawn from the game's shared random generator
// (seedable, so that tests repeat).
class RandomExtension {
public:
    static std::mt19937& Generator() {
        static std::mt19937 generator{std::random_device{}()};
        return generator;
    }
    static void Seed(uint32_t seed) { Generator().seed(seed); }

    // The default value for an empty list, without drawing a number.
    template <typename T>
    static T GetRandomElement(const std::vector<T>& list, T defaultValue) {
        if (list.empty()) return defaultValue;
        std::uniform_int_distribution<size_t> index(0, list.size() - 1);
        return list[index(Generator())];
    }
};

}  // namespace Dozered::Utils
