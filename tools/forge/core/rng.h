// Seeds and random numbers of the forge. Every picture draws from its own generator, seeded
// from its file name, so adding or reordering pictures never changes another picture.
#pragma once

#include <cstdint>
#include <string_view>

namespace forge {

// FNV-1a over the bytes of a name, then mixed, so similar names give unrelated seeds.
inline uint64_t SeedFromName(std::string_view name) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    h ^= h >> 31;
    h *= 0x7fb5d329728ea185ull;
    h ^= h >> 27;
    return h;
}

// splitmix64: small, fast, and the same on every platform.
class Rng {
  public:
    explicit Rng(uint64_t seed) : m_state(seed) {}
    uint64_t Next() {
        uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // [0, 1) with 53 bits.
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // [0, n) for n > 0.
    int Int(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    bool Chance(double p) { return Unit() < p; }

  private:
    uint64_t m_state;
};

// A hash of integer lattice points, for noise that needs no state.
inline uint64_t HashPoint(uint64_t seed, int64_t x, int64_t y) {
    uint64_t h = seed ^ (static_cast<uint64_t>(x) * 0x9E3779B185EBCA87ull) ^
                 (static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

inline double HashUnit(uint64_t seed, int64_t x, int64_t y) {
    return static_cast<double>(HashPoint(seed, x, y) >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace forge
