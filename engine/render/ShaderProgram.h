#pragma once
// A linked GLSL program plus the uniform values the sprite batch uploads at every
// flush. Values stay stored until overwritten; one value per name.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

class ResourcePack;

class ShaderProgram {
public:
    struct UniformDeclaration {
        std::string name;
        int32_t     index = 0;
        int64_t     byteSize = 0;
    };
    struct Attribute {
        std::string name;
        int32_t     floatCount = 0;
    };

    // Reads both sources from the pack, compiles and links them with the
    // attributes "position" (3), "colour" (4) and "texcoord" (2). A failure is
    // logged with the driver's message and reported by isValid().
    ShaderProgram(ResourcePack* pack, const std::string& vertexPath, const std::string& fragmentPath);
    // The same from source texts (tests, tools).
    static ShaderProgram* fromSources(const std::string& vertexSource, const std::string& fragmentSource,
                                      const std::string& label);

    bool    isValid() const { return valid_; }
    int32_t uniformLocation(const std::string& name);
    void    setUniformFloats(const std::string& name, const float* values, int count);
    void    setUniformInt(const std::string& name, int value);
    void    setUniformMatrix(const std::string& name, const float values[16]);
    void    declareUniform(const std::string& name, int floatCount, int index);
    void    declareMatrixUniform(const std::string& name, int index);

    const std::map<std::string, UniformValue>& uniformValues() const { return uniformValues_; }
    const std::vector<Attribute>&              attributes() const { return attributes_; }
    const std::vector<UniformDeclaration>&     uniformDeclarations() const { return uniformDeclarations_; }
    uint32_t programId() const { return objects_.program; }

private:
    ShaderProgram() = default;
    void build(const std::string& vertexSource, const std::string& fragmentSource, const std::string& label);
    void bindAttribute(const std::string& name, int floatCount);

    std::vector<UniformDeclaration>     uniformDeclarations_;
    std::map<std::string, UniformValue> uniformValues_;
    std::vector<Attribute>              attributes_;
    struct {
        uint32_t program = 0, vertexShader = 0, fragmentShader = 0;
    } objects_;
    std::map<std::string, int32_t> uniformLocations_;
    bool                           valid_ = false;
};
