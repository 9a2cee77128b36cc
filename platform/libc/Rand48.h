#pragma once
// The 48-bit linear congruential generator with the semantics of srand48/lrand48:
// X(n+1) = (0x5DEECE66D * X(n) + 0xB) mod 2^48; srand48(s) sets X = (s << 16) | 0x330E
// using the low 32 bits of s; lrand48 returns the high 31 bits of the new state.

#include <cstdint>

namespace platform {

class Rand48 {
public:
    Rand48() { seed(0); }
    explicit Rand48(long s) { seed(s); }

    void seed(long s) { state_ = ((static_cast<uint64_t>(static_cast<uint32_t>(s)) << 16) | 0x330Eu) & kMask; }

    long next() {
        state_ = (kA * state_ + kC) & kMask;
        return static_cast<long>(state_ >> 17);
    }

    uint64_t state() const { return state_; }

private:
    static constexpr uint64_t kA = 0x5DEECE66Dull;
    static constexpr uint64_t kC = 0xBull;
    static constexpr uint64_t kMask = (1ull << 48) - 1;
    uint64_t state_ = 0;
};

// The process-wide generator the game seeds and draws from; tests seed it directly.
Rand48& globalRand48();
inline void srand48Compat(long s) { globalRand48().seed(s); }
inline long lrand48Compat() { return globalRand48().next(); }

}  // namespace platform
