// Skeleton files: a file that reads is posed and played, so every timeline and
// constraint it holds runs on the data it came with.

#include <string>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonJson.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

constexpr float kStep = 1.0f / 60.0f; // seconds
constexpr int   kSteps = 4;

int fuzzSkeleton(const uint8_t* data, size_t size)
{
    skel::PlainAttachmentLoader loader;
    skel::SkeletonJson reader(loader);
    const auto skeletonData = reader.readSkeletonData(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!skeletonData) return 0;
    skel::Skeleton skeleton(*skeletonData);
    skel::AnimationStateData mixes(*skeletonData);
    skel::AnimationState state(mixes);
    for (size_t i = 0; i < skeletonData->animations.size(); ++i) {
        state.setAnimation(int(i % 2), skeletonData->animations[i].get(), true);
        for (int step = 0; step < kSteps; ++step) {
            state.update(kStep);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
        }
    }
    return 0;
}

} // namespace

QV_FUZZ_TARGET("skeleton", fuzzSkeleton)
