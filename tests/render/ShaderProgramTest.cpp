// Shader programs without a GL context: attribute binding, stored uniforms, the
// location cache, and how a failed build is reported.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/core/ResourcePack.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ShaderProgram.h"
#include "tests/support/TestSupport.h"

namespace {

// Counts location look-ups and can refuse to build, as a driver does.
class ProbeDevice : public RecordingRenderDevice {
public:
    // Notes the attribute names before deciding, so they are recorded for a refused build too. A
    // fragment source containing "broken" fails with a fixed message; any other goes on to the
    // null device.
    bool buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                      const std::vector<std::string>& attributeNames, ProgramObjects& out,
                      std::string& error) override
    {
        attributes = attributeNames;
        if (fragmentSource.find("broken") != std::string::npos) {
            error = "0:3(1): error: syntax error, unexpected end of file";
            return false;
        }
        return NullRenderDevice::buildProgram(vertexSource, fragmentSource, attributeNames, out, error);
    }
    // Stands in for a driver that knows one uniform: maskColour is at 3 and other names give -1,
    // GL's answer for a missing one. Each call is counted, so tests can tell a cached answer from
    // a new look-up.
    int32_t uniformLocation(uint32_t, const std::string& name) override
    {
        ++lookups;
        return name == "maskColour" ? 3 : -1;
    }

    std::vector<std::string> attributes;
    int                      lookups = 0;
};

// Installs the probe as the current device for one test. The destructor's body runs before the
// device member is destroyed, so the global pointer is cleared first; programs local to a test
// body die earlier still, with the device in place.
struct ProgramFixture : ::testing::Test {
    ProbeDevice device;
    ProgramFixture() { setRenderDevice(&device); }
    ~ProgramFixture() override { setRenderDevice(nullptr); }
};

} // namespace

// The order of names and the float counts 3, 4 and 2 together describe one vertex of nine floats,
// so both are pinned here.
TEST_F(ProgramFixture, AttributesAreBoundInTheVertexLayoutOrder)
{
    std::unique_ptr<ShaderProgram> program(ShaderProgram::fromSources("v", "f", "default"));
    EXPECT_TRUE(program->isValid());
    EXPECT_EQ(device.attributes, (std::vector<std::string>{"position", "colour", "texcoord"}));
    ASSERT_EQ(program->attributes().size(), 3u);
    EXPECT_EQ(program->attributes()[0].floatCount, 3);
    EXPECT_EQ(program->attributes()[1].floatCount, 4);
    EXPECT_EQ(program->attributes()[2].floatCount, 2);
}

// The third argument of fromSources is the name the log must show, next to the device's own error
// text.
TEST_F(ProgramFixture, FailedBuildIsLoggedWithTheDriversMessage)
{
    testing::internal::CaptureStderr();
    std::unique_ptr<ShaderProgram> program(ShaderProgram::fromSources("v", "broken", "/glsl/mask.fsh"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(program->isValid());
    EXPECT_NE(log.find("/glsl/mask.fsh"), std::string::npos) << log;
    EXPECT_NE(log.find("syntax error, unexpected end of file"), std::string::npos) << log;
}

// Four values are set but only three are stored: "grading" is first an int and then a matrix, and
// the later call must replace the kind as well as the data.
TEST_F(ProgramFixture, OneStoredValuePerNameTheLatestWins)
{
    std::unique_ptr<ShaderProgram> program(ShaderProgram::fromSources("v", "f", "sprite"));
    program->setUniformInt("grading", 1);
    // Column-major, as GL expects: the translation (5, 6) sits at indices 12 and 13.
    const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1};
    program->setUniformMatrix("grading", matrix);
    const float mask[4] = {1.0f, 0.5f, 0.25f, 0.0f};
    program->setUniformFloats("maskColour", mask, 4);
    program->setUniformInt("texture0", 0);

    const auto& values = program->uniformValues();
    ASSERT_EQ(values.size(), 3u);
    const UniformValue& grading = values.at("grading");
    EXPECT_EQ(grading.kind, UniformValue::Matrix);
    // A matrix counts as one item, not 16 floats, while the float vector below counts its four
    // components.
    EXPECT_EQ(grading.count, 1);
    EXPECT_EQ(grading.data[12], 5.0f);
    EXPECT_EQ(values.at("maskColour").kind, UniformValue::FloatVector);
    EXPECT_EQ(values.at("maskColour").count, 4);
    EXPECT_EQ(values.at("maskColour").data[1], 0.5f);
    int unit = -1;
    // Ints are kept as raw bytes in the float storage, so they must be copied out, not converted.
    // Starting unit at -1 shows that the 0 was really read.
    std::memcpy(&unit, values.at("texture0").data, sizeof unit);
    EXPECT_EQ(values.at("texture0").kind, UniformValue::IntArray);
    EXPECT_EQ(unit, 0);
    // Uploaded in name order.
    EXPECT_EQ(values.begin()->first, "grading");
}

// Four requests for two names may cost only two look-ups. The answer -1 must be remembered too; a
// cache that took it for "not asked yet" would make three.
TEST_F(ProgramFixture, LocationsAreLookedUpOnceEvenWhenMissing)
{
    std::unique_ptr<ShaderProgram> program(ShaderProgram::fromSources("v", "f", "sprite"));
    EXPECT_EQ(program->uniformLocation("maskColour"), 3);
    EXPECT_EQ(program->uniformLocation("maskColour"), 3);
    EXPECT_EQ(program->uniformLocation("unused"), -1);
    EXPECT_EQ(program->uniformLocation("unused"), -1);
    EXPECT_EQ(device.lookups, 2);
}

TEST_F(ProgramFixture, MissingSourceFileLeavesTheProgramInvalid)
{
    testing_support::TempDir data;
    // Only the vertex source is written, so the fragment source is the one that cannot be found.
    // The pack is opened on "shaders", and the source paths below start from there.
    data.write("shaders/glsl/default.vsh", "void main() {}\n");
    ResourcePack* pack = openResourcePack(data.path(), "shaders");
    ASSERT_NE(pack, nullptr);
    testing::internal::CaptureStderr();
    ShaderProgram missing(pack, "/glsl/default.vsh", "/glsl/mask.fsh");
    const std::string log = testing::internal::GetCapturedStderr();
    // The program outlives this release: isValid and the destructor run after it, so neither may
    // depend on the pack.
    pack->release();
    EXPECT_FALSE(missing.isValid());
    EXPECT_NE(log.find("/glsl/mask.fsh"), std::string::npos) << log;
}
