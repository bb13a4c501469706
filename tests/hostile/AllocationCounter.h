#pragma once

/*  Counts the heap calls made on one thread. Linking AllocationCounter.cpp replaces the
    global operator new and delete and the malloc family of the whole binary (under a
    sanitizer, which owns the allocator, it installs the sanitizer's allocation hooks
    instead), so link it only into a test binary of its own.
*/
namespace AllocationCounter
{
    struct Counts
    {
        long long allocations = 0;
        long long frees = 0;
    };

    /** Starts counting the calls of the calling thread. */
    void start() noexcept;

    /** Stops counting and returns what was counted since start. */
    Counts stop() noexcept;
}
