// The allocation counter: replacements of the global allocation functions that
// note each call while a count is open and hand the work to the C library.
#include "alloc_counter.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <new>

namespace {

// Whether malloc and its relatives are replaced here and count for themselves;
// AddressSanitizer keeps them, and then only operator new is seen.
#ifdef __SANITIZE_ADDRESS__
constexpr bool COUNTS_C_ALLOCATION = false;
#else
constexpr bool COUNTS_C_ALLOCATION = true;
#endif

bool counting = false;  // a count is open
long allocations = 0;   // allocations seen since it opened

void noteAllocation()
{
    if (counting)
        ++allocations;
}

// operator new's work, counted once: by malloc where it counts itself.
void* allocate(std::size_t size)
{
    if (!COUNTS_C_ALLOCATION)
        noteAllocation();
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (!COUNTS_C_ALLOCATION)
        noteAllocation();
    void* block = nullptr;
    if (posix_memalign(&block, std::max(sizeof(void*), std::size_t(alignment)), size == 0 ? 1 : size) == 0)
        return block;
    throw std::bad_alloc();
}

}  // namespace

namespace alloc {

void startCounting()
{
    allocations = 0;
    counting = true;
}

long stopCounting()
{
    counting = false;
    return allocations;
}

}  // namespace alloc

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate(size); } catch (const std::bad_alloc&) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate(size); } catch (const std::bad_alloc&) { return nullptr; }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }

// The C allocation functions, counted where no sanitizer owns them, so that
// code that allocates with malloc is seen too; glibc's own entry points do
// the work.
#ifndef __SANITIZE_ADDRESS__
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size)
{
    noteAllocation();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    noteAllocation();
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size)
{
    noteAllocation();
    return __libc_realloc(block, size);
}

void* memalign(std::size_t alignment, std::size_t size)
{
    noteAllocation();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    noteAllocation();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size)
{
    noteAllocation();
    *block = __libc_memalign(alignment, size);
    return *block != nullptr ? 0 : ENOMEM;
}
}  // extern "C"
#endif
