#pragma once

#include <cstdint>
#include <random>

namespace glimmer {

// The run's random generator: seeded once per run, then numbers in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(std::uint64_t value) = 0;
    virtual double next() = 0;
};

class MersenneRandom : public RandomSource {
public:
    void seed(std::uint64_t value) override { engine_.seed(value); }
    // 53 random bits: never 1.0, which generate_canonical can give.
    double next() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 engine_;
};

} // namespace glimmer
