#pragma once
// Records the largest single request to the global operator new while a probe is alive, so a
// test can tell that a decoder refused a file without allocating for the pixels it claimed.

#include <cstddef>

namespace rendertest {

class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    // The largest request since the probe was made, in bytes.
    size_t largest() const;
};

}  // namespace rendertest
