/*
 * Holds the one generator shared by srand48Compat and lrand48Compat, made on first use with seed
 * 0.
 */
#include "platform/libc/Rand48.h"

namespace platform {

Rand48& globalRand48() {
    static Rand48 generator;
    return generator;
}

}  // namespace platform
