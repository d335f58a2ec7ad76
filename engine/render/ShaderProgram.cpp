/*
 * Builds a GLSL program through the render device and holds uniform values by name until a draw
 * needs them. Both ways of creating one end in build, which registers the vertex attributes, hands
 * over the sources and records whether the device accepted them. The setters send nothing to the
 * device: they overwrite an entry in a map that can be read back through uniformValues.
 */
#include "engine/render/ShaderProgram.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/ResourcePack.h"
#include "engine/render/RenderDevice.h"

ShaderProgram::ShaderProgram(ResourcePack* pack, const std::string& vertexPath, const std::string& fragmentPath)
{
    const std::string vertexSource = readResourceText(pack, vertexPath);
    const std::string fragmentSource = readResourceText(pack, fragmentPath);
    build(vertexSource, fragmentSource, fragmentPath);
    // This check has to follow build, which assigns valid_ itself and would overwrite an earlier
    // false.
    if (vertexSource.empty() || fragmentSource.empty()) {
        // Some drivers link an empty stage without complaint; a missing file is
        // a failed program all the same.
        logError("Shader sources missing: %s, %s", vertexPath.c_str(), fragmentPath.c_str());
        valid_ = false;
    }
}

ShaderProgram* ShaderProgram::fromSources(const std::string& vertexSource, const std::string& fragmentSource,
                                          const std::string& label)
{
    // The caller receives the object even when the build failed, so it must test isValid and own
    // the pointer.
    auto* program = new ShaderProgram();
    program->build(vertexSource, fragmentSource, label);
    return program;
}

void ShaderProgram::build(const std::string& vertexSource, const std::string& fragmentSource,
                          const std::string& label)
{
    // The names reach the device in this order. The counts add up to 3 + 4 + 2 = 9 floats, the
    // same position, colour and texture coordinate sequence that the sprite batch writes per
    // vertex.
    bindAttribute(attribPosition, 3);
    bindAttribute(attribColour, 4);
    bindAttribute(attribTexcoord, 2);
    std::vector<std::string> names;
    for (const Attribute& a : attributes_) names.push_back(a.name);
    ProgramObjects objects;
    std::string error;
    valid_ = renderDevice().buildProgram(vertexSource, fragmentSource, names, objects, error);
    if (!valid_) logError("Shader program %s failed: %s", label.c_str(), error.c_str());
    objects_.program = objects.program;
    objects_.vertexShader = objects.vertexShader;
    objects_.fragmentShader = objects.fragmentShader;
}

void ShaderProgram::bindAttribute(const std::string& name, int floatCount)
{
    attributes_.push_back({name, floatCount});
}

int32_t ShaderProgram::uniformLocation(const std::string& name)
{
    // Whatever the device answers is cached, so a name is looked up once per program.
    auto it = uniformLocations_.find(name);
    if (it != uniformLocations_.end()) return it->second;
    const int32_t location = renderDevice().uniformLocation(objects_.program, name);
    uniformLocations_.emplace(name, location);
    return location;
}

void ShaderProgram::setUniformFloats(const std::string& name, const float* values, int count)
{
    UniformValue value;
    value.kind = UniformValue::FloatVector;
    // A count of 20 stores 16 floats and a negative one stores none, which keeps the copy inside
    // value.data.
    value.count = std::clamp(count, 0, 16);
    std::copy_n(values, value.count, value.data);
    uniformValues_[name] = value;
}

void ShaderProgram::setUniformInt(const std::string& name, int intValue)
{
    UniformValue value;
    value.kind = UniformValue::IntArray;
    value.count = 1;
    static_assert(sizeof(int) == sizeof(float), "ints share the float storage");
    // Copies the bits without converting them: the slot must be read back as an int, as the kind
    // says.
    std::memcpy(value.data, &intValue, sizeof intValue);
    uniformValues_[name] = value;
}

void ShaderProgram::setUniformMatrix(const std::string& name, const float values[16])
{
    UniformValue value;
    value.kind = UniformValue::Matrix;
    value.count = 1;
    std::copy_n(values, 16, value.data);
    uniformValues_[name] = value;
}

void ShaderProgram::declareUniform(const std::string& name, int floatCount, int index)
{
    // Sizes are in bytes, so 3 floats give 12. Widening first keeps the product out of 32-bit
    // arithmetic.
    uniformDeclarations_.push_back({name, index, int64_t(floatCount) * 4});
}

void ShaderProgram::declareMatrixUniform(const std::string& name, int index)
{
    // Sixteen floats of 4 bytes.
    uniformDeclarations_.push_back({name, index, 64});
}
