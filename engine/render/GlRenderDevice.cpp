/*
 * Carries out the render device's operations with OpenGL calls on the current context. A draw sets
 * the state it needs, uploads the program's uniforms, points the attributes at the caller's vertex
 * memory and then unbinds what it bound, though blending, line width and colour mask stay as set.
 * Attribute order links two steps: buildProgram binds each name to its index, and draw feeds the
 * same indices. The screen copy functions clear old GL errors first, so that their result reflects
 * their own calls.
 */
#include "engine/render/GlRenderDevice.h"

#include <GL/glew.h>

#include <cstddef>

#include "engine/render/ShaderProgram.h"

namespace {

std::string shaderLog(GLuint shader)
{
    // GL's length includes the terminating zero, so the string has room for everything GL writes.
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string text(size_t(length > 0 ? length : 0), '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text;
}

std::string programLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string text(size_t(length > 0 ? length : 0), '\0');
    if (length > 0) glGetProgramInfoLog(program, length, nullptr, text.data());
    return text;
}

// Returns the shader object even when compilation fails; the failure shows only as text added to
// error, which buildProgram checks at the end.
GLuint compile(GLenum kind, const std::string& source, std::string& error)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) error += (kind == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + shaderLog(shader);
    return shader;
}

// glUniform calls act on the program in use, so draw calls glUseProgram first. A location of -1,
// which GL gives for a name the program doesn't use, is ignored by GL.
void uploadUniforms(ShaderProgram& program)
{
    for (const auto& [name, value] : program.uniformValues()) {
        const GLint location = program.uniformLocation(name);
        switch (value.kind) {
        case UniformValue::FloatVector:
            switch (value.count) {
            case 1: glUniform1fv(location, 1, value.data); break;
            case 2: glUniform2fv(location, 1, value.data); break;
            case 3: glUniform3fv(location, 1, value.data); break;
            case 4: glUniform4fv(location, 1, value.data); break;
            default: break;
            }
            break;
        case UniformValue::Matrix: glUniformMatrix4fv(location, 1, GL_FALSE, value.data); break;
        case UniformValue::IntArray:
            // The stored bits are read as integers, not converted from float.
            glUniform1iv(location, value.count, reinterpret_cast<const GLint*>(value.data));
            break;
        default: break;
        }
    }
}

// Forgets errors left by earlier calls, so the next glGetError tells of the
// calls after it.
void dropOldErrors()
{
    // The limit ends the loop even if glGetError keeps returning an error, as it may without a
    // current context.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

} // namespace

Vec2i GlRenderDevice::framebufferSize()
{
    int w = 0, h = 0;
    surface_.windowSize(w, h);
    return {w, h};
}

void GlRenderDevice::draw(const DrawCall& call)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, call.viewport.x, call.viewport.y);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    for (int unit = 0; unit < 4; ++unit) {
        glActiveTexture(GL_TEXTURE0 + GLenum(unit));
        glBindTexture(GL_TEXTURE_2D, GLuint(call.textureUnits[unit]));
    }
    switch (call.blendMode) {
    case BlendMode::None: glDisable(GL_BLEND); break;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // A source alpha of 0.25 mixes a quarter of the new colour with three quarters of the old;
        // additive mode keeps the old colour in full.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    }
    glLineWidth(call.lineWidth);
    glColorMask(call.colourMask[0], call.colourMask[1], call.colourMask[2], call.colourMask[3]);
    // The viewport, blending and colour mask set above stay in force after this return.
    if (!call.program) return; // nothing can draw before the default program exists
    glUseProgram(call.program->programId());
    uploadUniforms(*call.program);

    // With no buffer bound to GL_ARRAY_BUFFER, GL takes these pointers as client memory, so the
    // vertices must stay valid until the draw call returns. Offsets add up in attribute order, so
    // the list must match BatchVertex's layout from its start: float counts 2, 4 and 2 would give
    // byte offsets 0, 8 and 24.
    const auto* base = reinterpret_cast<const char*>(call.vertices);
    size_t offset = 0;
    const auto& attributes = call.program->attributes();
    for (size_t i = 0; i < attributes.size(); ++i) {
        glVertexAttribPointer(GLuint(i), attributes[i].floatCount, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                              base + offset);
        glEnableVertexAttribArray(GLuint(i));
        offset += size_t(attributes[i].floatCount) * sizeof(float);
    }
    // Indices are 16 bit and must lie within 0 to count - 1, the range promised to GL. Without
    // indices, or with quadIndices_ off, the same count of vertices is drawn in array order.
    if (call.kind == PrimitiveKind::Triangles && call.indices && quadIndices_) {
        glDrawRangeElements(GL_TRIANGLES, 0, GLuint(call.count - 1), GLsizei(call.count), GL_UNSIGNED_SHORT,
                            call.indices);
        ++indexedDraws_;
    } else {
        glDrawArrays(call.kind == PrimitiveKind::Lines ? GL_LINES : GL_TRIANGLES, 0, GLsizei(call.count));
    }
    // An array left enabled would keep pointing at this call's vertices when a later program uses
    // fewer attributes.
    for (size_t i = 0; i < attributes.size(); ++i) glDisableVertexAttribArray(GLuint(i));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

uint32_t GlRenderDevice::createTexture(const uint8_t* rgba, int width, int height, bool linear)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are read without padding. Under an alignment of 8, a 3 pixel row of 12 bytes would be
    // read as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    // GL's default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Blocks until GL has finished all work issued so far, the upload included.
    glFinish();
    return id;
}

