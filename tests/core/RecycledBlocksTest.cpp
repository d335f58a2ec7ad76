// Recycled blocks: a dropped object's block goes to the next object of its
// size class (the allocator's own reuse, deterministic, which is the point of
// it), classes do not mix, a delete through the base returns the block to the
// class of the object's own size, and objects beyond the largest class are
// the heap's. Containers on a family's allocator hand their blocks on the same
// way, whatever their element type.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/RecycledBlocks.h"

namespace {

struct Family;

// 16-byte grain, four classes: blocks of 16, 32, 48 and 64 bytes.
struct Base : RecycledBlocks<Family, 16, 4> {
    virtual ~Base() = default;
    int value = 0;
};
struct Medium : Base {
    char more[32] = {};
};
struct Huge : Base {
    char more[200] = {};
};

template <class T>
std::vector<void*> makeAndDrop(int count)
{
    std::vector<std::unique_ptr<Base>> made;
    std::vector<void*>                 places;
    for (int i = 0; i < count; ++i) {
        made.push_back(std::make_unique<T>());
        places.push_back(made.back().get());
    }
    std::sort(places.begin(), places.end());
    return places; // the objects are deleted through Base here
}

} // namespace

TEST(RecycledBlocks, DroppedBlocksGoToTheNextObjectsOfTheirSizeClass)
{
    static_assert(sizeof(Base) <= 16 && sizeof(Medium) > 32 && sizeof(Medium) <= 48, "the classes this test means");
    const int64_t before = Base::blocksHandedOut();

    const std::vector<void*> small = makeAndDrop<Base>(6);
    const std::vector<void*> medium = makeAndDrop<Medium>(6);
    EXPECT_EQ(makeAndDrop<Base>(6), small) << "the same six blocks again";
    EXPECT_EQ(makeAndDrop<Medium>(6), medium);
    for (void* p : small) EXPECT_EQ(std::count(medium.begin(), medium.end(), p), 0) << "classes do not mix";

    // A round larger than any before takes the old blocks and new ones.
    const std::vector<void*> more = makeAndDrop<Base>(9);
    for (void* p : small) EXPECT_EQ(std::count(more.begin(), more.end(), p), 1);

    // Beyond the largest class the heap serves, and the lists stay as they were.
    makeAndDrop<Huge>(3);
    EXPECT_EQ(makeAndDrop<Base>(9), more);
    EXPECT_EQ(Base::blocksHandedOut() - before, 6 + 6 + 6 + 6 + 9 + 3 + 9);
}

namespace {

struct ContainerFamily : RecycledBlocks<ContainerFamily, 16, 8> {};
template <class T>
using Recycled = RecycledAllocator<T, ContainerFamily>;

} // namespace

TEST(RecycledBlocks, ContainersOnTheAllocatorHandTheirBlocksOn)
{
    const void* first = nullptr;
    {
        std::vector<int32_t, Recycled<int32_t>> boxes;
        boxes.reserve(4);
        boxes.assign({1, 2, 3});
        first = boxes.data();
    }
    // The next owner's list of the same room takes the same block: the old
    // contents are gone, the new ones are what was put in.
    std::vector<int32_t, Recycled<int32_t>> next;
    next.reserve(4);
    EXPECT_EQ(static_cast<const void*>(next.data()), first);
    EXPECT_TRUE(next.empty());
    next.push_back(7);
    EXPECT_EQ(next.front(), 7);

    // Node containers too: a node given back on erase is the next insert's.
    std::map<int64_t, int32_t, std::less<int64_t>, Recycled<std::pair<const int64_t, int32_t>>> ids;
    ids[1] = 10;
    const void* node = &*ids.find(1);
    ids.erase(1);
    ids[2] = 20;
    EXPECT_EQ(static_cast<const void*>(&*ids.find(2)), node);
    EXPECT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids.at(2), 20);

    // Above the largest class (8 x 16 bytes) the heap serves as usual.
    std::vector<int32_t, Recycled<int32_t>> large(100, 5);
    EXPECT_EQ(large[99], 5);
}
