#pragma once
// Storage for the small objects a game makes and drops many times a second
// (enemy actions, effect particles). A class family derives from
// RecycledBlocks<Family, Grain, Classes>: its operator new takes a block of
// the size class (a multiple of Grain bytes) from the family's free list and
// its operator delete puts the block back. The heap is asked only when the
// family has never before held that many blocks of that class at once, and
// blocks are never given back, so once the busiest moment has been seen a
// step makes and drops such objects without touching the heap. Objects larger
// than Grain x Classes bytes go to the heap as usual. RecycledAllocator gives
// the same to the containers such objects carry (a list of boxes, of
// components, an id map's nodes): dropping the object hands their blocks back
// for the next one.
//
// Watch for: the lists are plain statics, for the game's one thread. Deleting
// through a base pointer needs a virtual destructor (the sized delete then
// gets the object's own size). Under AddressSanitizer a free block is
// poisoned but for its first word, the list's link (LeakSanitizer follows no
// pointer through poisoned memory), so a use after delete is still reported;
// a call through the freed object's virtual table lands on the link and fails.

#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QV_POISON_BLOCK(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define QV_UNPOISON_BLOCK(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define QV_POISON_BLOCK(p, n) ((void)(p), (void)(n))
#define QV_UNPOISON_BLOCK(p, n) ((void)(p), (void)(n))
#endif

template <class Family, size_t Grain, size_t Classes>
class RecycledBlocks {
public:
    static_assert(Grain >= sizeof(void*) && Grain % alignof(std::max_align_t) == 0,
                  "a block holds the list's link and keeps the heap's alignment");

    static void* operator new(size_t size)
    {
        ++lists().handedOut;
        const size_t c = sizeClass(size);
        if (c >= Classes) return ::operator new(size);
        FreeBlock*& head = lists().heads[c];
        if (FreeBlock* block = head) {
            QV_UNPOISON_BLOCK(block + 1, (c + 1) * Grain - sizeof(FreeBlock));
            head = block->next;
            return block;
        }
        return ::operator new((c + 1) * Grain);
    }

    static void operator delete(void* p, size_t size)
    {
        if (!p) return;
        const size_t c = sizeClass(size);
        if (c >= Classes) {
            ::operator delete(p);
            return;
        }
        auto* block = static_cast<FreeBlock*>(p);
        block->next = lists().heads[c];
        lists().heads[c] = block;
        QV_POISON_BLOCK(block + 1, (c + 1) * Grain - sizeof(FreeBlock));
    }

    // operator new calls of the family so far (a made object, whether its
    // block was new or recycled): what the benchmarks count.
    static int64_t blocksHandedOut() { return lists().handedOut; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Lists {
        FreeBlock* heads[Classes] = {};
        int64_t    handedOut = 0;
    };

    static Lists& lists()
    {
        static Lists theLists;
        return theLists;
    }
    static size_t sizeClass(size_t size) { return size == 0 ? 0 : (size + Grain - 1) / Grain - 1; }
};

// A standard allocator over the free lists of a family (a class deriving from
// RecycledBlocks). All allocators of a family share its lists, so any one
// frees what another took.
template <class T, class Family>
class RecycledAllocator {
public:
    using value_type = T;

    RecycledAllocator() noexcept = default;
    template <class U>
    RecycledAllocator(const RecycledAllocator<U, Family>&) noexcept
    {
    }
    template <class U>
    struct rebind {
        using other = RecycledAllocator<U, Family>;
    };

    T* allocate(size_t n)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t), "the blocks keep the heap's alignment, no more");
        return static_cast<T*>(Family::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { Family::operator delete(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const RecycledAllocator<U, Family>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const RecycledAllocator<U, Family>&) const noexcept
    {
        return false;
    }
};

// The family of the containers the game's short-lived objects carry: blocks of
// 16 to 1024 bytes.
struct ContainerBlocks : RecycledBlocks<ContainerBlocks, 16, 64> {};
template <class T>
using RecycledContainerAllocator = RecycledAllocator<T, ContainerBlocks>;
