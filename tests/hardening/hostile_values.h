// Hostile arguments for the hostile-input tests: positions on and around
// every window edge, positions far outside, the limits of int and float,
// infinities and NaN. Seeded, so that every run tries the same cases.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "guarded_frame.h"

inline constexpr float kInf = std::numeric_limits<float>::infinity();
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kFloatMax = std::numeric_limits<float>::max();
inline constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

class Hostile {
public:
    explicit Hostile(unsigned seed) : rng_(seed) {}

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    std::uint32_t bits() { return static_cast<std::uint32_t>(rng_()); }
    template <class T, std::size_t N>
    T oneOf(const T (&values)[N]) {
        return values[pick(static_cast<int>(N))];
    }

    // An integer start (left or top) for something `size` long on an axis
    // whose window is [lo, hi): overlapping, hanging off either end by any
    // amount, just out of reach, far away or at the limits of int.
    int start(int size, int lo, int hi) {
        switch (pick(8)) {
            case 0:
            case 1: return between(lo - size - 4, hi + 4);
            case 2: return lo - size + between(-2, 3);   // hanging off the low end
            case 3: return hi - between(-2, 3);          // hanging off the high end
            case 4: return between(lo - 2, lo + 2);
            case 5: return hi - size + between(-2, 2);
            case 6: {
                const int far[] = {kIntMin, kIntMin + 1, kIntMax, kIntMax - 1, -1000000000,
                                   1000000000, -(1 << 30), 1 << 30, -70000, 70000};
                return oneOf(far);
            }
            default: return between(-2000, 2000);
        }
    }

    // The same for a real position, with fractions, the limits of float,
    // the edges of the int range, infinities and NaN.
    float real(int size, int lo, int hi) {
        switch (pick(10)) {
            case 0: {
                const float odd[] = {kNaN, -kNaN, kInf, -kInf, kFloatMax, -kFloatMax, 1e30f, -1e30f,
                                     2147483648.0f, -2147483648.0f, 2147483520.0f, -2147483520.0f,
                                     4294967296.0f, 1e-45f, -1e-45f, -0.0f, 1e10f, -1e10f};
                return oneOf(odd);
            }
            case 1: return float(start(size, lo, hi));
            default: return float(start(size, lo, hi)) + uniform(-1.0f, 1.0f);
        }
    }

    // A scale factor: unusable, vanishing, ordinary, larger than the screen, enormous.
    float scale() {
        switch (pick(6)) {
            case 0: {
                const float odd[] = {kNaN, kInf, -kInf, 0.0f, -0.0f, -1.0f, -1e-30f, 1e-45f, 1e-30f,
                                     1e-6f, kFloatMax, 1e30f, 1e20f, 1e9f, 65536.0f, 33000.0f};
                return oneOf(odd);
            }
            case 1: return uniform(0.0f, 0.2f);
            case 2: return uniform(4.0f, 400.0f);
            default: return uniform(0.2f, 4.0f);
        }
    }

    // A fade word: only its low 8 bits count.
    int fade() {
        const int odd[] = {0, 255, 256, 511, -1, -256, kIntMin, kIntMax, 0x12345680};
        return pick(3) ? between(0, 255) : oneOf(odd);
    }

private:
    std::mt19937 rng_;
};

// A footprint from real bounds, held to the range of int.
inline WriteWindow footprint(double left, double top, double right, double bottom) {
    const auto clamp = [](double v) {
        if (std::isnan(v)) return 0;
        return static_cast<int>(std::clamp(std::floor(v), -2e9, 2e9));
    };
    return {clamp(left), clamp(top), clamp(right), clamp(bottom)};
}
