/*
 * Tallies heap calls by one of two routes picked at compile time: under an address or thread
 * sanitizer two hooks are registered with its allocator, otherwise the malloc family and operator
 * new and delete are defined here and forward to glibc. Both routes end in noteAllocation and
 * noteFree, which add to two totals only while the calling thread's flag is set. start clears the
 * totals and raises the flag, stop lowers it and reads them, so both must run on the thread being
 * measured.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
 #define QUELLARN_SANITIZER_OWNS_THE_HEAP 1
#elif defined (__has_feature)
 #if __has_feature (address_sanitizer) || __has_feature (thread_sanitizer)
  #define QUELLARN_SANITIZER_OWNS_THE_HEAP 1
 #endif
#endif

namespace
{
    // A plain thread-local flag needs no construction, so the allocator may read it
    // on any thread at any time.
    thread_local bool counting = false;

    // Unlike the flag, the totals are shared by all threads: a start on one thread would also
    // clear what another is counting, so run one measurement at a time.
    std::atomic<long long> allocations { 0 };
    std::atomic<long long> frees { 0 };

    void noteAllocation() noexcept
    {
        if (counting)
            allocations.fetch_add (1, std::memory_order_relaxed);
    }

    void noteFree (const volatile void* pointer) noexcept
    {
        // Freeing null releases nothing, so it is left out of the total.
        if (counting && pointer != nullptr)
            frees.fetch_add (1, std::memory_order_relaxed);
    }
}

void AllocationCounter::start() noexcept
{
    allocations = 0;
    frees = 0;
    counting = true;
}

AllocationCounter::Counts AllocationCounter::stop() noexcept
{
    counting = false;
    return { allocations.load(), frees.load() };
}

#if QUELLARN_SANITIZER_OWNS_THE_HEAP

// From the sanitizer runtimes' allocator interface (GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, size_t),
                                                          void (*) (const volatile void*));

namespace
{
    void mallocHook (const volatile void*, size_t) { noteAllocation(); }
    void freeHook (const volatile void* pointer)   { noteFree (pointer); }

    // The initializer is there for its side effect: it installs the hooks during static
    // initialization. Nothing reads the value.
    [[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (mallocHook, freeHook);
}

#else

// glibc's own entry points, which the replacements below forward to.
extern "C"
{
    // Calling malloc by its usual name inside the replacements would come straight back to them
    // and recurse without end.
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);

    void* malloc (size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size)
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    // Counts as an allocation plus a free, whether or not the block moves. With a null pointer it
    // acts as malloc, so realloc (nullptr, 64) adds one allocation and no free.
    void* realloc (void* pointer, size_t size)
    {
        noteAllocation();
        noteFree (pointer);
        return __libc_realloc (pointer, size);
    }

    void* memalign (size_t alignment, size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (size_t alignment, size_t size)
    {
        return memalign (alignment, size);
    }

    int posix_memalign (void** result, size_t alignment, size_t size)
    {
        // The alignment must be a power of two no smaller than a pointer: 24 fails because 24 & 23
        // is 16, while 32 & 31 is 0. A refusal counts nothing and leaves *result alone.
        if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
            return 22; // EINVAL

        *result = memalign (alignment, size);
        return *result != nullptr ? 0 : 12; // ENOMEM
    }

    void* valloc (size_t size)
    {
        return memalign (4096, size);
    }

    void free (void* pointer)
    {
        noteFree (pointer);
        __libc_free (pointer);
    }
}

namespace
{
    // Calls the malloc above, which does the counting, so nothing is noted here. A size of 0
    // becomes 1 because new must return a non-null pointer, while malloc (0) may return null and
    // would look like a failure.
    void* allocateOrThrow (size_t size)
    {
        if (auto* pointer = std::malloc (size != 0 ? size : 1))
            return pointer;

        throw std::bad_alloc();
    }

    void* allocateAlignedOrThrow (size_t size, std::align_val_t alignment)
    {
        if (auto* pointer = memalign (static_cast<size_t> (alignment), size != 0 ? size : 1))
            return pointer;

        throw std::bad_alloc();
    }
}

void* operator new (size_t size)                                            { return allocateOrThrow (size); }
void* operator new[] (size_t size)                                          { return allocateOrThrow (size); }
void* operator new (size_t size, const std::nothrow_t&) noexcept            { return std::malloc (size != 0 ? size : 1); }
void* operator new[] (size_t size, const std::nothrow_t&) noexcept          { return std::malloc (size != 0 ? size : 1); }
void* operator new (size_t size, std::align_val_t alignment)                { return allocateAlignedOrThrow (size, alignment); }
void* operator new[] (size_t size, std::align_val_t alignment)              { return allocateAlignedOrThrow (size, alignment); }

// Every form can end in free, the aligned ones too, since glibc's free also takes memory from
// memalign.
void operator delete (void* pointer) noexcept                               { std::free (pointer); }
void operator delete[] (void* pointer) noexcept                             { std::free (pointer); }
void operator delete (void* pointer, size_t) noexcept                       { std::free (pointer); }
void operator delete[] (void* pointer, size_t) noexcept                     { std::free (pointer); }
void operator delete (void* pointer, const std::nothrow_t&) noexcept        { std::free (pointer); }
void operator delete[] (void* pointer, const std::nothrow_t&) noexcept      { std::free (pointer); }
void operator delete (void* pointer, std::align_val_t) noexcept             { std::free (pointer); }
void operator delete[] (void* pointer, std::align_val_t) noexcept           { std::free (pointer); }
void operator delete (void* pointer, size_t, std::align_val_t) noexcept     { std::free (pointer); }
void operator delete[] (void* pointer, size_t, std::align_val_t) noexcept   { std::free (pointer); }

#endif
