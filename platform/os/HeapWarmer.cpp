#include "platform/os/HeapWarmer.h"

#include <algorithm>
#include <cstdlib>

namespace os {

namespace {
constexpr size_t kBlockBytes = size_t(16) << 20; // below the raised mapping threshold of 32 MiB
constexpr size_t kPageBytes = 4096;
} // namespace

void HeapWarmer::begin(size_t bytes)
{
    release();
    while (held_ < bytes) {
        const size_t size = std::min(kBlockBytes, bytes - held_);
        auto*        block = static_cast<unsigned char*>(std::malloc(size));
        if (!block) break; // no memory to spare: the burst faults as it would have
        blocks_.push_back(block);
        held_ += size;
    }
}

bool HeapWarmer::touch(size_t bytes)
{
    size_t end = std::min(held_, touched_ + bytes);
    size_t start = 0; // of the block in the run of all blocks
    for (unsigned char* block : blocks_) {
        const size_t size = std::min(kBlockBytes, held_ - start);
        for (size_t at = std::max(touched_, start); at < std::min(end, start + size); at += kPageBytes)
            static_cast<volatile unsigned char*>(block)[at - start] = 0;
        start += size;
    }
    touched_ = end;
    return touched_ >= held_;
}

void HeapWarmer::release()
{
    // Newest first: each freed block joins the free top of the heap.
    for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it) std::free(*it);
    blocks_.clear();
    held_ = touched_ = 0;
}

} // namespace os
