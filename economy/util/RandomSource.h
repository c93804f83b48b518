#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace Dozered::Economy {

// The random draws of the economy. One source per process, replaceable by a
// seeded one so that draws can be repeated.
class RandomSource {
public:
    explicit RandomSource(uint32_t seed) : _engine(seed) {}

    static std::shared_ptr<RandomSource> Shared();
    static void SetShared(std::shared_ptr<RandomSource> source);

    // A uniform index in [0, count); 0 for an empty range.
    size_t Index(size_t count);

private:
    std::mt19937 _engine;
};

}  // namespace Dozered::Economy