// The rectangle must lie inside the texture's present storage; otherwise GL raises an error and
// changes nothing. The texture stays bound to the active unit.
void GlRenderDevice::updateTexture(uint32_t id, int x, int y, int width, int height, const uint8_t* rgba)
{
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlRenderDevice::redefineTexture(uint32_t id, const uint8_t* rgba, int width, int height)
{
    // The driver lets the old storage go; the filters set at creation stay.
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlRenderDevice::deleteTexture(uint32_t id)
{
    const GLuint name = id;
    glDeleteTextures(1, &name);
}

// On failure the shader and program objects remain in out, so releasing them is left to the
// caller. Text already in error on entry also makes the result false, even if the link succeeds.
bool GlRenderDevice::buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                  const std::vector<std::string>& attributes, ProgramObjects& out,
                                  std::string& error)
{
    out.vertexShader = compile(GL_VERTEX_SHADER, vertexSource, error);
    out.fragmentShader = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    out.program = glCreateProgram();
    glAttachShader(out.program, out.vertexShader);
    glAttachShader(out.program, out.fragmentShader);
    // Bound locations take effect only at the next link, so this has to come before glLinkProgram.
    for (size_t i = 0; i < attributes.size(); ++i) glBindAttribLocation(out.program, GLuint(i), attributes[i].c_str());
    glLinkProgram(out.program);
    GLint linked = GL_FALSE;
    glGetProgramiv(out.program, GL_LINK_STATUS, &linked);
    if (!linked) error += "link: " + programLog(out.program);
    return error.empty() && linked;
}

int32_t GlRenderDevice::uniformLocation(uint32_t program, const std::string& name)
{
    return glGetUniformLocation(program, name.c_str());
}

// Allocates storage with undefined content for copyScreen to fill. Returns 0 for an empty size or
// when GL reports an error, after deleting the texture.
uint32_t GlRenderDevice::createScreenCopy(int width, int height)
{
    if (width <= 0 || height <= 0) return 0;
    dropOldErrors();
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &id);
        return 0;
    }
    return id;
}

// Copies only when the texture has exactly the framebuffer's present size, so after a resize it
// returns false until a matching texture is passed. It reads the back buffer, whose content is
// undefined after a swap, so it belongs between drawing and swapping.
bool GlRenderDevice::copyScreen(uint32_t texture)
{
    const Vec2i size = framebufferSize();
    const int   w = size.x, h = size.y;
    GLint       textureWidth = 0, textureHeight = 0;
    if (!glIsTexture(texture)) return false;
    dropOldErrors();
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &textureHeight);
    const bool fits = textureWidth == w && textureHeight == h;
    if (fits) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return fits && glGetError() == GL_NO_ERROR;
}

void GlRenderDevice::clearScreen(Colour colour)
{
    const ColourFloats c = Colour::toFloats(colour);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the colour mask, and draw leaves its own mask set; without this a masked
    // channel would keep its old content.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
}
