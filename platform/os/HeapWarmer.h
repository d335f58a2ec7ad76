#pragma once
// Heap pages faulted in ahead of a burst of large allocations: a level load,
// where the OpenGL driver takes fresh storage for each scene atlas and every
// new page of it faults on first touch (10 to 30 us each on a virtual
// machine, 2 MiB of texture costing 5 to 15 ms). The warmer takes blocks below
// the allocator's mapping threshold (keepFreedMemoryForReuse raises it), so
// they come from the heap; touches them a slice at a time (a loading view's
// worker thread, while its frames go by); and frees them together just before
// the burst (pages not touched by then fault in the burst, as they would have). Freed below
// the trim threshold, the pages stay with the heap, and the burst's blocks are
// carved from them instead of from fresh ones.
//
// Watch for: it only helps with keepFreedMemoryForReuse in force; without it
// each block is a mapping of its own that the free hands back to the kernel.
// One thread at a time: a worker that touches it owns it until waited for.

#include <cstddef>
#include <vector>

namespace os {

class HeapWarmer {
public:
    HeapWarmer() = default;
    ~HeapWarmer() { release(); }
    HeapWarmer(const HeapWarmer&) = delete;
    HeapWarmer& operator=(const HeapWarmer&) = delete;

    // Takes blocks for that many bytes (released first if some are held); the
    // pages are touched by touch().
    void   begin(size_t bytes);
    // Touches up to that many more bytes, page by page; true when every block
    // is touched (also when none is held).
    bool   touch(size_t bytes);
    // Frees the blocks: their pages go back to the heap, still resident.
    void   release();
    size_t heldBytes() const { return held_; }
    size_t touchedBytes() const { return touched_; }

private:
    std::vector<unsigned char*> blocks_;
    size_t                      held_ = 0;
    size_t                      touched_ = 0;
};

} // namespace os
