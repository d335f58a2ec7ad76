// One animated skeleton's share of a frame: update (state advance, apply, world
// transforms) and draw (attachments into the sprite batch) of a 40-bone skeleton
// with two tracks, track 0 cross-fading between two animations and track 1
// playing an overlay. Reported per skeleton per 1/60 s step, with how many such
// skeletons fit into 2 ms. Drawing goes to a recording device that keeps no
// vertex copies, so the GPU is not part of the measure.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "platform/skeleton/SkeletonJson.h"

namespace {

constexpr int   kBones = 40;
constexpr int   kMeshEvery = 8;            // one slot in 8 draws a 12-vertex mesh, the rest regions
constexpr float kStep = 1.0f / 60.0f;      // seconds
constexpr int   kStepsPerSwitch = 30;      // track 0 changes animation twice a second
constexpr float kMixSeconds = 0.25f;       // so it is cross-fading half of the time
constexpr double kBudgetMicroseconds = 2000.0;

class BenchRegions : public SkeletonRegionSource {
public:
    BenchRegions()
    {
        texture.textureId = 1;
        texture.width = 64;
        texture.height = 64;
    }
    bool lookUp(const std::string&, AttachmentRegion& out) override
    {
        out.uRight = 1.0f;
        out.vBottom = 1.0f;
        out.width = 64;
        out.height = 64;
        return true;
    }
    const TextureRegion* region(const std::string&) override { return &texture; }

    TextureRegion texture;
};

// A tree of 40 bones (each bone's parent is the one two before it), a slot per
// bone, and animations "a" and "b" rotating and moving every bone, "overlay"
// rotating the last ten.
std::string benchSkeletonJson()
{
    std::ostringstream j;
    j << R"({"bones":[)";
    for (int i = 0; i < kBones; ++i) {
        j << (i ? "," : "") << R"({"name":"b)" << i << '"';
        if (i > 0) j << R"(,"parent":"b)" << (i < 2 ? 0 : i - 2) << '"';
        j << R"(,"x":)" << (i % 3) * 10 << R"(,"y":20,"rotation":)" << (i * 7) % 30 << "}";
    }
    j << R"(],"slots":[)";
    for (int i = 0; i < kBones; ++i) j << (i ? "," : "") << R"({"name":"s)" << i << R"(","bone":"b)" << i << R"(","attachment":"a"})";
    j << R"(],"skins":{"default":{)";
    for (int i = 0; i < kBones; ++i) {
        j << (i ? "," : "") << R"("s)" << i << R"(":{"a":)";
        if (i % kMeshEvery == 0) {
            j << R"({"type":"mesh","uvs":[0,0,0.5,0,1,0,0,0.5,0.5,0.5,1,0.5,0,1,0.5,1,1,1,0.25,0.25,0.75,0.25,0.5,0.75],)"
              << R"("vertices":[0,0,10,0,20,0,0,10,10,10,20,10,0,20,10,20,20,20,5,5,15,5,10,15],)"
              << R"("triangles":[0,1,4,0,4,3,1,2,5,1,5,4,3,4,7,3,7,6,4,5,8,4,8,7,9,10,11,0,9,1]})";
        } else {
            j << R"({"width":30,"height":40})";
        }
        j << "}";
    }
    j << R"(}},"animations":{)";
    const char* names[] = {"a", "b", "overlay"};
    for (int n = 0; n < 3; ++n) {
        j << (n ? "," : "") << '"' << names[n] << R"(":{"bones":{)";
        const int first = n == 2 ? kBones - 10 : 0;
        for (int i = first; i < kBones; ++i) {
            const int sign = n == 1 ? -1 : 1;
            j << (i > first ? "," : "") << R"("b)" << i << R"(":{"rotate":[{"time":0,"angle":0,"curve":[0.25,0,0.75,1]},)"
              << R"({"time":0.5,"angle":)" << sign * 20 << R"(},{"time":1,"angle":0}])";
            if (n < 2) j << R"(,"translate":[{"time":0,"x":0,"y":0},{"time":1,"x":)" << sign * 5 << R"(,"y":3}])";
            j << "}";
        }
        j << "}}";
    }
    j << "}}";
    return j.str();
}

void BM_SkeletonUpdateApplyDraw(benchmark::State& state)
{
    RecordingRenderDevice device;
    device.keepVertices = false;
    setRenderDevice(&device);
    BenchRegions regions;
    setSkeletonRegionSource(&regions);
    skel::setYDown(true);
    RegionAttachmentLoader loader("/bench");
    skel::SkeletonJson reader(loader);
    std::unique_ptr<skel::SkeletonData> data = reader.readSkeletonData(benchSkeletonJson(), "bench");
    if (!data || data->bones.size() != size_t(kBones)) {
        state.SkipWithError(("bench skeleton: " + reader.error()).c_str());
        setSkeletonRegionSource(nullptr);
        setRenderDevice(nullptr);
        return;
    }
    SpriteBatch       batch(15000);
    SkeletonAnimation anim(data.get());
    const AnimDef     a("a", true), b("b", true), overlay("overlay", true);
    anim.setMix(a, b, kMixSeconds, true);
    anim.play(a, 0);
    anim.play(overlay, 1);

    anim.draw(&batch, colourWhite);
    const double verticesPerStep = double(batch.vertexCount());
    batch.flush();

    int step = 0;
    for (auto _ : state) {
        if (++step % kStepsPerSwitch == 0) anim.play((step / kStepsPerSwitch) % 2 ? b : a, 0);
        anim.update(kStep);
        anim.draw(&batch, colourWhite);
        if (batch.vertexCount() > 12000) batch.flush();
        device.clear();
    }
    batch.flush();
    state.counters["us_per_skeleton"] =
        benchmark::Counter(double(state.iterations()) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["skeletons_in_2ms"] =
        benchmark::Counter(double(state.iterations()) * kBudgetMicroseconds * 1e-6, benchmark::Counter::kIsRate);
    state.counters["vertices_per_step"] = verticesPerStep;
    setSkeletonRegionSource(nullptr);
    setRenderDevice(nullptr);
}
BENCHMARK(BM_SkeletonUpdateApplyDraw);

} // namespace
